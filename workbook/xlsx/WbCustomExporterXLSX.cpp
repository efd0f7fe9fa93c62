/*
 * Writes a workbook as an xlsx package, a zip archive of XML parts tied together by relationship
 * files and one content-type list. ExportToStream refuses a workbook without sheets and hands the
 * rest to a TPackageWriter that lives for a single export. Its Write recalculates the formulas,
 * then streams the sheets, which share one calc chain, one string table and one style sheet and
 * report the names of their drawing and comment parts. The content types, the relationships and
 * the workbook part come afterwards, because they may refer only to parts that were really
 * written. Sheet numbers and relationship ids are derived from the sheet's position in several
 * places and have to agree everywhere.
 */
#include "workbook/xlsx/WbCustomExporterXLSX.h"

#include <memory>
#include <string>
#include <string_view>

#include <set>

#include "workbook/model/ExportCell.h"
#include "workbook/model/ExportChart.h"
#include "workbook/model/ExportDrawings.h"
#include "workbook/model/ExportNamedCells.h"
#include "workbook/xlsx/ExporterXLSX_CellText.h"
#include "workbook/xlsx/ExporterXLSX_Chart.h"
#include "workbook/xlsx/ExporterXLSX_Chain.h"
#include "workbook/xlsx/ExporterXLSX_StyleSheet.h"
#include "workbook/xlsx/ExporterXLSX_TextPart.h"
#include "workbook/xlsx/ExporterXLSX_WorkSheet.h"
#include "workbook/model/WbExportLNG.h"
#include "workbook/xlsx/WbTextHelpers.h"
#include "workbook/xlsx/WbXLSSharedStrings.h"
#include "workbook/zip/WbZip.h"

// Global switch, read anew for each sheet and once more for the shared strings, so a change during
// an export affects the parts still to come.
bool WbExportCompressTempStreams = true;

namespace {

// Default namespace of both the workbook part and the calc chain part.
constexpr std::string_view kSpreadsheetMLNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
// Prefix of the spreadsheet content types. It ends in a dot so that callers append only the rest,
// such as "styles+xml" or "worksheet+xml".
constexpr std::string_view kSpreadsheetML = "application/vnd.openxmlformats-officedocument.spreadsheetml.";

// The theme is the same for every workbook.
constexpr std::string_view kTheme =
    "<a:theme xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" name=\"Cadmera\">"
    "<a:themeElements>"
    "<a:clrScheme name=\"Cadmera\">"
    "<a:dk1><a:sysClr val=\"windowText\" lastClr=\"000000\"/></a:dk1>"
    "<a:lt1><a:sysClr val=\"window\" lastClr=\"FFFFFF\"/></a:lt1>"
    "<a:dk2><a:srgbClr val=\"1F497D\"/></a:dk2>"
    "<a:lt2><a:srgbClr val=\"EEECE1\"/></a:lt2>"
    "<a:accent1><a:srgbClr val=\"4F81BD\"/></a:accent1>"
    "<a:accent2><a:srgbClr val=\"C0504D\"/></a:accent2>"
    "<a:accent3><a:srgbClr val=\"9BBB59\"/></a:accent3>"
    "<a:accent4><a:srgbClr val=\"8064A2\"/></a:accent4>"
    "<a:accent5><a:srgbClr val=\"4BACC6\"/></a:accent5>"
    "<a:accent6><a:srgbClr val=\"F79646\"/></a:accent6>"
    "<a:hlink><a:srgbClr val=\"0000FF\"/></a:hlink>"
    "<a:folHlink><a:srgbClr val=\"800080\"/></a:folHlink>"
    "</a:clrScheme>"
    "<a:fontScheme name=\"Cadmera\">"
    "<a:majorFont><a:latin typeface=\"Cambria\"/><a:ea typeface=\"\"/><a:cs typeface=\"\"/></a:majorFont>"
    "<a:minorFont><a:latin typeface=\"Calibri\"/><a:ea typeface=\"\"/><a:cs typeface=\"\"/></a:minorFont>"
    "</a:fontScheme>"
    "<a:fmtScheme name=\"Cadmera\">"
    "<a:fillStyleLst>"
    "<a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill>"
    "<a:gradFill rotWithShape=\"1\"><a:gsLst>"
    "<a:gs pos=\"0\"><a:schemeClr val=\"phClr\"><a:tint val=\"50000\"/><a:satMod val=\"300000\"/></a:schemeClr></a:gs>"
    "<a:gs pos=\"35000\"><a:schemeClr val=\"phClr\"><a:tint val=\"37000\"/><a:satMod val=\"300000\"/></a:schemeClr></a:gs>"
    "<a:gs pos=\"100000\"><a:schemeClr val=\"phClr\"><a:tint val=\"15000\"/><a:satMod val=\"350000\"/></a:schemeClr></a:gs>"
    "</a:gsLst><a:lin ang=\"16200000\" scaled=\"1\"/></a:gradFill>"
    "<a:gradFill rotWithShape=\"1\"><a:gsLst>"
    "<a:gs pos=\"0\"><a:schemeClr val=\"phClr\"><a:shade val=\"51000\"/><a:satMod val=\"130000\"/></a:schemeClr></a:gs>"
    "<a:gs pos=\"80000\"><a:schemeClr val=\"phClr\"><a:shade val=\"93000\"/><a:satMod val=\"130000\"/></a:schemeClr></a:gs>"
    "<a:gs pos=\"100000\"><a:schemeClr val=\"phClr\"><a:shade val=\"94000\"/><a:satMod val=\"135000\"/></a:schemeClr></a:gs>"
    "</a:gsLst><a:lin ang=\"16200000\" scaled=\"0\"/></a:gradFill>"
    "</a:fillStyleLst>"
    "<a:lnStyleLst>"
    "<a:ln w=\"9525\" cap=\"flat\" cmpd=\"sng\" algn=\"ctr\"><a:solidFill><a:schemeClr val=\"phClr\">"
    "<a:shade val=\"95000\"/><a:satMod val=\"105000\"/></a:schemeClr></a:solidFill><a:prstDash val=\"solid\"/></a:ln>"
    "<a:ln w=\"25400\" cap=\"flat\" cmpd=\"sng\" algn=\"ctr\"><a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill>"
    "<a:prstDash val=\"solid\"/></a:ln>"
    "<a:ln w=\"38100\" cap=\"flat\" cmpd=\"sng\" algn=\"ctr\"><a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill>"
    "<a:prstDash val=\"solid\"/></a:ln>"
    "</a:lnStyleLst>"
    "<a:effectStyleLst>"
    "<a:effectStyle><a:effectLst><a:outerShdw blurRad=\"40000\" dist=\"20000\" dir=\"5400000\" rotWithShape=\"0\">"
    "<a:srgbClr val=\"000000\"><a:alpha val=\"38000\"/></a:srgbClr></a:outerShdw></a:effectLst></a:effectStyle>"
    "<a:effectStyle><a:effectLst><a:outerShdw blurRad=\"40000\" dist=\"23000\" dir=\"5400000\" rotWithShape=\"0\">"
    "<a:srgbClr val=\"000000\"><a:alpha val=\"35000\"/></a:srgbClr></a:outerShdw></a:effectLst></a:effectStyle>"
    "<a:effectStyle><a:effectLst><a:outerShdw blurRad=\"40000\" dist=\"23000\" dir=\"5400000\" rotWithShape=\"0\">"
    "<a:srgbClr val=\"000000\"><a:alpha val=\"35000\"/></a:srgbClr></a:outerShdw></a:effectLst>"
    "<a:scene3d><a:camera prst=\"orthographicFront\"><a:rot lat=\"0\" lon=\"0\" rev=\"0\"/></a:camera>"
    "<a:lightRig rig=\"threePt\" dir=\"t\"><a:rot lat=\"0\" lon=\"0\" rev=\"1200000\"/></a:lightRig></a:scene3d>"
    "<a:sp3d><a:bevelT w=\"63500\" h=\"25400\"/></a:sp3d></a:effectStyle>"
    "</a:effectStyleLst>"
    "<a:bgFillStyleLst>"
    "<a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill>"
    "<a:gradFill rotWithShape=\"1\"><a:gsLst>"
    "<a:gs pos=\"0\"><a:schemeClr val=\"phClr\"><a:tint val=\"40000\"/><a:satMod val=\"350000\"/></a:schemeClr></a:gs>"
    "<a:gs pos=\"40000\"><a:schemeClr val=\"phClr\"><a:tint val=\"45000\"/><a:shade val=\"99000\"/>"
    "<a:satMod val=\"350000\"/></a:schemeClr></a:gs>"
    "<a:gs pos=\"100000\"><a:schemeClr val=\"phClr\"><a:shade val=\"20000\"/><a:satMod val=\"255000\"/></a:schemeClr></a:gs>"
    "</a:gsLst><a:path path=\"circle\"><a:fillToRect l=\"50000\" t=\"-80000\" r=\"50000\" b=\"180000\"/></a:path></a:gradFill>"
    "<a:gradFill rotWithShape=\"1\"><a:gsLst>"
    "<a:gs pos=\"0\"><a:schemeClr val=\"phClr\"><a:tint val=\"80000\"/><a:satMod val=\"300000\"/></a:schemeClr></a:gs>"
    "<a:gs pos=\"100000\"><a:schemeClr val=\"phClr\"><a:shade val=\"30000\"/><a:satMod val=\"200000\"/></a:schemeClr></a:gs>"
    "</a:gsLst><a:path path=\"circle\"><a:fillToRect l=\"50000\" t=\"50000\" r=\"50000\" b=\"50000\"/></a:path></a:gradFill>"
    "</a:bgFillStyleLst>"
    "</a:fmtScheme>"
    "</a:themeElements>"
    "<a:objectDefaults/><a:extraClrSchemeLst/>"
    "</a:theme>";

// Returns an owning string. When the result is passed on as a string_view, it lives only until the
// end of that full statement, so the view must not be kept any longer.
std::string Joined(std::string_view aFirst, std::string_view aSecond, std::string_view aThird = {}) {
  std::string text(aFirst);
  text.append(aSecond).append(aThird);
  return text;
}

std::string Number(int64_t aValue) { return std::to_string(aValue); }

// Ids rId1 to rId4 belong to styles, theme, calc chain and shared strings, so the sheet at index 0
// gets rId5 and the one at index 2 gets rId7. WriteSheets and WriteWorkbookRels both call this,
// which keeps the two sides of the link equal. The offset stays the same when the calc chain or
// the strings are absent; their ids are then simply unused.
std::string SheetRelationshipId(int aIndex) { return "rId" + Number(aIndex + 5); }

// An Override sets the type of one part, named by its absolute path with a leading slash. It takes
// precedence over the Default for the part's extension.
void WriteOverride(TWbXmlEmitter& aXml, std::string_view aPartName, std::string_view aContentType) {
  aXml.Start("Override").Attribute("PartName", aPartName).Attribute("ContentType", aContentType).Close();
}

// The parts that other writers named: closed with a blank before the slash.
void WriteNamedOverride(TWbXmlEmitter& aXml, std::u16string_view aPartName, std::string_view aContentType) {
  // The name goes out as it was recorded, so the entries in the two name lists must already have
  // the absolute form that PartName requires.
  aXml.Start("Override").Attribute("PartName", aPartName).Attribute("ContentType", aContentType).CloseSpaced();
}

// A Default covers the parts with this extension that have no Override. The extension is given
// without its dot.
void WriteDefault(TWbXmlEmitter& aXml, std::string_view aExtension, std::string_view aContentType) {
  aXml.Start("Default").Attribute("Extension", aExtension).Attribute("ContentType", aContentType).Close();
}

// One export: the archive and what the steps hand on to each other.
class TPackageWriter {
public:
  TPackageWriter(TWbCustomExporterXLSX& aExporter, TWbExport& aExport) : theExporter(aExporter), theExport(aExport) {}
  void Write(TStream& aStream);

private:
  // Has to run before the content types and the workbook relationships, since it fills the name
  // lists and sets the two flags that they read.
  void WriteWorkSheetsAndStyles();
  void WriteCalcChain(const TExporterXLSX_Chain& aChain);
  void WriteContentTypes();
  void WritePackageRels();
  void WriteWorkbookRels();
  void WriteWorkbook();
  void WriteWorkbookPr(TWbXmlEmitter& aXml);
  void WriteSheets(TWbXmlEmitter& aXml);
  void WriteSheetNames(TWbXmlEmitter& aXml, int aIndex);
  void WriteNamedCells(TWbXmlEmitter& aXml);
  void WriteCoreProperties();
  void WriteAppProperties();
  void WriteTheme();
  void WriteWorkbookDrawings();
  int SheetCount() const { return theExport.WorkSheets().Count(); }

  // Both references are borrowed, so the exporter and the workbook must outlive the writer.
  TWbCustomExporterXLSX& theExporter;
  TWbExport& theExport;
  // Open from the start of Write until its Close call; the steps in between add their parts to it.
  TWbZipArchive theZip;
  // Handed to each sheet by reference through the context and read back by WriteContentTypes, as
  // is theCommentNames.
  std::vector<std::u16string> theDrawingNames;
  std::vector<std::u16string> theCommentNames;
  // This flag and the next turn true only once their part is in the archive. The content types and
  // the workbook relationships both test them, so neither points to a part that does not exist.
  bool theCalcChainWritten = false;
  bool theSharedStringsWritten = false;
};

void TPackageWriter::Write(TStream& aStream) {
  theExport.NotifyProgress(TExportProgressNotificationType::epnStart, 0, 1, WbExportLngExport);
  theZip.OpenStream(aStream, TWbZipMode::zmWrite);
  // Done before any sheet is written, so that the rows are exported from recalculated formulas.
  theExport.RecalculateFormulas(false, false);
  WriteWorkSheetsAndStyles();
  WriteContentTypes();
  WritePackageRels();
  WriteWorkbookRels();
  WriteWorkbook();
  WriteCoreProperties();
  WriteAppProperties();
  WriteTheme();
  // Uses the same drawing indexes as WriteContentTypes, so the drawing list must not change
  // between the two steps.
  WriteWorkbookDrawings();
  theExport.NotifyProgress(TExportProgressNotificationType::epnSave, 0, 1, u"");
  // A zip keeps its directory at the end, so the package is readable only after this call. The
  // finish notification therefore follows it.
  theZip.Close();
  theExport.NotifyProgress(TExportProgressNotificationType::epnFinish, 1, 1, u"");
}

// The chain, the strings and the styles are created once and passed to every sheet, so an index
// stored in a cell means the same entry on whichever sheet it stands. They are local because
// nothing needs them after their own parts are written, apart from the two flags.
void TPackageWriter::WriteWorkSheetsAndStyles() {
  TExporterXLSX_Chain chain;
  TWbXLSXSharedStrings_Export sharedStrings;
  TExporterXLSX_StyleSheet styleSheet(theExport, true);
  const int count = SheetCount();
  for (int i = 0; i < count; ++i) {
    TExportWorkSheet& sheet = *theExport.WorkSheets().GetWS(i);
    // Progress counts finished sheets: with three sheets the loop reports 0, 1 and 2 of 3, and the
    // call after it reports 3 of 3.
    theExport.NotifyProgress(TExportProgressNotificationType::epnWorksheet, i, count, sheet.Title());
    // The context is rebuilt for each sheet, but mainly the stem changes. Index 0 gives "1", which
    // must match the sheet1.xml named in the content types and in the workbook relationships.
    TExporterXLSX_WorkSheetContext context{theExporter,     WbExportCompressTempStreams, theZip, IntToStr(i + 1),
                                           theCommentNames, theDrawingNames,             chain,  styleSheet,
                                           sharedStrings};
    WriteWorkSheet(context, sheet);
  }
  theExport.NotifyProgress(TExportProgressNotificationType::epnWorksheet, count, count, u"");
  // Without entries no calc chain part is written, and the flag stays false so that nothing refers
  // to one.
  if (!chain.Empty()) {
    WriteCalcChain(chain);
    theCalcChainWritten = true;
  }
  // The styles come after the loop because each sheet receives the style sheet by reference and
  // can still add to it.
  styleSheet.ExportXLSX(theZip);
  if (sharedStrings.Count() > 0) {
    sharedStrings.ExportXLSX(theZip, WbExportCompressTempStreams, &theExport);
    theSharedStringsWritten = true;
  }
}

// Writes one c element per chain item, in the order of the chain: r is the cell reference and i
// the sheet id. WriteSheets sets the sheet id to the index plus one, so an item on the first sheet
// must carry the stem 1.
void TPackageWriter::WriteCalcChain(const TExporterXLSX_Chain& aChain) {
  TExporterXLSX_TextPart part;
  TWbXmlEmitter& xml = part.Xml();
  xml.Start("calcChain").Attribute("xmlns", kSpreadsheetMLNamespace).Open();
  for (const TExporterXLSX_ChainItem& item : aChain.Items())
    xml.Start("c").Attribute("r", item.Reference).Attribute("i", item.Stem).Close();
  xml.End("calcChain");
  part.AddTo(theZip, u"xl/calcChain.xml");
}

void TPackageWriter::WriteContentTypes() {
  TExporterXLSX_TextPart part;
  TWbXmlEmitter& xml = part.Xml();
  xml.Start("Types").Attribute("xmlns", "http://schemas.openxmlformats.org/package/2006/content-types").Open();
  WriteOverride(xml, "/xl/theme/theme1.xml", "application/vnd.openxmlformats-officedocument.theme+xml");
  WriteOverride(xml, "/xl/styles.xml", Joined(kSpreadsheetML, "styles+xml"));
  WriteDefault(xml, "rels", "application/vnd.openxmlformats-package.relationships+xml");
  const TExportDrawings& drawings = theExport.Drawings();
  // The package format allows one Default per extension. The set starts with xml because that
  // Default is written below in any case. With two png pictures and one jpeg, the first png and
  // the jpeg are listed, and the second png is skipped because its insert reports no new element.
  std::set<std::u16string> listed{u"xml"};
  for (int32_t i = 0; i < drawings.Count(); ++i)
    if (const std::u16string ext = drawings.GetI(i)->GetFileExtension(); listed.insert(ext).second)
      xml.Start("Default").Attribute("Extension", ext).Attribute("ContentType", drawings.GetI(i)->GetContentType()).CloseSpaced();
  WriteDefault(xml, "xml", "application/xml");
  // The exporter supplies the middle of the type: a kind of "sheet" gives
  // "spreadsheetml.sheet.main+xml" at the end of the string.
  WriteOverride(xml, "/xl/workbook.xml", Joined(kSpreadsheetML, StringToUtf8(theExporter.WorkbookContentKind()), ".main+xml"));
  WriteOverride(xml, "/docProps/app.xml", "application/vnd.openxmlformats-officedocument.extended-properties+xml");
  // Counts from 1, as the stems given to the sheets do.
  for (int n = 1; n <= SheetCount(); ++n)
    WriteOverride(xml, Joined("/xl/worksheets/sheet", Number(n), ".xml"), Joined(kSpreadsheetML, "worksheet+xml"));
  for (const std::u16string& name : theDrawingNames)
    WriteNamedOverride(xml, name, "application/vnd.openxmlformats-officedocument.drawing+xml");
  // Each drawing returns its entry as finished XML, hence Raw. The index passed is the one
  // WriteWorkbookDrawings later uses for the part.
  for (int32_t i = 0; i < drawings.Count(); ++i) xml.Raw(StringToUtf8(drawings.GetI(i)->GetXLSXContentTypeOverride(i)));
  // Written even if no sheet has a vml part; a Default that matches no part is allowed.
  xml.Start("Default")
      .Attribute("Extension", "vml")
      .Attribute("ContentType", "application/vnd.openxmlformats-officedocument.vmlDrawing")
      .CloseSpaced();
  for (const std::u16string& name : theCommentNames)
    WriteNamedOverride(xml, name, Joined(kSpreadsheetML, "comments+xml"));
  // Listed only if written, as with the shared strings on the next line.
  if (theCalcChainWritten) WriteOverride(xml, "/xl/calcChain.xml", Joined(kSpreadsheetML, "calcChain+xml"));
  if (theSharedStringsWritten) WriteOverride(xml, "/xl/sharedStrings.xml", Joined(kSpreadsheetML, "sharedStrings+xml"));
  WriteOverride(xml, "/docProps/core.xml", "application/vnd.openxmlformats-package.core-properties+xml");
  xml.End("Types");
  part.AddTo(theZip, u"[Content_Types].xml");
}

// Readers start here to find the workbook part. The targets are relative to the package root and
// so carry no leading slash, unlike the part names in the content types.
void TPackageWriter::WritePackageRels() {
  TExporterXLSX_TextPart part;
  TWbXmlEmitter& xml = part.Xml();
  WriteRelationshipsStart(xml);
  WriteRelationship(xml, "rId3", Joined(kOfficeRelationships, "extended-properties"), "docProps/app.xml");
  WriteRelationship(xml, "rId2", "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties",
                    "docProps/core.xml");
  WriteRelationship(xml, "rId1", Joined(kOfficeRelationships, "officeDocument"), "xl/workbook.xml");
  xml.End("Relationships");
  part.AddTo(theZip, u"_rels/.rels");
}

// Targets are relative to the folder of workbook.xml, so "styles.xml" means xl/styles.xml.
void TPackageWriter::WriteWorkbookRels() {
  TExporterXLSX_TextPart part;
  TWbXmlEmitter& xml = part.Xml();
  WriteRelationshipsStart(xml);
  WriteRelationship(xml, "rId1", Joined(kOfficeRelationships, "styles"), "styles.xml");
  WriteRelationship(xml, "rId2", Joined(kOfficeRelationships, "theme"), "theme/theme1.xml");
  if (theCalcChainWritten) WriteRelationship(xml, "rId3", Joined(kOfficeRelationships, "calcChain"), "calcChain.xml");
  if (theSharedStringsWritten)
    WriteRelationship(xml, "rId4", Joined(kOfficeRelationships, "sharedStrings"), "sharedStrings.xml");
  // The sheet at index 0 is tied by rId5 to worksheets/sheet1.xml. The id counts from 5 and the
  // file name from 1.
  for (int i = 0; i < SheetCount(); ++i)
    WriteRelationship(xml, SheetRelationshipId(i), Joined(kOfficeRelationships, "worksheet"),
                      Joined("worksheets/sheet", Number(i + 1), ".xml"));
  xml.End("Relationships");
  part.AddTo(theZip, u"xl/_rels/workbook.xml.rels");
}

// The schema fixes the order of the child elements: fileVersion, workbookPr, bookViews, sheets,
// definedNames, calcPr. A new element has to go in at its place in that sequence, or strict
// readers will reject the part.
void TPackageWriter::WriteWorkbook() {
  TExporterXLSX_TextPart part;
  TWbXmlEmitter& xml = part.Xml();
  xml.Start("workbook")
      .Attribute("xmlns", kSpreadsheetMLNamespace)
      .Attribute("xmlns:r", "http://schemas.openxmlformats.org/officeDocument/2006/relationships")
      .Open();
  xml.Start("fileVersion")
      .Attribute("appName", "xl")
      .Attribute("lastEdited", "4")
      .Attribute("lowestEdited", "4")
      .Attribute("rupBuild", "4506")
      .Close();
  WriteWorkbookPr(xml);
  // With no open sheet the whole bookViews element is left out. activeTab is a position counted
  // from 0, not a sheet id.
  if (const TExportWorkSheet* open = theExport.OpenWorkSheet_ReadOnly()) {
    xml.Start("bookViews").Open();
    xml.Start("workbookView").Attribute("activeTab", open->IndexInList()).Close();
    xml.End("bookViews");
  }
  WriteSheets(xml);
  xml.Start("definedNames").Open();
  WriteNamedCells(xml);
  xml.End("definedNames");
  xml.Start("calcPr").Attribute("calcId", "125725").CloseSpaced();
  xml.End("workbook");
  part.AddTo(theZip, u"xl/workbook.xml");
}

// The workbook's names, then per sheet its print, title and filter names and its own names,
// each with the sheet's position as localSheetId.
void TPackageWriter::WriteNamedCells(TWbXmlEmitter& aXml) {
  // The argument is the scope: -1 for names of the whole workbook, otherwise the index of the
  // sheet that owns them. The result is finished XML and must not be escaped again.
  aXml.Raw(StringToUtf8(theExport.NamedCells().DefinedNamesXML(-1)));
  for (int i = 0; i < SheetCount(); ++i) {
    WriteSheetNames(aXml, i);
    // A null result means that the sheet has no names of its own, and nothing is written for it.
    if (const TExportNamedCells* sheetNames = theExport.WorkSheets().GetWS(i)->NamedCells_ReadOnly())
      aXml.Raw(StringToUtf8(sheetNames->DefinedNamesXML(i)));
  }
}

void TPackageWriter::WriteWorkbookPr(TWbXmlEmitter& aXml) {
  aXml.Start("workbookPr");
  // The attribute is left out for the 1900 system, which is the default. It decides how readers
  // turn serial numbers into dates: serial 1 is 1 January 1900 by default but 2 January 1904 with
  // this flag.
  if (theExport.Use1904DateSystem()) aXml.Attribute("date1904", "1");
  // The code name is escaped here first, so it goes through AttributeAsIs, which takes the text as
  // already prepared.
  if (!theExport.WorkbookCodeName().empty())
    aXml.AttributeAsIs("codeName", XMLEscapeText(theExport.WorkbookCodeName(), false, false));
  aXml.Attribute("defaultThemeVersion", "124226").CloseSpaced();
}

// The order of the elements is the order of the tabs. For the sheet at index 2 the sheetId is 3
// and r:id is rId7, which WriteWorkbookRels resolves to worksheets/sheet3.xml.
void TPackageWriter::WriteSheets(TWbXmlEmitter& aXml) {
  aXml.Start("sheets").Open();
  for (int i = 0; i < SheetCount(); ++i) {
    const TExportWorkSheet& sheet = *theExport.WorkSheets().GetWS(i);
    // The title is cut before it is escaped. The other way round, the cut could fall inside an
    // entity such as &amp; and the escapes would count towards the length.
    aXml.Start("sheet").AttributeAsIs("name", EscapeXLSXText(CutSheetName(sheet.Title()), false)).Attribute("sheetId", i + 1);
    // A visible sheet gets no state attribute, since visible is the default.
    if (sheet.Visibility() == TExportWorkSheetVisibility::ewvHidden) aXml.Attribute("state", "hidden");
    if (sheet.Visibility() == TExportWorkSheetVisibility::ewvVeryHidden) aXml.Attribute("state", "veryHidden");
    aXml.Attribute("r:id", SheetRelationshipId(i)).Close();
  }
  aXml.End("sheets");
}

// The print area, the print titles and the auto-filter range of sheet aIndex, each when set.
void TPackageWriter::WriteSheetNames(TWbXmlEmitter& aXml, int aIndex) {
  const TExportWorkSheet& sheet = *theExport.WorkSheets().GetWS(aIndex);
  // Writes one defined name limited to this sheet. localSheetId is the position counted from 0,
  // while sheetId counts from 1, so the second sheet has localSheetId 1 but sheetId 2. The formula
  // text is escaped here because Raw writes it as given.
  const auto name = [&](std::string_view aName, const std::u16string& aText, bool aHidden) {
    aXml.Start("definedName").Attribute("name", aName).Attribute("localSheetId", aIndex);
    if (aHidden) aXml.Attribute("hidden", "1");
    aXml.Open();
    aXml.Raw(StringToUtf8(XMLEscapeText(aText, false, true)));
    aXml.End("definedName");
  };
  const TExportPageSettings& page = sheet.PageSettings();
  // Names with the _xlnm. prefix are reserved by the format, and readers recognise them by their
  // exact spelling.
  if (page.PrintAreaAssigned()) name("_xlnm.Print_Area", page.PrintAreaText(), false);
  if (page.PrintTitlesAssigned()) name("_xlnm.Print_Titles", page.PrintTitlesText(), false);
  const TExportWindowSettings& window = sheet.WindowSettings();
  // The filter range is marked hidden, which keeps it out of the list of names shown to the user.
  if (window.AutoFilterAssigned()) name("_xlnm._FilterDatabase", window.FilterDatabaseText(), true);
}

void TPackageWriter::WriteCoreProperties() {
  TExporterXLSX_TextPart part;
  TWbXmlEmitter& xml = part.Xml();
  xml.Start("cp:coreProperties")
      .Attribute("xmlns:cp", "http://schemas.openxmlformats.org/package/2006/metadata/core-properties")
      .Attribute("xmlns:dc", "http://purl.org/dc/elements/1.1/")
      .Attribute("xmlns:dcterms", "http://purl.org/dc/terms/")
      .Attribute("xmlns:dcmitype", "http://purl.org/dc/dcmitype/")
      .Attribute("xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance")
      .Open();
  // The author is the only property written; the element's prefix relies on the dc namespace
  // declared on the root.
  xml.Element("dc:creator", theExport.Author());
  xml.End("cp:coreProperties");
  part.AddTo(theZip, u"docProps/core.xml");
}

void TPackageWriter::WriteAppProperties() {
  TExporterXLSX_TextPart part;
  TWbXmlEmitter& xml = part.Xml();
  xml.Start("Properties")
      .Attribute("xmlns", "http://schemas.openxmlformats.org/officeDocument/2006/extended-properties")
      .Attribute("xmlns:vt", "http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes")
      .Open();
  xml.Element("Application", theExport.Application());
  xml.Element("AppVersion", theExport.ApplicationVersion());
  xml.End("Properties");
  part.AddTo(theZip, u"docProps/app.xml");
}

void TPackageWriter::WriteTheme() {
  TExporterXLSX_TextPart part;
  // The theme is complete markup already, so it is written raw; escaping would turn its tags into
  // text.
  part.Xml().Raw(kTheme);
  part.AddTo(theZip, u"xl/theme/theme1.xml");
}

// Each drawing writes its own part; pictures that are compressed already are stored.
void TPackageWriter::WriteWorkbookDrawings() {
  // The index i goes into the part names and must agree with the one used for the content types.
  // The object's type selects the writer, and a drawing that is neither an image nor a chart adds
  // no part here.
  TExportDrawings& drawings = theExport.Drawings();
  for (int32_t i = 0; i < drawings.Count(); ++i) {
    if (auto* image = dynamic_cast<TExportImage*>(drawings.GetI(i))) {
      TStream& stream = image->Stream();
      // Rewinds the picture first, because reading starts at the current position and an earlier
      // use may have left it elsewhere.
      stream.SetPosition(0);
      // Deflating data that is already compressed costs time and saves next to nothing, so such
      // pictures are stored as they are.
      theZip.AddFromStream(image->GetXLSXPartName(i), stream,
                           image->StoredUncompressed() ? TWbZipCompression::zcStored : TWbZipCompression::zcDeflate);
    } else if (auto* chart = dynamic_cast<TExportChart*>(drawings.GetI(i))) {
      SaveXLSXChartPart(theZip, *chart, i);
    }
    // Reports every tenth drawing: with 25 drawings that is at the indexes 0, 10 and 20.
    if (i % 10 == 0) theExport.NotifyProgress(TExportProgressNotificationType::epnDrawings, i, drawings.Count(), WbExportLngDrawings);
  }
}

}  // namespace

// ---- TWbCustomExporterXLSX ----

TWbCustomExporterXLSX::TWbCustomExporterXLSX() {
  SetFilterText(WbExportLngExcel2007);
  // The four extensions stand for workbook and template, each without and with macros, and are
  // appended in this order.
  for (const char16_t* extension : {u"xlsx", u"xlsm", u"xltx", u"xltm"}) ExtList().push_back(extension);
}

void TWbCustomExporterXLSX::ExportToStream(TStream& aStream) {
  TWbCustomExporter::ExportToStream(aStream);
  // The owner is dereferenced at once, so the exporter must be attached to a workbook before this
  // is called.
  TWbExport& owner = *Owner();
  // Readers refuse a workbook part whose sheet list is empty.
  if (owner.WorkSheets().Count() == 0) throw EWbExportException(u"The workbook has no worksheet to export.");
  // A new writer for each call starts with empty name lists and cleared flags, so nothing carries
  // over from an earlier export by the same exporter. The check for sheets comes before it, so the
  // archive is not even opened for an empty workbook.
  TPackageWriter(*this, owner).Write(aStream);
}
