#include "platform/vcl/Forms.h"

#include "platform/win/MessageBox.h"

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

TForm::~TForm() { Screen()->FormDestroyed(this); }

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
