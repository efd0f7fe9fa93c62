/*
 * Checks charts from the model through to the saved package: how series are numbered, copied and
 * tied to sheets, and which XML the chart part, its drawing and the content types hold. TChartBook
 * builds the same small workbook for each test. The ChartModel tests inspect the objects directly,
 * while the ChartPackage tests save the book, pull entries out of the archive and compare their
 * markup. ChildNames reduces an element to the order of its children, since the chart schema fixes
 * that order. The last tests cover ranges that lose their sheet, copies between workbooks and
 * saves that must fail.
 */
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"
#include "tests/workbook/xlsx/support/SheetObjectsTestSupport.h"
#include "tests/workbook/xlsx/support/TestChartTypes.h"
#include "tests/workbook/xlsx/support/XlsxTestSupport.h"
#include "workbook/model/ExportCell.h"
#include "workbook/model/ExportChart.h"
#include "workbook/model/ExportWorkSheet.h"
#include "workbook/model/WbExport.h"
#include "workbook/model/WbExportLNG.h"

using xlsxtest::Entry;
using xlsxtest::EntryNames;
using xlsxtest::Occurrences;
using xlsxtest::TLineChart;

namespace {

// Initialised by a call, so the registration runs during static initialisation, before any test
// starts. Nothing reads the value, hence maybe_unused.
[[maybe_unused]] const bool kLibrary = xlsxtest::RegisterLibraryEnvironment();

// A sheet of three columns of numbers under a header row, and a line chart placed at E2.
struct TChartBook {
  // Must stay the first member: members are initialised in declaration order, and Sheet's
  // initialiser already calls Book. The three pointers refer to objects inside the workbook and
  // are not to be deleted through this struct.
  TWbExport Book;
  TExportWorkSheet* Sheet = Book.AddWorkSheet(u"Data");
  TExportCellDrawing* Placement = nullptr;
  TExportChart* Chart = nullptr;

  explicit TChartBook(TOwnedListObjectClass aChartType = ClassOf<TLineChart>()) {
    TExportRow* header = Sheet->AddRow();
    for (const char16_t* text : {u"Month", u"North", u"South"}) header->AddCellString(text);
    // Fills rows 2 to 4 with M1, 0, 10, then M2, 2, 9, then M3, 4, 8. The ranges in the tests
    // start at row index 1 and span 3 rows to match.
    for (int i = 0; i < 3; ++i) {
      TExportRow* row = Sheet->AddRow();
      row->AddCellString(u"M" + IntToStr(i + 1));
      row->AddCellNumber(i * 2, 0);
      row->AddCellNumber(10 - i, 0);
    }
    Placement = Sheet->FindCreateCell(4, 1, ClassOf<TExportCellEmpty>(), false)->AddChart(aChartType, 5, 5, 300, 200);
    Chart = dynamic_cast<TExportChart*>(Placement->Drawing());
    // Range arguments are column, row, column count and row count, all counted from zero: 0, 1, 1,
    // 3 becomes 'Data'!A2:A4 in the saved part. AddData takes its numbers in the same order.
    Chart->XTicsRange().SetRange(Sheet, 0, 1, 1, 3);
  }
};

// A line chart over dates: its category axis has no skips.
class TDateLineChart : public TLineChart {
public:
  RK_OWNED_CLASS(TDateLineChart)
  std::u16string GetXLSXCategoryAxisName() const override { return u"dateAx"; }
};

// The names of the element children of the first element named aParent, in order.
std::vector<std::string> ChildNames(const std::string& aXml, const std::string& aParent) {
  // The closing bracket is part of the search, so an element matches by its full name and only
  // when it has no attributes: "c:chart" does not stop at c:chartSpace.
  const size_t start = aXml.find("<" + aParent + ">");
  const size_t end = aXml.find("</" + aParent + ">", start);
  std::vector<std::string> names;
  // A missing parent gives an empty list, so the comparison in the test fails and shows it instead
  // of reading out of bounds.
  if (start == std::string::npos || end == std::string::npos) return names;
  // The 2 stands for the angle brackets of the opening tag. With "c:ser" found at 0, the content
  // starts at 7, right behind "<c:ser>".
  const std::string inner = aXml.substr(start + aParent.size() + 2, end - start - aParent.size() - 2);
  // Counts the elements still open around the current tag. Names are taken at depth 0, so for
  // <a><b/></a><c/> the result is a and c, without b.
  int depth = 0;
  for (size_t i = 0; i < inner.size(); ++i) {
    if (inner[i] != '<') continue;
    const bool closing = inner[i + 1] == '/';
    const size_t nameEnd = inner.find_first_of(" />", i + 1);
    const size_t tagEnd = inner.find('>', i);
    // An element closed in its own tag has no closing tag to lower the depth again, so it must not
    // raise it; otherwise its later siblings would be taken for its children.
    const bool empty = inner[tagEnd - 1] == '/';
    if (closing) {
      --depth;
    } else {
      if (depth == 0) names.push_back(inner.substr(i + 1, nameEnd - i - 1));
      if (!empty) ++depth;
    }
    // Continues behind the tag just read, so its attributes are not scanned.
    i = tagEnd;
  }
  return names;
}

using ChartPackage = xlsxtest::TSavingTest;

TEST(ChartModel, SeriesTakeTheirSymbolAndColourByTheirNumber) {
  TChartBook book;
  TExportChart& chart = *book.Chart;
  // Takes columns 1, 2 and 1 again. The third series thus repeats the first one's data, and its
  // look can come from nothing but its index 2.
  for (int i = 0; i < 3; ++i) chart.AddData(1 + i % 2, 1, 1, 3);
  const TExportChartData& third = *chart.Data().GetI(2);
  EXPECT_EQ(third.Fill().Color(), static_cast<TColor>(0x4EA689));
  EXPECT_EQ(third.Fill().FillStyle(), TDrawingFillStyle::edfColor);
  EXPECT_EQ(third.Markers().Symbol(), TDrawingMarkerSymbol::edmTriangle);
  // AddData was given no sheet, yet both ranges of the series have one. The title range has a
  // sheet but no cells, which still counts as not set, so no title would be written for it.
  EXPECT_EQ(third.YRange().WorkSheet(), book.Sheet);
  EXPECT_EQ(third.DataTitle().WorkSheet(), book.Sheet);
  EXPECT_FALSE(ChartRangeIsSet(third.DataTitle()));

  // Sub-charts number their series on after the chart's and after each other's.
  TExportChart& first = *chart.AddSubChart(ClassOf<xlsxtest::TBarChart>());
  TExportChart& second = *chart.AddSubChart(ClassOf<TLineChart>());
  // Both sub-charts exist before either gets a series, so the numbers cannot be fixed when a
  // sub-chart is added. The chart holds 0 to 2, the first sub-chart takes 3 and 4, and the second
  // goes on with 5.
  first.AddData(1, 1, 1, 3);
  first.AddData(2, 1, 1, 3);
  second.AddData(2, 1, 1, 3);
  EXPECT_EQ(first.Data().GetI(0)->Fill().Color(), ChartSeriesColor(3));
  EXPECT_EQ(first.Data().GetI(1)->Fill().Color(), ChartSeriesColor(4));
  EXPECT_EQ(second.Data().GetI(0)->Fill().Color(), ChartSeriesColor(5));
  EXPECT_EQ(second.Data().GetI(0)->Markers().Symbol(), TDrawingMarkerSymbol::edmSquare);
  EXPECT_EQ(first.XTicsRange().WorkSheet(), book.Sheet);
  // Colours repeat, so a chart may have more series than there are colours: index 10 gives the
  // colour of index 0.
  EXPECT_EQ(ChartSeriesColor(10), ChartSeriesColor(0));
  // A class that is no chart is refused, and the count below shows that the refused call left
  // nothing in the list.
  EXPECT_THROW(chart.AddSubChart(ClassOf<TExportImage>()), EWbExportException);
  EXPECT_EQ(chart.SubCharts().Count(), 2);
}

TEST(ChartModel, CopiesTakeWhatEachClassLists) {
  TChartBook book;
  TExportChart& chart = *book.Chart;
  chart.Title = u"Sales";
  chart.Legend = TExportChartLegend::eclRight;
  chart.SetName(u"Chart 1");
  chart.AddData(1, 1, 1, 3)->ShowLabels.Include(TExportChartDataShowLabel::eslValue);
  chart.XAxis().ShowNumbers = false;
  chart.XAxis().TickSkip = 2;
  // Caption and the maximum of the axis are set so that the checks can tell them from ShowNumbers
  // and TickSkip, which Assign does carry over. The sub-chart added below is likewise left behind.
  chart.XAxis().Caption = u"not copied";
  chart.XAxis().SetMaxValue(9);
  chart.AddSubChart(ClassOf<TLineChart>());
  // Created outside any list, so nothing else owns the copy and the test deletes it at the end.
  TExportChart& copy = *TOwnedListObject::Create<TLineChart>();
  copy.Assign(&chart);
  EXPECT_EQ(copy.Title, u"Sales");
  EXPECT_EQ(copy.Legend, TExportChartLegend::eclRight);
  EXPECT_EQ(copy.Name(), u"Chart 1");
  ASSERT_EQ(copy.Data().Count(), 1);
  // The copy has a series object of its own; sharing the source's would leave two charts owning
  // one object.
  EXPECT_NE(copy.Data().GetI(0), chart.Data().GetI(0));
  EXPECT_TRUE(copy.Data().GetI(0)->ShowLabels.Contains(TExportChartDataShowLabel::eslValue));
  EXPECT_EQ(copy.XTicsRange().RangeText(), chart.XTicsRange().RangeText());
  EXPECT_FALSE(copy.XAxis().ShowNumbers);
  EXPECT_EQ(copy.XAxis().TickSkip, 2);
  EXPECT_EQ(copy.XAxis().Caption, u"");
  EXPECT_FALSE(copy.XAxis().UseMax);
  // Null rather than an empty list: the copy has had no sub-chart list created at all.
  EXPECT_EQ(copy.SubCharts_ReadOnly(), nullptr);
  delete &copy;
}

TEST_F(ChartPackage, AChartIsPlacedAsAGraphicFrameAndWrittenAsItsOwnPart) {
  TChartBook book;
  // Gives the title B1 to the first series alone. ChildNames looks at the first c:ser, which is
  // why c:tx shows up in its list below.
  book.Chart->AddData(1, 1, 1, 3)->DataTitle().SetRange(book.Sheet, 1, 0, 1, 1);
  book.Chart->AddData(2, 1, 1, 3);
  book.Placement->Fill().SetColor(clYellow);
  const std::string saved = Save(book.Book);
  const std::vector<std::string> names = EntryNames(saved);
  // Chart parts come at the very end of the package, after the workbook-wide parts.
  EXPECT_EQ(names.back(), "xl/charts/chart1.xml");

  const std::string drawing = Entry(saved, "xl/drawings/drawing1.xml");
  // The chart has no name, so name is empty and descr shrinks to the extension. The r:id must
  // match the relationship checked next, or the frame would point to no chart.
  EXPECT_NE(drawing.find("<xdr:graphicFrame><xdr:nvGraphicFramePr><xdr:cNvPr id=\"1\" name=\"\" descr=\".xml\"/>"
                         "<xdr:cNvGraphicFramePr><a:graphicFrameLocks noChangeAspect=\"1\"/></xdr:cNvGraphicFramePr>"
                         "</xdr:nvGraphicFramePr><xdr:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"0\" cy=\"0\"/></xdr:xfrm>"
                         "<a:graphic><a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/chart\">"
                         "<c:chart xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\" "
                         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" r:id=\"rId1\"/>"),
            std::string::npos)
      << drawing;
  const std::string rels = Entry(saved, "xl/drawings/_rels/drawing1.xml.rels");
  EXPECT_NE(rels.find("relationships/chart\" Target=\"/xl/charts/chart1.xml\""), std::string::npos) << rels;
  const std::string types = Entry(saved, "[Content_Types].xml");
  EXPECT_NE(types.find("<Override PartName=\"/xl/charts/chart1.xml\" "
                       "ContentType=\"application/vnd.openxmlformats-officedocument.drawingml.chart+xml\" />"),
            std::string::npos);
  // The chart part has the extension xml too, but gets its type from an Override. A second Default
  // for the same extension would make the content types invalid.
  EXPECT_EQ(Occurrences(types, "Default Extension=\"xml\""), 1);

  const std::string part = Entry(saved, "xl/charts/chart1.xml");
  EXPECT_EQ(ChildNames(part, "c:chart"), (std::vector<std::string>{"c:view3D", "c:plotArea", "c:plotVisOnly"})) << part;
  // The chart element precedes both axes, and its two c:axId children name the axes it is drawn
  // against.
  EXPECT_EQ(ChildNames(part, "c:plotArea"), (std::vector<std::string>{"c:lineChart", "c:catAx", "c:valAx", "c:spPr"}));
  EXPECT_EQ(ChildNames(part, "c:lineChart"),
            (std::vector<std::string>{"c:grouping", "c:varyColors", "c:ser", "c:ser", "c:axId", "c:axId"}));
  EXPECT_EQ(ChildNames(part, "c:ser"),
            (std::vector<std::string>{"c:idx", "c:order", "c:tx", "c:spPr", "c:marker", "c:cat", "c:val"}));
  // An axis left at its defaults writes no c:delete, c:title, c:numFmt or skips. The next test
  // sets those properties and gets the longer list.
  EXPECT_EQ(ChildNames(part, "c:catAx"),
            (std::vector<std::string>{"c:axId", "c:scaling", "c:axPos", "c:majorGridlines", "c:minorGridlines",
                                      "c:tickLblPos", "c:spPr", "c:crossAx", "c:crossesAt"}));
  EXPECT_NE(part.find("<c:tx><c:strRef><c:f>'Data'!B1</c:f></c:strRef></c:tx>"), std::string::npos) << part;
  // Categories come from the chart's XTicsRange and values from the series: AddData(1, 1, 1, 3) is
  // column B, rows 2 to 4.
  EXPECT_NE(part.find("<c:cat><c:strRef><c:f>'Data'!A2:A4</c:f></c:strRef></c:cat>"
                      "<c:val><c:numRef><c:f>'Data'!B2:B4</c:f></c:numRef></c:val>"),
            std::string::npos);
  // The default axis line is gray; the partner's origin 0 is where it crosses.
  EXPECT_NE(part.find("<c:spPr><a:ln><a:solidFill><a:srgbClr val=\"808080\"><a:alpha val=\"100000\"/></a:srgbClr>"
                      "</a:solidFill></a:ln></c:spPr><c:crossAx val=\"95224960\"/><c:crossesAt val=\"0\"/>"),
            std::string::npos);
  EXPECT_EQ(part.find("<c:title>"), std::string::npos);
  EXPECT_EQ(part.find("<c:legend>"), std::string::npos);
  // The root's look is the first placement's.
  EXPECT_NE(part.find("</c:chart><c:spPr><a:solidFill><a:srgbClr val=\"FFFF00\">"), std::string::npos);
}

TEST_F(ChartPackage, TitlesLegendsLabelsAndAxisSettingsFollowTheSchemaOrder) {
  TChartBook book;
  TExportChart& chart = *book.Chart;
  chart.Title = u"Sales & more";
  chart.Legend = TExportChartLegend::eclBottom;
  TExportChartData& series = *chart.AddData(1, 1, 1, 3);
  series.ShowLabels.Include(TExportChartDataShowLabel::eslSeriesName).Include(TExportChartDataShowLabel::eslPercentage);
  chart.XAxis().Caption = u"Month";
  chart.XAxis().ExcelNumberFormat = u"0.0";
  // Skips are written as whole numbers, so 2.4 arrives as 2, in both the label and the mark
  // element.
  chart.XAxis().TickSkip = 2.4;
  chart.XAxis().ShowNumbers = false;
  chart.XAxis().Logarithmic = true;
  chart.XAxis().SetMinValue(-1.5);
  // Set on the Y axis but visible under c:catAx: the crossing element of an axis says where it
  // meets its partner. The maximum is written as c:crosses, which takes the place of the
  // c:crossesAt used for a number.
  chart.YAxis().OriginAt = TExportChartAxisOrigin::eoaMax;
  chart.YAxis().TickSkip = 3;
  chart.YAxis().MajorGridLines().SetColor(clSilver);
  TExportChart& sub = *chart.AddSubChart(ClassOf<xlsxtest::TBarChart>());
  sub.AddData(2, 1, 1, 3);
  sub.AddData(1, 1, 1, 3);
  const std::string part = Entry(Save(book.Book), "xl/charts/chart1.xml");
  EXPECT_EQ(ChildNames(part, "c:chart"),
            (std::vector<std::string>{"c:title", "c:view3D", "c:plotArea", "c:legend", "c:plotVisOnly"}));
  EXPECT_NE(part.find("<a:t>Sales &amp; more</a:t>"), std::string::npos);
  EXPECT_NE(part.find("<c:legend><c:legendPos val=\"b\"/></c:legend>"), std::string::npos);
  // Once a label is switched on, all six flags are written, the ones that are off with 0. Here the
  // series name and the percentage are 1.
  EXPECT_EQ(ChildNames(part, "c:dLbls"), (std::vector<std::string>{"c:showLegendKey", "c:showVal", "c:showCatName",
                                                                   "c:showSerName", "c:showPercent", "c:showBubbleSize"}));
  EXPECT_NE(part.find("<c:showVal val=\"0\"/><c:showCatName val=\"0\"/><c:showSerName val=\"1\"/><c:showPercent val=\"1\"/>"),
            std::string::npos);
  // Hidden numbers add c:delete, and the caption and number format add c:title and c:numFmt. Each
  // has a fixed place, so a new axis property must be slotted in here and not appended.
  EXPECT_EQ(ChildNames(part, "c:catAx"),
            (std::vector<std::string>{"c:axId", "c:scaling", "c:delete", "c:axPos", "c:majorGridlines",
                                      "c:minorGridlines", "c:title", "c:numFmt", "c:tickLblPos", "c:spPr", "c:crossAx",
                                      "c:crosses", "c:tickLblSkip", "c:tickMarkSkip"}));
  EXPECT_NE(part.find("<c:scaling><c:logBase val=\"10\"/><c:orientation val=\"minMax\"/><c:min val=\"-1.5\"/></c:scaling>"),
            std::string::npos);
  EXPECT_NE(part.find("<c:crosses val=\"max\"/><c:tickLblSkip val=\"2\"/><c:tickMarkSkip val=\"2\"/>"), std::string::npos);
  // A value axis has no skips.
  EXPECT_EQ(Occurrences(part, "tickLblSkip"), 1);
  EXPECT_NE(part.find("<c:numFmt formatCode=\"0.0\" sourceLinked=\"0\"/>"), std::string::npos);
  // The sub-chart's series count on: idx within it, order after the chart's.
  EXPECT_EQ(ChildNames(part, "c:plotArea"),
            (std::vector<std::string>{"c:lineChart", "c:barChart", "c:catAx", "c:valAx", "c:spPr"}));
  // Searching from here keeps the line chart's own series, which also has idx 0, out of the
  // matches.
  const size_t bar = part.find("<c:barChart>");
  EXPECT_NE(part.find("<c:ser><c:idx val=\"0\"/><c:order val=\"1\"/>", bar), std::string::npos);
  EXPECT_NE(part.find("<c:ser><c:idx val=\"1\"/><c:order val=\"2\"/>", bar), std::string::npos);
  // No c:tx and no c:cat, because neither the title range nor the sub-chart's category range was
  // given cells.
  EXPECT_EQ(ChildNames(part.substr(bar), "c:ser"),
            (std::vector<std::string>{"c:idx", "c:order", "c:spPr", "c:val"}));
  // The sub-chart refers to the same pair of axes as the line chart, which is why the plot area
  // above lists a single c:catAx and c:valAx.
  EXPECT_NE(part.find("<c:axId val=\"82906496\"/><c:axId val=\"95224960\"/></c:barChart>"), std::string::npos);
}

TEST_F(ChartPackage, OnlyCategoryAxesSkipLabels) {
  TChartBook book(ClassOf<TDateLineChart>());
  book.Chart->AddData(1, 1, 1, 3);
  book.Chart->XAxis().TickSkip = 2;
  const std::string part = Entry(Save(book.Book), "xl/charts/chart1.xml");
  EXPECT_NE(part.find("<c:dateAx><c:axId val=\"82906496\"/>"), std::string::npos) << part;
  // The bare word covers both tickLblSkip and tickMarkSkip.
  EXPECT_EQ(part.find("Skip"), std::string::npos);
}

TEST_F(ChartPackage, AChartIsNoPictureToReuse) {
  TChartBook book;
  TExportCell& cell = *book.Sheet->FindCreateCell(0, 0, ClassOf<TExportCellEmpty>(), false);
  // Caught by hand instead of with EXPECT_THROW because the message is checked as well.
  // ADD_FAILURE is reached when nothing was thrown.
  try {
    cell.ReuseImage(*book.Placement, 0, 0, 5, 5);
    ADD_FAILURE();
  } catch (const EWbExportException& e) {
    EXPECT_EQ(e.Message(), u"Drawing is not an image");
  }
  // The refusal has to come before a placement is created, or the cell would keep one without a
  // picture.
  EXPECT_FALSE(cell.DrawingsAssigned());
}

TEST_F(ChartPackage, AChartOutlivesTheSheetsItsRangesWereOn) {
  TChartBook book;
  TExportWorkSheet* other = book.Book.AddWorkSheet(u"Other");
  other->AddRow()->AddCellNumber(1, 0);
  book.Chart->AddData(other, 0, 0, 1, 1)->DataTitle().SetRange(other, 0, 0, 1, 1);
  TExportChart& sub = *book.Chart->AddSubChart(ClassOf<TLineChart>());
  sub.AddData(other, 0, 0, 1, 1);
  // Index 1 is "Other". The ranges on it, in the chart and in its sub-chart, must let go of the
  // sheet, while the category range on "Data" is untouched.
  book.Book.WorkSheets().Delete(1);
  EXPECT_EQ(book.Chart->Data().GetI(0)->YRange().WorkSheet(), nullptr);
  EXPECT_EQ(sub.Data().GetI(0)->YRange().WorkSheet(), nullptr);
  EXPECT_EQ(book.Chart->XTicsRange().WorkSheet(), book.Sheet);
  const std::string part = Entry(Save(book.Book), "xl/charts/chart1.xml");
  // A range without a sheet is still written, but as a bare A1 with no sheet name before it. The
  // two matches are the series of the chart and that of the sub-chart.
  EXPECT_EQ(Occurrences(part, "<c:val><c:numRef><c:f>A1</c:f>"), 2) << part;

  // With the sheet of its only placement the chart goes too; a picture elsewhere stays.
  TWbExport& workbook = book.Book;
  TExportWorkSheet* third = workbook.AddWorkSheet(u"Third");
  third->FindCreateCell(0, 0, ClassOf<TExportCellEmpty>(), false)->ReuseImage(workbook.Drawings().AddImage(std::make_unique<TMemoryStream>(), u"p.png"), 0, 0, 1, 1);
  // Index 0 is "Data", the sheet of the chart's only placement. Afterwards the fixture's Sheet,
  // Placement and Chart must not be used any more; the one drawing left is the picture on "Third".
  workbook.WorkSheets().Delete(0);
  EXPECT_EQ(workbook.Drawings().Count(), 1);
  EXPECT_TRUE(workbook.SaveToFile(theDir.File16("again.xlsx"), false));
}

TEST_F(ChartPackage, AChartCopiedIntoAnotherWorkbookRefersToThatWorkbooksSheets) {
  // Held by pointer so that the source workbook can be destroyed before the copy is examined; a
  // range still pointing into it would then be left dangling.
  auto source = std::make_unique<TChartBook>();
  source->Chart->AddData(1, 1, 1, 3);
  TExportWorkSheet* elsewhere = source->Book.AddWorkSheet(u"Elsewhere");
  source->Chart->AddData(elsewhere, 0, 0, 1, 1);
  TWbExport target;
  TExportWorkSheet* data = target.AddWorkSheet(u"Data");
  TExportCell& cell = *data->AddRow()->AddCellString(u"copy");
  // Assigning the cell brings its placement along, and with it a copy of the chart in the target's
  // own drawings.
  cell.Assign(source->Placement->Cell());
  source.reset();
  ASSERT_EQ(target.Drawings().Count(), 1);
  auto& copy = dynamic_cast<TExportChart&>(*target.Drawings().GetI(0));
  EXPECT_EQ(copy.XTicsRange().WorkSheet(), data);
  EXPECT_EQ(copy.Data().GetI(0)->YRange().WorkSheet(), data);
  // The target has no sheet "Elsewhere", so this range ends up without a sheet rather than with
  // the source's.
  EXPECT_EQ(copy.Data().GetI(1)->YRange().WorkSheet(), nullptr);
  const std::string part = Entry(Save(target), "xl/charts/chart1.xml");
  EXPECT_NE(part.find("<c:f>'Data'!B2:B4</c:f>"), std::string::npos) << part;
}

TEST_F(ChartPackage, AChartTypeThatFailsFailsTheSaveAndKeepsTheEarlierFile) {
  TChartBook book(ClassOf<xlsxtest::TRaisingChart>());
  book.Chart->AddData(1, 1, 1, 3);
  // An earlier file of the same name shows whether a failed save touches its destination.
  rktest::WriteText(theDir.File("book.xlsx"), "earlier");
  EXPECT_THROW(book.Book.SaveToFile(theDir.File16("book.xlsx"), false), std::runtime_error);
  EXPECT_EQ(rktest::ReadText(theDir.File("book.xlsx")), "earlier");
  // No half-written or temporary file may stay behind in the directory either.
  EXPECT_EQ(theDir.Entries(), std::vector<std::string>{"book.xlsx"});
}

TEST_F(ChartPackage, AChartTitleNoDocumentMayHoldFailsTheSave) {
  TChartBook book;
  // XML 1.0 has no way to hold U+0001, not even as a character reference, so the title cannot be
  // written as it is.
  book.Chart->Title = u"bad\u0001title";
  rktest::WriteText(theDir.File("book.xlsx"), "earlier");
  EXPECT_THROW(book.Book.SaveToFile(theDir.File16("book.xlsx"), false), Exception);
  EXPECT_EQ(rktest::ReadText(theDir.File("book.xlsx")), "earlier");
}

}  // namespace
