#pragma once
// Rich text of string cells: the text stays one plain string, and beside it a list of tags
// sorted by position says from which character on the font changes, and how. Before a text
// is measured or written, the tags are turned into runs: consecutive pieces of the text, each
// with the complete font it is shown in.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "workbook/lists/OwnedList.h"
#include "workbook/model/ExportCellStyle.h"

class TStringRichTextTags;

// An owner of tags that is not a string cell: a cell comment. It gives the font its text
// is shown in and the font list of its cell's workbook.
class IStringRichTextOwner {
public:
  virtual const TExportFont& RichTextDefaultFont() const = 0;
  virtual TExportFontList& RichTextFontList() const = 0;

protected:
  ~IStringRichTextOwner() = default;
};

// From character StartingChar (1-based) on, up to the next tag, the owner's font changes by
// what Font sets.
class TStringRichTextTag : public TOwnedListObject {
public:
  RK_OWNED_CLASS(TStringRichTextTag)
  TStringRichTextTag();

  int32_t StartingChar() const { return theStartingChar; }
  TStringRichTextTag* SetStartingChar(int32_t aStartingChar);
  // Only its set parts count. A fresh tag sets nothing, its size included.
  TExportFont& Font() { return theFont; }
  const TExportFont& Font() const { return theFont; }
  // Null when the tag is in no tag list.
  TStringRichTextTags* Tags() const;
  // The owner's effective font with the tag's changes laid over it. Raises as
  // TStringRichTextTags::GetDefaultFont when the tag belongs to no cell or comment.
  void AssignToRealFont(TExportFont& aToFont) const;

protected:
  void AssignTo(TPersistent* aDest) const override;

private:
  int32_t theStartingChar = 1;
  TExportFont theFont;
};

// One run: a piece of the text and the complete font it is shown in, or none for the
// owner's own font.
class TStringRichTextTagTextList_Entry {
public:
  TStringRichTextTagTextList_Entry() = default;
  TStringRichTextTagTextList_Entry(std::u16string aText, const TExportFont* aFont);
  const std::u16string& Text() const { return theText; }
  const TExportFont* Font() const { return theFont ? &*theFont : nullptr; }

private:
  std::u16string theText;
  std::optional<TExportFont> theFont;
};

class TStringRichTextTagTextList {
public:
  // Appends a run with its own copy of aFont, when given; answers its index.
  int32_t Add(std::u16string aString, const TExportFont* aFont);
  int32_t Count() const { return static_cast<int32_t>(theList.size()); }
  void Clear() { theList.clear(); }
  const TStringRichTextTagTextList_Entry& GetI(int32_t aIndex) const { return theList.at(static_cast<size_t>(aIndex)); }
  const TStringRichTextTagTextList_Entry& operator[](int32_t aIndex) const { return GetI(aIndex); }
  // Whether a run has a font of its own.
  bool AnyFont() const;

private:
  std::vector<TStringRichTextTagTextList_Entry> theList;
};

// The changes that rich-text formatting makes: a font that sets only what is given, a size
// above 0, a colour, a name, the style fields that are not automatic.
TExportFont FontChanges(int32_t aSize, TColor aColor, const std::u16string& aName, TExportFontStyleBIS aBold,
                        TExportFontStyleUnderline aUnderline, TExportFontStyleBIS aItalic,
                        TExportFontStyleBIS aStrikeOut, TExportFontStyleEscapement aEscapement);
// Bold, italic and strike-out on or off, underline single or none, no escapement.
TExportFont FontChanges(TFontStyles aStyles);
TExportFont FontSizeChange(int32_t aSize);
TExportFont FontColorChange(TColor aColor);
TExportFont FontNameChange(const std::u16string& aName);

// The tags of one string cell or cell comment, its owner object, sorted by StartingChar.
class TStringRichTextTags : public TOwnedList {
public:
  explicit TStringRichTextTags(TPersistent* aOwnerObject);
  ~TStringRichTextTags() override { Clear(); }

  TStringRichTextTag* GetT(int32_t aIndex) const { return static_cast<TStringRichTextTag*>(GetI(aIndex)); }
  // The owner's effective font; raises Exception "TStringRichTextTags.GetDefaultFont: no
  // valid OwnerObject" for any owner but a cell or a comment.
  const TExportFont& GetDefaultFont() const;
  // The owner's workbook's fonts; raises Exception "TStringRichTextTags.GetFontList" for any
  // owner but a cell or a comment.
  TExportFontList& GetFontList() const;
  // aToFont becomes the font the owner shows its text in: for a cell its sheet's, column's,
  // row's and own style fonts laid over one another, for a comment the comment's font.
  void AssignOwnerFont(TExportFont& aToFont) const;
  // The last tag whose position is at most aPosition; -1 when there is none.
  int32_t FindTagIndex(int32_t aPosition) const;
  // The tag at exactly aPosition, inserted when missing with a copy of the font in effect
  // there (a fresh font before the first tag); answers its index.
  int32_t FindCreateTag(int32_t aPosition);
  // Sets in the tags from aStartChar for aLength characters what aChanges sets: a size
  // above 0, a colour, a name and each style field that is not automatic.
  void ApplyFormatting(int32_t aStartChar, int32_t aLength, const TExportFont& aChanges);
  void SortByStartingChar();
  // The runs of aString: the text before the first tag in the owner's font (or, with
  // aForceEscapementFont and a superscript or subscript owner font, in a copy of it), then
  // each tag's piece in its real font; empty pieces are left out, and an empty text gives
  // one empty run.
  void FillTextList(const std::u16string& aString, TStringRichTextTagTextList& aTextList,
                    bool aForceEscapementFont) const;
};

// The shortcut forms of rich-text formatting, for an owner of tags (string cell, cell
// comment) that has the two core operations: ApplyRichTextFormatting(aStartChar, aLength,
// const TExportFont& aChanges) and AppendFormattedText(aText, const TExportFont& aChanges).
// Each form builds the changes and hands them on, answering the owner for chaining. The
// owner brings these names into its scope beside its own core ones.
template <typename TOwner>
class TStringRichTextFormatting {
public:
  // Formats aLength characters from the 1-based aStartChar; nothing for a start or length
  // below 1. A size above 0, a colour other than clNone, a name that is not empty and the
  // style fields that are not automatic are what the formatting sets; the text after the
  // span keeps the font it had.
  TOwner* ApplyRichTextFormatting(int32_t aStartChar, int32_t aLength, int32_t aFontSize, TColor aFontColor,
                                  const std::u16string& aFontName, TExportFontStyleBIS aBold,
                                  TExportFontStyleUnderline aUnderline, TExportFontStyleBIS aItalic,
                                  TExportFontStyleBIS aStrikeOut, TExportFontStyleEscapement aEscapement) {
    return Owner().ApplyRichTextFormatting(
        aStartChar, aLength,
        FontChanges(aFontSize, aFontColor, aFontName, aBold, aUnderline, aItalic, aStrikeOut, aEscapement));
  }
  TOwner* ApplyRichTextFormattingFontSize(int32_t aStartChar, int32_t aLength, int32_t aFontSize) {
    return Owner().ApplyRichTextFormatting(aStartChar, aLength, FontSizeChange(aFontSize));
  }
  TOwner* ApplyRichTextFormattingFontColor(int32_t aStartChar, int32_t aLength, TColor aFontColor) {
    return Owner().ApplyRichTextFormatting(aStartChar, aLength, FontColorChange(aFontColor));
  }
  TOwner* ApplyRichTextFormattingFontName(int32_t aStartChar, int32_t aLength, const std::u16string& aFontName) {
    return Owner().ApplyRichTextFormatting(aStartChar, aLength, FontNameChange(aFontName));
  }
  // Bold, italic and strike-out on or off, underline single or none, no escapement.
  TOwner* ApplyRichTextFormattingFontStyle(int32_t aStartChar, int32_t aLength, TFontStyles aFontStyle) {
    return Owner().ApplyRichTextFormatting(aStartChar, aLength, FontChanges(aFontStyle));
  }
  TOwner* ApplyRichTextFormattingFontStyle(int32_t aStartChar, int32_t aLength, TExportFontStyleBIS aBold,
                                           TExportFontStyleUnderline aUnderline, TExportFontStyleBIS aItalic,
                                           TExportFontStyleBIS aStrikeOut, TExportFontStyleEscapement aEscapement) {
    return Owner().ApplyRichTextFormatting(
        aStartChar, aLength, FontChanges(-1, clNone, u"", aBold, aUnderline, aItalic, aStrikeOut, aEscapement));
  }

  // Appends aText and formats exactly the appended characters; the runs before it stay.
  TOwner* AppendFormattedText(const std::u16string& aText, int32_t aFontSize, TColor aFontColor,
                              const std::u16string& aFontName, TExportFontStyleBIS aBold,
                              TExportFontStyleUnderline aUnderline, TExportFontStyleBIS aItalic,
                              TExportFontStyleBIS aStrikeOut, TExportFontStyleEscapement aEscapement) {
    return Owner().AppendFormattedText(
        aText, FontChanges(aFontSize, aFontColor, aFontName, aBold, aUnderline, aItalic, aStrikeOut, aEscapement));
  }
  TOwner* AppendFormattedTextFontSize(const std::u16string& aText, int32_t aFontSize) {
    return Owner().AppendFormattedText(aText, FontSizeChange(aFontSize));
  }
  TOwner* AppendFormattedTextFontColor(const std::u16string& aText, TColor aFontColor) {
    return Owner().AppendFormattedText(aText, FontColorChange(aFontColor));
  }
  TOwner* AppendFormattedTextFontName(const std::u16string& aText, const std::u16string& aFontName) {
    return Owner().AppendFormattedText(aText, FontNameChange(aFontName));
  }
  TOwner* AppendFormattedTextFontStyle(const std::u16string& aText, TFontStyles aFontStyle) {
    return Owner().AppendFormattedText(aText, FontChanges(aFontStyle));
  }
  TOwner* AppendFormattedTextFontStyle(const std::u16string& aText, TExportFontStyleBIS aBold,
                                       TExportFontStyleUnderline aUnderline, TExportFontStyleBIS aItalic,
                                       TExportFontStyleBIS aStrikeOut, TExportFontStyleEscapement aEscapement) {
    return Owner().AppendFormattedText(aText,
                                       FontChanges(-1, clNone, u"", aBold, aUnderline, aItalic, aStrikeOut, aEscapement));
  }

private:
  TOwner& Owner() { return static_cast<TOwner&>(*this); }
};
