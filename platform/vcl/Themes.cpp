/*
 * Imitates a theming service with one process-wide TState: two switches, the open themes and the
 * live regions. A handle is the address of a heap string held in a map: the class name for a
 * theme, a descriptive text for a region. Drawing calls that take a theme look its name up and
 * record a line of text on the canvas, so the theme must still be open for its class to appear
 * there.
 */
#include "platform/vcl/Themes.h"

#include <map>
#include <memory>

namespace themes {

namespace {

struct TState {
  bool enabled = false;
  bool transparent = false;
  // Keyed by the string's own address: the unique_ptr keeps the string in place while the map
  // changes, so handles stay valid and differ from each other until erased.
  std::map<HTHEME, std::unique_ptr<std::u16string>> themes;
  std::map<HRGN, std::unique_ptr<std::u16string>> regions;
};

TState& State() {
  static TState state;
  return state;
}

std::u16string Number(int aValue) {
  const std::string text = std::to_string(aValue);
  return std::u16string(text.begin(), text.end());
}

// Class "Button", part 1 and state 4 give "Button 1 4"; a closed or unknown handle leaves the
// class empty.
std::u16string PartText(HTHEME aTheme, int aPart, int aState) {
  return ThemeClassName(aTheme) + u" " + Number(aPart) + u" " + Number(aState);
}

}  // namespace

bool StyleServicesEnabled() { return State().enabled; }
void SetStyleServicesEnabled(bool aEnabled) { State().enabled = aEnabled; }
void SetBackgroundsPartiallyTransparent(bool aTransparent) { State().transparent = aTransparent; }

HTHEME OpenThemeData(win::HWND, const std::u16string& aClassName) {
  auto name = std::make_unique<std::u16string>(aClassName);
  // The address is taken before the move empties name. Two opens of one class give two handles,
  // and each needs its own CloseThemeData.
  HTHEME theme = name.get();
  State().themes[theme] = std::move(name);
  return theme;
}

void CloseThemeData(HTHEME aTheme) { State().themes.erase(aTheme); }

std::u16string ThemeClassName(HTHEME aTheme) {
  const auto found = State().themes.find(aTheme);
  return found == State().themes.end() ? std::u16string() : *found->second;
}

int OpenThemeCount() { return static_cast<int>(State().themes.size()); }

void DrawThemeBackground(HTHEME aTheme, TCanvas& aCanvas, int aPart, int aState, const win::RECT& aRect) {
  aCanvas.Record(u"ThemeBackground " + PartText(aTheme, aPart, aState) + u" " + RectText(aRect));
  // The colour is the same whatever the part and state; only the recorded text tells them apart.
  aCanvas.Paint(aRect, clBtnFace);
}

win::RECT GetThemeBackgroundContentRect(HTHEME, int, int, const win::RECT& aRect) {
  // 0, 0, 20, 10 becomes 3, 3, 17, 7.
  return win::RECT{aRect.left + 3, aRect.top + 3, aRect.right - 3, aRect.bottom - 3};
}

bool IsThemeBackgroundPartiallyTransparent(HTHEME, int, int) { return State().transparent; }

void DrawThemeText(HTHEME aTheme, TCanvas& aCanvas, int aPart, int aState, std::u16string_view aText,
                   uint32_t aFormat, const win::RECT& aRect) {
  aCanvas.Record(u"ThemeText " + PartText(aTheme, aPart, aState) + u" " + RectText(aRect) + u" " +
                 Number(static_cast<int>(aFormat)) + u" " + std::u16string(aText));
}

HRGN GetThemeBackgroundRegion(HTHEME aTheme, int aPart, int aState, const win::RECT& aRect) {
  auto text = std::make_unique<std::u16string>(PartText(aTheme, aPart, aState) + u" " + RectText(aRect));
  HRGN region = text.get();
  State().regions[region] = std::move(text);
  return region;
}

std::u16string RegionText(HRGN aRegion) {
  const auto found = State().regions.find(aRegion);
  return found == State().regions.end() ? std::u16string() : *found->second;
}

// Frees the region's text, after which RegionText gives an empty string for the handle; an unknown
// handle changes nothing.
void DeleteObject(HRGN aRegion) { State().regions.erase(aRegion); }

void DrawThemeParentBackground(const TControl*, TCanvas& aCanvas, const win::RECT& aRect) {
  aCanvas.Record(u"ParentBackground " + RectText(aRect));
}

}  // namespace themes
