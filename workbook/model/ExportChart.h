#pragma once
// Charts: series of cell ranges, a category range, two axes, a title, a legend and
// sub-charts drawn into the same plot area. What a chart type adds (the element name of its
// type, its own properties) comes from a class derived from TExportChart; a chart is made
// through such a class.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/rtl/Sets.h"
#include "workbook/lists/OwnedList.h"
#include "workbook/model/ExportDrawingStyle.h"
#include "workbook/model/ExportDrawings.h"
#include "workbook/model/ExportRange.h"
#include "workbook/xml/WbXmlPDOM.h"

class TExportChart;
class TExportWorkSheet;

enum class TExportChartLegend : uint8_t { eclNone, eclLeft, eclTop, eclRight, eclBottom };
enum class TExportChartAxisOrigin : uint8_t { eoaValue, eoaMin, eoaMax };
enum class TExportChartDataShowLabel : uint8_t { eslValue, eslPercentage, eslCategoryName, eslSeriesName };
using TExportChartDataShowLabels = TSet<TExportChartDataShowLabel>;

// A range counts as set once it has a column.
inline bool ChartRangeIsSet(const TExportRange& aRange) { return aRange.Col() != -1; }

// One series: its values, and optionally its title, X values and a further range.
class TExportChartData : public TOwnedListObject {
public:
  RK_OWNED_CLASS(TExportChartData)
  TExportChartData();

  TExportChartDataShowLabels ShowLabels;
  TExportDrawingBorder& Border() { return theBorder; }
  TExportDrawingFill& Fill() { return theFill; }
  TExportDrawingShadow& Shadow() { return theShadow; }
  TExportDrawingMarkers& Markers() { return theMarkers; }
  const TExportDrawingBorder& Border() const { return theBorder; }
  const TExportDrawingFill& Fill() const { return theFill; }
  const TExportDrawingShadow& Shadow() const { return theShadow; }
  const TExportDrawingMarkers& Markers() const { return theMarkers; }
  TExportRange& DataTitle() { return theDataTitle; }
  TExportRange& XRange() { return theXRange; }
  TExportRange& YRange() { return theYRange; }
  TExportRange& ExtraRange1() { return theExtraRange1; }
  const TExportRange& DataTitle() const { return theDataTitle; }
  const TExportRange& XRange() const { return theXRange; }
  const TExportRange& YRange() const { return theYRange; }
  const TExportRange& ExtraRange1() const { return theExtraRange1; }
  // The chart whose list holds the series.
  TExportChart* Chart() const;

protected:
  void AssignTo(TPersistent* aDest) const override;

private:
  friend class TExportChart;
  TExportDrawingBorder theBorder;
  TExportDrawingFill theFill;
  TExportDrawingShadow theShadow;
  TExportDrawingMarkers theMarkers;
  TExportRange theDataTitle;
  TExportRange theXRange;
  TExportRange theYRange;
  TExportRange theExtraRange1;
};

class TExportChartDataList : public TOwnedList {
public:
  explicit TExportChartDataList(TExportChart* aChart);
  ~TExportChartDataList() override { Clear(); }
  TExportChartData* GetI(int32_t aIndex) const { return static_cast<TExportChartData*>(TOwnedList::GetI(aIndex)); }
};

class TExportSubCharts : public TOwnedList {
public:
  explicit TExportSubCharts(TExportChart* aChart);
  ~TExportSubCharts() override { Clear(); }
  TExportChart* GetI(int32_t aIndex) const;
};

class TExportChartAxis : public TPersistent {
public:
  TExportChartAxis();

  bool ShowNumbers = true;
  std::u16string Caption;
  std::u16string ExcelNumberFormat;
  bool Logarithmic = false;
  double TickSkip = 0;
  TExportChartAxisOrigin OriginAt = TExportChartAxisOrigin::eoaValue;
  TExportDrawingBorder& Line() { return theLine; }
  TExportDrawingBorder& MajorGridLines() { return theMajorGridLines; }
  TExportDrawingBorder& MinorGridLines() { return theMinorGridLines; }
  const TExportDrawingBorder& Line() const { return theLine; }
  const TExportDrawingBorder& MajorGridLines() const { return theMajorGridLines; }
  const TExportDrawingBorder& MinorGridLines() const { return theMinorGridLines; }
  double OriginValue() const { return theOriginValue; }
  // Also makes the axis cross at this value.
  void SetOriginValue(double aValue);
  double MaxValue() const { return theMaxValue; }
  double MinValue() const { return theMinValue; }
  // Also switch the limit on.
  void SetMaxValue(double aValue);
  void SetMinValue(double aValue);
  bool UseMax = false;
  bool UseMin = false;

protected:
  // Another axis takes ShowNumbers, the three lines, Logarithmic and TickSkip.
  void AssignTo(TPersistent* aDest) const override;

private:
  TExportDrawingBorder theLine;
  TExportDrawingBorder theMajorGridLines;
  TExportDrawingBorder theMinorGridLines;
  double theOriginValue = 0;
  double theMaxValue = 0;
  double theMinValue = 0;
};

class TExportChart : public TExportDrawing {
public:
  RK_OWNED_CLASS(TExportChart)
  TExportChart();
  ~TExportChart() override;

  TExportChartDataList& Data() { return *theData; }
  const TExportChartDataList& Data() const { return *theData; }
  // The category labels; its sheet is the chart's category sheet.
  TExportRange& XTicsRange() { return theXTicsRange; }
  const TExportRange& XTicsRange() const { return theXTicsRange; }
  std::u16string Title;
  TExportChartAxis& XAxis() { return theXAxis; }
  TExportChartAxis& YAxis() { return theYAxis; }
  const TExportChartAxis& XAxis() const { return theXAxis; }
  const TExportChartAxis& YAxis() const { return theYAxis; }
  TExportChartLegend Legend = TExportChartLegend::eclNone;
  // Made on first use.
  TExportSubCharts& SubCharts();
  const TExportSubCharts* SubCharts_ReadOnly() const { return theSubCharts.get(); }
  // The chart whose sub-chart this is; null for a chart of its own.
  TExportChart* ParentChart() const;

  // A series of the values in the range (on aYWorkSheet, or on the category sheet), its
  // marker symbol and palette colour by its number.
  TExportChartData* AddData(TExportWorkSheet* aYWorkSheet, int32_t aYCol, int32_t aYRow, int32_t aYColSpan,
                            int32_t aYRowSpan);
  TExportChartData* AddData(int32_t aYCol, int32_t aYRow, int32_t aYColSpan, int32_t aYRowSpan);
  // A chart of aChartType (a class derived from TExportChart) in the same plot area.
  TExportChart* AddSubChart(TOwnedListObjectClass aChartType);
  // The ranges on aWorkSheet, here and in the sub-charts, lose their sheet.
  void ForgetWorkSheet(const TExportWorkSheet* aWorkSheet);
  // Ranges on sheets of another workbook move to aBook's sheet of the same title, else lose
  // their sheet: a chart copied there refers to nothing that its source workbook frees.
  void RebindWorkSheets(const TWbExport& aBook);

  // What a chart type fixes.
  virtual bool SeriesHaveFill() const { return true; }
  virtual bool SeriesHaveMarkers() const { return true; }
  virtual bool HasAxes() const { return true; }
  virtual std::u16string GetXLSXChartTypeName() const = 0;
  virtual std::u16string GetXLSXCategoryAxisName() const { return u"catAx"; }
  virtual std::u16string GetXLSXValueAxisName() const { return u"valAx"; }
  // The series' category and value references below its "c:ser".
  virtual void WriteXLSXSeriesData(PXMLNode aSeriesNode, const TExportChartData& aData) const;
  // Children of the chart-type element before the series.
  virtual void WriteXLSXChartTypeProperties(PXMLNode) const {}
  // Children of "c:chart" before the plot area.
  virtual void WriteXLSXChartProperties(PXMLNode) const {}

  std::u16string GetFileExtension() const override { return u"xml"; }
  std::u16string GetContentType() const override { return u"application/xml"; }
  std::u16string GetRelationshipType() const override { return u"chart"; }
  std::u16string GetXLSXPartName(int32_t aIndex) const override;
  std::u16string GetXLSXElementName() const override { return u"graphicFrame"; }
  std::u16string GetXLSXContentTypeOverride(int32_t aIndex) const override;

protected:
  // Another chart takes the series, the category range, the title, the axes, the legend and
  // the name.
  void AssignTo(TPersistent* aDest) const override;

private:
  // The series' number over the chart and its sub-charts, for its colour.
  int32_t RunningNumber(int32_t aPosition) const;

  std::unique_ptr<TExportChartDataList> theData;
  TExportRange theXTicsRange;
  TExportChartAxis theXAxis;
  TExportChartAxis theYAxis;
  std::unique_ptr<TExportSubCharts> theSubCharts;
};

// A chart of aChartType appended to aAddTo; EWbExportException for a class that is no chart.
TExportChart* NewChart(TOwnedListObjectClass aChartType, TOwnedList* aAddTo);
// The colour of the series palette for a series number, as a VCL colour.
TColor ChartSeriesColor(int32_t aNumber);
// Every chart of the workbook forgets the sheet that goes.
void ChartsForgetWorkSheet(TExportDrawings& aDrawings, const TExportWorkSheet* aWorkSheet);
