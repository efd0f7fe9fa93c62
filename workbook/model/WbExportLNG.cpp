/*
 * Holds the storage for the workbook model's texts and fills it with the English defaults while
 * the program's static objects are being set up. The variables are plain globals without a lock,
 * and whoever assigns one changes it for every reader. InitWbExportLng and DoneWbExportLng each
 * run through the same variables, one to assign the defaults and the other to empty them. A new
 * text therefore needs four entries: the declaration in the header, the definition here, and a
 * line in both functions.
 */
#include "workbook/model/WbExportLNG.h"

// These definitions have to stay above theInitialized at the end of the file. Within one source
// file, static objects are initialized from top to bottom, so the strings exist by the time the
// defaults are assigned. Across source files that order isn't fixed, so a static initializer
// elsewhere can't count on finding the defaults here.
std::u16string WbExportLngWorksheet;
std::u16string WbExportLngAllSupportedFiles;
std::u16string WbExportLngFileNotProcessed;
std::u16string WbExportLngExtensionNotAssigned;
std::u16string WbExportLngNoExtension;
std::u16string WbExportLngDrawingNotImage;
std::u16string WbExportLngInvalidXLS;
std::u16string WbExportLngOldXLS;
std::u16string WbExportLngInvalidXLSX;
std::u16string WbExportLngInvalidODS;
std::u16string WbExportLngInvalidZIP;
std::u16string WbExportLngNoImportableFile;
std::u16string WbExportLngInvalidPasswordChars;
std::u16string WbExportLngCSVExport;
std::u16string WbExportLngCSVImport;
std::u16string WbExportLngExport;
std::u16string WbExportLngImport;
std::u16string WbExportLngCancel;
std::u16string WbExportLngSettings;
std::u16string WbExportLngEscapeCharacter;
std::u16string WbExportLngColumnDelimiter;
std::u16string WbExportLngSemicolon;
std::u16string WbExportLngComma;
std::u16string WbExportLngTab;
std::u16string WbExportLngSpace;
std::u16string WbExportLngDoubleQuote;
std::u16string WbExportLngSingleQuote;
std::u16string WbExportLngNumberDateFormat;
std::u16string WbExportLngSystemLocale;
std::u16string WbExportLngISO;
std::u16string WbExportLngEncoding;
std::u16string WbExportLngPreview;
std::u16string WbExportLngFirstRow;
std::u16string WbExportLngSharedStrings;
std::u16string WbExportLngSaving;
std::u16string WbExportLngLoading;
std::u16string WbExportLngCompressing;
std::u16string WbExportLngDrawings;
std::u16string WbExportLngExportedRows;
std::u16string WbExportLngExcel2007;
std::u16string WbExportLngOpenOfficeCalc;
std::u16string WbExportLngExcel97;
std::u16string WbExportLngCSV;
std::u16string WbExportLngZippedCSV;

// Assigns each variable anew whatever it holds, so a second call is harmless but also overwrites
// wording the program has set. A program with its own texts assigns them after this call, not
// before it.
void InitWbExportLng() {
  WbExportLngWorksheet = u"Worksheet";
  WbExportLngAllSupportedFiles = u"All supported files";
  // The %s marks the place of a value and is stored as it stands, since no formatting happens
  // here. Other wording should keep exactly one %s. The two CR LF pairs leave a blank line between
  // the message and its explanation.
  WbExportLngFileNotProcessed = u"The file \"%s\" could not be processed.\r\n\r\nThe file extension is not assigned to any exporter.";
  WbExportLngExtensionNotAssigned = u"The file extension \"%s\" is not assigned to any exporter.";
  WbExportLngNoExtension = u"Filename does not contain any extension.";
  WbExportLngDrawingNotImage = u"Drawing is not an image";
  WbExportLngInvalidXLS = u"The file is not a valid XLS (Excel 97-2003) file.";
  WbExportLngOldXLS = u"The file can't be opened because it has an old XLS format (Excel 5.0/95).\r\n\r\nPlease open the file in Excel and resave it as XLS for Excel 97-XP or XLSX for Excel 2007-2010.";
  WbExportLngInvalidXLSX = u"The file is not a valid XLSX (Excel 2007) file.";
  WbExportLngInvalidODS = u"The file is not a valid ODS (OpenOffice Calc) file.";
  WbExportLngInvalidZIP = u"The file is not a valid ZIP file.";
  WbExportLngNoImportableFile = u"The zipped file does not contain any valid file that could be imported.";
  WbExportLngInvalidPasswordChars = u"The sheet protection password contains invalid characters.\r\n\r\nPlease do not use any international characters.";
  WbExportLngCSVExport = u"CSV Export";
  WbExportLngCSVImport = u"CSV Import";
  WbExportLngExport = u"Export";
  WbExportLngImport = u"Import";
  WbExportLngCancel = u"Cancel";
  WbExportLngSettings = u"Settings";
  WbExportLngEscapeCharacter = u"Escape character";
  WbExportLngColumnDelimiter = u"Column delimiter";
  // The delimiter captions show the character first and its name in brackets. They are texts to
  // display, not the delimiters themselves.
  WbExportLngSemicolon = u"; (semicolon)";
  WbExportLngComma = u", (comma)";
  // A tab or a space can't be seen, so blanks stand where the captions above have their character.
  // Taking the first character of a caption as the delimiter would work for the semicolon but give
  // a blank for the tab.
  WbExportLngTab = u"  (tab)";
  WbExportLngSpace = u"  (space)";
  WbExportLngDoubleQuote = u"\" (double quote)";
  WbExportLngSingleQuote = u"' (single quote)";
  WbExportLngNumberDateFormat = u"Number and date format";
  WbExportLngSystemLocale = u"System locale";
  WbExportLngISO = u"ISO";
  WbExportLngEncoding = u"Encoding";
  WbExportLngPreview = u"Preview";
  WbExportLngFirstRow = u"First row";
  WbExportLngSharedStrings = u"Shared strings";
  WbExportLngSaving = u"Saving";
  WbExportLngLoading = u"Loading";
  WbExportLngCompressing = u"Compressing";
  WbExportLngDrawings = u"Drawings";
  // The placeholder is %s, not a numeric one, so the row count has to be put in as text.
  WbExportLngExportedRows = u"Exported rows: %s";
  WbExportLngExcel2007 = u"Excel 2007";
  WbExportLngOpenOfficeCalc = u"Open Office Calc";
  WbExportLngExcel97 = u"Excel 97, 2000, XP";
  WbExportLngCSV = u"CSV comma-separated text";
  WbExportLngZippedCSV = u"Zipped CSV";
}

// The string objects stay valid and merely become empty, so reading one afterwards gives an empty
// text. Custom wording is lost as well, and InitWbExportLng brings back only the defaults.
void DoneWbExportLng() {
  WbExportLngWorksheet.clear();
  WbExportLngAllSupportedFiles.clear();
  WbExportLngFileNotProcessed.clear();
  WbExportLngExtensionNotAssigned.clear();
  WbExportLngNoExtension.clear();
  WbExportLngDrawingNotImage.clear();
  WbExportLngInvalidXLS.clear();
  WbExportLngOldXLS.clear();
  WbExportLngInvalidXLSX.clear();
  WbExportLngInvalidODS.clear();
  WbExportLngInvalidZIP.clear();
  WbExportLngNoImportableFile.clear();
  WbExportLngInvalidPasswordChars.clear();
  WbExportLngCSVExport.clear();
  WbExportLngCSVImport.clear();
  WbExportLngExport.clear();
  WbExportLngImport.clear();
  WbExportLngCancel.clear();
  WbExportLngSettings.clear();
  WbExportLngEscapeCharacter.clear();
  WbExportLngColumnDelimiter.clear();
  WbExportLngSemicolon.clear();
  WbExportLngComma.clear();
  WbExportLngTab.clear();
  WbExportLngSpace.clear();
  WbExportLngDoubleQuote.clear();
  WbExportLngSingleQuote.clear();
  WbExportLngNumberDateFormat.clear();
  WbExportLngSystemLocale.clear();
  WbExportLngISO.clear();
  WbExportLngEncoding.clear();
  WbExportLngPreview.clear();
  WbExportLngFirstRow.clear();
  WbExportLngSharedStrings.clear();
  WbExportLngSaving.clear();
  WbExportLngLoading.clear();
  WbExportLngCompressing.clear();
  WbExportLngDrawings.clear();
  WbExportLngExportedRows.clear();
  WbExportLngExcel2007.clear();
  WbExportLngOpenOfficeCalc.clear();
  WbExportLngExcel97.clear();
  WbExportLngCSV.clear();
  WbExportLngZippedCSV.clear();
}

namespace {

// The defaults exist from the moment the library is loaded.
[[maybe_unused]] const bool theInitialized = (InitWbExportLng(), true);

}  // namespace
