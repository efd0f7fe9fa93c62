#pragma once
// The root of the in-memory workbook model, its unit globals, the exporter base through
// which a workbook is written, and the routines for number formats, date placeholders and
// cell references that the model's classes share.
//
// Indexes are 0-based everywhere: column A is 0, row 1 is 0.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Classes.h"
#include "platform/rtl/Persistent.h"
#include "workbook/model/ExportCellStyle.h"
#include "workbook/lists/OwnedList.h"
#include "workbook/lists/WbArena.h"
#include "workbook/lists/WbTextStore.h"

RK_DECLARE_EXCEPTION(EWbExportException, Exception);
RK_DECLARE_EXCEPTION(EWbExportFileNameException, EWbExportException);

class TWbExport;
class TExportWorkSheet;
class TExportWorkSheets;
class TExportCellString;
class TExportRow;
class TExportCell;
class TExportDrawings;
class TExportNamedCells;

// The largest sheet that the model holds: every creating call refuses indexes beyond it.
constexpr int32_t kWbMaxRows = 1048576;
constexpr int32_t kWbMaxCols = 16384;

// Placeholders of the user's date and time formats (the ws forms: without seconds).
inline constexpr std::u16string_view WBEXPORT_SYS_DATE = u"%sysdate%";
inline constexpr std::u16string_view WBEXPORT_SYS_DATETIME = u"%sysdatetime%";
inline constexpr std::u16string_view WBEXPORT_SYS_DATETIME_WS = u"%sysdatetimews%";
inline constexpr std::u16string_view WBEXPORT_SYS_TIME = u"%systime%";
inline constexpr std::u16string_view WBEXPORT_SYS_TIME_WS = u"%systimews%";

// Formats that new date and time cells receive; both must be set before a workbook is made.
extern std::u16string WbExportDateFormat;
extern std::u16string WbExportTimeFormat;

// Text metrics, registered by the unit that measures text: the average width in pixels of
// one digit, and the width of a text, in a font.
using TWbExportGetDigitWidth = int (*)(const TExportFont& aFont);
using TWbExportGetTextWidth = int (*)(const std::u16string& aText, const TExportFont& aFont);
extern TWbExportGetDigitWidth WbExportGetDigitWidth;
extern TWbExportGetTextWidth WbExportGetTextWidth;
// The registered callbacks; EWbExportException when they are missing.
int WbExportDigitWidth(const TExportFont& aFont);
int WbExportTextWidth(const std::u16string& aText, const TExportFont& aFont);

// ---------------------------------------------------------------------------------------
// Exporter base

class TWbCustomExporter : public TPersistent {
public:
  TWbCustomExporter() = default;

  TWbExport* Owner() const { return theOwner; }
  // Clears the owner after a save, so that the exporter keeps no workbook it does not own.
  void ReleaseOwner() { theOwner = nullptr; }
  const std::u16string& FilterText() const { return theFilterText; }
  void SetFilterText(std::u16string aText) { theFilterText = std::move(aText); }
  // Extensions in lower case without the dot.
  std::vector<std::u16string>& ExtList() { return theExtList; }
  const std::vector<std::u16string>& ExtList() const { return theExtList; }

  // Records the workbook; raises EWbExportException when no text metrics are registered.
  virtual bool CheckOwner(TWbExport* aOwner);
  virtual void ExportToStream(TStream& aStream);
  // Records aOwner, clears its worksheets, answers True.
  virtual bool ImportFromStream(TStream& aStream, TWbExport* aOwner);
  // Pixels added to a measured text width, and between two measured rich-text runs.
  virtual int ColWidthMargin() const { return 0; }
  virtual int RichTextRunSpacing() const { return 0; }
  virtual double GetMultiLineRowHeight(const TExportCellString& aCell, double aRealColWidth);
  virtual int32_t MaxColCount() const { return 2147483647; }
  virtual int32_t MaxRowCount() const { return 2147483647; }

  // The sheet's default column width when above 0, else 80 pixels.
  double SheetDefaultColWidth(const TExportWorkSheet& aSheet) const;
  // An empty row of a sheet with a default row height takes that height (and tells whether
  // it equals the font's); every other row the height of the sheet style's font.
  double SheetDefaultRowHeight(const TExportWorkSheet& aSheet, bool aIsEmptyRow, bool& aMatchFontHeight) const;
  double SheetDefaultRowHeight(const TExportWorkSheet& aSheet, bool aIsEmptyRow) const;

protected:
  void AssignTo(TPersistent* aDest) const override;
  void SetOwner(TWbExport* aOwner) { theOwner = aOwner; }

private:
  TWbExport* theOwner = nullptr;
  std::u16string theFilterText;
  std::vector<std::u16string> theExtList;
};

// A class reference of exporters: makes a new exporter of one class.
using TWbExporterClass = std::unique_ptr<TWbCustomExporter> (*)();
template <typename T>
std::unique_ptr<TWbCustomExporter> ExporterClassOf() {
  return std::make_unique<T>();
}

// The row height in pixels that a font needs, from the built-in height table.
int32_t GetRowHeightFromFont(const TExportFont& aFont);

// ---------------------------------------------------------------------------------------
// Progress display

// A display of a save's progress, made for one save when a class is registered and no
// OnProgress handler is set. Nothing in this system registers one.
class TWbExportProgressDlgWrapper {
public:
  virtual ~TWbExportProgressDlgWrapper() = default;
  virtual void SetCaption(const std::u16string& aCaption) = 0;
  virtual void SetCaption2(const std::u16string& aCaption) = 0;
  virtual void SetPosition(int32_t aPosition, int32_t aCount) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
};
using TWbExportProgressDlgClass = std::unique_ptr<TWbExportProgressDlgWrapper> (*)();
extern TWbExportProgressDlgClass WbExportProgressDlgClass;

// ---------------------------------------------------------------------------------------
// Workbook

enum class TExportProgressNotificationType {
  epnStart,
  epnSharedString,
  epnWorksheet,
  epnRow,
  epnSave,
  epnLoad,
  epnDrawings,
  epnCompress,
  epnFinish,
};
// Events of reading on the fly: a worksheet may be skipped, reading may be cancelled.
using TExportAddWorkSheetEvent =
    std::function<void(TWbExport* aExport, TExportWorkSheet* aWorkSheet, bool& aParseWorkSheet)>;
using TExportLoadRowEvent = std::function<void(TWbExport* aExport, TExportWorkSheet* aWorkSheet,
                                               TExportRow* aRow, bool& outCancelLoading)>;
using TExportProgressNotification =
    std::function<void(TWbExport* aSender, TExportProgressNotificationType aType, int32_t aPos, int32_t aCount)>;

class TWbExport : public TPersistent {
public:
  // Raises EWbExportException when WbExportDateFormat or WbExportTimeFormat is empty.
  TWbExport();
  // Frees the worksheets first, then the drawings, the border sets and the fonts.
  ~TWbExport() override;

  TExportWorkSheets& WorkSheets() { return *theWorkSheets; }
  TExportNamedCells& NamedCells() { return *theNamedCells; }
  const TExportNamedCells& NamedCells() const { return *theNamedCells; }
  // -1: the workbook's names; 0 .. sheet count - 1: that sheet's; null otherwise.
  TExportNamedCells* GetNamedCellsList(int32_t aIndex);
  // The name's position when the workbook's list and then each sheet's are counted one after
  // the other; -1 when list aIndex does not hold it.
  int32_t GetNamedCellGlobalIndex(int32_t aIndex, std::u16string_view aName);
  const TExportWorkSheets& WorkSheets() const { return *theWorkSheets; }
  // The pictures and charts that the cells show.
  TExportDrawings& Drawings() { return *theDrawings; }
  const TExportDrawings& Drawings() const { return *theDrawings; }
  // Where the workbook's rows and cells live, and the one copy of each distinct cell text.
  TWbArena& Arena() { return theArena; }
  TWbTextStore& Texts() { return *theTexts; }
  // Appended for aPosition < 0, else inserted; an empty title keeps the default title. The
  // new worksheet becomes the active one.
  TExportWorkSheet* AddWorkSheet(const std::u16string& aTitle, int32_t aPosition = -1);

  // The active worksheet, the last one when none was chosen (a worksheet is made when there
  // is none). Setting accepts only a worksheet of this workbook.
  TExportWorkSheet* ActiveWorkSheet();
  void SetActiveWorkSheet(TExportWorkSheet* aWorkSheet);
  // The same for the worksheet shown first, the first one by default.
  TExportWorkSheet* OpenWorkSheet();
  void SetOpenWorkSheet(TExportWorkSheet* aWorkSheet);

  TExportFontList& Fonts() { return *theFonts; }
  TExportCellBordersList& Borders() { return *theBorders; }
  const TExportFontList& Fonts() const { return *theFonts; }
  const TExportCellBordersList& Borders() const { return *theBorders; }
  // Font 0: Arial, 10, no style, black.
  const TExportFont& StandardFont();
  int StandardFontDigitWidth();

  // Saves through the exporter that the registry holds for the file's extension.
  bool SaveToFile(const std::u16string& aFileName, bool aExecuteFileAfterExport);
  // Saves with an exporter that stays the caller's. The titles are checked before any file
  // exists; the data goes to a temporary file beside the target, which replaces the target
  // only when every write and the close succeeded.
  bool SaveToFile(const std::u16string& aFileName, TWbCustomExporter& aExporter, bool aExecuteFileAfterExport);
  bool SaveToFile(const std::u16string& aFileName, TWbExporterClass aExporterClass, bool aExecuteFileAfterExport);
  bool SaveToStream(TStream& aStream, TWbCustomExporter& aExporter);
  bool SaveToStream(TStream& aStream, TWbExporterClass aExporterClass);
  // Reading workbooks is not part of this system: these answer False and change nothing.
  bool LoadFromFile(const std::u16string& aFileName);
  bool LoadFromStream(TStream& aStream, TWbCustomExporter& aExporter);

  // Raises EWbExportException when titles repeat (letter case aside, compared as cut to 31
  // units) or are empty.
  void CheckWorkSheetTitles() const;

  const std::u16string& DefaultFontName() const { return theDefaultFontName; }
  void SetDefaultFontName(std::u16string aValue) { theDefaultFontName = std::move(aValue); }
  const std::u16string& Title() const { return theTitle; }
  void SetTitle(std::u16string aValue) { theTitle = std::move(aValue); }
  const std::u16string& WorkbookCodeName() const { return theWorkbookCodeName; }
  void SetWorkbookCodeName(std::u16string aValue) { theWorkbookCodeName = std::move(aValue); }
  const std::u16string& Author() const { return theAuthor; }
  void SetAuthor(std::u16string aValue) { theAuthor = std::move(aValue); }
  const std::u16string& Application() const { return theApplication; }
  void SetApplication(std::u16string aValue) { theApplication = std::move(aValue); }
  const std::u16string& ApplicationVersion() const { return theApplicationVersion; }
  void SetApplicationVersion(std::u16string aValue) { theApplicationVersion = std::move(aValue); }
  bool Use1904DateSystem() const { return theUse1904DateSystem; }
  void SetUse1904DateSystem(bool aValue) { theUse1904DateSystem = aValue; }
  bool UseProgress() const { return theUseProgress; }
  void SetUseProgress(bool aValue) { theUseProgress = aValue; }
  const TExportProgressNotification& OnProgress() const { return theOnProgress; }
  void SetOnProgress(TExportProgressNotification aValue) { theOnProgress = std::move(aValue); }
  bool AutoAdjustFormulas() const { return theAutoAdjustFormulas; }
  void SetAutoAdjustFormulas(bool aValue) { theAutoAdjustFormulas = aValue; }
  int32_t MaxRows() const { return theMaxRows; }
  void SetMaxRows(int32_t aValue) { theMaxRows = aValue; }
  bool AutoDeleteEmptyCellsAndRows() const { return theAutoDeleteEmptyCellsAndRows; }
  void SetAutoDeleteEmptyCellsAndRows(bool aValue) { theAutoDeleteEmptyCellsAndRows = aValue; }
  bool IgnoreOtherData() const { return theIgnoreOtherData; }
  void SetIgnoreOtherData(bool aValue) { theIgnoreOtherData = aValue; }
  bool SaveOnTheFly() const { return theSaveOnTheFly; }
  void SetSaveOnTheFly(bool aValue) { theSaveOnTheFly = aValue; }
  bool LoadOnTheFly() const { return theLoadOnTheFly; }
  void SetLoadOnTheFly(bool aValue) { theLoadOnTheFly = aValue; }
  const TExportAddWorkSheetEvent& LoadOnTheFlyOnAddWorkSheet() const { return theLoadOnTheFlyOnAddWorkSheet; }
  void SetLoadOnTheFlyOnAddWorkSheet(TExportAddWorkSheetEvent aValue) { theLoadOnTheFlyOnAddWorkSheet = std::move(aValue); }
  const TExportLoadRowEvent& LoadOnTheFlyOnAddRow() const { return theLoadOnTheFlyOnAddRow; }
  void SetLoadOnTheFlyOnAddRow(TExportLoadRowEvent aValue) { theLoadOnTheFlyOnAddRow = std::move(aValue); }
  void* OnTheFlyParam() const { return theOnTheFlyParam; }
  void SetOnTheFlyParam(void* aValue) { theOnTheFlyParam = aValue; }
  bool IsDestroying() const { return theIsDestroying; }
  // Whether a cell of the workbook ever got a formula text.
  bool HasFormulas() const { return theHasFormulas; }
  void NoteFormulaSet() { theHasFormulas = true; }
  // Calculates every formula cell in sheet, row and cell order and stores the result's text
  // in the cell. aTransformCells first turns a cell into the kind its formula's result needs;
  // aOnlyInvalidCells keeps earlier results and skips cells already of that kind.
  void RecalculateFormulas(bool aTransformCells, bool aOnlyInvalidCells);
  // Moves the references into aWorksheet after an insertion or a deletion: columns from
  // aFromCol by aIncCols (only in row aFromRow with aIncColsOnlyInFromRow), rows from
  // aFromRow by aIncRows. Nothing while the workbook is being destroyed.
  void AdjustFormulas(const TExportWorkSheet* aWorksheet, int32_t aFromCol, int32_t aIncCols, int32_t aFromRow,
                      int32_t aIncRows, bool aIncColsOnlyInFromRow);

  // The worksheet shown first when one was chosen or read; never makes one.
  TExportWorkSheet* OpenWorkSheet_ReadOnly() const { return theOpenWorkSheet; }
  // Reports a step of a save to the OnProgress handler, else to the progress display;
  // nothing while UseProgress is off.
  void NotifyProgress(TExportProgressNotificationType aType, int32_t aPos, int32_t aCount, const std::u16string& aText);

protected:
  void AssignTo(TPersistent* aDest) const override;

private:
  bool DoSaveToStream(TStream& aStream, TWbCustomExporter& aExporter, bool aCheckOwner);
  void DoWorkSheetsNotify(TOwnedListObject* aItem, TListNotification aAction);
  // Calls aVisit for every cell with a formula text.
  void ForEachFormulaCell(const std::function<void(TExportCell*&)>& aVisit);

  std::u16string theDefaultFontName;
  // Before the worksheets, so that it goes after them.
  TWbArena theArena;
  TWbTextStore::THandle theTexts = TWbTextStore::Open();
  std::unique_ptr<TExportWorkSheets> theWorkSheets;
  std::unique_ptr<TExportDrawings> theDrawings;
  std::u16string theTitle;
  std::u16string theWorkbookCodeName;
  std::u16string theAuthor;
  std::u16string theApplication;
  std::u16string theApplicationVersion;
  bool theUse1904DateSystem = false;
  bool theUseProgress = true;
  TExportProgressNotification theOnProgress;
  bool theAutoAdjustFormulas = false;
  TExportWorkSheet* theActiveWorkSheet = nullptr;
  TExportWorkSheet* theOpenWorkSheet = nullptr;
  int32_t theMaxRows = 0;
  bool theAutoDeleteEmptyCellsAndRows = false;
  bool theIgnoreOtherData = false;
  bool theSaveOnTheFly = false;
  bool theLoadOnTheFly = false;
  TExportAddWorkSheetEvent theLoadOnTheFlyOnAddWorkSheet;
  TExportLoadRowEvent theLoadOnTheFlyOnAddRow;
  void* theOnTheFlyParam = nullptr;
  bool theIsDestroying = false;
  bool theHasFormulas = false;
  std::unique_ptr<TExportNamedCells> theNamedCells;
  std::unique_ptr<TExportFontList> theFonts;
  std::unique_ptr<TExportCellBordersList> theBorders;
  std::unique_ptr<TWbExportProgressDlgWrapper> theProgressDlg;

  friend class TWbExportProgressDisplayScope;
};

// ---------------------------------------------------------------------------------------
// Exporter registry, unit start and stop

// The exporters that saves by file name choose from, in lookup order; the registry owns
// them. It exists from WbExportStart to WbExportStop.
extern std::vector<std::unique_ptr<TWbCustomExporter>>* WbExportRegisteredExporters;

// Appends aExporter (aIndex < 0) or inserts it at aIndex; without a registry the exporter
// is freed.
void RegisterExporter(std::unique_ptr<TWbCustomExporter> aExporter, int32_t aIndex);
// Lower case, one leading "." removed.
std::u16string NormalizeExtension(std::u16string_view aExtension);
// The first exporter whose extension list holds the normalized extension; null for none.
TWbCustomExporter* FindExporterByExtension(std::u16string_view aExtension);
// By the extension of the file name's last part (from its last "."; none without a dot).
TWbCustomExporter* FindExporterByFileName(std::u16string_view aFileName);

// Runs at library load, before the exporters are registered: the texts and the registry.
void WbExportStart();
// Runs at library unload: the registry with its exporters, the date and time formats and
// the texts go.
void WbExportStop();

// Makes the progress display of one save or load when a display class is registered,
// progress is on and no OnProgress handler is set; the display goes with the scope.
class TWbExportProgressDisplayScope {
public:
  explicit TWbExportProgressDisplayScope(TWbExport& aExport);
  ~TWbExportProgressDisplayScope();
  TWbExportProgressDisplayScope(const TWbExportProgressDisplayScope&) = delete;
  TWbExportProgressDisplayScope& operator=(const TWbExportProgressDisplayScope&) = delete;

private:
  TWbExport& theExport;
};

// ---------------------------------------------------------------------------------------
// Number formats, date placeholders and cell references

enum class TExportCellCurrencyPosition : uint8_t { ecpBefore, ecpBeforeFill, ecpAfter };

// What an Excel number format describes; the cell class of each kind is registered by the
// unit that defines it (WbExportNumberFormatClass).
enum class TNumberFormatKind : uint8_t {
  nfkGeneral,
  nfkString,
  nfkNumber,
  nfkPercent,
  nfkFraction,
  nfkCurrency,
  nfkScientific,
  nfkDateTime,
};

struct TNumberFormatRec {
  bool NegativeRed = false;
  bool ThousandSep = false;
  int8_t DecimalPlaces = -1;
  uint8_t IntegerDigits = 1;
  uint8_t ExponentDigits = 1;
  uint8_t FractionDigits = 1;
  std::u16string CurrencyStr;
  TExportCellCurrencyPosition CurrencyPos = TExportCellCurrencyPosition::ecpBefore;
};

// Placeholders to the settings' formats; then every "n" becomes "m" and "ampm" "am/pm".
std::u16string WbExportSysFormatToFormat(std::u16string_view aFormat);
TNumberFormatKind ParseExcelNumberFormatKind(std::u16string_view aFormat, TNumberFormatRec& aRec);
// The class registered for a kind; null for general and for kinds not registered.
TOwnedListObjectClass& WbExportNumberFormatClass(TNumberFormatKind aKind);
void ParseExcelNumberFormat(std::u16string_view aFormat, TOwnedListObjectClass& aCellClass, TNumberFormatRec& aRec);
std::u16string BuildDecimalFormat(int aDecimalPlaces, int aIntegerDigits, std::u16string_view aPrefix,
                                  std::u16string_view aSuffix);

// "A" = 0 .. "XFD" = 16383; -1 for no letters or more than three.
int32_t ColLettersToIndex(std::u16string_view aText);
// The column letters of an index (0 = "A", 26 = "AA").
std::u16string ColIndexToLetters(int32_t aCol);
// The digits of the text as a number minus 1; -1 without digits or beyond 32 bits.
int32_t RowTextToIndex(std::u16string_view aText);
bool ParseCellRef(std::u16string_view aText, int32_t& aCol, int32_t& aRow, bool& aColAbsolute, bool& aRowAbsolute);
bool ParseCellRef(std::u16string_view aText, int32_t& aCol, int32_t& aRow);
bool ParseColRange(std::u16string_view aText, int32_t& aFirstCol, int32_t& aLastCol);
bool ParseRowRange(std::u16string_view aText, int32_t& aFirstRow, int32_t& aLastRow);
bool ParseCellRange(std::u16string_view aText, int32_t& aCol1, int32_t& aRow1, int32_t& aCol2, int32_t& aRow2,
                    bool aRangeOnly, bool& aCol1Abs, bool& aRow1Abs, bool& aCol2Abs, bool& aRow2Abs);
bool ParseCellRange(std::u16string_view aText, int32_t& aCol1, int32_t& aRow1, int32_t& aCol2, int32_t& aRow2,
                    bool aRangeOnly);
std::u16string GetCellRef(int32_t aCol, int32_t aRow, int32_t aColSpan, int32_t aRowSpan, bool aCol1Abs,
                          bool aRow1Abs, bool aCol2Abs, bool aRow2Abs);
std::u16string GetCellRefSimple(int32_t aCol, int32_t aRow, int32_t aColSpan = 1, int32_t aRowSpan = 1,
                                bool aAbsolute = false);
// The first 31 UTF-16 units of a sheet name, never splitting a surrogate pair.
std::u16string CutSheetName(std::u16string_view aName);
// With aCut31 cut as CutSheetName; every "'" doubled.
std::u16string QuoteSheetName(std::u16string_view aName, bool aCut31);
std::u16string GetSheetColRangeRef(std::u16string_view aSheetTitle, int32_t aCol, int32_t aColCount);
std::u16string GetSheetRowRangeRef(std::u16string_view aSheetTitle, int32_t aRow, int32_t aRowCount);
// "#RGB", "RRGGBB", "#RRGGBB", "AARRGGBB" and "RGB" to a colour; clNone for other lengths.
TColor ColorFromHexText(std::u16string_view aText);
// A value as a mixed fraction with a denominator of at most aMaxDenominator ("1 3/4").
std::u16string FractionText(int32_t aMaxDenominator, double aValue);

// Inclusive cell rectangles.
struct TWbRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  bool operator==(const TWbRect&) const = default;
};
bool RectIsEmpty(const TWbRect& aRect);
bool IntersectRects(TWbRect& aResult, const TWbRect& aA, const TWbRect& aB);
// The parts of aB that aA does not cover: above, left, right, below the overlap.
bool SubtractRect(std::vector<TWbRect>& aResult, const TWbRect& aA, const TWbRect& aB);
