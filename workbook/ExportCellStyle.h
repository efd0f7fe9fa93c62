#pragma once
// The style data of cells, rows, columns and worksheets: alignment, wrapping, fill, text
// flow, protection, and references to the workbook's unique fonts and border sets.
//
// Every style enumeration begins with an automatic member that means "not set".

#include <cstdint>

#include "platform/rtl/Sets.h"
#include "platform/vcl/Graphics.h"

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
