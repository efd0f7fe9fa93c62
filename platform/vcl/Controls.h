#pragma once
// Stand-in for the class library's controls: messages are delivered synchronously to the
// control's handler, as Perform does.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/Components.h"
#include "platform/vcl/Graphics.h"
#include "platform/win/WinTypes.h"

constexpr uint32_t WM_USER = 0x0400;

struct TMessage {
  uint32_t Msg;
  win::WPARAM WParam;
  win::LPARAM LParam;
  win::LRESULT Result;
};

// ---- Messages the controls know ----

constexpr uint32_t WM_DESTROY = 0x0002;
constexpr uint32_t WM_SIZE = 0x0005;
constexpr uint32_t WM_SETFOCUS = 0x0007;
constexpr uint32_t WM_KILLFOCUS = 0x0008;
constexpr uint32_t WM_ERASEBKGND = 0x0014;
constexpr uint32_t WM_SETCURSOR = 0x0020;
constexpr uint32_t WM_WINDOWPOSCHANGED = 0x0047;
constexpr uint32_t WM_MOUSEMOVE = 0x0200;
constexpr uint32_t WM_MOUSELEAVE = 0x02A3;
constexpr uint32_t WM_PRINTCLIENT = 0x0318;
constexpr uint32_t WM_THEMECHANGED = 0x031A;

// The class library's own notifications.
constexpr uint32_t CM_BASE = 0xB000;
constexpr uint32_t CM_DIALOGKEY = CM_BASE + 5;     // WParam: key; LParam: shift state
constexpr uint32_t CM_DIALOGCHAR = CM_BASE + 6;    // WParam: character
constexpr uint32_t CM_FOCUSCHANGED = CM_BASE + 7;  // LParam: the newly focused TWinControl*
constexpr uint32_t CM_VISIBLECHANGED = CM_BASE + 11;
constexpr uint32_t CM_ENABLEDCHANGED = CM_BASE + 12;
constexpr uint32_t CM_COLORCHANGED = CM_BASE + 13;
constexpr uint32_t CM_FONTCHANGED = CM_BASE + 14;
constexpr uint32_t CM_CTL3DCHANGED = CM_BASE + 16;
constexpr uint32_t CM_TEXTCHANGED = CM_BASE + 18;
constexpr uint32_t CM_SYSCOLORCHANGE = CM_BASE + 25;
constexpr uint32_t CM_ISTOOLCONTROL = CM_BASE + 68;

// WM_PRINTCLIENT flag: paint only when visible.
constexpr win::LPARAM PRF_CHECKVISIBLE = 0x0001;

// ---- Keys, shift state, mouse ----

constexpr uint16_t VK_BACK = 0x08;
constexpr uint16_t VK_TAB = 0x09;
constexpr uint16_t VK_RETURN = 0x0D;
constexpr uint16_t VK_ESCAPE = 0x1B;
constexpr uint16_t VK_SPACE = 0x20;

// Shift state bits; a double click is a press with ssDouble.
using TShiftState = uint16_t;
constexpr TShiftState ssShift = 1;
constexpr TShiftState ssAlt = 2;
constexpr TShiftState ssCtrl = 4;
constexpr TShiftState ssLeft = 8;
constexpr TShiftState ssRight = 16;
constexpr TShiftState ssMiddle = 32;
constexpr TShiftState ssDouble = 64;

enum class TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };

using TCursor = int16_t;
constexpr TCursor crDefault = 0;
constexpr TCursor crHandPoint = -21;

// The mouse cursor: its screen position and the shape last set.
struct TMouse {
  win::POINT CursorPos;
  TCursor Cursor = crDefault;
};
TMouse* Mouse();

// ---- Layout and style ----

enum class TAlign : uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };

enum class TAnchorKind : uint8_t { akLeft, akTop, akRight, akBottom };
using TAnchors = uint8_t;  // bit n for TAnchorKind n
constexpr TAnchors kDefaultAnchors = 0x03;

// Control style bits.
using TControlStyle = uint32_t;
constexpr TControlStyle csAcceptsControls = 0x0001;
constexpr TControlStyle csCaptureMouse = 0x0002;
constexpr TControlStyle csClickEvents = 0x0008;
constexpr TControlStyle csSetCaption = 0x0020;
constexpr TControlStyle csOpaque = 0x0040;
constexpr TControlStyle csDoubleClicks = 0x0080;
constexpr TControlStyle csReplicatable = 0x2000;

// The window styles a windowed control asks for when its window is made.
struct TCreateParams {
  uint32_t Style = 0;
  uint32_t ExStyle = 0;
  uint32_t WindowClassStyle = 0;
};
constexpr uint32_t WS_BORDER = 0x00800000;
constexpr uint32_t WS_EX_CLIENTEDGE = 0x00000200;
constexpr uint32_t CS_VREDRAW = 0x0001;
constexpr uint32_t CS_HREDRAW = 0x0002;

// One invalidation of a control: a rectangle in its client coordinates.
struct TInvalidation {
  win::RECT Rect;
  bool Erase;
};

class TWinControl;
class TBasicAction;
class TBasicActionLink;

using TKeyEvent = TEvent<TObject*, uint16_t&, TShiftState>;

class TControl : public TComponent {
public:
  explicit TControl(TComponent* aOwner);
  ~TControl() override;
  // Runs the control's message handler at once and answers its result.
  win::LRESULT Perform(uint32_t aMsg, win::WPARAM aWParam, win::LPARAM aLParam);

  // Position and outer size in pixels, relative to the parent's client area (the screen
  // for a top-level form).
  int32_t Left() const { return theLeft; }
  int32_t Top() const { return theTop; }
  int32_t Width() const { return theWidth; }
  int32_t Height() const { return theHeight; }
  void SetLeft(int32_t aLeft) { SetBounds(aLeft, theTop, theWidth, theHeight); }
  void SetTop(int32_t aTop) { SetBounds(theLeft, aTop, theWidth, theHeight); }
  void SetWidth(int32_t aWidth) { SetBounds(theLeft, theTop, aWidth, theHeight); }
  void SetHeight(int32_t aHeight) { SetBounds(theLeft, theTop, theWidth, aHeight); }
  virtual void SetBounds(int32_t aLeft, int32_t aTop, int32_t aWidth, int32_t aHeight);
  win::RECT ClientRect() const { return win::RECT{0, 0, theWidth, theHeight}; }
  // The client origin in screen coordinates.
  win::POINT ClientOrigin() const;

  TWinControl* Parent() const { return theParent; }
  virtual void SetParent(TWinControl* aParent);
  TAlign Align() const { return theAlign; }
  void SetAlign(TAlign aAlign);
  TAnchors Anchors() const { return theAnchors; }
  void SetAnchors(TAnchors aAnchors) { theAnchors = aAnchors; }
  TControlStyle ControlStyle() const { return theControlStyle; }
  void SetControlStyle(TControlStyle aStyle) { theControlStyle = aStyle; }

  bool Visible() const { return theVisible; }
  void SetVisible(bool aVisible);
  bool Enabled() const { return theEnabled; }
  virtual void SetEnabled(bool aEnabled);
  const std::u16string& Caption() const { return theCaption; }
  void SetCaption(const std::u16string& aCaption);
  const std::u16string& Hint() const { return theHint; }
  void SetHint(const std::u16string& aHint) { theHint = aHint; }
  TFont& Font() { return theFont; }
  const TFont& Font() const { return theFont; }
  // Copies the font and tells the control (CM_FONTCHANGED).
  void SetFont(const TFont& aFont);
  // Tells the control that its font was changed in place.
  void FontChanged() { Perform(CM_FONTCHANGED, 0, 0); }
  TColor Color() const { return theColor; }
  void SetColor(TColor aColor);
  bool AutoSize() const { return theAutoSize; }
  void SetAutoSize(bool aAutoSize);
  TCursor Cursor() const { return theCursor; }
  void SetCursor(TCursor aCursor) { theCursor = aCursor; }

  // Invalidations since the last ClearInvalidations; Invalidate covers the client area.
  void Invalidate();
  void InvalidateRect(const win::RECT& aRect, bool aErase);
  const std::vector<TInvalidation>& Invalidations() const { return theInvalidations; }
  void ClearInvalidations() { theInvalidations.clear(); }
  void Repaint() { Invalidate(); }

  // The action the control shows; the control keeps a link to it.
  TBasicAction* Action() const;
  void SetAction(TBasicAction* aAction);
  TBasicActionLink* ActionLink() const { return theActionLink.get(); }
  TNotifyEvent OnClick;

  // The mouse and the keyboard, as the window would deliver them (coordinates in the
  // client area).
  virtual void MouseDown(TMouseButton aButton, TShiftState aShift, int32_t aX, int32_t aY);
  virtual void MouseMove(TShiftState aShift, int32_t aX, int32_t aY);
  virtual void MouseUp(TMouseButton aButton, TShiftState aShift, int32_t aX, int32_t aY);
  virtual void KeyDown(uint16_t& aKey, TShiftState aShift);
  virtual void KeyUp(uint16_t& aKey, TShiftState aShift);

  // Raises OnClick, else executes the action.
  virtual void Click();

  // The accelerator of a caption: the character after a single "&".
  static bool IsAccel(char16_t aChar, const std::u16string& aCaption);

protected:
  // Default handling of the messages the controls know; 0 to every other message.
  virtual void WndProc(TMessage& aMessage);
  // Applies the action's properties: all of them, or with aCheckDefaults only those the
  // control still has at their defaults.
  virtual void ActionChange(TObject* aSender, bool aCheckDefaults);
  virtual std::unique_ptr<TBasicActionLink> CreateActionLink();
  virtual void AdjustSize() {}
  void Notification(TComponent* aComponent, TOperation aOperation) override;

private:
  void DoActionChange(TObject* aSender);

  int32_t theLeft = 0;
  int32_t theTop = 0;
  int32_t theWidth = 0;
  int32_t theHeight = 0;
  TWinControl* theParent = nullptr;
  TAlign theAlign = TAlign::alNone;
  TAnchors theAnchors = kDefaultAnchors;
  TControlStyle theControlStyle = 0;
  bool theVisible = true;
  bool theEnabled = true;
  bool theAutoSize = false;
  std::u16string theCaption;
  std::u16string theHint;
  TFont theFont;
  TColor theColor = clBtnFace;
  TCursor theCursor = crDefault;
  std::vector<TInvalidation> theInvalidations;
  std::unique_ptr<TBasicActionLink> theActionLink;
};

// A control with a window of its own that can hold other controls.
class TWinControl : public TControl {
public:
  using TControl::TControl;
  ~TWinControl() override;

  // The control's window, created on first use with the control's bounds: a child window
  // of the parent's window, else of ParentWindow when that is set.
  win::HWND Handle();
  bool HandleAllocated() const { return theHandle != nullptr; }
  // Makes the window of this control and of every windowed child, as showing does.
  void HandleNeeded();
  // Destroys the window (WM_DESTROY first) and makes it anew when it existed.
  void RecreateWnd();
  // Destroys the window, children first; each gets WM_DESTROY while it still exists.
  void DestroyHandle();
  win::HWND ParentWindow() const { return theParentWindow; }
  void SetParentWindow(win::HWND aParentWindow);
  void SetBounds(int32_t aLeft, int32_t aTop, int32_t aWidth, int32_t aHeight) override;
  // The styles asked for when the window was made last.
  const TCreateParams& WindowParams() const { return theParams; }

  int ControlCount() const { return static_cast<int>(theControls.size()); }
  TControl* Controls(int aIndex) const { return theControls.at(static_cast<size_t>(aIndex)); }

  // The control and all its parents are visible and enabled (and it has a parent form
  // chain or none at all).
  bool CanFocus() const;
  bool Focused() const;
  // Makes the control the focused control of its form.
  void SetFocus();
  bool TabStop() const { return theTabStop; }
  void SetTabStop(bool aTabStop) { theTabStop = aTabStop; }
  int TabOrder() const { return theTabOrder; }
  void SetTabOrder(int aTabOrder) { theTabOrder = aTabOrder; }
  bool DoubleBuffered() const { return theDoubleBuffered; }
  void SetDoubleBuffered(bool aValue) { theDoubleBuffered = aValue; }

  // Lays the aligned children out in the client area.
  void Realign();
  // The client area left to aligned children.
  virtual void AdjustClientRect(win::RECT& aRect) const { (void)aRect; }

  // The control with this window, if it still exists.
  static TWinControl* FindControl(win::HWND aWindow);

protected:
  virtual void CreateParams(TCreateParams& aParams) const { (void)aParams; }
  // Runs right after the window is made.
  virtual void CreateWnd() {}
  void WndProc(TMessage& aMessage) override;

private:
  friend class TControl;
  void InsertControl(TControl* aControl);
  void RemoveControl(TControl* aControl);
  void CreateHandle();

  win::HWND theHandle = nullptr;
  win::HWND theParentWindow = nullptr;
  TCreateParams theParams;
  std::vector<TControl*> theControls;
  bool theTabStop = false;
  int theTabOrder = 0;
  bool theDoubleBuffered = false;
};

// A control that paints itself on a canvas of its own.
template <typename TBase>
class TPaintedControl : public TBase {
public:
  using TBase::TBase;
  TCanvas& Canvas() { return theCanvas; }
  // Paints the control onto its canvas, as a WM_PAINT would.
  void PaintNow() { Paint(); }

protected:
  virtual void Paint() {}

private:
  TCanvas theCanvas;
};

// A windowed control that paints itself.
class TCustomControl : public TPaintedControl<TWinControl> {
public:
  using TPaintedControl::TPaintedControl;
};

// A control without a window that paints itself.
class TGraphicControl : public TPaintedControl<TControl> {
public:
  using TPaintedControl::TPaintedControl;
};

enum class TTextLayout : uint8_t { tlTop, tlCenter, tlBottom };

// The class library's label: a caption, an optional control to focus, a layout.
class TCustomLabel : public TGraphicControl {
public:
  explicit TCustomLabel(TComponent* aOwner);
  TWinControl* FocusControl() const { return theFocusControl; }
  void SetFocusControl(TWinControl* aControl);
  TAlignment Alignment() const { return theAlignment; }
  void SetAlignment(TAlignment aAlignment) { theAlignment = aAlignment; }
  TTextLayout Layout() const { return theLayout; }
  void SetLayout(TTextLayout aLayout) { theLayout = aLayout; }
  bool WordWrap() const { return theWordWrap; }
  void SetWordWrap(bool aWordWrap) { theWordWrap = aWordWrap; }
  // Whether "&" marks an accelerator, hidden when drawn.
  bool ShowAccelChar() const { return theShowAccelChar; }
  void SetShowAccelChar(bool aValue) { theShowAccelChar = aValue; }

protected:
  void Notification(TComponent* aComponent, TOperation aOperation) override;
  void Paint() override;

private:
  TWinControl* theFocusControl = nullptr;
  bool theShowAccelChar = true;
  TAlignment theAlignment = TAlignment::taLeftJustify;
  TTextLayout theLayout = TTextLayout::tlTop;
  bool theWordWrap = false;
};

// The control that holds the mouse capture, if any.
TControl* GetCaptureControl();
void SetCaptureControl(TControl* aControl);

// Delivers the posted messages whose windows still exist to their controls, oldest first.
void ProcessPostedMessages();
