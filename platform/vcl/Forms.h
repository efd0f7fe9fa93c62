#pragma once
// Stand-in for the class library's forms, frames, application object and screen. The
// application and the screen exist once; the application, with every form it owns, goes
// before the screen when the program ends.

#include <functional>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Controls.h"
#include "platform/win/WinTypes.h"

enum class TWindowState : uint8_t { wsNormal, wsMinimized, wsMaximized };
enum class TFormBorderStyle : uint8_t { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };

// The window's pixel density changed: wParam holds the new DPI in both words, lParam points
// to the window rectangle the system suggests.
constexpr uint32_t WM_DPICHANGED = 0x02E0;

// (form, old PPI, new PPI)
using TMonitorDpiChangedEvent = TEvent<TObject*, int32_t, int32_t>;

constexpr int32_t mrNone = 0;
constexpr int32_t mrOk = 1;
constexpr int32_t mrCancel = 2;

// (form, var may close)
using TCloseQueryEvent = TEvent<TObject*, bool&>;

class TForm;
// What a test lets a modal form meet while it is shown: one step of a user.
using TModalDriver = std::function<void(TForm&)>;
// Queued drivers are taken in order by the forms shown modally from now on.
void QueueModalDriver(TModalDriver aDriver);

class TForm : public TWinControl {
public:
  using TWinControl::TWinControl;
  ~TForm() override;

  TWindowState WindowState() const { return theWindowState; }
  // Shows the window minimized, maximized or normal once it exists.
  void SetWindowState(TWindowState aState);
  TFormBorderStyle BorderStyle() const { return theBorderStyle; }
  void SetBorderStyle(TFormBorderStyle aStyle) { theBorderStyle = aStyle; }
  // Whether the user can size the form: the two sizeable border styles.
  bool Sizeable() const {
    return theBorderStyle == TFormBorderStyle::bsSizeable || theBorderStyle == TFormBorderStyle::bsSizeToolWin;
  }
  // The pixels per inch the form is scaled for.
  int32_t CurrentPPI() const { return theCurrentPPI; }
  void SetCurrentPPI(int32_t aPPI) { theCurrentPPI = aPPI; }
  int32_t PixelsPerInch() const { return theCurrentPPI; }
  // Rescales the form's size from its pixel density to aNewPPI; the position stays.
  virtual void ScaleForPPI(int32_t aNewPPI);
  // Shows the form: makes its windows, then DoShow, which runs OnShow.
  void Show();
  bool Visible() const { return theVisible; }

  TNotifyEvent OnShow;
  TCloseQueryEvent OnCloseQuery;
  TMonitorDpiChangedEvent OnBeforeMonitorDpiChanged;
  TMonitorDpiChangedEvent OnAfterMonitorDpiChanged;

  // ---- Focus and keys ----
  TWinControl* ActiveControl() const { return theActiveControl; }
  // Focuses aControl: the old one gets WM_KILLFOCUS, the new one WM_SETFOCUS, every control
  // of the form CM_FOCUSCHANGED, and the screen raises its active-control event.
  void SetActiveControl(TWinControl* aControl);
  bool KeyPreview() const { return theKeyPreview; }
  void SetKeyPreview(bool aKeyPreview) { theKeyPreview = aKeyPreview; }
  TKeyEvent OnKeyDown;
  int32_t ModalResult() const { return theModalResult; }
  void SetModalResult(int32_t aResult) { theModalResult = aResult; }
  // Headless: makes the windows, runs the show step, delivers posted messages, then lets the
  // queued drivers act until a modal result is set. With no driver left it prints one line
  // (caption and visible texts) to standard error and answers its default button: Enter as
  // a dialog key; a form that sets no result then closes as by its close box. It never
  // waits. OnCloseQuery runs before it answers; a refusal there closes it all the same, as
  // there is no user to wait for. The result is the modal result.
  int32_t ShowModal();
  // A modal form ends with the cancel result unless it has one already.
  void Close();
  // A key pressed on the form: Enter and Escape go to the controls as CM_DIALOGKEY first;
  // then OnKeyDown when KeyPreview; then the focused control, unless the key was zeroed.
  void PressKey(uint16_t aKey, TShiftState aShift);
  // The key released: the focused control's KeyUp.
  void ReleaseKey(uint16_t aKey, TShiftState aShift);
  // A character typed with Alt or as a mnemonic: CM_DIALOGCHAR to the controls.
  void PressChar(char16_t aChar);

  // A control that goes away stops being active, without an event.
  void ControlDestroyed(const TWinControl* aControl);

protected:
  virtual void DoShow();
  // WM_DPICHANGED: the form takes the new density and the suggested rectangle, between the
  // two DPI events.
  void WndProc(TMessage& aMessage) override;

private:
  TWinControl* theActiveControl = nullptr;
  bool theKeyPreview = false;
  int32_t theModalResult = 0;
  bool theVisible = false;
  TWindowState theWindowState = TWindowState::wsNormal;
  TFormBorderStyle theBorderStyle = TFormBorderStyle::bsSizeable;
  int32_t theCurrentPPI = 96;
};

// The form that holds the control (the control itself when it is one), or none.
TForm* GetParentForm(TControl* aControl);

class TFrame : public TWinControl {
public:
  using TWinControl::TWinControl;
};

using TExceptionEvent = TEvent<TObject*, const Exception&>;

class TApplication : public TComponent {
public:
  using TComponent::TComponent;
  // Owned forms and data modules may restore the application's events as they go.
  ~TApplication() override { DestroyComponents(); }

  // The owner window of the application's boxes.
  win::HWND Handle() const { return theHandle; }
  void SetHandle(win::HWND aHandle) { theHandle = aHandle; }
  // A message box owned by Handle; answers the pressed button.
  int32_t MessageBox(const std::u16string& aText, const std::u16string& aCaption, uint32_t aFlags);
  // An exception that reached the application: OnException when set, else a box with its message.
  void HandleException(TObject* aSender, const Exception& aError);

  TExceptionEvent OnException;

private:
  win::HWND theHandle = nullptr;
};

// A display of the desktop; rectangles in screen pixels.
class TMonitor {
public:
  TMonitor(const win::RECT& aBounds, const win::RECT& aWorkArea, int32_t aPixelsPerInch)
      : theBounds(aBounds), theWorkArea(aWorkArea), thePixelsPerInch(aPixelsPerInch) {}
  const win::RECT& BoundsRect() const { return theBounds; }
  const win::RECT& WorkareaRect() const { return theWorkArea; }
  int32_t PixelsPerInch() const { return thePixelsPerInch; }

private:
  win::RECT theBounds;
  win::RECT theWorkArea;
  int32_t thePixelsPerInch;
};

class TScreen : public TComponent {
public:
  using TComponent::TComponent;

  // One 1920 x 1080 monitor at 96 DPI with a 40-pixel task bar at the bottom, unless a test
  // sets others; the first is the primary monitor.
  int MonitorCount() const { return static_cast<int>(theMonitors.size()); }
  const TMonitor& Monitors(int aIndex) const { return theMonitors.at(static_cast<size_t>(aIndex)); }
  void SetMonitors(std::vector<TMonitor> aMonitors);
  // The monitor that holds the point, the one that shares most area with the rectangle or
  // the window, else the nearest.
  const TMonitor& MonitorFromPoint(const win::POINT& aPoint) const;
  const TMonitor& MonitorFromRect(const win::RECT& aRect) const;
  const TMonitor& MonitorFromWindow(win::HWND aWindow) const;

  TForm* ActiveForm() const { return theActiveForm; }
  TWinControl* ActiveControl() const { return theActiveControl; }
  // Make a form or control active (as the user's focus would) and raise the change event.
  void SetActiveForm(TForm* aForm);
  void SetActiveControl(TWinControl* aControl);
  // A form that goes away stops being active, without an event.
  void FormDestroyed(const TForm* aForm);
  void ControlDestroyed(const TWinControl* aControl);

  TNotifyEvent OnActiveFormChange;
  TNotifyEvent OnActiveControlChange;

private:
  TForm* theActiveForm = nullptr;
  TWinControl* theActiveControl = nullptr;
  std::vector<TMonitor> theMonitors{TMonitor({0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 96)};
};

TApplication* Application();
TScreen* Screen();
