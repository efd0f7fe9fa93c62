#pragma once
// The comment (note) of a cell: a text, optionally in runs of other fonts, shown in a box
// beside the cell.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/rtl/Persistent.h"
#include "platform/vcl/Graphics.h"
#include "workbook/model/ExportCellStyle.h"
#include "workbook/model/StringRichTextTags.h"
#include "workbook/model/WbClasses.h"

class TExportCell;

class TExportCellComment : public TPersistent,
                           public IStringRichTextOwner,
                           public TStringRichTextFormatting<TExportCellComment> {
public:
  explicit TExportCellComment(TExportCell* aOwnerCell);
  ~TExportCellComment() override;

  TExportCell* OwnerCell() const { return theOwnerCell; }
  // The box in pixels: Left and Top from the corner of the cell right of the commented one.
  TClassRect& Rect() { return theRect; }
  const TClassRect& Rect() const { return theRect; }
  TColor BGColor() const { return theBGColor; }
  void SetBGColor(TColor aValue) { theBGColor = aValue; }
  TCellHAlignment Alignment() const { return theAlignment; }
  void SetAlignment(TCellHAlignment aValue) { theAlignment = aValue; }
  TCellVAlignment VAlignment() const { return theVAlignment; }
  void SetVAlignment(TCellVAlignment aValue) { theVAlignment = aValue; }
  TExportFont& Font() { return theFont; }
  const TExportFont& Font() const { return theFont; }
  const std::u16string& Text() const { return theText; }
  void SetText(std::u16string aText) { theText = std::move(aText); }
  // Whether the text has runs: at least one tag.
  bool HasRichText() const { return theRichTextTags && theRichTextTags->Count() > 0; }
  // The runs of the text; without tags, the whole text in the comment's font.
  void FillTextList(TStringRichTextTagTextList& aTextList) const;

  // Formats aLength characters from the 1-based aStartChar by what aChanges sets; nothing
  // for a start or length below 1.
  TExportCellComment* ApplyRichTextFormatting(int32_t aStartChar, int32_t aLength, const TExportFont& aChanges);
  // Appends aText and formats exactly the appended characters.
  TExportCellComment* AppendFormattedText(const std::u16string& aText, const TExportFont& aFont);
  using TStringRichTextFormatting<TExportCellComment>::ApplyRichTextFormatting;
  using TStringRichTextFormatting<TExportCellComment>::AppendFormattedText;

  const TExportFont& RichTextDefaultFont() const override { return theFont; }
  // The fonts of the cell's workbook; Exception "TStringRichTextTags.GetFontList" without one.
  TExportFontList& RichTextFontList() const override;

protected:
  // Another comment takes the box, colour, alignments, font, text and runs (or loses its
  // runs); any other target fails as assigning does.
  void AssignTo(TPersistent* aDest) const override;

private:
  TExportCell* theOwnerCell;
  TClassRect theRect;
  TColor theBGColor = 0xC0FFFF;
  TCellHAlignment theAlignment = TCellHAlignment::cahLeft;
  TCellVAlignment theVAlignment = TCellVAlignment::cavTop;
  TExportFont theFont;
  std::u16string theText;
  std::unique_ptr<TStringRichTextTags> theRichTextTags;
};
