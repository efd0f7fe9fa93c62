/*
 * Keeps a note's text and look, and builds the rich-text tags only once a range is really
 * formatted. Appending text ends in ApplyRichTextFormatting, which passes the range to the tags;
 * they in turn ask this object for its default font and for the font list of the owner cell's
 * workbook.
 */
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
  // The sum is taken in 64 bits because it can pass the 32-bit limit: start 2147483647 with length
  // 1 gives 2147483648 and raises.
  if (static_cast<int64_t>(aStartChar) + aLength > std::numeric_limits<int32_t>::max())
    WbInvalidParameters(u"TExportCellComment.ApplyRichTextFormatting");
  if (!theRichTextTags) theRichTextTags = std::make_unique<TStringRichTextTags>(this);
  theRichTextTags->ApplyFormatting(aStartChar, aLength, aChanges);
  return this;
}

TExportCellComment* TExportCellComment::AppendFormattedText(const std::u16string& aText, const TExportFont& aFont) {
  // Positions count from 1, so appending "de" to "abc" formats from 4 for 2 characters. The range
  // is checked before the text grows, so a raise here leaves the comment unchanged. An empty text
  // creates no tags.
  const int64_t start = static_cast<int64_t>(theText.size()) + 1;
  if (start + static_cast<int64_t>(aText.size()) > std::numeric_limits<int32_t>::max())
    WbInvalidParameters(u"TExportCellComment.AppendFormattedText");
  theText += aText;
  return ApplyRichTextFormatting(static_cast<int32_t>(start), static_cast<int32_t>(aText.size()), aFont);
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
    // New tags get the target as their owner, so they use its font and its workbook's font list.
    // The target's owner cell is not changed.
    if (!dest->theRichTextTags) dest->theRichTextTags = std::make_unique<TStringRichTextTags>(dest);
    dest->theRichTextTags->Assign(*theRichTextTags);
  } else {
    dest->theRichTextTags.reset();
  }
}
