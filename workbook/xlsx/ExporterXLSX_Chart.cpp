/*
 * Builds the XML of one chart in memory and adds it to the package as a deflated part.
 * SaveXLSXChartPart writes from the top down: title, plot area, legend, then the shape properties
 * of the whole chart. Inside the plot area the main chart comes first, its sub-charts follow, and
 * one shared pair of axes closes the list. What differs between kinds of chart is asked of the
 * TExportChart object, such as element names and series data. The order of the calls matters
 * throughout, because the schema prescribes the sequence of child elements.
 */
#include "workbook/xlsx/ExporterXLSX_Chart.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"
#include "workbook/model/ExportChart.h"
#include "workbook/xlsx/ExporterXLSX_Drawings.h"
#include "workbook/xlsx/WbTextHelpers.h"
#include "workbook/xml/WbXmlPDOM.h"
#include "workbook/zip/WbZip.h"

namespace {

// The two ids only have to differ from each other and match wherever they are used. Chart types
// name both, and each axis carries its own id and points to the other one in c:crossAx.
constexpr const char16_t* kCategoryAxisId = u"82906496";
constexpr const char16_t* kValueAxisId = u"95224960";

PXMLNode AddValue(PXMLNode aParent, const std::u16string& aName, const std::u16string& aValue) {
  return aParent->AddChild(aName)->SetAttribute(u"val", aValue);
}

// "c:title" with a rich text of one run.
void WriteTitle(PXMLNode aParent, const std::u16string& aText, bool aWithParagraphProperties) {
  // The body properties have to precede the paragraph, and paragraph properties have to precede
  // the run, even when they are empty.
  PXMLNode rich = aParent->AddChild(u"c:title")->AddChild(u"c:tx")->AddChild(u"c:rich");
  rich->AddChild(u"a:bodyPr");
  PXMLNode paragraph = rich->AddChild(u"a:p");
  if (aWithParagraphProperties) paragraph->AddChild(u"a:pPr")->AddChild(u"a:defRPr");
  paragraph->AddChild(u"a:r")->AddChild(u"a:t")->AddText(aText);
}

// Writes only the formula of the range, without a cache of the cell values, so a reader has to
// fetch them from the sheet.
void WriteReference(PXMLNode aParent, const std::u16string& aName, const std::u16string& aKind, const TExportRange& aRange) {
  aParent->AddChild(aName)->AddChild(aKind)->AddChild(u"c:f")->AddText(aRange.RangeText());
}

void WriteDataLabels(PXMLNode aSeries, TExportChartDataShowLabels aLabels) {
  if (aLabels.Empty()) return;
  // Readers want every switch of the group, in this order.
  PXMLNode labels = aSeries->AddChild(u"c:dLbls");
  auto flag = [&](const char16_t* aName, bool aOn) { AddValue(labels, aName, aOn ? u"1" : u"0"); };
  // The legend key and the bubble size are written as off whatever aLabels holds.
  flag(u"c:showLegendKey", false);
  flag(u"c:showVal", aLabels.Contains(TExportChartDataShowLabel::eslValue));
  flag(u"c:showCatName", aLabels.Contains(TExportChartDataShowLabel::eslCategoryName));
  flag(u"c:showSerName", aLabels.Contains(TExportChartDataShowLabel::eslSeriesName));
  flag(u"c:showPercent", aLabels.Contains(TExportChartDataShowLabel::eslPercentage));
  flag(u"c:showBubbleSize", false);
}

void WriteSeries(PXMLNode aParent, int32_t aIdx, const TExportChart& aChart, const TExportChartData& aData, int32_t aOrder) {
  PXMLNode series = aParent->AddChild(u"c:ser");
  AddValue(series, u"c:idx", IntToStr(aIdx));
  AddValue(series, u"c:order", IntToStr(aOrder));
  if (ChartRangeIsSet(aData.DataTitle())) WriteReference(series, u"c:tx", u"c:strRef", aData.DataTitle());
  // Shape properties take the fill before the line and the line before the shadow. Markers, labels
  // and data then follow as siblings of c:spPr in the series.
  PXMLNode properties = series->AddChild(u"c:spPr");
  if (aChart.SeriesHaveFill()) WriteXLSXFill(aData.Fill(), properties);
  WriteXLSXLine(aData.Border(), properties);
  WriteXLSXShadow(aData.Shadow(), properties);
  if (aChart.SeriesHaveMarkers()) WriteXLSXMarker(aData.Markers(), aData.Border(), series);
  WriteDataLabels(series, aData.ShowLabels);
  aChart.WriteXLSXSeriesData(series, aData);
}

// The chart-type element with its series, numbered on from aFirstOrder; answers the number
// after its last series.
int32_t WriteChartType(PXMLNode aPlotArea, const TExportChart& aChart, int32_t aFirstOrder, bool aWithAxes) {
  PXMLNode type = aPlotArea->AddChild(u"c:" + aChart.GetXLSXChartTypeName());
  aChart.WriteXLSXChartTypeProperties(type);
  const TExportChartDataList& data = aChart.Data();
  for (int32_t i = 0; i < data.Count(); ++i) WriteSeries(type, i, aChart, *data.GetI(i), aFirstOrder + i);
  if (aWithAxes) {
    AddValue(type, u"c:axId", kCategoryAxisId);
    AddValue(type, u"c:axId", kValueAxisId);
  }
  return aFirstOrder + data.Count();
}

// The node arrives already named by the caller, and that name later decides whether skips are
// written. aCrossAxis is the other axis of the pair, needed for the crossing point.
void WriteAxis(PXMLNode aNode, const TExportChartAxis& aAxis, bool aIsCategory, const TExportChartAxis& aCrossAxis) {
  const std::u16string& element = aNode->NodeName();
  AddValue(aNode, u"c:axId", aIsCategory ? kCategoryAxisId : kValueAxisId);
  PXMLNode scaling = aNode->AddChild(u"c:scaling");
  // The schema wants the base first, then the orientation, the maximum and the minimum. A limit
  // that isn't in use is left out, which leaves the reader to scale that end.
  if (aAxis.Logarithmic) AddValue(scaling, u"c:logBase", u"10");
  AddValue(scaling, u"c:orientation", u"minMax");
  if (aAxis.UseMax) AddValue(scaling, u"c:max", FloatToXMLText(aAxis.MaxValue()));
  if (aAxis.UseMin) AddValue(scaling, u"c:min", FloatToXMLText(aAxis.MinValue()));
  // This removes the axis from view, but its element is still written in full because the other
  // axis refers to its id.
  if (!aAxis.ShowNumbers) AddValue(aNode, u"c:delete", u"1");
  AddValue(aNode, u"c:axPos", aIsCategory ? u"b" : u"l");
  WriteXLSXLine(aAxis.MajorGridLines(), aNode->AddChild(u"c:majorGridlines")->AddChild(u"c:spPr"));
  WriteXLSXLine(aAxis.MinorGridLines(), aNode->AddChild(u"c:minorGridlines")->AddChild(u"c:spPr"));
  if (!aAxis.Caption.empty()) WriteTitle(aNode, aAxis.Caption, true);
  // With sourceLinked at 0 the axis keeps this format instead of taking over that of the source
  // cells.
  if (!aAxis.ExcelNumberFormat.empty())
    aNode->AddChild(u"c:numFmt")->SetAttribute(u"formatCode", aAxis.ExcelNumberFormat)->SetAttribute(u"sourceLinked", u"0");
  AddValue(aNode, u"c:tickLblPos", u"nextTo");
  WriteXLSXLine(aAxis.Line(), aNode->AddChild(u"c:spPr"));
  AddValue(aNode, u"c:crossAx", aIsCategory ? kValueAxisId : kCategoryAxisId);
  // An axis element states where it crosses the other axis, so the position is a value on that
  // other axis. The category axis thus takes its crossing from the origin of the value axis, and
  // the other way round.
  switch (aCrossAxis.OriginAt) {
    case TExportChartAxisOrigin::eoaValue:
      AddValue(aNode, u"c:crossesAt", FloatToXMLText(aCrossAxis.OriginValue()));
      break;
    case TExportChartAxisOrigin::eoaMin:
      AddValue(aNode, u"c:crosses", u"min");
      break;
    case TExportChartAxisOrigin::eoaMax:
      AddValue(aNode, u"c:crosses", u"max");
      break;
  }
  // Only category and series axes have skips, whole numbers of at least 1.
  if ((element == u"c:catAx" || element == u"c:serAx") && aAxis.TickSkip > 0) {
    // The limit is applied before rounding so that a huge value can't overflow the integer. A skip
    // of 2.6 becomes 3, 0.3 rounds to 0 and is raised to 1, and 100000 becomes 32767.
    const std::u16string skip = IntToStr(std::max<int64_t>(std::llround(std::min(aAxis.TickSkip, 32767.0)), 1));
    AddValue(aNode, u"c:tickLblSkip", skip);
    AddValue(aNode, u"c:tickMarkSkip", skip);
  }
}

void WriteLegend(PXMLNode aChartNode, TExportChartLegend aLegend) {
  // The enum's number is the index, so the entries have to follow the order of TExportChartLegend,
  // and a new position needs an entry here.
  static constexpr const char16_t* kPositions[] = {u"", u"l", u"t", u"r", u"b"};
  if (aLegend == TExportChartLegend::eclNone) return;
  AddValue(aChartNode->AddChild(u"c:legend"), u"c:legendPos", kPositions[static_cast<int>(aLegend)]);
}

}  // namespace

void SaveXLSXChartPart(TWbZipArchive& aZip, const TExportChart& aChart, int32_t aIndex) {
  TXMLDocument document(u"c:chartSpace", true);
  document.WriterSettings().SetWriteBOM(false);
  PXMLNode root = document.DocumentElement();
  root->SetAttribute(u"xmlns:c", u"http://schemas.openxmlformats.org/drawingml/2006/chart")
      ->SetAttribute(u"xmlns:a", u"http://schemas.openxmlformats.org/drawingml/2006/main")
      ->SetAttribute(u"xmlns:r", u"http://schemas.openxmlformats.org/officeDocument/2006/relationships");
  PXMLNode chart = root->AddChild(u"c:chart");
  if (!aChart.Title.empty()) WriteTitle(chart, aChart.Title, false);
  AddValue(chart->AddChild(u"c:view3D"), u"c:rAngAx", u"1");
  aChart.WriteXLSXChartProperties(chart);

  PXMLNode plotArea = chart->AddChild(u"c:plotArea");
  const bool axes = aChart.HasAxes();
  // The order numbers run on across chart types. With two series in the main chart and sub-charts
  // of three and one, they are 0 to 1, 2 to 4, and 5. Sub-charts get the main chart's axes flag,
  // since they share its axes.
  int32_t order = WriteChartType(plotArea, aChart, 0, axes);
  if (const TExportSubCharts* subCharts = aChart.SubCharts_ReadOnly())
    for (int32_t i = 0; i < subCharts->Count(); ++i) order = WriteChartType(plotArea, *subCharts->GetI(i), order, axes);
  if (axes) {
    // Axes come after the last chart type, and each call gets the opposite axis as its last
    // argument.
    WriteAxis(plotArea->AddChild(u"c:" + aChart.GetXLSXCategoryAxisName()), aChart.XAxis(), true, aChart.YAxis());
    WriteAxis(plotArea->AddChild(u"c:" + aChart.GetXLSXValueAxisName()), aChart.YAxis(), false, aChart.XAxis());
  }
  plotArea->AddChild(u"c:spPr")->AddChild(u"a:noFill");
  WriteLegend(chart, aChart.Legend);
  AddValue(chart, u"c:plotVisOnly", u"1");

  PXMLNode properties = root->AddChild(u"c:spPr");
  // Only the first placement gives the look; a chart without one keeps an empty c:spPr.
  if (!aChart.CellDrawings().empty()) WriteXLSXShapeProperties(aChart.CellDrawings().front()->DrawingStyle(), properties);

  TMemoryStream stream;
  document.SaveToStream(stream);
  // Saving leaves the position behind the last byte, so it goes back to the start before the
  // archive takes the stream.
  stream.SetPosition(0);
  aZip.AddFromStream(aChart.GetXLSXPartName(aIndex), stream, TWbZipCompression::zcDeflate);
}
