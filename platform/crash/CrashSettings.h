#pragma once
// The crash reporter's module settings: the 27 texts its dialogs and its report show, and
// its assistants (send, save, print), built for each showing, with a translator that the
// reporter calls on an assistant before it would show it. Nothing is sent, saved or printed.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace crash {

enum class TCrashText : uint8_t {
  ctTitleBar, ctExceptMsg, ctFrozenMsg, ctBitFaultMsg, ctSendBtnCaption, ctSaveBtnCaption, ctPrintBtnCaption,
  ctShowBtnCaption, ctContinueBtnCaption, ctRestartBtnCaption, ctCloseBtnCaption, ctOkBtnCaption,
  ctDetailsBtnCaption, ctPleaseWaitTitle, ctPleaseWaitText, ctMailSubject, ctMailBody, ctSendBoxTitle,
  ctPrepareAttachMsg, ctMxLookupMsg, ctConnectMsg, ctAuthMsg, ctSendMailMsg, ctFieldsMsg, ctSendAttachMsg,
  ctSendFinalizeMsg, ctSendFailureMsg
};
constexpr size_t kCrashTextCount = 27;

// The setting's name without its prefix: "TitleBar", "ExceptMsg" and so on.
const char* CrashTextName(TCrashText aText);

class TCrashSettings {
public:
  const std::u16string& Text(TCrashText aText) const { return theTexts[static_cast<size_t>(aText)]; }
  void SetText(TCrashText aText, std::u16string aValue) { theTexts[static_cast<size_t>(aText)] = std::move(aValue); }

private:
  std::array<std::u16string, kCrashTextCount> theTexts;
};

// The settings of this module (the library); the report takes its texts from there.
TCrashSettings& ModuleSettings();

// ---- Assistants ----

enum class TAssistantKind : uint8_t { akSend, akSave, akPrint };
enum class TAssistantControlKind : uint8_t { ckButton, ckLabel, ckCheckBox, ckEdit, ckImage };

struct TAssistantControl {
  TAssistantControlKind Kind;
  std::u16string Caption;
};

struct TAssistantForm {
  std::u16string Title;
  std::vector<TAssistantControl> Controls;
};

struct TAssistant {
  std::u16string Title;
  std::vector<TAssistantForm> Forms;  // contact, details, screenshot
};

using TAssistantTranslator = std::function<void(TAssistant&)>;

// The routine that translates each assistant before it shows; a second registration
// replaces the first, an empty one removes it.
void RegisterAssistantTranslator(TAssistantTranslator aTranslator);

// The assistant as it would show: built anew, its texts the keys of its captions, then
// translated by the registered routine.
TAssistant showAssistant(TAssistantKind aKind);

}  // namespace crash
