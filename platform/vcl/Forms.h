#pragma once
// Stand-in for the class library's forms, frames, application object and screen. The
// application and the screen exist once; the application, with every form it owns, goes
// before the screen when the program ends.

#include <cstdint>
#include <string>

#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Controls.h"
#include "platform/win/WinTypes.h"

class TForm : public TWinControl {
public:
  using TWinControl::TWinControl;
  ~TForm() override;
};

class TFrame : public TWinControl {
public:
  using TWinControl::TWinControl;
};

using TExceptionEvent = TEvent<TObject*, const Exception&>;

class TApplication : public TComponent {
public:
  using TComponent::TComponent;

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

class TScreen : public TComponent {
public:
  using TComponent::TComponent;

  TForm* ActiveForm() const { return theActiveForm; }
  TWinControl* ActiveControl() const { return theActiveControl; }
  // Make a form or control active (as the user's focus would) and raise the change event.
  void SetActiveForm(TForm* aForm);
  void SetActiveControl(TWinControl* aControl);
  // A form that goes away stops being active, without an event.
  void FormDestroyed(const TForm* aForm);

  TNotifyEvent OnActiveFormChange;
  TNotifyEvent OnActiveControlChange;

private:
  TForm* theActiveForm = nullptr;
  TWinControl* theActiveControl = nullptr;
};

TApplication* Application();
TScreen* Screen();
