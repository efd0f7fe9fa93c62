#pragma once
// The DrawingML chart part of a chart: its title, plot area with the chart types, series
// and axes, legend, and the look of the chart's first placement.

#include <cstdint>

class TExportChart;
class TWbZipArchive;

// "xl/charts/chartN.xml" for the chart at aIndex of the workbook's drawings, deflated.
void SaveXLSXChartPart(TWbZipArchive& aZip, const TExportChart& aChart, int32_t aIndex);
