#pragma once
// Cells of the workbook model: the cell base with style access, spans, formula text,
// number formats, measuring and transforming into another kind, and the empty, string and
// number cells. A cell's column index is its position in its row.

#include <cstdint>
#include <memory>
#include <string>

#include "workbook/model/ExportCellComment.h"
#include "workbook/model/ExportCellStyle.h"
#include "workbook/model/ExportDrawings.h"
#include "workbook/model/ExportWorkSheet.h"
#include "workbook/model/StringRichTextTags.h"
#include "workbook/lists/OwnedList.h"
#include "workbook/lists/SparseText.h"
#include "workbook/lists/WbTextStore.h"
#include "workbook/model/RPNFormula.h"
#include "workbook/model/WbExport.h"

enum class TExportCellType : uint8_t {
  ectEmpty,
  ectString,
  ectNumber,
  ectPercent,
  ectCurrency,
  ectDate,
  ectDateTime,
  ectTime,
  ectBoolean,
};

// -1 = general format.
using TDecimalPlaces = int8_t;
using TIntegerDigits = uint8_t;

class TExportCell : public TOwnedListObject, public TExportRangeProperties<TExportCell> {
public:
  RK_OWNED_CLASS(TExportCell)

  TExportRow* Row() const;
  TExportWorkSheet* WorkSheet() const;
  TWbExport* ExportObject() const;
  int32_t ColIndex() const { return IndexInList(); }
  int32_t RowIndex() const;
  virtual TExportCellType GetCellType() const = 0;
  TExportCellType CellType() const { return GetCellType(); }
  // "A1", relative; RangeWithSpan adds the far corner when a span is above 1 ("A1:C2").
  std::u16string RangeNoSpan() const;
  std::u16string RangeWithSpan() const;

  TExportCellStyle& Style() { return theStyle; }
  const TExportCellStyle& Style() const { return theStyle; }
  TCellHAlignment Alignment() const { return theStyle.Alignment(); }
  TCellVAlignment VAlignment() const { return theStyle.VAlignment(); }
  bool WrapText() const { return theStyle.WrapText(); }
  TColor BGColor() const { return theStyle.BGColor(); }
  TExportFont& Font() { return theStyle.Font(); }
  const TExportFont& Font_ReadOnly() const { return theStyle.Font_ReadOnly(); }
  TExportCellBorders& Borders() { return theStyle.Borders(); }
  const TExportCellBorders& Borders_ReadOnly() const { return theStyle.Borders_ReadOnly(); }
  int32_t ColSpan() const { return theExtras ? theExtras->ColSpan : 1; }
  int32_t RowSpan() const { return theExtras ? theExtras->RowSpan : 1; }
  bool CalculateColWidth() const { return theCalculateColWidth; }
  bool ValueAssigned() const { return theValueAssigned; }
  const std::u16string& Formula() const { return theExtras ? theExtras->Formula : TSparseText::Empty(); }
  bool FormulaAssigned() const { return theExtras && !theExtras->Formula.empty(); }
  const std::u16string& ExcelNumberFormat() const {
    return theExtras ? theExtras->ExcelNumberFormat : TSparseText::Empty();
  }
  // The width of the cell's column (its record is made when missing); the row's height.
  double Width();
  double Height() const;

  TExportCell* SetAlignment(TCellHAlignment aAlignment);
  TExportCell* SetAlignment(TAlignment aAlignment, TCellHAlignment aDefaultForLeft);
  TExportCell* SetVAlignment(TCellVAlignment aVAlignment);
  TExportCell* SetVAlignment(TVerticalAlignment aVAlignment, TCellVAlignment aDefaultForTop);
  TExportCell* SetIndent(uint8_t aIndent);
  // Top to bottom or a rotation also stops the cell from measuring its column.
  TExportCell* SetOrientation(TExportFlowOrientation aOrientation);
  TExportCell* SetRotation(TExportCellRotation aRotation);
  // Wrapping also stops the cell from measuring its column.
  TExportCell* SetWrapText(bool aWrapText);
  TExportCell* SetBGColor(TColor aBGColor);
  TExportCell* SetFontColor(TColor aFontColor);
  TExportCell* SetFontSize(int32_t aFontSize);
  TExportCell* SetFontSizeAdd(int32_t aAddFontSize);
  TExportCell* SetFontName(std::u16string aFontName);
  TExportCell* SetFontStyle(TFontStyles aFontStyle);
  TExportCell* SetBorder(TCellBorder aBorder, TCellBorderStyle aStyle, TColor aColor);
  TExportCell* SetBorders(TCellBorders aBorders, TCellBorderStyle aStyle, TColor aColor);
  // Values below 1 become 1; the row gets empty cells for the covered columns.
  TExportCell* SetColSpan(int32_t aColSpan);
  TExportCell* SetRowSpan(int32_t aRowSpan);
  // The whole column's width.
  TExportCell* SetWidth(double aWidth);
  TExportCell* SetHeight(double aHeight);
  TExportCell* SetCalculateRowHeight(TExportCalculateRowHeight aMode);
  // True is ignored while the cell wraps, flows top to bottom, is rotated or spans columns.
  TExportCell* SetCalculateColWidth(bool aValue);
  TExportCell* SetFormula(const std::u16string& aFormula);
  // The workbook name of exactly this cell's area; empty for none.
  std::u16string Name() const;
  // Replaces the cell's earlier workbook name; an invalid or taken name raises first.
  TExportCell* SetName(const std::u16string& aName);
  // The parsed formula, made and parsed on first use; null without a formula text.
  TRPNFormula* RPNFormula();
  TRPNFormula* RPNFormula_ReadOnly() const { return theExtras ? theExtras->Parsed.get() : nullptr; }
  // Drops the parsed formula; it is parsed again when needed.
  void ClearRPNFormula();
  TExportCell* SetFormulaSum(int32_t aLeftCol, int32_t aTopRow, int32_t aRightCol, int32_t aBottomRow);
  TExportCell* SetFormulaSumSpan(int32_t aColIndex, int32_t aRowIndex, int32_t aColSpan, int32_t aRowSpan);
  // With aParse the format's parameters are applied to the cell.
  TExportCell* SetExcelNumberFormat(const std::u16string& aValue, bool aParse = true);
  // Turns the cell into the kind the format describes; answers the new cell.
  TExportCell* SetExcelNumberFormatAndTransform(const std::u16string& aValue);

  // A cell of aCellClass at the same position, with this cell's data; this cell is freed.
  // Raises EWbExportException when the cell is in no row.
  TExportCell* Transform(TOwnedListObjectClass aCellClass);
  void StyleAssignFromCol();
  void StyleAssignFromRow();
  void StyleAssignFromSheet();
  void StyleClear();
  // Assign, then the source's conditional format and data validation onto this cell's block
  // (or this block out of those lists when the source has none).
  void FullAssign(const TExportCell& aSourceCell);
  // The cell's position with its spans.
  TWbRect Block() const;

  // The placements of pictures and charts at the cell; Drawings makes the list.
  TExportCellDrawings& Drawings();
  TExportCellDrawings* Drawings_ReadOnly() const { return theExtras ? theExtras->Drawings.get() : nullptr; }
  bool DrawingsAssigned() const;
  // Whether the cell holds anything that the sheet writer gathers beside its value.
  bool HasSheetObjects() const { return theExtras && (theExtras->Drawings || theExtras->Comment); }
  // The cell's comment, made on first use; the ReadOnly form makes none.
  TExportCellComment& Comment();
  TExportCellComment* Comment_ReadOnly() const { return theExtras ? theExtras->Comment.get() : nullptr; }
  // A comment with text.
  bool CommentAssigned() const;
  void RemoveComment();
  // A new picture of the workbook, placed at the cell with the rectangle in pixels (left and
  // top from the cell's corner). The stream form either takes the stream or copies its bytes
  // from its position.
  TExportCellDrawing* AddImage(const std::u16string& aFileName, int32_t aLeft, int32_t aTop, int32_t aWidth,
                               int32_t aHeight);
  TExportCellDrawing* AddImage(std::unique_ptr<TStream> aStream, const std::u16string& aFileName, int32_t aLeft,
                               int32_t aTop, int32_t aWidth, int32_t aHeight);
  TExportCellDrawing* AddImage(TStream& aStream, const std::u16string& aFileName, int32_t aLeft, int32_t aTop,
                               int32_t aWidth, int32_t aHeight);
  // A new chart of aChartType (a class derived from TExportChart) on the cell's sheet, placed
  // at the cell.
  TExportCellDrawing* AddChart(TOwnedListObjectClass aChartType, int32_t aLeft, int32_t aTop, int32_t aWidth,
                               int32_t aHeight);
  // A further placement of a picture of the workbook; EWbExportException for a drawing that
  // is no picture.
  TExportCellDrawing* ReuseImage(int32_t aDrawingIndex, int32_t aLeft, int32_t aTop, int32_t aWidth, int32_t aHeight);
  TExportCellDrawing* ReuseImage(const TExportCellDrawing& aCellDrawing, int32_t aLeft, int32_t aTop, int32_t aWidth,
                                 int32_t aHeight);

  // The formula's result as the cell's value, once per recalculation; nothing without a
  // formula.
  void Calculate();
  // Computes the formula (the stored result with aForceRecalculate when there is one) and
  // keeps what the cell kind holds of it.
  virtual void CalculateFormula(bool aForceRecalculate, TRPNCallList* aCallList);
  // The number format the style sheet receives.
  virtual std::u16string GetExportNumberFormat() const { return ExcelNumberFormat(); }
  virtual void AssignNumberFormatRec(const TNumberFormatRec&) {}
  // Whether a written cell may be freed while saving on the fly.
  virtual bool IsDisposable() const;
  virtual double GetCellHeight(TWbCustomExporter& aExporter, double aColWidth) const;
  virtual double GetCellWidth(TWbCustomExporter& aExporter) const;
  virtual std::u16string GetSqlText() const = 0;
  // May replace the cell (an empty cell becomes a string cell): use the returned cell.
  virtual TExportCell* SetSqlText(const std::u16string& aText) = 0;
  virtual std::u16string GetFormattedText() const = 0;
  virtual void SetFormattedText(const std::u16string& aText) = 0;
  std::u16string SqlText() const { return GetSqlText(); }
  std::u16string FormattedText() const { return GetFormattedText(); }

protected:
  void DoCreate() override;
  void AssignTo(TPersistent* aDest) const override;
  // The sheet's new-cell settings; kinds add their own.
  virtual void ApplyNewCellProperties(TExportWorkSheet& aWorkSheet);
  virtual void ApplyCellKindDefaults() {}
  // Stores the text with a leading "="; answers whether a formula is set.
  virtual bool DoSetFormula(const std::u16string& aFormula, bool aClearParsed);
  void SetValueAssigned(bool aValue) { theValueAssigned = aValue; }
  void SetExcelNumberFormatText(std::u16string aValue);
  // The row that holds the cell, or EWbExportException "<aWhere>: invalid parameters".
  TExportRow& RowOrRaise(const char16_t* aWhere) const;

  friend class TExportCols;
  friend class TExportRow;
  friend class TExportCellString;

private:
  // The style a new cell starts from: the sheet's, the kind's defaults, then the row's or the
  // column's.
  void InitStyle(TExportRow* aRow, TExportWorkSheet* aSheet);

  // What few cells have; a cell without any of it holds no block.
  struct TExtras {
    std::u16string Formula;
    std::u16string ExcelNumberFormat;
    int32_t ColSpan = 1;
    int32_t RowSpan = 1;
    std::u16string HyperLink;  // a string cell's
    std::unique_ptr<TExportCellDrawings> Drawings;
    std::unique_ptr<TExportCellComment> Comment;
    std::unique_ptr<TStringRichTextTags> RichTextTags;  // a string cell's
    std::unique_ptr<TRPNFormula> Parsed;
  };
  TExtras& Extras();
  void SetFormulaText(const std::u16string& aFormula);
  void SetSpans(int32_t aColSpan, int32_t aRowSpan);
  TExportCellDrawing* Place(int32_t aDrawingIndex, int32_t aLeft, int32_t aTop, int32_t aWidth, int32_t aHeight);
  TWbExport& ExportObjectOrRaise(const char16_t* aWhere) const;

  bool theValueAssigned = false;
  bool theCalculateColWidth = false;
  // A string cell's; it fits the spare byte after the flags above, which keeps string
  // cells, the most numerous, a size class smaller.
  bool theUseSharedStrings = false;
  std::unique_ptr<TExtras> theExtras;
  TExportCellStyle theStyle;
};

class TExportCellEmpty : public TExportCell {
public:
  RK_OWNED_CLASS(TExportCellEmpty)
  TExportCellType GetCellType() const override { return TExportCellType::ectEmpty; }
  std::u16string GetSqlText() const override { return {}; }
  // A non-empty text turns the cell into a string cell holding it.
  TExportCell* SetSqlText(const std::u16string& aText) override;
  std::u16string GetFormattedText() const override { return {}; }
  void SetFormattedText(const std::u16string&) override {}
};

class TExportCellString : public TExportCell, public TStringRichTextFormatting<TExportCellString> {
public:
  RK_OWNED_CLASS(TExportCellString)
  // Final: the kind alone tells a text cell (AsCellString).
  TExportCellType GetCellType() const final { return TExportCellType::ectString; }

  const std::u16string& Text() const { return theText.Get(); }
  // The text as the workbook's text store holds it.
  const TWbTextRef& StoredText() const { return theText; }
  bool TextAssigned() const { return theText.Stored() != nullptr; }
  // A CR LF switches wrapping on; 256 characters or more use shared strings.
  TExportCellString* SetText(const std::u16string& aText);
  bool UseSharedStrings() const { return theUseSharedStrings; }
  // False is kept off for a text longer than 255 characters.
  TExportCellString* SetUseSharedStrings(bool aValue);
  const std::u16string& HyperLink() const { return theExtras ? theExtras->HyperLink : TSparseText::Empty(); }
  bool HyperLinkAssigned() const { return theExtras && !theExtras->HyperLink.empty(); }
  TExportCellString* SetHyperLink(const std::u16string& aHyperLink);

  // The tags of the text's rich-text runs, made on first use.
  TStringRichTextTags& RichTextTags();
  // Whether the text has runs: at least one tag.
  bool HasRichText() const {
    return theExtras && theExtras->RichTextTags && theExtras->RichTextTags->Count() > 0;
  }
  // The runs of the text; without tags, the whole text in the cell's own font.
  void FillTextList(TStringRichTextTagTextList& aTextList, bool aForceEscapementFont) const;

  // Appends aText and formats exactly the appended characters; the runs before it stay.
  TExportCellString* AppendFormattedText(const std::u16string& aText, const TExportFont& aFont);
  // Formats aLength characters from the 1-based aStartChar by what aFont sets; nothing for a
  // start or length below 1.
  TExportCellString* ApplyRichTextFormatting(int32_t aStartChar, int32_t aLength, const TExportFont& aFont);
  using TStringRichTextFormatting<TExportCellString>::AppendFormattedText;
  using TStringRichTextFormatting<TExportCellString>::ApplyRichTextFormatting;

  bool IsDisposable() const override;
  double GetCellHeight(TWbCustomExporter& aExporter, double aColWidth) const override;
  // With runs, the runs' widths in their fonts and the exporter's spacing between them.
  double GetCellWidth(TWbCustomExporter& aExporter) const override;
  std::u16string GetSqlText() const override { return Text(); }
  TExportCell* SetSqlText(const std::u16string& aText) override;
  std::u16string GetFormattedText() const override { return Text(); }
  void SetFormattedText(const std::u16string& aText) override { SetText(aText); }
  // The result's text becomes the cell's text.
  void CalculateFormula(bool aForceRecalculate, TRPNCallList* aCallList) override;

protected:
  void AssignTo(TPersistent* aDest) const override;
  void ApplyNewCellProperties(TExportWorkSheet& aWorkSheet) override;

private:
  // Interned in the workbook's store; a cell in no workbook keeps a copy of its own.
  void StoreText(std::u16string_view aText);
  // SetText without freeing the runs.
  void TakeText(const std::u16string& aText);
  void FreeRichText();

  TWbTextRef theText;
};

// The cell as a text cell, or null; cheaper than a dynamic_cast, which the save would ask of
// every cell.
inline const TExportCellString* AsCellString(const TExportCell& aCell) {
  return aCell.GetCellType() == TExportCellType::ectString ? static_cast<const TExportCellString*>(&aCell) : nullptr;
}
inline TExportCellString* AsCellString(TExportCell& aCell) {
  return aCell.GetCellType() == TExportCellType::ectString ? static_cast<TExportCellString*>(&aCell) : nullptr;
}

// A cell with a numeric value.
class TExportCellCustomNumber : public TExportCell {
public:
  RK_OWNED_CLASS(TExportCellCustomNumber)
  double Value() const { return theValue; }
  TExportCellCustomNumber* SetValue(double aValue);
  bool EmptyIfZero() const { return theEmptyIfZero; }
  TExportCellCustomNumber* SetEmptyIfZero(bool aValue);
  // Not a finite number, or zero (|v| <= 1e-12) while unassigned or shown as empty.
  bool IsEmptyValue() const;
  // The result's numeric reading becomes the value.
  void CalculateFormula(bool aForceRecalculate, TRPNCallList* aCallList) override;

protected:
  void AssignTo(TPersistent* aDest) const override;
  void ApplyNewCellProperties(TExportWorkSheet& aWorkSheet) override;

private:
  double theValue = 0;
  bool theEmptyIfZero = false;
};

class TExportCellNumber : public TExportCellCustomNumber {
public:
  RK_OWNED_CLASS(TExportCellNumber)
  TExportCellType GetCellType() const override { return TExportCellType::ectNumber; }

  TDecimalPlaces DecimalPlaces() const { return theDecimalPlaces; }
  // -1 also sets one integer digit.
  TExportCellNumber* SetDecimalPlaces(int aDecimalPlaces);
  TExportCellNumber* SetFormat(int aDecimalPlaces) { return SetDecimalPlaces(aDecimalPlaces); }
  TIntegerDigits IntegerDigits() const { return theIntegerDigits; }
  TExportCellNumber* SetIntegerDigits(int aIntegerDigits);
  bool ThousandSep() const { return theThousandSep; }
  TExportCellNumber* SetThousandSep(bool aValue) { theThousandSep = aValue; return this; }
  bool NegativeRed() const { return theNegativeRed; }
  TExportCellNumber* SetNegativeRed(bool aValue) { theNegativeRed = aValue; return this; }

  std::u16string GetExportNumberFormat() const override;
  void AssignNumberFormatRec(const TNumberFormatRec& aRec) override;
  std::u16string GetSqlText() const override;
  TExportCell* SetSqlText(const std::u16string& aText) override;
  std::u16string GetFormattedText() const override { return FormatValue(Value()); }
  // Read with the current number format; a text that is no number gives 0, unassigned.
  void SetFormattedText(const std::u16string& aText) override;

  virtual std::u16string GetFormatPrefix(bool aNegative) const;
  virtual std::u16string GetFormatSuffix() const { return {}; }
  // The display text of a value; empty for an empty value.
  virtual std::u16string FormatValue(double aValue) const;

protected:
  void DoCreate() override;
  void AssignTo(TPersistent* aDest) const override;
  void ApplyNewCellProperties(TExportWorkSheet& aWorkSheet) override;
  void ApplyCellKindDefaults() override;

private:
  TDecimalPlaces theDecimalPlaces = 2;
  TIntegerDigits theIntegerDigits = 1;
  bool theThousandSep = false;
  bool theNegativeRed = false;
};
