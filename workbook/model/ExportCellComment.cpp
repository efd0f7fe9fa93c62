#include "workbook/model/ExportCellComment.h"

#include <limits>

#include "workbook/model/ExportCell.h"
#include "workbook/model/WbExport.h"

TExportCellComment::TExportCellComment(TExportCell* aOwnerCell) : theOwnerCell(aOwnerCell) {
  theRect.SetLeft(20);
  theRect.SetTop(20);
  theRect.SetWidth(150);
  theRect.SetHeight(150);
}

// The tags ask their owner for its font while they go.
TExportCellComment::~TExportCellComment() { theRichTextTags.reset(); }

void TExportCellComment::FillTextList(TStringRichTextTagTextList& aTextList) const {
  if (theRichTextTags) return theRichTextTags->FillTextList(theText, aTextList, false);
  aTextList.Clear();
  aTextList.Add(theText, nullptr);
}

TExportFontList& TExportCellComment::RichTextFontList() const {
  TWbExport* book = theOwnerCell ? theOwnerCell->ExportObject() : nullptr;
  if (book == nullptr) throw Exception(u"TStringRichTextTags.GetFontList");
  return book->Fonts();
}

TExportCellComment* TExportCellComment::ApplyRichTextFormatting(int32_t aStartChar, int32_t aLength,
                                                                const TExportFont& aChanges) {
  if (aStartChar <= 0 || aLength <= 0) return this;
  if (static_cast<int64_t>(aStartChar) + aLength > std::numeric_limits<int32_t>::max())
    WbInvalidParameters(u"TExportCellComment.ApplyRichTextFormatting");
  if (!theRichTextTags) theRichTextTags = std::make_unique<TStringRichTextTags>(this);
  theRichTextTags->ApplyFormatting(aStartChar, aLength, aChanges);
  return this;
}

TExportCellComment* TExportCellComment::ApplyRichTextFormatting(
    int32_t aStartChar, int32_t aLength, int32_t aFontSize, TColor aFontColor, const std::u16string& aFontName,
    TExportFontStyleBIS aBold, TExportFontStyleUnderline aUnderline, TExportFontStyleBIS aItalic,
    TExportFontStyleBIS aStrikeOut, TExportFontStyleEscapement aEscapement) {
  return ApplyRichTextFormatting(
      aStartChar, aLength, FontChanges(aFontSize, aFontColor, aFontName, aBold, aUnderline, aItalic, aStrikeOut, aEscapement));
}

TExportCellComment* TExportCellComment::ApplyRichTextFormattingFontSize(int32_t aStartChar, int32_t aLength,
                                                                        int32_t aFontSize) {
  return ApplyRichTextFormatting(aStartChar, aLength, FontSizeChange(aFontSize));
}

TExportCellComment* TExportCellComment::ApplyRichTextFormattingFontColor(int32_t aStartChar, int32_t aLength,
                                                                         TColor aFontColor) {
  return ApplyRichTextFormatting(aStartChar, aLength, FontColorChange(aFontColor));
}

TExportCellComment* TExportCellComment::ApplyRichTextFormattingFontName(int32_t aStartChar, int32_t aLength,
                                                                        const std::u16string& aFontName) {
  return ApplyRichTextFormatting(aStartChar, aLength, FontNameChange(aFontName));
}

TExportCellComment* TExportCellComment::ApplyRichTextFormattingFontStyle(int32_t aStartChar, int32_t aLength,
                                                                         TFontStyles aFontStyle) {
  return ApplyRichTextFormatting(aStartChar, aLength, FontChanges(aFontStyle));
}

TExportCellComment* TExportCellComment::ApplyRichTextFormattingFontStyle(
    int32_t aStartChar, int32_t aLength, TExportFontStyleBIS aBold, TExportFontStyleUnderline aUnderline,
    TExportFontStyleBIS aItalic, TExportFontStyleBIS aStrikeOut, TExportFontStyleEscapement aEscapement) {
  return ApplyRichTextFormatting(aStartChar, aLength,
                                 FontChanges(-1, clNone, u"", aBold, aUnderline, aItalic, aStrikeOut, aEscapement));
}

TExportCellComment* TExportCellComment::AppendFormattedText(const std::u16string& aText, const TExportFont& aFont) {
  const int64_t start = static_cast<int64_t>(theText.size()) + 1;
  if (start + static_cast<int64_t>(aText.size()) > std::numeric_limits<int32_t>::max())
    WbInvalidParameters(u"TExportCellComment.AppendFormattedText");
  theText += aText;
  return ApplyRichTextFormatting(static_cast<int32_t>(start), static_cast<int32_t>(aText.size()), aFont);
}

TExportCellComment* TExportCellComment::AppendFormattedText(
    const std::u16string& aText, int32_t aFontSize, TColor aFontColor, const std::u16string& aFontName,
    TExportFontStyleBIS aBold, TExportFontStyleUnderline aUnderline, TExportFontStyleBIS aItalic,
    TExportFontStyleBIS aStrikeOut, TExportFontStyleEscapement aEscapement) {
  return AppendFormattedText(aText,
                             FontChanges(aFontSize, aFontColor, aFontName, aBold, aUnderline, aItalic, aStrikeOut, aEscapement));
}

TExportCellComment* TExportCellComment::AppendFormattedTextFontSize(const std::u16string& aText, int32_t aFontSize) {
  return AppendFormattedText(aText, FontSizeChange(aFontSize));
}

TExportCellComment* TExportCellComment::AppendFormattedTextFontColor(const std::u16string& aText, TColor aFontColor) {
  return AppendFormattedText(aText, FontColorChange(aFontColor));
}

TExportCellComment* TExportCellComment::AppendFormattedTextFontName(const std::u16string& aText,
                                                                    const std::u16string& aFontName) {
  return AppendFormattedText(aText, FontNameChange(aFontName));
}

TExportCellComment* TExportCellComment::AppendFormattedTextFontStyle(const std::u16string& aText, TFontStyles aFontStyle) {
  return AppendFormattedText(aText, FontChanges(aFontStyle));
}

TExportCellComment* TExportCellComment::AppendFormattedTextFontStyle(
    const std::u16string& aText, TExportFontStyleBIS aBold, TExportFontStyleUnderline aUnderline,
    TExportFontStyleBIS aItalic, TExportFontStyleBIS aStrikeOut, TExportFontStyleEscapement aEscapement) {
  return AppendFormattedText(aText, FontChanges(-1, clNone, u"", aBold, aUnderline, aItalic, aStrikeOut, aEscapement));
}

void TExportCellComment::AssignTo(TPersistent* aDest) const {
  auto* dest = dynamic_cast<TExportCellComment*>(aDest);
  if (dest == nullptr) return TPersistent::AssignTo(aDest);
  if (dest == this) return;
  dest->theRect.Assign(&theRect);
  dest->theBGColor = theBGColor;
  dest->theAlignment = theAlignment;
  dest->theVAlignment = theVAlignment;
  dest->theFont.Assign(theFont);
  dest->theText = theText;
  if (theRichTextTags) {
    if (!dest->theRichTextTags) dest->theRichTextTags = std::make_unique<TStringRichTextTags>(dest);
    dest->theRichTextTags->Assign(*theRichTextTags);
  } else {
    dest->theRichTextTags.reset();
  }
}
