/*
 * Checks the markup that the style writers produce for fills, lines, shadows, colours and markers,
 * without saving a workbook. Written gives a writer an empty parent element and returns what it
 * put below it, so each test compares plain strings. The values set on a style object are scaled,
 * limited or left out on the way, and the expected strings pin down those conversions. A last test
 * covers copying and comparing the style objects.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "workbook/model/ExportDrawingStyle.h"
#include "workbook/xlsx/ExporterXLSX_Drawings.h"
#include "workbook/xml/WbXmlPDOM.h"

namespace {

// What a writer puts below an element "p", as markup.
std::string Written(const std::function<void(PXMLNode)>& aWrite) {
  TXMLDocument document(u"p");
  aWrite(document.DocumentElement());
  const std::string xml = document.XML_UTF8();
  // Strips the "<p>" in front (3 characters) and the "</p>" behind (4 more, 7 in all). A writer
  // that added nothing leaves "<p/>", which becomes an empty string.
  return xml == "<p/>" ? "" : xml.substr(3, xml.size() - 7);
}

TEST(DrawingStyle, ANewPlacementStyleWritesOnlyALineWithoutFill) {
  // No list owns an object made this way, so the test deletes it itself.
  TExportDrawingStyle& style = *TOwnedListObject::Create<TExportDrawingStyle>();
  EXPECT_EQ(Written([&](PXMLNode p) { WriteXLSXShapeProperties(style, p); }), "<a:ln><a:noFill/></a:ln>");
  delete &style;
}

TEST(DrawingStyle, FillsLinesAndShadowsWriteTheirColoursWidthsAndDistances) {
  TExportDrawingFill red;
  // Transparency is a percentage, while alpha is opacity in thousandths of a percent: (100 - 25) *
  // 1000 = 75000.
  red.SetColor(clRed)->SetTransparency(25);
  EXPECT_EQ(Written([&](PXMLNode p) { WriteXLSXFill(red, p); }),
            R"(<a:solidFill><a:srgbClr val="FF0000"><a:alpha val="75000"/></a:srgbClr></a:solidFill>)");

  TExportDrawingBorder dashed;
  dashed.SetSize(2)->SetStyle(TDrawingBorderStyle::ebsDashed);
  // An automatic line writes no fill element but keeps its width and dash. A width of 2 becomes 2
  // * 8800 = 17600.
  dashed.SetFillStyle(TDrawingFillStyle::edfAutomatic);
  EXPECT_EQ(Written([&](PXMLNode p) { WriteXLSXLine(dashed, p); }), R"(<a:ln w="17600"><a:prstDash val="dash"/></a:ln>)");
  // Setting a colour also switches the fill style back to a solid colour, so the fill element
  // appears.
  dashed.SetColor(clBlue)->SetStyle(TDrawingBorderStyle::ebsDotted);
  EXPECT_EQ(Written([&](PXMLNode p) { WriteXLSXLine(dashed, p); }),
            R"(<a:ln w="17600"><a:solidFill><a:srgbClr val="0000FF"><a:alpha val="100000"/></a:srgbClr></a:solidFill>)"
            R"(<a:prstDash val="sysDot"/></a:ln>)");

  TExportDrawingShadow shadow;
  shadow.SetColor(clGreen)->SetDistance(5);
  // Unlike the line above, a shadow stays automatic when it is given a colour, and an automatic
  // shadow is not written. It has to be switched on by its fill style.
  EXPECT_EQ(shadow.FillStyle(), TDrawingFillStyle::edfAutomatic);
  EXPECT_EQ(Written([&](PXMLNode p) { WriteXLSXShadow(shadow, p); }), "");
  shadow.SetFillStyle(TDrawingFillStyle::edfColor);
  // The distance of 5 becomes 5 * 12700 = 63500, and dir counts in 60000ths of a degree, so
  // 2700000 is 45 degrees. Blur and opacity are defaults, as the test sets neither.
  EXPECT_EQ(Written([&](PXMLNode p) { WriteXLSXShadow(shadow, p); }),
            R"(<a:effectLst><a:outerShdw blurRad="50800" dist="63500" dir="2700000">)"
            R"(<a:srgbClr val="008000"><a:alpha val="50000"/></a:srgbClr></a:outerShdw></a:effectLst>)");
}

TEST(DrawingStyle, WritersKeepValuesWithinWhatReadersAccept) {
  // Covers the edges of colour and transparency: no colour turns black, a system colour gets a
  // fixed RGB value, and transparency is held within 0 to 100, so 150 gives alpha 0 and -5 gives
  // 100000.
  const struct {
    TColor Color;
    int Transparency;
    const char* Written;
  } colours[] = {
      {clNone, 0, R"(<a:srgbClr val="000000"><a:alpha val="100000"/></a:srgbClr>)"},
      {clBtnFace, 0, R"(<a:srgbClr val="EAEAEA"><a:alpha val="100000"/></a:srgbClr>)"},
      {clWhite, 150, R"(<a:srgbClr val="FFFFFF"><a:alpha val="0"/></a:srgbClr>)"},
      {clWhite, -5, R"(<a:srgbClr val="FFFFFF"><a:alpha val="100000"/></a:srgbClr>)"},
  };
  for (const auto& c : colours)
    EXPECT_EQ(Written([&](PXMLNode p) { WriteXLSXColor(c.Color, c.Transparency, p); }), c.Written) << c.Transparency;

  TExportDrawingShadow shadow;
  // Negative lengths are raised to 0.
  shadow.SetBlur(-4)->SetDistance(-1)->SetFillStyle(TDrawingFillStyle::edfColor);
  EXPECT_NE(Written([&](PXMLNode p) { WriteXLSXShadow(shadow, p); }).find(R"(blurRad="0" dist="0")"), std::string::npos);

  // A line this wide needs more than 32 bits of EMU.
  TExportDrawingBorder wide;
  // 300000 * 8800 = 2640000000 is above 2147483647, the largest signed 32-bit value, so the
  // product must be computed in a wider type.
  wide.SetColor(clBlack)->SetSize(300000);
  EXPECT_NE(Written([&](PXMLNode p) { WriteXLSXLine(wide, p); }).find(R"(w="2640000000")"), std::string::npos);

  // Marker sizes are held within 2 to 72, the range the chart schema allows: 0 is raised, 500 is
  // lowered, and 7 passes unchanged.
  const struct {
    int Size;
    const char* Written;
  } sizes[] = {{0, R"(<c:size val="2"/>)"}, {500, R"(<c:size val="72"/>)"}, {7, R"(<c:size val="7"/>)"}};
  TExportDrawingBorder seriesLine;
  for (const auto& c : sizes) {
    TExportDrawingMarkers marker;
    marker.SetSize(c.Size);
    EXPECT_NE(Written([&](PXMLNode p) { WriteXLSXMarker(marker, seriesLine, p); }).find(c.Written), std::string::npos)
        << c.Size;
  }
}

TEST(DrawingStyle, MarkersFillTheirShapesOrDrawThemAsLines) {
  TExportDrawingBorder seriesLine;
  seriesLine.SetColor(clRed)->SetSize(3);

  TExportDrawingMarkers none;
  // No fill style means no marker at all: the symbol is written as none, without size or look.
  none.SetFillStyle(TDrawingFillStyle::edfNone);
  EXPECT_EQ(Written([&](PXMLNode p) { WriteXLSXMarker(none, seriesLine, p); }), R"(<c:marker><c:symbol val="none"/></c:marker>)");

  TExportDrawingMarkers triangle;
  // A marker without a colour of its own takes the red of the series line. The triangle is an
  // area, so it is filled and its outline switched off; no size was set, so none is written.
  triangle.SetSymbol(TDrawingMarkerSymbol::edmTriangle);
  EXPECT_EQ(Written([&](PXMLNode p) { WriteXLSXMarker(triangle, seriesLine, p); }),
            R"(<c:marker><c:symbol val="triangle"/><c:spPr><a:solidFill><a:srgbClr val="FF0000"><a:alpha val="100000"/>)"
            R"(</a:srgbClr></a:solidFill><a:ln><a:noFill/></a:ln></c:spPr></c:marker>)");

  TExportDrawingMarkers star;
  // A star consists of strokes, so the colour goes to the line and the fill is off. The stroke
  // takes its width from the series line, 3 * 8800 = 26400, but keeps the marker's own blue.
  star.SetSymbol(TDrawingMarkerSymbol::edmExtra3)->SetColor(clBlue)->SetSize(5);
  EXPECT_EQ(Written([&](PXMLNode p) { WriteXLSXMarker(star, seriesLine, p); }),
            R"(<c:marker><c:symbol val="star"/><c:size val="5"/><c:spPr><a:noFill/><a:ln w="26400"><a:solidFill>)"
            R"(<a:srgbClr val="0000FF"><a:alpha val="100000"/></a:srgbClr></a:solidFill></a:ln></c:spPr></c:marker>)");
}

TEST(DrawingStyle, CopiesAndComparisonsTakeEachClassesOwnFields) {
  TExportDrawingStyle& source = *TOwnedListObject::Create<TExportDrawingStyle>();
  TExportDrawingStyle& target = *TOwnedListObject::Create<TExportDrawingStyle>();
  source.Fill().SetColor(clYellow)->SetTransparency(10);
  source.Border().SetColor(clRed)->SetSize(4)->SetSizeAdd(2)->SetStyle(TDrawingBorderStyle::ebsDotted);
  source.Shadow().SetBlur(9)->SetDistance(1);
  // Makes sure the borders differ first, so that the equality after Assign is due to the copy.
  EXPECT_FALSE(target.Border().SameAs(source.Border()));
  target.Assign(&source);
  EXPECT_TRUE(target.Fill().SameAs(source.Fill()));
  EXPECT_TRUE(target.Border().SameAs(source.Border()));
  EXPECT_TRUE(target.Shadow().SameAs(source.Shadow()));
  // Size() includes the addition: 4 + 2 = 6.
  EXPECT_EQ(target.Border().Size(), 6);
  TExportDrawingFill fill;
  // Copying from a border to a plain fill takes over what both have, the colour and the fill
  // style.
  fill.Assign(&source.Border());
  EXPECT_EQ(fill.Color(), clRed);
  EXPECT_EQ(fill.FillStyle(), TDrawingFillStyle::edfColor);
  delete &source;
  delete &target;
}

}  // namespace
