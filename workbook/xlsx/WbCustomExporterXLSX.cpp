#include "workbook/xlsx/WbCustomExporterXLSX.h"

#include <memory>

#include "workbook/model/ExportCell.h"
#include "workbook/xlsx/ExporterXLSX_CellText.h"
#include "workbook/xlsx/ExporterXLSX_Chain.h"
#include "workbook/xlsx/ExporterXLSX_StyleSheet.h"
#include "workbook/xlsx/ExporterXLSX_TextPart.h"
#include "workbook/xlsx/ExporterXLSX_WorkSheet.h"
#include "workbook/model/WbExportLNG.h"
#include "workbook/xlsx/WbTextHelpers.h"
#include "workbook/xlsx/WbXLSSharedStrings.h"
#include "workbook/zip/WbZip.h"

bool WbExportCompressTempStreams = true;

namespace {

constexpr std::u16string_view kRelationshipsOpen =
    u"<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
constexpr std::u16string_view kOfficeRelationships = u"http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
constexpr std::u16string_view kSpreadsheetML = u"application/vnd.openxmlformats-officedocument.spreadsheetml.";

// The theme is the same for every workbook.
constexpr std::u16string_view kTheme =
    u"<a:theme xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" name=\"Cadmera\">"
    u"<a:themeElements>"
    u"<a:clrScheme name=\"Cadmera\">"
    u"<a:dk1><a:sysClr val=\"windowText\" lastClr=\"000000\"/></a:dk1>"
    u"<a:lt1><a:sysClr val=\"window\" lastClr=\"FFFFFF\"/></a:lt1>"
    u"<a:dk2><a:srgbClr val=\"1F497D\"/></a:dk2>"
    u"<a:lt2><a:srgbClr val=\"EEECE1\"/></a:lt2>"
    u"<a:accent1><a:srgbClr val=\"4F81BD\"/></a:accent1>"
    u"<a:accent2><a:srgbClr val=\"C0504D\"/></a:accent2>"
    u"<a:accent3><a:srgbClr val=\"9BBB59\"/></a:accent3>"
    u"<a:accent4><a:srgbClr val=\"8064A2\"/></a:accent4>"
    u"<a:accent5><a:srgbClr val=\"4BACC6\"/></a:accent5>"
    u"<a:accent6><a:srgbClr val=\"F79646\"/></a:accent6>"
    u"<a:hlink><a:srgbClr val=\"0000FF\"/></a:hlink>"
    u"<a:folHlink><a:srgbClr val=\"800080\"/></a:folHlink>"
    u"</a:clrScheme>"
    u"<a:fontScheme name=\"Cadmera\">"
    u"<a:majorFont><a:latin typeface=\"Cambria\"/><a:ea typeface=\"\"/><a:cs typeface=\"\"/></a:majorFont>"
    u"<a:minorFont><a:latin typeface=\"Calibri\"/><a:ea typeface=\"\"/><a:cs typeface=\"\"/></a:minorFont>"
    u"</a:fontScheme>"
    u"<a:fmtScheme name=\"Cadmera\">"
    u"<a:fillStyleLst>"
    u"<a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill>"
    u"<a:gradFill rotWithShape=\"1\"><a:gsLst>"
    u"<a:gs pos=\"0\"><a:schemeClr val=\"phClr\"><a:tint val=\"50000\"/><a:satMod val=\"300000\"/></a:schemeClr></a:gs>"
    u"<a:gs pos=\"35000\"><a:schemeClr val=\"phClr\"><a:tint val=\"37000\"/><a:satMod val=\"300000\"/></a:schemeClr></a:gs>"
    u"<a:gs pos=\"100000\"><a:schemeClr val=\"phClr\"><a:tint val=\"15000\"/><a:satMod val=\"350000\"/></a:schemeClr></a:gs>"
    u"</a:gsLst><a:lin ang=\"16200000\" scaled=\"1\"/></a:gradFill>"
    u"<a:gradFill rotWithShape=\"1\"><a:gsLst>"
    u"<a:gs pos=\"0\"><a:schemeClr val=\"phClr\"><a:shade val=\"51000\"/><a:satMod val=\"130000\"/></a:schemeClr></a:gs>"
    u"<a:gs pos=\"80000\"><a:schemeClr val=\"phClr\"><a:shade val=\"93000\"/><a:satMod val=\"130000\"/></a:schemeClr></a:gs>"
    u"<a:gs pos=\"100000\"><a:schemeClr val=\"phClr\"><a:shade val=\"94000\"/><a:satMod val=\"135000\"/></a:schemeClr></a:gs>"
    u"</a:gsLst><a:lin ang=\"16200000\" scaled=\"0\"/></a:gradFill>"
    u"</a:fillStyleLst>"
    u"<a:lnStyleLst>"
    u"<a:ln w=\"9525\" cap=\"flat\" cmpd=\"sng\" algn=\"ctr\"><a:solidFill><a:schemeClr val=\"phClr\">"
    u"<a:shade val=\"95000\"/><a:satMod val=\"105000\"/></a:schemeClr></a:solidFill><a:prstDash val=\"solid\"/></a:ln>"
    u"<a:ln w=\"25400\" cap=\"flat\" cmpd=\"sng\" algn=\"ctr\"><a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill>"
    u"<a:prstDash val=\"solid\"/></a:ln>"
    u"<a:ln w=\"38100\" cap=\"flat\" cmpd=\"sng\" algn=\"ctr\"><a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill>"
    u"<a:prstDash val=\"solid\"/></a:ln>"
    u"</a:lnStyleLst>"
    u"<a:effectStyleLst>"
    u"<a:effectStyle><a:effectLst><a:outerShdw blurRad=\"40000\" dist=\"20000\" dir=\"5400000\" rotWithShape=\"0\">"
    u"<a:srgbClr val=\"000000\"><a:alpha val=\"38000\"/></a:srgbClr></a:outerShdw></a:effectLst></a:effectStyle>"
    u"<a:effectStyle><a:effectLst><a:outerShdw blurRad=\"40000\" dist=\"23000\" dir=\"5400000\" rotWithShape=\"0\">"
    u"<a:srgbClr val=\"000000\"><a:alpha val=\"35000\"/></a:srgbClr></a:outerShdw></a:effectLst></a:effectStyle>"
    u"<a:effectStyle><a:effectLst><a:outerShdw blurRad=\"40000\" dist=\"23000\" dir=\"5400000\" rotWithShape=\"0\">"
    u"<a:srgbClr val=\"000000\"><a:alpha val=\"35000\"/></a:srgbClr></a:outerShdw></a:effectLst>"
    u"<a:scene3d><a:camera prst=\"orthographicFront\"><a:rot lat=\"0\" lon=\"0\" rev=\"0\"/></a:camera>"
    u"<a:lightRig rig=\"threePt\" dir=\"t\"><a:rot lat=\"0\" lon=\"0\" rev=\"1200000\"/></a:lightRig></a:scene3d>"
    u"<a:sp3d><a:bevelT w=\"63500\" h=\"25400\"/></a:sp3d></a:effectStyle>"
    u"</a:effectStyleLst>"
    u"<a:bgFillStyleLst>"
    u"<a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill>"
    u"<a:gradFill rotWithShape=\"1\"><a:gsLst>"
    u"<a:gs pos=\"0\"><a:schemeClr val=\"phClr\"><a:tint val=\"40000\"/><a:satMod val=\"350000\"/></a:schemeClr></a:gs>"
    u"<a:gs pos=\"40000\"><a:schemeClr val=\"phClr\"><a:tint val=\"45000\"/><a:shade val=\"99000\"/>"
    u"<a:satMod val=\"350000\"/></a:schemeClr></a:gs>"
    u"<a:gs pos=\"100000\"><a:schemeClr val=\"phClr\"><a:shade val=\"20000\"/><a:satMod val=\"255000\"/></a:schemeClr></a:gs>"
    u"</a:gsLst><a:path path=\"circle\"><a:fillToRect l=\"50000\" t=\"-80000\" r=\"50000\" b=\"180000\"/></a:path></a:gradFill>"
    u"<a:gradFill rotWithShape=\"1\"><a:gsLst>"
    u"<a:gs pos=\"0\"><a:schemeClr val=\"phClr\"><a:tint val=\"80000\"/><a:satMod val=\"300000\"/></a:schemeClr></a:gs>"
    u"<a:gs pos=\"100000\"><a:schemeClr val=\"phClr\"><a:shade val=\"30000\"/><a:satMod val=\"200000\"/></a:schemeClr></a:gs>"
    u"</a:gsLst><a:path path=\"circle\"><a:fillToRect l=\"50000\" t=\"50000\" r=\"50000\" b=\"50000\"/></a:path></a:gradFill>"
    u"</a:bgFillStyleLst>"
    u"</a:fmtScheme>"
    u"</a:themeElements>"
    u"<a:objectDefaults/><a:extraClrSchemeLst/>"
    u"</a:theme>";

std::u16string Attr(std::u16string_view aName, std::u16string_view aValue) {
  std::u16string text;
  text.append(u" ").append(aName).append(u"=\"").append(aValue).append(u"\"");
  return text;
}

std::u16string Escaped(std::u16string_view aText) { return XMLEscapeText(aText, false, true); }

std::u16string Relationship(std::u16string_view aId, std::u16string_view aType, std::u16string_view aTarget) {
  return u"<Relationship" + Attr(u"Id", aId) + Attr(u"Type", aType) + Attr(u"Target", aTarget) + u"/>";
}

std::u16string Override(std::u16string_view aPartName, std::u16string_view aContentType) {
  return u"<Override" + Attr(u"PartName", aPartName) + Attr(u"ContentType", aContentType) + u"/>";
}

std::u16string SheetRelationshipId(int aIndex) { return u"rId" + IntToStr(aIndex + 5); }

// One export: the archive and what the steps hand on to each other.
class TPackageWriter {
public:
  TPackageWriter(TWbCustomExporterXLSX& aExporter, TWbExport& aExport) : theExporter(aExporter), theExport(aExport) {}
  void Write(TStream& aStream);

private:
  void WriteWorkSheetsAndStyles();
  void WriteCalcChain(const TExporterXLSX_Chain& aChain);
  void WriteContentTypes();
  void WritePackageRels();
  void WriteWorkbookRels();
  void WriteWorkbook();
  void WriteCoreProperties();
  void WriteAppProperties();
  void WriteTheme();
  int SheetCount() const { return theExport.WorkSheets().Count(); }

  TWbCustomExporterXLSX& theExporter;
  TWbExport& theExport;
  TWbZipArchive theZip;
  std::vector<std::u16string> theDrawingNames;
  std::vector<std::u16string> theCommentNames;
  bool theCalcChainWritten = false;
  bool theSharedStringsWritten = false;
};

void TPackageWriter::Write(TStream& aStream) {
  theExport.NotifyProgress(TExportProgressNotificationType::epnStart, 0, 1, WbExportLngExport);
  theZip.OpenStream(aStream, TWbZipMode::zmWrite);
  WriteWorkSheetsAndStyles();
  WriteContentTypes();
  WritePackageRels();
  WriteWorkbookRels();
  WriteWorkbook();
  WriteCoreProperties();
  WriteAppProperties();
  WriteTheme();
  theExport.NotifyProgress(TExportProgressNotificationType::epnSave, 0, 1, u"");
  theZip.Close();
  theExport.NotifyProgress(TExportProgressNotificationType::epnFinish, 1, 1, u"");
}

void TPackageWriter::WriteWorkSheetsAndStyles() {
  TExporterXLSX_Chain chain;
  TWbXLSXSharedStrings_Export sharedStrings;
  TExporterXLSX_StyleSheet styleSheet(theExport, true);
  const int count = SheetCount();
  for (int i = 0; i < count; ++i) {
    TExportWorkSheet& sheet = *theExport.WorkSheets().GetWS(i);
    theExport.NotifyProgress(TExportProgressNotificationType::epnWorksheet, i, count, sheet.Title());
    TExporterXLSX_WorkSheetContext context{theExporter,     WbExportCompressTempStreams, theZip, IntToStr(i + 1),
                                           theCommentNames, theDrawingNames,             chain,  styleSheet,
                                           sharedStrings};
    WriteWorkSheet(context, sheet);
  }
  theExport.NotifyProgress(TExportProgressNotificationType::epnWorksheet, count, count, u"");
  if (!chain.Empty()) {
    WriteCalcChain(chain);
    theCalcChainWritten = true;
  }
  styleSheet.ExportXLSX(theZip);
  if (sharedStrings.Count() > 0) {
    sharedStrings.ExportXLSX(theZip, WbExportCompressTempStreams, &theExport);
    theSharedStringsWritten = true;
  }
}

void TPackageWriter::WriteCalcChain(const TExporterXLSX_Chain& aChain) {
  TExporterXLSX_TextPart part;
  part << u"<calcChain xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
  for (const TExporterXLSX_ChainItem& item : aChain.Items())
    part << u"<c" << Attr(u"r", Escaped(item.Reference)) << Attr(u"i", Escaped(item.Stem)) << u"/>";
  part << u"</calcChain>";
  part.AddTo(theZip, u"xl/calcChain.xml");
}

void TPackageWriter::WriteContentTypes() {
  TExporterXLSX_TextPart part;
  part << u"<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
       << Override(u"/xl/theme/theme1.xml", u"application/vnd.openxmlformats-officedocument.theme+xml")
       << Override(u"/xl/styles.xml", std::u16string(kSpreadsheetML) + u"styles+xml")
       << u"<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
       << u"<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
       << Override(u"/xl/workbook.xml", std::u16string(kSpreadsheetML) + theExporter.WorkbookContentKind() + u".main+xml")
       << Override(u"/docProps/app.xml", u"application/vnd.openxmlformats-officedocument.extended-properties+xml");
  for (int n = 1; n <= SheetCount(); ++n)
    part << Override(u"/xl/worksheets/sheet" + IntToStr(n) + u".xml", std::u16string(kSpreadsheetML) + u"worksheet+xml");
  for (const std::u16string& name : theDrawingNames)
    part << u"<Override" << Attr(u"PartName", name)
         << Attr(u"ContentType", u"application/vnd.openxmlformats-officedocument.drawing+xml") << u" />";
  part << u"<Default Extension=\"vml\" ContentType=\"application/vnd.openxmlformats-officedocument.vmlDrawing\" />";
  for (const std::u16string& name : theCommentNames)
    part << u"<Override" << Attr(u"PartName", name)
         << Attr(u"ContentType", std::u16string(kSpreadsheetML) + u"comments+xml") << u" />";
  if (theCalcChainWritten) part << Override(u"/xl/calcChain.xml", std::u16string(kSpreadsheetML) + u"calcChain+xml");
  if (theSharedStringsWritten)
    part << Override(u"/xl/sharedStrings.xml", std::u16string(kSpreadsheetML) + u"sharedStrings+xml");
  part << Override(u"/docProps/core.xml", u"application/vnd.openxmlformats-package.core-properties+xml") << u"</Types>";
  part.AddTo(theZip, u"[Content_Types].xml");
}

void TPackageWriter::WritePackageRels() {
  TExporterXLSX_TextPart part;
  part << kRelationshipsOpen
       << Relationship(u"rId3", std::u16string(kOfficeRelationships) + u"extended-properties", u"docProps/app.xml")
       << Relationship(u"rId2", u"http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties",
                       u"docProps/core.xml")
       << Relationship(u"rId1", std::u16string(kOfficeRelationships) + u"officeDocument", u"xl/workbook.xml")
       << u"</Relationships>";
  part.AddTo(theZip, u"_rels/.rels");
}

void TPackageWriter::WriteWorkbookRels() {
  const std::u16string type(kOfficeRelationships);
  TExporterXLSX_TextPart part;
  part << kRelationshipsOpen << Relationship(u"rId1", type + u"styles", u"styles.xml")
       << Relationship(u"rId2", type + u"theme", u"theme/theme1.xml");
  if (theCalcChainWritten) part << Relationship(u"rId3", type + u"calcChain", u"calcChain.xml");
  if (theSharedStringsWritten) part << Relationship(u"rId4", type + u"sharedStrings", u"sharedStrings.xml");
  for (int i = 0; i < SheetCount(); ++i)
    part << Relationship(SheetRelationshipId(i), type + u"worksheet", u"worksheets/sheet" + IntToStr(i + 1) + u".xml");
  part << u"</Relationships>";
  part.AddTo(theZip, u"xl/_rels/workbook.xml.rels");
}

void TPackageWriter::WriteWorkbook() {
  TExporterXLSX_TextPart part;
  part << u"<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
          u"xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
          u"<fileVersion appName=\"xl\" lastEdited=\"4\" lowestEdited=\"4\" rupBuild=\"4506\"/><workbookPr ";
  if (theExport.Use1904DateSystem()) part << u"date1904=\"1\" ";
  if (!theExport.WorkbookCodeName().empty())
    part << u"codeName=\"" << XMLEscapeText(theExport.WorkbookCodeName(), false, false) << u"\" ";
  part << u"defaultThemeVersion=\"124226\" />";
  if (const TExportWorkSheet* open = theExport.OpenWorkSheet_ReadOnly())
    part << u"<bookViews><workbookView activeTab=\"" << IntToStr(open->IndexInList()) << u"\"/></bookViews>";
  part << u"<sheets>";
  for (int i = 0; i < SheetCount(); ++i) {
    const TExportWorkSheet& sheet = *theExport.WorkSheets().GetWS(i);
    part << u"<sheet" << Attr(u"name", EscapeXLSXText(CutSheetName(sheet.Title()), false))
         << Attr(u"sheetId", IntToStr(i + 1));
    if (sheet.Visibility() == TExportWorkSheetVisibility::ewvHidden) part << Attr(u"state", u"hidden");
    if (sheet.Visibility() == TExportWorkSheetVisibility::ewvVeryHidden) part << Attr(u"state", u"veryHidden");
    part << Attr(u"r:id", SheetRelationshipId(i)) << u"/>";
  }
  part << u"</sheets><definedNames></definedNames><calcPr calcId=\"125725\" /></workbook>";
  part.AddTo(theZip, u"xl/workbook.xml");
}

void TPackageWriter::WriteCoreProperties() {
  TExporterXLSX_TextPart part;
  part << u"<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
          u"xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\" "
          u"xmlns:dcmitype=\"http://purl.org/dc/dcmitype/\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
       << u"<dc:creator>" << Escaped(theExport.Author()) << u"</dc:creator></cp:coreProperties>";
  part.AddTo(theZip, u"docProps/core.xml");
}

void TPackageWriter::WriteAppProperties() {
  TExporterXLSX_TextPart part;
  part << u"<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\" "
          u"xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\">"
       << u"<Application>" << Escaped(theExport.Application()) << u"</Application>"
       << u"<AppVersion>" << Escaped(theExport.ApplicationVersion()) << u"</AppVersion></Properties>";
  part.AddTo(theZip, u"docProps/app.xml");
}

void TPackageWriter::WriteTheme() {
  TExporterXLSX_TextPart part;
  part << kTheme;
  part.AddTo(theZip, u"xl/theme/theme1.xml");
}

}  // namespace

// ---- TWbCustomExporterXLSX ----

TWbCustomExporterXLSX::TWbCustomExporterXLSX() {
  SetFilterText(WbExportLngExcel2007);
  for (const char16_t* extension : {u"xlsx", u"xlsm", u"xltx", u"xltm"}) ExtList().push_back(extension);
}

void TWbCustomExporterXLSX::ExportToStream(TStream& aStream) {
  TWbCustomExporter::ExportToStream(aStream);
  TWbExport& owner = *Owner();
  // Readers refuse a workbook part whose sheet list is empty.
  if (owner.WorkSheets().Count() == 0) throw EWbExportException(u"The workbook has no worksheet to export.");
  TPackageWriter(*this, owner).Write(aStream);
}
