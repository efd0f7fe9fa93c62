#pragma once
// The style data of cells, rows, columns and worksheets: alignment, wrapping, fill, text
// flow, protection, and references to the workbook's unique fonts and border sets.
//
// Every style enumeration begins with an automatic member that means "not set".

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/rtl/Sets.h"
#include "platform/vcl/Graphics.h"
#include "workbook/lists/WbHashedStrings.h"

enum class TCellHAlignment : uint8_t {
  cahAuto,
  cahLeft,
  cahCenter,
  cahRight,
  cahFilled,
  cahJustify,
  cahCenterContinuous,
  cahDistributed,
};

enum class TCellVAlignment : uint8_t { cavAuto, cavTop, cavCenter, cavBottom, cavJustify, cavDistributed };

// Text flow: left to right, or stacked letters from top to bottom.
enum class TExportFlowOrientation : uint8_t { efoLeftToRight, efoTopToBottom };

// Text rotation in degrees, -90..90.
using TExportCellRotation = int8_t;

enum class TExportCellProtectionFlag : uint8_t { ecpLocked, ecpFormulaHidden };
using TExportCellProtection = TSet<TExportCellProtectionFlag>;

// Bold, italic and strike-out.
enum class TExportFontStyleBIS : uint8_t { efsAuto, efsYes, efsNo };
enum class TExportFontStyleUnderline : uint8_t {
  efuAuto,
  efuSingle,
  efuDouble,
  efuSingleAccounting,
  efuDoubleAccounting,
  efuNo,
};
enum class TExportFontStyleEscapement : uint8_t { efeAuto, efeSuperscript, efeSubscript, efeNo };

enum class TCellBorder : uint8_t { cbTop, cbRight, cbBottom, cbLeft, cbDiagonalDown, cbDiagonalUp };
using TCellBorders = TSet<TCellBorder>;
constexpr int kCellBorderCount = 6;

// ebAuto means not set (inherit); ebNone means explicitly no line.
enum class TCellBorderStyle : uint8_t {
  ebAuto,
  ebNone,
  ebThin,
  ebMedium,
  ebDashed,
  ebDotted,
  ebThick,
  ebDouble,
  ebHair,
  ebMediumDashed,
  ebDashDotted,
  ebMediumDashDotted,
  ebDashDotDotted,
  ebMediumDashDotDotted,
  ebSlantedDashDotted,
};

// System colours resolved to fixed values, clNone and clDefault to black; the result is a
// plain colour 0x00BBGGRR.
TColor SystemColorToRGB(TColor aColor);

// ---------------------------------------------------------------------------------------
// Fonts and borders

class TWbExport;

class TExportFontStyle {
public:
  TExportFontStyleBIS Bold() const { return theBold; }
  TExportFontStyleUnderline Underline() const { return theUnderline; }
  TExportFontStyleBIS Italic() const { return theItalic; }
  TExportFontStyleBIS StrikeOut() const { return theStrikeOut; }
  TExportFontStyleEscapement Escapement() const { return theEscapement; }
  TExportFontStyle& SetBold(TExportFontStyleBIS aValue) { theBold = aValue; return *this; }
  TExportFontStyle& SetUnderline(TExportFontStyleUnderline aValue) { theUnderline = aValue; return *this; }
  TExportFontStyle& SetItalic(TExportFontStyleBIS aValue) { theItalic = aValue; return *this; }
  TExportFontStyle& SetStrikeOut(TExportFontStyleBIS aValue) { theStrikeOut = aValue; return *this; }
  TExportFontStyle& SetEscapement(TExportFontStyleEscapement aValue) { theEscapement = aValue; return *this; }

  void Assign(const TExportFontStyle& aFromStyle);
  // Takes only the fields of aFromStyle that are not automatic.
  void AssignNoDefaults(const TExportFontStyle& aFromStyle);
  bool SameAs(const TExportFontStyle& aStyle2) const;
  bool AllAuto() const;
  // Every field set explicitly from a platform font-style set.
  void SetAsFontStyles(TFontStyles aStyles);
  TFontStyles GetAsFontStyles() const;
  // "bold;underline;italic;escapement;strike-out"
  std::u16string FootPrint() const;
  bool operator==(const TExportFontStyle&) const = default;

private:
  TExportFontStyleBIS theBold = TExportFontStyleBIS::efsAuto;
  TExportFontStyleUnderline theUnderline = TExportFontStyleUnderline::efuAuto;
  TExportFontStyleBIS theItalic = TExportFontStyleBIS::efsAuto;
  TExportFontStyleBIS theStrikeOut = TExportFontStyleBIS::efsAuto;
  TExportFontStyleEscapement theEscapement = TExportFontStyleEscapement::efeAuto;
};

// A negative size, clNone and an empty name each mean "not set".
class TExportFont {
public:
  TExportFont() = default;
  TExportFont(const TExportFont& aCopyFont) { Assign(aCopyFont); }
  TExportFont(std::u16string aName, int32_t aSize, TFontStyles aStyle, TColor aColor);
  TExportFont& operator=(const TExportFont& aFrom) { Assign(aFrom); return *this; }

  const std::u16string& Name() const { return theName; }
  int32_t Size() const { return theSize; }
  TExportFontStyle& Style() { return theStyle; }
  const TExportFontStyle& Style() const { return theStyle; }
  TColor Color() const { return theColor; }

  TExportFont& SetName(std::u16string aName) { theName = std::move(aName); return *this; }
  TExportFont& SetSize(int32_t aSize) { theSize = aSize; return *this; }
  TExportFont& SetSizeAdd(int32_t aAddSize) { theSize += aAddSize; return *this; }
  TExportFont& SetStyle(TFontStyles aStyle) { theStyle.SetAsFontStyles(aStyle); return *this; }
  TExportFont& SetColor(TColor aColor) { theColor = aColor; return *this; }

  void Assign(const TExportFont& aFrom);
  // Takes only what aFrom sets.
  void AssignNoDefaults(const TExportFont& aFrom);
  // Names compare case-sensitively.
  bool SameAs(const TExportFont& aFont) const;
  // "size;style footprint;colour;name"
  std::u16string FootPrint() const;
  // Every field equal: the footprints are equal too.
  bool operator==(const TExportFont&) const = default;

private:
  int32_t theSize = 10;
  TExportFontStyle theStyle;
  TColor theColor = clNone;
  std::u16string theName;
};

class TExportCellBorder {
public:
  explicit TExportCellBorder(TCellBorderStyle aStyle = TCellBorderStyle::ebAuto, TColor aColor = clNone)
      : theStyle(aStyle), theColor(aColor) {}
  TCellBorderStyle Style() const { return theStyle; }
  TColor Color() const { return theColor; }
  TExportCellBorder& SetStyle(TCellBorderStyle aStyle) { theStyle = aStyle; return *this; }
  TExportCellBorder& SetColor(TColor aColor) { theColor = aColor; return *this; }

  void Assign(const TExportCellBorder& aFrom);
  void AssignNoDefaults(const TExportCellBorder& aFrom);
  // As AssignNoDefaults, and an explicit ebNone never erases a line either.
  void AssignNoDefaultsNoNone(const TExportCellBorder& aFrom);
  bool SameAs(const TExportCellBorder& aBorder) const;
  std::u16string FootPrint() const;
  bool operator==(const TExportCellBorder&) const = default;

private:
  TCellBorderStyle theStyle;
  TColor theColor;
};

class TExportCellBorders {
public:
  TExportCellBorders() = default;
  TExportCellBorders(const TExportCellBorders& aFrom) { Assign(aFrom); }
  TExportCellBorders& operator=(const TExportCellBorders& aFrom) { Assign(aFrom); return *this; }

  TExportCellBorder& GetI(TCellBorder aIndex) { return theBorders[static_cast<size_t>(aIndex)]; }
  const TExportCellBorder& GetI(TCellBorder aIndex) const { return theBorders[static_cast<size_t>(aIndex)]; }
  TExportCellBorder& Top() { return GetI(TCellBorder::cbTop); }
  TExportCellBorder& Right() { return GetI(TCellBorder::cbRight); }
  TExportCellBorder& Bottom() { return GetI(TCellBorder::cbBottom); }
  TExportCellBorder& Left() { return GetI(TCellBorder::cbLeft); }
  TExportCellBorder& DiagonalDown() { return GetI(TCellBorder::cbDiagonalDown); }
  TExportCellBorder& DiagonalUp() { return GetI(TCellBorder::cbDiagonalUp); }

  void Assign(const TExportCellBorders& aFrom);
  void AssignNoDefaults(const TExportCellBorders& aFrom);
  void AssignNoDefaultsNoNone(const TExportCellBorders& aFrom);
  bool SameAs(const TExportCellBorders& aBorders) const;
  std::u16string FootPrint() const;
  bool operator==(const TExportCellBorders&) const = default;
  // One line: its style always, its colour unless aColor is clNone.
  TExportCellBorders& SetBorder(TCellBorder aBorder, TCellBorderStyle aStyle, TColor aColor);
  // The whole set: the lines in aBorders as SetBorder, every other line ebNone.
  TExportCellBorders& SetBorders(TCellBorders aBorders, TCellBorderStyle aStyle, TColor aColor);

private:
  std::array<TExportCellBorder, kCellBorderCount> theBorders;
};

// The workbook's distinct fonts, one per footprint; the position is the font id.
class TExportFontList {
public:
  TExportFontList() { theFootPrintList.SetOwnsObjects(true); }
  int32_t Count() const { return theFootPrintList.Count(); }
  const TExportFont& GetI(int32_t aIndex) const { return *theFootPrintList.GetObject(aIndex); }
  // The id of the entry with aFont's footprint, adding a copy when there is none.
  int32_t CreateAddUnique(const TExportFont& aFont);
  // The id of an entry equal to aFont found without making a footprint (the last one
  // added, or aHint), else -1.
  int32_t FindQuick(const TExportFont& aFont, int32_t aHint) const;

private:
  TWbHashedStringObjDictionary<TExportFont> theFootPrintList;
  // The font of the last call and its id: cells in a row mostly share their font, and
  // comparing fields is far cheaper than making a footprint.
  std::optional<TExportFont> theLast;
  int32_t theLastId = -1;
};

// The workbook's distinct border sets, one per footprint; starts with the empty set as 0.
class TExportCellBordersList {
public:
  TExportCellBordersList();
  int32_t Count() const { return theIndex.Count(); }
  const TExportCellBorders& GetI(int32_t aIndex) const { return *theIndex.GetObject(aIndex); }
  int32_t CreateAddUnique(const TExportCellBorders& aBorders);
  // As TExportFontList::FindQuick.
  int32_t FindQuick(const TExportCellBorders& aBorders, int32_t aHint) const;

private:
  TWbHashedStringObjDictionary<TExportCellBorders> theIndex;
  // As in TExportFontList.
  std::optional<TExportCellBorders> theLast;
  int32_t theLastId = -1;
};

// ---------------------------------------------------------------------------------------
// Cell style

// The formatting of a cell, row, column or worksheet. Its font and borders are ids into the
// workbook's lists; a change goes to a private working copy until StoreFontAndBorders.
class TExportCellStyle {
public:
  // Raises EWbExportException "TExportCellStyle.Create: aParent can't be nil".
  explicit TExportCellStyle(TWbExport* aParent);
  ~TExportCellStyle();
  TExportCellStyle(const TExportCellStyle&) = delete;
  TExportCellStyle& operator=(const TExportCellStyle&) = delete;

  TCellHAlignment Alignment() const { return theAlignment; }
  uint8_t Indent() const { return theIndent; }
  TCellVAlignment VAlignment() const { return theVAlignment; }
  bool WrapText() const { return theWrapText; }
  TColor BGColor() const { return theBGColor; }
  TExportFlowOrientation Orientation() const { return theOrientation; }
  TExportCellRotation Rotation() const { return theRotation; }
  TExportCellProtection Protection() const { return theProtection; }
  int32_t FontId() const { return theFontId; }
  int32_t BordersId() const { return theBordersId; }
  TWbExport* ExportObject() const {
    return theHasWorkingCopies ? theLink.Working->ExportObject : theLink.ExportObject;
  }

  // The working copies, made first when there are none.
  TExportFont& Font();
  TExportCellBorders& Borders();
  // The working copy when there is one, else the list entry (or a fallback); never copies.
  const TExportFont& Font_ReadOnly() const;
  const TExportCellBorders& Borders_ReadOnly() const;

  // Copies the plain fields as they are and makes working copies of the effective font
  // and borders of aFromStyle.
  void Assign(const TExportCellStyle& aFromStyle);
  void Clear();

  TExportCellStyle& SetAlignment(TCellHAlignment aAlignment);
  TExportCellStyle& SetAlignment(TAlignment aAlignment, TCellHAlignment aDefaultForLeft);
  TExportCellStyle& SetVAlignment(TCellVAlignment aVAlignment);
  TExportCellStyle& SetVAlignment(TVerticalAlignment aVAlignment, TCellVAlignment aDefaultForTop);
  // A non-zero indent turns an automatic alignment into cahLeft.
  TExportCellStyle& SetIndent(uint8_t aIndent);
  TExportCellStyle& SetWrapText(bool aWrapText);
  TExportCellStyle& SetBGColor(TColor aBGColor);
  // Top to bottom clears the rotation.
  TExportCellStyle& SetOrientation(TExportFlowOrientation aOrientation);
  // A rotation turns the orientation to left to right.
  TExportCellStyle& SetRotation(TExportCellRotation aRotation);
  TExportCellStyle& SetProtection(TExportCellProtection aProtection);
  TExportCellStyle& SetFontName(std::u16string aFontName);
  TExportCellStyle& SetFontSize(int32_t aFontSize);
  TExportCellStyle& SetFontSizeAdd(int32_t aAddFontSize);
  TExportCellStyle& SetFontColor(TColor aFontColor);
  TExportCellStyle& SetFontStyle(TFontStyles aFontStyle);
  TExportCellStyle& SetBorder(TCellBorder aBorder, TCellBorderStyle aStyle, TColor aColor);
  TExportCellStyle& SetBorders(TCellBorders aBorders, TCellBorderStyle aStyle, TColor aColor);

  // Folds the working copies into the workbook's lists; only the ids remain.
  void StoreFontAndBorders();
  // The key under which equal formats share one style-sheet entry.
  std::u16string FootPrint(std::u16string_view aNumberFormat);

private:
  friend class TExportCell;
  // The working copies of a style live in one block: either may be absent.
  struct TWorkingCopies {
    TWbExport* ExportObject;
    std::optional<TExportFont> Font;
    std::optional<TExportCellBorders> Borders;
  };

  // A cell holds its style inside itself and binds it once it knows its workbook.
  TExportCellStyle() = default;
  // Raises as the public constructor does for a null aParent.
  void Bind(TWbExport* aParent);
  TWorkingCopies& Working();
  // Null while there are none.
  TWorkingCopies* WorkingCopies() const { return theHasWorkingCopies ? theLink.Working : nullptr; }
  void DropWorkingCopies();
  // Takes the font or the borders of aFromStyle.
  template <typename TValue, typename TUniqueList>
  void AssignPartOf(const TExportCellStyle& aFromStyle, const TUniqueList& aList,
                    std::optional<TValue> TWorkingCopies::*aWorking, int32_t TExportCellStyle::*aId,
                    const TValue& (TExportCellStyle::*aReadOnly)() const);

  // The workbook, or the working copies that then hold it: one word for both keeps the
  // style of every cell a word smaller.
  union {
    TWbExport* ExportObject;
    TWorkingCopies* Working;
  } theLink{nullptr};
  TCellHAlignment theAlignment = TCellHAlignment::cahAuto;
  uint8_t theIndent = 0;
  TCellVAlignment theVAlignment = TCellVAlignment::cavTop;
  bool theWrapText = false;
  TColor theBGColor = clNone;
  TExportFlowOrientation theOrientation = TExportFlowOrientation::efoLeftToRight;
  TExportCellRotation theRotation = 0;
  bool theHasWorkingCopies = false;
  TExportCellProtection theProtection{TExportCellProtectionFlag::ecpLocked};
  int32_t theFontId = 0;
  int32_t theBordersId = 0;
};
