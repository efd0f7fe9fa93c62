#pragma once
// Chart types for the tests: a line chart as readers know it, and one that fails while its
// part is written.

#include <stdexcept>
#include <string>

#include "workbook/model/ExportChart.h"

namespace xlsxtest {

class TLineChart : public TExportChart {
public:
  RK_OWNED_CLASS(TLineChart)
  std::u16string GetXLSXChartTypeName() const override { return u"lineChart"; }
  void WriteXLSXChartTypeProperties(PXMLNode aNode) const override;
};

class TBarChart : public TExportChart {
public:
  RK_OWNED_CLASS(TBarChart)
  bool SeriesHaveMarkers() const override { return false; }
  std::u16string GetXLSXChartTypeName() const override { return u"barChart"; }
  void WriteXLSXChartTypeProperties(PXMLNode aNode) const override;
};

class TRaisingChart : public TLineChart {
public:
  RK_OWNED_CLASS(TRaisingChart)
  void WriteXLSXChartTypeProperties(PXMLNode) const override { throw std::runtime_error("chart type failed"); }
};

}  // namespace xlsxtest
