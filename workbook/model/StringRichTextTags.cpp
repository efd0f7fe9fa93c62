/*
 * Keeps the font tags of a rich text in order and turns them into runs for output. Formatting
 * enters as a font holding only the wanted changes, built by the FontChanges family, and
 * ApplyFormatting splits the tags at both ends of the span before laying the changes over those
 * between. FillTextList later cuts the text at the tag positions and resolves each piece's
 * complete font through AssignToRealFont, which starts from the owner's font. Searching, inserting
 * and cutting all rely on tags sorted by StartingChar, so tags added in another order need
 * SortByStartingChar first.
 */
#include "workbook/model/StringRichTextTags.h"

#include <algorithm>
#include <utility>

#include "workbook/model/ExportCell.h"
#include "workbook/model/ExportWorkSheet.h"
#include "workbook/model/WbExport.h"

namespace {

// A cross-cast: the interface is not derived from TPersistent, so the owner's class has to inherit
// from both. Any other owner, or none, gives null.
const IStringRichTextOwner* OtherOwner(const TPersistent* aOwner) {
  return dynamic_cast<const IStringRichTextOwner*>(aOwner);
}

bool IsEscaped(const TExportFont& aFont) {
  const TExportFontStyleEscapement escapement = aFont.Style().Escapement();
  return escapement == TExportFontStyleEscapement::efeSuperscript ||
         escapement == TExportFontStyleEscapement::efeSubscript;
}

// The sizes formatting sets are those above 0, unlike the no-defaults assignment's.
void SetChanges(TExportFont& aFont, const TExportFont& aChanges) {
  if (aChanges.Size() > 0) aFont.SetSize(aChanges.Size());
  aFont.Style().AssignNoDefaults(aChanges.Style());
  // clNone and an empty name mean "not set", so the font keeps its own colour and name.
  if (aChanges.Color() != clNone) aFont.SetColor(aChanges.Color());
  if (!aChanges.Name().empty()) aFont.SetName(aChanges.Name());
}

}  // namespace

// ---------------------------------------------------------------------------------------
// TStringRichTextTag

// A size left unset keeps the size the text had before it.
TStringRichTextTag::TStringRichTextTag() { theFont.SetSize(-1); }

TStringRichTextTag* TStringRichTextTag::SetStartingChar(int32_t aStartingChar) {
  theStartingChar = aStartingChar;
  return this;
}

TStringRichTextTags* TStringRichTextTag::Tags() const { return dynamic_cast<TStringRichTextTags*>(OwnerList()); }

void TStringRichTextTag::AssignToRealFont(TExportFont& aToFont) const {
  const TStringRichTextTags* tags = Tags();
  if (tags == nullptr) throw Exception(u"TStringRichTextTags.GetDefaultFont: no valid OwnerObject");
  // The owner's font has to come first, because it overwrites aToFont completely. The tag then
  // replaces only what it sets: a tag that sets just bold, over an owner font of size 11, gives
  // size 11 in bold.
  tags->AssignOwnerFont(aToFont);
  aToFont.AssignNoDefaults(theFont);
}

void TStringRichTextTag::AssignTo(TPersistent* aDest) const {
  if (auto* dest = dynamic_cast<TStringRichTextTag*>(aDest); dest && dest != this) {
    // Copying a position does not move the destination tag within its list, so that list may need
    // sorting afterwards.
    dest->theStartingChar = theStartingChar;
    dest->theFont.Assign(theFont);
  }
  TOwnedListObject::AssignTo(aDest);
}

// ---------------------------------------------------------------------------------------
// TStringRichTextTagTextList

TStringRichTextTagTextList_Entry::TStringRichTextTagTextList_Entry(std::u16string aText, const TExportFont* aFont)
    : theText(std::move(aText)) {
  // The run keeps its own copy, which lets FillTextList refill one font variable for each tag.
  if (aFont != nullptr) theFont.emplace(*aFont);
}

int32_t TStringRichTextTagTextList::Add(std::u16string aString, const TExportFont* aFont) {
  theList.emplace_back(std::move(aString), aFont);
  return Count() - 1;
}

bool TStringRichTextTagTextList::AnyFont() const {
  return std::any_of(theList.begin(), theList.end(),
                     [](const TStringRichTextTagTextList_Entry& aEntry) { return aEntry.Font() != nullptr; });
}

// ---------------------------------------------------------------------------------------
// TStringRichTextTags

TStringRichTextTags::TStringRichTextTags(TPersistent* aOwnerObject) : TOwnedList(aOwnerObject) {}

const TExportFont& TStringRichTextTags::GetDefaultFont() const {
  if (const auto* cell = dynamic_cast<const TExportCell*>(OwnerObject())) return cell->Font_ReadOnly();
  if (const IStringRichTextOwner* owner = OtherOwner(OwnerObject())) return owner->RichTextDefaultFont();
  throw Exception(u"TStringRichTextTags.GetDefaultFont: no valid OwnerObject");
}

TExportFontList& TStringRichTextTags::GetFontList() const {
  // A cell without an export object has no font list to give and falls through to the exception,
  // unless it also implements the owner interface.
  if (const auto* cell = dynamic_cast<const TExportCell*>(OwnerObject()); cell && cell->ExportObject())
    return cell->ExportObject()->Fonts();
  if (const IStringRichTextOwner* owner = OtherOwner(OwnerObject())) return owner->RichTextFontList();
  throw Exception(u"TStringRichTextTags.GetFontList");
}

void TStringRichTextTags::AssignOwnerFont(TExportFont& aToFont) const {
  const auto* cell = dynamic_cast<const TExportCell*>(OwnerObject());
  TExportWorkSheet* sheet = cell ? cell->WorkSheet() : nullptr;
  // Without a sheet there are no styles to layer: a cell gives its own font and a comment the font
  // it reports.
  if (sheet == nullptr) {
    aToFont.Assign(GetDefaultFont());
    return;
  }
  // The sheet's font is the full base, and each later layer overrides only what it sets, so the
  // order decides precedence. With size 12 set by the column, 14 by the row and none by the cell,
  // the result is 14.
  aToFont.Assign(sheet->Style().Font_ReadOnly());
  if (TExportCol* col = nullptr; sheet->FindCol(cell->ColIndex(), col) && col->HasStyle())
    aToFont.AssignNoDefaults(col->Style().Font_ReadOnly());
  if (TExportRow* row = cell->Row(); row->HasStyle()) aToFont.AssignNoDefaults(row->Style().Font_ReadOnly());
  aToFont.AssignNoDefaults(cell->Font_ReadOnly());
}

int32_t TStringRichTextTags::FindTagIndex(int32_t aPosition) const {
  // Stops at the first tag beyond the position, which is right only for a sorted list. With tags
  // at 1, 5 and 9, position 6 gives index 1 and position 0 gives -1. Among tags of equal position
  // the last one is found.
  for (int32_t i = 0; i < Count(); ++i)
    if (GetT(i)->StartingChar() > aPosition) return i - 1;
  return Count() - 1;
}

int32_t TStringRichTextTags::FindCreateTag(int32_t aPosition) {
  const int32_t before = FindTagIndex(aPosition);
  if (before >= 0 && GetT(before)->StartingChar() == aPosition) return before;
  // Inserting directly behind the tag found keeps the list sorted; with before at -1 the new tag
  // goes to the front.
  auto* tag = TOwnedListObject::CreateInsert<TStringRichTextTag>(this, before + 1);
  tag->SetStartingChar(aPosition);
  // The copy makes the split invisible: text from aPosition on looks as before until the new tag
  // is changed.
  if (before >= 0) tag->Font().Assign(GetT(before)->Font());
  return before + 1;
}

void TStringRichTextTags::ApplyFormatting(int32_t aStartChar, int32_t aLength, const TExportFont& aChanges) {
  const int32_t first = FindCreateTag(aStartChar);
  // Created before any change is made, so the end tag copies the old font and the text after the
  // span keeps it. With no tags, start 3 and length 4 give tags at 3 and 7, and only the one at 3
  // is changed. A length of 0 finds the same tag twice and changes nothing.
  const int32_t end = FindCreateTag(aStartChar + aLength);
  for (int32_t i = first; i < end; ++i) SetChanges(GetT(i)->Font(), aChanges);
}

// Insertion by position keeps tags of equal positions in their order.
void TStringRichTextTags::SortByStartingChar() {
  // The tags before i are already sorted, and tag i moves down past those with a greater position.
  // Positions 4, 9, 4 become 4, 4, 9, with the moved tag behind its equal.
  for (int32_t i = 1; i < Count(); ++i) {
    int32_t to = i;
    while (to > 0 && GetT(to - 1)->StartingChar() > GetT(i)->StartingChar()) --to;
    if (to != i) Move(i, to);
  }
}

void TStringRichTextTags::FillTextList(const std::u16string& aString, TStringRichTextTagTextList& aTextList,
                                       bool aForceEscapementFont) const {
  aTextList.Clear();
  if (aString.empty()) {
    aTextList.Add(u"", nullptr);
    return;
  }
  const int64_t length = static_cast<int64_t>(aString.size());
  // The 1-based [aFrom, aTo) of the text, clipped to it; nothing when it is empty.
  const auto piece = [&aString, length](int64_t aFrom, int64_t aTo) -> std::optional<std::u16string> {
    aFrom = std::max<int64_t>(aFrom, 1);
    aTo = std::min(aTo, length + 1);
    if (aFrom >= aTo) return std::nullopt;
    return aString.substr(static_cast<size_t>(aFrom - 1), static_cast<size_t>(aTo - aFrom));
  };
  // Without tags the boundary lies just past the text, so the whole text becomes the leading run.
  // A first tag at 1 leaves no leading run.
  const int64_t firstTag = Count() > 0 ? GetT(0)->StartingChar() : length + 1;
  if (std::optional<std::u16string> leading = piece(1, firstTag)) {
    // Giving the run a font also makes AnyFont true for a text that has no tags.
    const bool escaped = aForceEscapementFont && IsEscaped(GetDefaultFont());
    aTextList.Add(std::move(*leading), escaped ? &GetDefaultFont() : nullptr);
  }
  TExportFont font;
  for (int32_t i = 0; i < Count(); ++i) {
    // For "abcdef" with tags at 3 and 5 the runs are "ab", "cd" and "ef". Of two tags at the same
    // position the first has an empty piece, so the later one decides the font. Tags beyond the
    // end of the text give no run.
    const int64_t to = i + 1 < Count() ? GetT(i + 1)->StartingChar() : length + 1;
    std::optional<std::u16string> text = piece(GetT(i)->StartingChar(), to);
    if (!text) continue;
    // One variable serves all tags, because each call begins with a full assignment and nothing of
    // the previous tag's font is left.
    GetT(i)->AssignToRealFont(font);
    aTextList.Add(std::move(*text), &font);
  }
}

// ---- font changes ----

TExportFont FontChanges(int32_t aSize, TColor aColor, const std::u16string& aName, TExportFontStyleBIS aBold,
                        TExportFontStyleUnderline aUnderline, TExportFontStyleBIS aItalic,
                        TExportFontStyleBIS aStrikeOut, TExportFontStyleEscapement aEscapement) {
  TExportFont font;
  font.SetSize(aSize).SetColor(aColor).SetName(aName);
  font.Style().SetBold(aBold).SetUnderline(aUnderline).SetItalic(aItalic).SetStrikeOut(aStrikeOut).SetEscapement(
      aEscapement);
  return font;
}

TExportFont FontChanges(TFontStyles aStyles) {
  TExportFont font;
  // The size is unset explicitly, as in the tag constructor, so applying a style leaves the size
  // of the text alone.
  font.SetSize(-1).SetStyle(aStyles);
  return font;
}

namespace {
// The automatic values stand for "leave this style field as it is" in the single-property changes
// below.
constexpr TExportFontStyleBIS kBISAuto = TExportFontStyleBIS::efsAuto;
constexpr TExportFontStyleUnderline kUnderlineAuto = TExportFontStyleUnderline::efuAuto;
constexpr TExportFontStyleEscapement kEscapementAuto = TExportFontStyleEscapement::efeAuto;
}  // namespace

// A size of 0 or less gives a change that SetChanges skips, so formatting with it leaves every
// font as it was.
TExportFont FontSizeChange(int32_t aSize) {
  return FontChanges(aSize, clNone, u"", kBISAuto, kUnderlineAuto, kBISAuto, kBISAuto, kEscapementAuto);
}
TExportFont FontColorChange(TColor aColor) {
  return FontChanges(-1, aColor, u"", kBISAuto, kUnderlineAuto, kBISAuto, kBISAuto, kEscapementAuto);
}
// An empty name likewise changes nothing.
TExportFont FontNameChange(const std::u16string& aName) {
  return FontChanges(-1, clNone, aName, kBISAuto, kUnderlineAuto, kBISAuto, kBISAuto, kEscapementAuto);
}
