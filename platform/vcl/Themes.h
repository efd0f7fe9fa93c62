#pragma once
// Stand-in for the visual-styles service: a switch for whether styles are in use, theme
// data opened per class on a window, and drawing calls that are recorded on the canvas with
// their class, part and state instead of being painted.

#include <cstdint>
#include <string>

#include "platform/vcl/Graphics.h"
#include "platform/win/WinTypes.h"

class TControl;

namespace themes {

using HTHEME = void*;
using HRGN = void*;

// Visual styles are off unless a test turns them on.
bool StyleServicesEnabled();
void SetStyleServicesEnabled(bool aEnabled);
// Backgrounds of every part are partly transparent while this is on (off at first).
void SetBackgroundsPartiallyTransparent(bool aTransparent);

HTHEME OpenThemeData(win::HWND aWindow, const std::u16string& aClassName);
void CloseThemeData(HTHEME aTheme);
// The class the theme data was opened for; empty for none.
std::u16string ThemeClassName(HTHEME aTheme);
// Theme data open now (a test checks that every opened one is closed).
int OpenThemeCount();

void DrawThemeBackground(HTHEME aTheme, TCanvas& aCanvas, int aPart, int aState, const win::RECT& aRect);
// The rectangle shrunk by the part's 3-pixel border.
win::RECT GetThemeBackgroundContentRect(HTHEME aTheme, int aPart, int aState, const win::RECT& aRect);
bool IsThemeBackgroundPartiallyTransparent(HTHEME aTheme, int aPart, int aState);
void DrawThemeText(HTHEME aTheme, TCanvas& aCanvas, int aPart, int aState, std::u16string_view aText,
                   uint32_t aFormat, const win::RECT& aRect);
// The part's region: a new region handle naming class, part and state (see RegionText).
HRGN GetThemeBackgroundRegion(HTHEME aTheme, int aPart, int aState, const win::RECT& aRect);
std::u16string RegionText(HRGN aRegion);
void DeleteObject(HRGN aRegion);
// The parent's themed background behind aControl.
void DrawThemeParentBackground(const TControl* aControl, TCanvas& aCanvas, const win::RECT& aRect);

}  // namespace themes
