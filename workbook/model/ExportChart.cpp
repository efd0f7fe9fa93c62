/*
 * Builds charts from series and sub-charts, keeps their cell ranges tied to living worksheets, and
 * writes the series references and part names for XLSX. A chart owns one list of series and, once
 * asked for, one of sub-charts; a sub-chart finds its parent through the list that holds it. New
 * series start on the sheet of the category range, so that range is best set before AddData or
 * AddSubChart is called. Ranges point to sheets without owning them, which is why ForgetWorkSheet
 * and RebindWorkSheets walk through the ranges and recurse into the sub-charts.
 */
#include "workbook/model/ExportChart.h"

#include "platform/rtl/SysUtils.h"
#include "workbook/model/ExportWorkSheet.h"
#include "workbook/model/WbExport.h"

namespace {

// Byte order is 0x00BBGGRR, red lowest. The number of entries is repeated as the modulus in
// ChartSeriesColor, so the two must change together.
constexpr TColor kSeriesPalette[] = {0xA87245, 0x4346AB, 0x4EA689, 0x8F5871, 0xB09941,
                                     0x3D84DC, 0xD0AA93, 0x9293D2, 0x97CEBA, 0xBE9CAA};

// Only the sheet is dropped; the coordinates are handed back unchanged, so ChartRangeIsSet, which
// looks at the column alone, gives the same answer as before.
void Forget(TExportRange& aRange, const TExportWorkSheet* aWorkSheet) {
  if (aRange.WorkSheet() == aWorkSheet)
    aRange.SetRange(nullptr, aRange.Col(), aRange.Row(), aRange.ColSpan(), aRange.RowSpan());
}

}  // namespace

TExportChart* NewChart(TOwnedListObjectClass aChartType, TOwnedList* aAddTo) {
  TOwnedListObject* object = TOwnedListObject::CreateAdd(aChartType, aAddTo);
  if (auto* chart = dynamic_cast<TExportChart*>(object)) return chart;
  // The object was created into aAddTo before its type could be checked, so a wrong class has to
  // be deleted before the throw.
  delete object;
  throw EWbExportException(u"The class is no chart type.");
}

// The palette repeats after ten: number 13 gets entry 3. aNumber must not be negative, since %
// keeps the sign and would index before the array.
TColor ChartSeriesColor(int32_t aNumber) { return kSeriesPalette[aNumber % 10]; }

void ChartsForgetWorkSheet(TExportDrawings& aDrawings, const TExportWorkSheet* aWorkSheet) {
  for (int32_t i = 0; i < aDrawings.Count(); ++i)
    if (auto* chart = dynamic_cast<TExportChart*>(aDrawings.GetI(i))) chart->ForgetWorkSheet(aWorkSheet);
}

// ---- TExportChartData ----

TExportChartData::TExportChartData() {
  theBorder.SetFillStyle(TDrawingFillStyle::edfAutomatic);
  theFill.SetFillStyle(TDrawingFillStyle::edfAutomatic);
  theMarkers.SetFillStyle(TDrawingFillStyle::edfAutomatic);
}

TExportChart* TExportChartData::Chart() const { return dynamic_cast<TExportChart*>(OwnerObject()); }

void TExportChartData::AssignTo(TPersistent* aDest) const {
  auto* dest = dynamic_cast<TExportChartData*>(aDest);
  if (dest == nullptr || dest == this) return;
  dest->ShowLabels = ShowLabels;
  dest->theBorder.Assign(&theBorder);
  dest->theFill.Assign(&theFill);
  dest->theShadow.Assign(&theShadow);
  dest->theMarkers.Assign(&theMarkers);
  dest->theDataTitle.Assign(&theDataTitle);
  dest->theXRange.Assign(&theXRange);
  dest->theYRange.Assign(&theYRange);
  dest->theExtraRange1.Assign(&theExtraRange1);
}

TExportChartDataList::TExportChartDataList(TExportChart* aChart) : TOwnedList(aChart) {}

TExportSubCharts::TExportSubCharts(TExportChart* aChart) : TOwnedList(aChart) {}

// The downcast is unchecked and relies on the list holding nothing but charts; AddSubChart ensures
// that by creating through NewChart.
TExportChart* TExportSubCharts::GetI(int32_t aIndex) const { return static_cast<TExportChart*>(TOwnedList::GetI(aIndex)); }

// ---- TExportChartAxis ----

TExportChartAxis::TExportChartAxis() {
  theLine.SetColor(clGray);
  theMajorGridLines.SetFillStyle(TDrawingFillStyle::edfNone);
  theMinorGridLines.SetFillStyle(TDrawingFillStyle::edfNone);
}

void TExportChartAxis::SetOriginValue(double aValue) {
  theOriginValue = aValue;
  OriginAt = TExportChartAxisOrigin::eoaValue;
}

void TExportChartAxis::SetMaxValue(double aValue) {
  theMaxValue = aValue;
  // Zero is both the initial value and a valid limit, so only the flag tells SetMaxValue(0) from a
  // limit never set.
  UseMax = true;
}

void TExportChartAxis::SetMinValue(double aValue) {
  theMinValue = aValue;
  UseMin = true;
}

void TExportChartAxis::AssignTo(TPersistent* aDest) const {
  auto* dest = dynamic_cast<TExportChartAxis*>(aDest);
  if (dest == nullptr) return TPersistent::AssignTo(aDest);
  dest->ShowNumbers = ShowNumbers;
  dest->theLine.Assign(&theLine);
  dest->theMajorGridLines.Assign(&theMajorGridLines);
  dest->theMinorGridLines.Assign(&theMinorGridLines);
  dest->Logarithmic = Logarithmic;
  dest->TickSkip = TickSkip;
}

// ---- TExportChart ----

TExportChart::TExportChart() : theData(std::make_unique<TExportChartDataList>(this)) {}

TExportChart::~TExportChart() {
  // The series and sub-charts ask for their chart while they go.
  theSubCharts.reset();
  // Left to reverse member order, the series would go last, after the axes and the category range;
  // here both lists go while those still exist.
  theData.reset();
}

TExportSubCharts& TExportChart::SubCharts() {
  if (!theSubCharts) theSubCharts = std::make_unique<TExportSubCharts>(this);
  return *theSubCharts;
}

TExportChart* TExportChart::ParentChart() const {
  // The kind of list decides: a TExportSubCharts can only be constructed with a chart as its
  // owner, which makes the static_cast valid.
  return OwnerListAs<TExportSubCharts>(OwnerList()) ? static_cast<TExportChart*>(OwnerObject()) : nullptr;
}

// Counts the parent's series, then those of the sub-charts before this one. With 3 in the parent
// and 2 in the first sub-chart, position 1 in the second gives 3 + 2 + 1 = 6.
int32_t TExportChart::RunningNumber(int32_t aPosition) const {
  const TExportChart* parent = ParentChart();
  if (parent == nullptr) return aPosition;
  int32_t number = parent->Data().Count();
  const TExportSubCharts& siblings = *parent->SubCharts_ReadOnly();
  for (int32_t i = 0; i < IndexInList(); ++i) number += siblings.GetI(i)->Data().Count();
  return number + aPosition;
}

TExportChartData* TExportChart::AddData(TExportWorkSheet* aYWorkSheet, int32_t aYCol, int32_t aYRow,
                                        int32_t aYColSpan, int32_t aYRowSpan) {
  auto* data = TOwnedListObject::CreateAdd<TExportChartData>(theData.get());
  TExportWorkSheet* sheet = theXTicsRange.WorkSheet();
  for (TExportRange* range : {&data->theDataTitle, &data->theXRange, &data->theYRange, &data->theExtraRange1})
    range->SetRange(sheet, -1, -1, 1, 1);
  data->theYRange.SetRange(aYWorkSheet, aYCol, aYRow, aYColSpan, aYRowSpan);
  const int32_t position = data->IndexInList();
  // The symbol follows the position in this chart alone and repeats after seven, whereas the
  // colour follows the running number. The first series of a sub-chart under a parent with 3
  // series gets symbol 0 but colour 3.
  data->theMarkers.SetSymbol(static_cast<TDrawingMarkerSymbol>(position % 7));
  // Worked out once, when the series is added; series added to the parent later don't shift the
  // colours already given.
  data->theFill.SetColor(ChartSeriesColor(RunningNumber(position)));
  return data;
}

TExportChartData* TExportChart::AddData(int32_t aYCol, int32_t aYRow, int32_t aYColSpan, int32_t aYRowSpan) {
  return AddData(theXTicsRange.WorkSheet(), aYCol, aYRow, aYColSpan, aYRowSpan);
}

TExportChart* TExportChart::AddSubChart(TOwnedListObjectClass aChartType) {
  TExportChart* chart = NewChart(aChartType, &SubCharts());
  // Passes on the category sheet so that AddData without a sheet works on the sub-chart, while
  // column -1 keeps its categories unset.
  chart->theXTicsRange.SetRange(theXTicsRange.WorkSheet(), -1, -1, 1, 1);
  return chart;
}

void TExportChart::ForgetWorkSheet(const TExportWorkSheet* aWorkSheet) {
  Forget(theXTicsRange, aWorkSheet);
  for (int32_t i = 0; i < theData->Count(); ++i) {
    TExportChartData& data = *theData->GetI(i);
    for (TExportRange* range : {&data.theDataTitle, &data.theXRange, &data.theYRange, &data.theExtraRange1})
      Forget(*range, aWorkSheet);
  }
  if (theSubCharts)
    for (int32_t i = 0; i < theSubCharts->Count(); ++i) theSubCharts->GetI(i)->ForgetWorkSheet(aWorkSheet);
}

void TExportChart::RebindWorkSheets(const TWbExport& aBook) {
  auto rebind = [&aBook](TExportRange& aRange) {
    const TExportWorkSheet* sheet = aRange.WorkSheet();
    // The old sheet is read for its workbook and title, so the source workbook must still exist
    // when this runs.
    if (sheet == nullptr || sheet->ExportObject() == &aBook) return;
    aRange.SetRange(aBook.WorkSheets().Find(sheet->Title()), aRange.Col(), aRange.Row(), aRange.ColSpan(), aRange.RowSpan());
  };
  rebind(theXTicsRange);
  for (int32_t i = 0; i < theData->Count(); ++i) {
    TExportChartData& data = *theData->GetI(i);
    for (TExportRange* range : {&data.theDataTitle, &data.theXRange, &data.theYRange, &data.theExtraRange1}) rebind(*range);
  }
  if (theSubCharts)
    for (int32_t i = 0; i < theSubCharts->Count(); ++i) theSubCharts->GetI(i)->RebindWorkSheets(aBook);
}

void TExportChart::WriteXLSXSeriesData(PXMLNode aSeriesNode, const TExportChartData& aData) const {
  // Categories come from the chart, not the series, and are left out when unset; the value
  // reference is written regardless.
  if (ChartRangeIsSet(theXTicsRange))
    aSeriesNode->AddChild(u"c:cat")->AddChild(u"c:strRef")->AddChild(u"c:f")->AddText(theXTicsRange.RangeText());
  aSeriesNode->AddChild(u"c:val")->AddChild(u"c:numRef")->AddChild(u"c:f")->AddText(aData.YRange().RangeText());
}

std::u16string TExportChart::GetXLSXPartName(int32_t aIndex) const {
  // Indexes start at 0 but part numbers at 1: index 0 gives "xl/charts/chart1.xml". Widening
  // before the addition keeps the largest index from overflowing.
  return u"xl/charts/chart" + IntToStr(static_cast<int64_t>(aIndex) + 1) + u".xml";
}

std::u16string TExportChart::GetXLSXContentTypeOverride(int32_t aIndex) const {
  // The content-type list needs an absolute part name, hence the slash that GetXLSXPartName leaves
  // out.
  return u"<Override PartName=\"/" + GetXLSXPartName(aIndex) +
         u"\" ContentType=\"application/vnd.openxmlformats-officedocument.drawingml.chart+xml\" />";
}

void TExportChart::AssignTo(TPersistent* aDest) const {
  if (auto* dest = dynamic_cast<TExportChart*>(aDest); dest && dest != this) {
    dest->theData->Assign(*theData);
    dest->theXTicsRange.Assign(&theXTicsRange);
    dest->Title = Title;
    dest->theXAxis.Assign(&theXAxis);
    dest->theYAxis.Assign(&theYAxis);
    dest->Legend = Legend;
  }
  // Runs whatever aDest is, so a destination that is no chart still gets what the base class
  // copies.
  TExportDrawing::AssignTo(aDest);
}
