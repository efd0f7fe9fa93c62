#include "platform/vcl/Forms.h"

#include "platform/win/MessageBox.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>

#include "platform/win/WinBase.h"
#include "platform/win/Windows.h"

namespace {

// Members go in reverse order: the application with its forms first, then the screen.
struct TGlobals {
  TScreen Screen{nullptr};
  TApplication Application{nullptr};
};

TGlobals& Globals() {
  static TGlobals globals;
  return globals;
}

}  // namespace

TApplication* Application() { return &Globals().Application; }
TScreen* Screen() { return &Globals().Screen; }

TForm::~TForm() {
  Destroying();
  Screen()->FormDestroyed(this);
}

void TForm::SetWindowState(TWindowState aState) {
  theWindowState = aState;
  if (!HandleAllocated()) return;
  static constexpr int kShow[] = {win::SW_SHOWNORMAL, win::SW_MINIMIZE, win::SW_MAXIMIZE};
  win::ShowWindow(Handle(), kShow[static_cast<size_t>(aState)]);
}

void TForm::ScaleForPPI(int32_t aNewPPI) {
  if (aNewPPI <= 0 || aNewPPI == theCurrentPPI) return;
  const int32_t oldPPI = theCurrentPPI;
  theCurrentPPI = aNewPPI;
  SetBounds(Left(), Top(), win::MulDiv(Width(), aNewPPI, oldPPI), win::MulDiv(Height(), aNewPPI, oldPPI));
}

void TForm::Show() {
  HandleNeeded();
  theVisible = true;
  DoShow();
}

namespace {

std::deque<TModalDriver>& ModalDrivers() {
  static std::deque<TModalDriver> drivers;
  return drivers;
}

// The captions of the visible controls, in child order.
void VisibleTexts(const TWinControl& aParent, std::u16string& aLine) {
  for (int i = 0; i < aParent.ControlCount(); ++i) {
    const TControl* control = aParent.Controls(i);
    if (!control->Visible()) continue;
    if (!control->Caption().empty()) aLine += u" | " + control->Caption();
    if (const auto* parent = dynamic_cast<const TWinControl*>(control)) VisibleTexts(*parent, aLine);
  }
}

}  // namespace

void QueueModalDriver(TModalDriver aDriver) { ModalDrivers().push_back(std::move(aDriver)); }

int32_t TForm::ShowModal() {
  theModalResult = mrNone;
  Show();
  ProcessPostedMessages();
  while (theModalResult == mrNone && !ModalDrivers().empty()) {
    TModalDriver driver = std::move(ModalDrivers().front());
    ModalDrivers().pop_front();
    driver(*this);
  }
  if (theModalResult == mrNone) {
    std::u16string line = Caption();
    VisibleTexts(*this, line);
    std::fprintf(stderr, "%s\n", StringToUtf8(line).c_str());
    PressKey(VK_RETURN, 0);
    if (theModalResult == mrNone) theModalResult = mrCancel;
  }
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  theVisible = false;
  return theModalResult;
}

void TForm::Close() {
  if (theModalResult == mrNone) theModalResult = mrCancel;
}

void TForm::DoShow() {
  if (OnShow) OnShow(this);
}

void TForm::WndProc(TMessage& aMessage) {
  if (aMessage.Msg != WM_DPICHANGED) return TWinControl::WndProc(aMessage);
  const int32_t oldPPI = theCurrentPPI, newPPI = static_cast<int32_t>(aMessage.WParam & 0xFFFF);
  if (OnBeforeMonitorDpiChanged) OnBeforeMonitorDpiChanged(this, oldPPI, newPPI);
  ScaleForPPI(newPPI);
  if (const auto* rect = reinterpret_cast<const win::RECT*>(aMessage.LParam))
    SetBounds(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
  if (OnAfterMonitorDpiChanged) OnAfterMonitorDpiChanged(this, oldPPI, newPPI);
  aMessage.Result = 0;
}

int32_t TApplication::MessageBox(const std::u16string& aText, const std::u16string& aCaption, uint32_t aFlags) {
  return win::MessageBoxW(theHandle, aText, aCaption, aFlags);
}

void TApplication::HandleException(TObject* aSender, const Exception& aError) {
  if (OnException)
    OnException(aSender, aError);
  else
    MessageBox(aError.Message(), Name(), win::MB_OK | win::MB_ICONERROR);
}

void TScreen::SetActiveForm(TForm* aForm) {
  theActiveForm = aForm;
  if (OnActiveFormChange) OnActiveFormChange(this);
}

void TScreen::SetActiveControl(TWinControl* aControl) {
  theActiveControl = aControl;
  if (OnActiveControlChange) OnActiveControlChange(this);
}

void TScreen::FormDestroyed(const TForm* aForm) {
  if (theActiveForm == aForm) theActiveForm = nullptr;
}

namespace {

int64_t Overlap(const win::RECT& a, const win::RECT& b) {
  const int64_t w = std::min(a.right, b.right) - static_cast<int64_t>(std::max(a.left, b.left));
  const int64_t h = std::min(a.bottom, b.bottom) - static_cast<int64_t>(std::max(a.top, b.top));
  return w > 0 && h > 0 ? w * h : 0;
}

// Squared distance between two rectangles (0 when they touch or overlap).
int64_t Distance(const win::RECT& a, const win::RECT& b) {
  const int64_t dx = std::max<int64_t>({0, static_cast<int64_t>(b.left) - a.right, static_cast<int64_t>(a.left) - b.right});
  const int64_t dy = std::max<int64_t>({0, static_cast<int64_t>(b.top) - a.bottom, static_cast<int64_t>(a.top) - b.bottom});
  return dx * dx + dy * dy;
}

}  // namespace

void TScreen::SetMonitors(std::vector<TMonitor> aMonitors) {
  if (!aMonitors.empty()) theMonitors = std::move(aMonitors);
}

const TMonitor& TScreen::MonitorFromPoint(const win::POINT& aPoint) const {
  return MonitorFromRect(win::RECT{aPoint.x, aPoint.y, aPoint.x + 1, aPoint.y + 1});
}

const TMonitor& TScreen::MonitorFromRect(const win::RECT& aRect) const {
  const TMonitor* best = &theMonitors.front();
  int64_t bestOverlap = 0;
  for (const auto& monitor : theMonitors) {
    const int64_t overlap = Overlap(aRect, monitor.BoundsRect());
    if (overlap > bestOverlap) best = &monitor, bestOverlap = overlap;
  }
  if (bestOverlap > 0) return *best;
  for (const auto& monitor : theMonitors)
    if (Distance(aRect, monitor.BoundsRect()) < Distance(aRect, best->BoundsRect())) best = &monitor;
  return *best;
}

const TMonitor& TScreen::MonitorFromWindow(win::HWND aWindow) const {
  win::RECT rect;
  if (!win::GetWindowRect(aWindow, &rect)) return theMonitors.front();
  return MonitorFromRect(rect);
}

// ---- Focus and keys ----

TForm* GetParentForm(TControl* aControl) {
  TControl* top = aControl;
  while (top && top->Parent()) top = top->Parent();
  return dynamic_cast<TForm*>(top);
}

void TForm::SetActiveControl(TWinControl* aControl) {
  if (aControl == theActiveControl) return;
  TWinControl* old = theActiveControl;
  theActiveControl = aControl;
  if (old) old->Perform(WM_KILLFOCUS, 0, 0);
  if (aControl) aControl->Perform(WM_SETFOCUS, 0, 0);
  Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<win::LPARAM>(aControl));
  Screen()->SetActiveControl(aControl);
}

void TForm::ControlDestroyed(const TWinControl* aControl) {
  if (theActiveControl == aControl) theActiveControl = nullptr;
}

void TScreen::ControlDestroyed(const TWinControl* aControl) {
  if (theActiveControl == aControl) theActiveControl = nullptr;
}

void TForm::PressKey(uint16_t aKey, TShiftState aShift) {
  if ((aKey == VK_RETURN || aKey == VK_ESCAPE) && Perform(CM_DIALOGKEY, aKey, aShift) != 0) return;
  if (theKeyPreview && OnKeyDown) OnKeyDown(this, aKey, aShift);
  if (aKey != 0 && theActiveControl) theActiveControl->KeyDown(aKey, aShift);
}

void TForm::ReleaseKey(uint16_t aKey, TShiftState aShift) {
  if (theActiveControl) theActiveControl->KeyUp(aKey, aShift);
}

void TForm::PressChar(char16_t aChar) { Perform(CM_DIALOGCHAR, aChar, 0); }
