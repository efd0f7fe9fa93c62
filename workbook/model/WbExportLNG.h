/*
 * Gives every file that includes it access to one shared set of mutable text variables, along with
 * the two functions that fill and empty the whole set. The variables can be read and assigned
 * directly, with no setter in between, so nothing is notified when a text changes.
 */
#pragma once
// The workbook model's own user-visible texts: messages, filter captions, progress and
// CSV-settings captions. English defaults are set when the library loads; a program that
// wants other wording assigns the variables.

#include <string>

// With extern these are declarations only; the single definition of each is in the .cpp file.
// Dropping the extern would define the variable in every including file and break the link.
extern std::u16string WbExportLngWorksheet;
extern std::u16string WbExportLngAllSupportedFiles;
// The default contains one %s for a value, as do those of WbExportLngExtensionNotAssigned and
// WbExportLngExportedRows; a replacement text needs it too.
extern std::u16string WbExportLngFileNotProcessed;
extern std::u16string WbExportLngExtensionNotAssigned;
extern std::u16string WbExportLngNoExtension;
extern std::u16string WbExportLngDrawingNotImage;
extern std::u16string WbExportLngInvalidXLS;
extern std::u16string WbExportLngOldXLS;
extern std::u16string WbExportLngInvalidXLSX;
extern std::u16string WbExportLngInvalidODS;
extern std::u16string WbExportLngInvalidZIP;
extern std::u16string WbExportLngNoImportableFile;
extern std::u16string WbExportLngInvalidPasswordChars;
extern std::u16string WbExportLngCSVExport;
extern std::u16string WbExportLngCSVImport;
extern std::u16string WbExportLngExport;
extern std::u16string WbExportLngImport;
extern std::u16string WbExportLngCancel;
extern std::u16string WbExportLngSettings;
// From here to WbExportLngPreview come captions for CSV settings; assigning one changes the
// displayed wording, not the character or format it names.
extern std::u16string WbExportLngEscapeCharacter;
extern std::u16string WbExportLngColumnDelimiter;
extern std::u16string WbExportLngSemicolon;
extern std::u16string WbExportLngComma;
extern std::u16string WbExportLngTab;
extern std::u16string WbExportLngSpace;
extern std::u16string WbExportLngDoubleQuote;
extern std::u16string WbExportLngSingleQuote;
extern std::u16string WbExportLngNumberDateFormat;
extern std::u16string WbExportLngSystemLocale;
extern std::u16string WbExportLngISO;
extern std::u16string WbExportLngEncoding;
extern std::u16string WbExportLngPreview;
extern std::u16string WbExportLngFirstRow;
extern std::u16string WbExportLngSharedStrings;
extern std::u16string WbExportLngSaving;
extern std::u16string WbExportLngLoading;
extern std::u16string WbExportLngCompressing;
extern std::u16string WbExportLngDrawings;
extern std::u16string WbExportLngExportedRows;
extern std::u16string WbExportLngExcel2007;
extern std::u16string WbExportLngOpenOfficeCalc;
extern std::u16string WbExportLngExcel97;
extern std::u16string WbExportLngCSV;
extern std::u16string WbExportLngZippedCSV;

// Assigns the English defaults.
void InitWbExportLng();
// Empties every text.
void DoneWbExportLng();
