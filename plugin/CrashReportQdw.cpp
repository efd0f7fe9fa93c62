/*
 * Supplies the texts of the crash report dialogs, either from a linked language manager or from a
 * built-in English table. CrashText picks the source, and both RefreshCrashTexts, which copies
 * texts into the crash settings, and the assistant translator go through it. CrashReportQdwStart
 * builds the table and fills the settings. Linking a manager switches the source but does not
 * refresh the settings, which takes a separate RefreshCrashTexts call; unlinking does both.
 */
#include "plugin/CrashReportQdw.h"

#include <map>
#include <memory>

#include "platform/crash/CrashSettings.h"

namespace {

using crash::TCrashText;

struct TCrashKey {
  const char* Key;
  const char16_t* English;
};

// A key has to match "cLangCrash" plus the setting's name, or the caption used in an assistant,
// character for character; otherwise the lookup gives an empty text. Placeholders such as
// %modname% are passed on unchanged.
constexpr TCrashKey kTable[] = {
    {"cLangCrashTitleBar", u"%appname%"},
    {"cLangCrashExceptMsg", u"An application error occurred."},
    {"cLangCrashFrozenMsg", u"The application seems to be frozen."},
    {"cLangCrashBitFaultMsg", u"It seems that the file \"%modname%\" is damaged!"},
    {"cLangCrashSendBtnCaption", u"REPORT THE ERROR"},
    {"cLangCrashSaveBtnCaption", u"Save"},
    {"cLangCrashPrintBtnCaption", u"Print"},
    {"cLangCrashShowBtnCaption", u"Show details"},
    {"cLangCrashContinueBtnCaption", u"Continue using the application"},
    {"cLangCrashRestartBtnCaption", u"Restart application"},
    {"cLangCrashCloseBtnCaption", u"Close application"},
    {"cLangCrashOkBtnCaption", u"&OK"},
    {"cLangCrashDetailsBtnCaption", u"&Details"},
    {"cLangCrashPleaseWaitTitle", u"Please wait..."},
    {"cLangCrashPleaseWaitText", u"Please wait a moment..."},
    {"cLangCrashMailSubject", u"Bug report"},
    {"cLangCrashMailBody", u"Please find the bug report attached."},
    {"cLangCrashSendBoxTitle", u"Sending bug report..."},
    {"cLangCrashPrepareAttachMsg", u"Preparing attachments..."},
    {"cLangCrashMxLookupMsg", u"Searching for mail server..."},
    {"cLangCrashConnectMsg", u"Connecting to server..."},
    {"cLangCrashAuthMsg", u"Authenticating..."},
    {"cLangCrashSendMailMsg", u"Sending..."},
    {"cLangCrashFieldsMsg", u"Setting up connection..."},
    {"cLangCrashSendAttachMsg", u"Sending attachments..."},
    {"cLangCrashSendFinalizeMsg", u"Finalizing..."},
    {"cLangCrashSendFailureMsg",
     u"We are sorry but sending the bug report has failed. Please check your Internet connection."},
    {"cLangCrashSendAssistant", u"Send bug report"},
    {"cLangCrashSaveAssistant", u"Save bug report"},
    {"cLangCrashPrintAssistant", u"Print bug report"},
    {"cLangCrashContactForm", u"Contact details"},
    {"cLangCrashContinue", u"Next >>"},
    {"cLangCrashSkip", u"Skip >>"},
    {"cLangCrashCancel", u"Cancel"},
    {"cLangCrashYourName", u"Your name:"},
    {"cLangCrashYourEmail", u"Your e-mail address:"},
    {"cLangCrashRememberMe", u"Remember me"},
    {"cLangCrashDetailsForm", u"Error details"},
    {"cLangCrashDetails", u"In what situation did the error occur?"},
    {"cLangCrashScrShotForm", u"The screen view at the time the error occurred"},
    {"cLangCrashAttachCheck", u"Attach a screenshot to the bug report"},
    {"cLangCrashEditImage", u"(click image to edit it)"},
};

// Null outside the span from start to stop. The transparent std::less<> lets CrashText search with
// a string_view without building a string.
std::unique_ptr<std::map<std::string, std::u16string, std::less<>>> gTable;
// Not owned. While set, it is used for each lookup, so it must be unlinked before the manager is
// destroyed.
TQdwLanguageManager* gLink = nullptr;

// Buttons, labels and check boxes carry their keys as captions; edits and images keep theirs.
void TranslateAssistant(crash::TAssistant& aAssistant) {
  // The translation is done in place, with the old text as the key. A second pass over the same
  // assistant would look up translated text as if it were a key.
  aAssistant.Title = CrashText(StringToUtf8(aAssistant.Title));
  for (crash::TAssistantForm& form : aAssistant.Forms) {
    form.Title = CrashText(StringToUtf8(form.Title));
    for (crash::TAssistantControl& control : form.Controls)
      if (control.Kind == crash::TAssistantControlKind::ckButton || control.Kind == crash::TAssistantControlKind::ckLabel ||
          control.Kind == crash::TAssistantControlKind::ckCheckBox)
        control.Caption = CrashText(StringToUtf8(control.Caption));
  }
}

}  // namespace

void CrashReportQdwStart() {
  gTable = std::make_unique<std::map<std::string, std::u16string, std::less<>>>();
  for (const TCrashKey& row : kTable) gTable->emplace(row.Key, row.English);
  RefreshCrashTexts();
}

void CrashReportQdwStop() {
  // The settings are not touched, so they keep the texts they were last given.
  gLink = nullptr;
  gTable.reset();
}

std::u16string CrashText(std::string_view aName) {
  // A linked manager is the sole source; a key it lacks does not fall back to the table.
  if (gLink) return gLink->GetCaption(aName);
  if (!gTable) return {};
  const auto found = gTable->find(aName);
  return found != gTable->end() ? found->second : std::u16string();
}

void LinkCrashTexts(TQdwLanguageManager* aManager) {
  gLink = aManager;
  // The translator stays registered after unlinking and then takes its texts from the table, since
  // CrashText chooses the source at each call.
  crash::RegisterAssistantTranslator(TranslateAssistant);
}

void UnlinkCrashTexts() {
  // Must come before the refresh, which would otherwise read from the manager again.
  gLink = nullptr;
  RefreshCrashTexts();
}

// In the settings' order; each setting's key is "cLangCrash" and its name.
void RefreshCrashTexts() {
  for (size_t i = 0; i < crash::kCrashTextCount; ++i) {
    const auto setting = static_cast<TCrashText>(i);
    if (setting == TCrashText::ctAuthMsg) continue;
    crash::ModuleSettings().SetText(setting, CrashText(std::string("cLangCrash") + crash::CrashTextName(setting)));
  }
}
