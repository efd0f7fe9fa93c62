#include "platform/crash/CrashSettings.h"

namespace crash {
namespace {

TAssistantTranslator& Translator() {
  static TAssistantTranslator translator;
  return translator;
}

TAssistantControl Button(const char16_t* aKey) { return {TAssistantControlKind::ckButton, aKey}; }
TAssistantControl Label(const char16_t* aKey) { return {TAssistantControlKind::ckLabel, aKey}; }

// Each page steps on, skips or cancels.
void AddPageButtons(TAssistantForm& aForm) {
  for (const char16_t* key : {u"cLangCrashContinue", u"cLangCrashSkip", u"cLangCrashCancel"})
    aForm.Controls.push_back(Button(key));
}

TAssistantForm ContactForm() {
  TAssistantForm form{u"cLangCrashContactForm",
                      {Label(u"cLangCrashYourName"), {TAssistantControlKind::ckEdit, u""},
                       Label(u"cLangCrashYourEmail"), {TAssistantControlKind::ckEdit, u""},
                       {TAssistantControlKind::ckCheckBox, u"cLangCrashRememberMe"}}};
  AddPageButtons(form);
  return form;
}

TAssistantForm DetailsForm() {
  TAssistantForm form{u"cLangCrashDetailsForm", {Label(u"cLangCrashDetails"), {TAssistantControlKind::ckEdit, u""}}};
  AddPageButtons(form);
  return form;
}

TAssistantForm ScreenshotForm() {
  TAssistantForm form{u"cLangCrashScrShotForm",
                      {{TAssistantControlKind::ckImage, u""}, Label(u"cLangCrashEditImage"),
                       {TAssistantControlKind::ckCheckBox, u"cLangCrashAttachCheck"}}};
  AddPageButtons(form);
  return form;
}

const char16_t* TitleKey(TAssistantKind aKind) {
  switch (aKind) {
    case TAssistantKind::akSave: return u"cLangCrashSaveAssistant";
    case TAssistantKind::akPrint: return u"cLangCrashPrintAssistant";
    case TAssistantKind::akSend: break;
  }
  return u"cLangCrashSendAssistant";
}

constexpr const char* kNames[kCrashTextCount] = {
    "TitleBar", "ExceptMsg", "FrozenMsg", "BitFaultMsg", "SendBtnCaption", "SaveBtnCaption", "PrintBtnCaption",
    "ShowBtnCaption", "ContinueBtnCaption", "RestartBtnCaption", "CloseBtnCaption", "OkBtnCaption",
    "DetailsBtnCaption", "PleaseWaitTitle", "PleaseWaitText", "MailSubject", "MailBody", "SendBoxTitle",
    "PrepareAttachMsg", "MxLookupMsg", "ConnectMsg", "AuthMsg", "SendMailMsg", "FieldsMsg", "SendAttachMsg",
    "SendFinalizeMsg", "SendFailureMsg"};

}  // namespace

const char* CrashTextName(TCrashText aText) { return kNames[static_cast<size_t>(aText)]; }

TCrashSettings& ModuleSettings() {
  static TCrashSettings settings;
  return settings;
}

void RegisterAssistantTranslator(TAssistantTranslator aTranslator) { Translator() = std::move(aTranslator); }

TAssistant showAssistant(TAssistantKind aKind) {
  TAssistant assistant{TitleKey(aKind), {ContactForm(), DetailsForm(), ScreenshotForm()}};
  if (Translator()) Translator()(assistant);
  return assistant;
}

}  // namespace crash
