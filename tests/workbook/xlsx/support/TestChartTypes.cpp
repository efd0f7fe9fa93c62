/*
 * Writes the settings that open a chart-type element, in the order the DrawingML schema demands:
 * c:grouping before c:varyColors, and c:barDir before c:grouping.
 */
#include "tests/workbook/xlsx/support/TestChartTypes.h"

namespace xlsxtest {

void TLineChart::WriteXLSXChartTypeProperties(PXMLNode aNode) const {
  aNode->AddChild(u"c:grouping")->SetAttribute(u"val", u"standard");
  aNode->AddChild(u"c:varyColors")->SetAttribute(u"val", u"0");
}

void TBarChart::WriteXLSXChartTypeProperties(PXMLNode aNode) const {
  aNode->AddChild(u"c:barDir")->SetAttribute(u"val", u"col");
  aNode->AddChild(u"c:grouping")->SetAttribute(u"val", u"clustered");
}

}  // namespace xlsxtest
