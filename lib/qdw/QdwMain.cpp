#include "lib/qdw/QdwMain.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

#include "lib/hx/HxApplication.h"
#include "lib/qdw/QdwWindowPanel.h"
#include "platform/rtl/FileUtils.h"
#include "platform/win/CodePages.h"
#include "platform/win/DebugOutput.h"
#include "platform/win/Locale.h"

namespace {

constexpr std::u16string_view kDefaultStateNames[kQdwWindowStateCount] = {u"Edit", u"Insert", u"Browse", u"Select",
                                                                        u"Please wait..."};

bool IsRooted(std::u16string_view aFileName) {
  if (aFileName.empty()) return false;
  if (aFileName[0] == u'/' || aFileName[0] == u'\\') return true;
  const char16_t letter = UpCaseChar(aFileName[0]);
  return aFileName.size() >= 2 && letter >= u'A' && letter <= u'Z' && aFileName[1] == u':';
}

// The folder of the module this code is linked into, with its trailing delimiter.
std::u16string ModuleFolder() { return ExtractFilePath(HxApplication()->ModuleName()); }

std::u16string EnvironmentVariable(std::u16string_view aName) {
  const char* value = std::getenv(StringToUtf8(aName).c_str());
  return value ? Utf8ToString(value) : std::u16string();
}

std::u16string ArgumentText(const TFormatArg& aArg) {
  switch (aArg.Kind()) {
    case TFormatArg::TKind::fkInteger: return IntToStr(aArg.Integer());
    case TFormatArg::TKind::fkUnsigned: return UIntToStr(aArg.Unsigned());
    case TFormatArg::TKind::fkText: break;
  }
  return std::u16string(aArg.Text());
}

// A state caption id: an optional "-" and decimal digits within 32 bits.
std::optional<int32_t> ParseStateIndex(std::u16string_view aPart) {
  const std::u16string_view digits = !aPart.empty() && aPart[0] == u'-' ? aPart.substr(1) : aPart;
  if (digits.empty()) return std::nullopt;
  for (const char16_t c : digits)
    if (c < u'0' || c > u'9') return std::nullopt;
  const auto value = TryStrToInt64(aPart);
  if (!value || *value < INT32_MIN || *value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(*value);
}

}  // namespace

bool IsQdwControl(TComponent* aComponent) {
  auto* control = dynamic_cast<TControl*>(aComponent);
  return control && control->Perform(QDWM_ISQDWCONTROL, 0, 0) == QDWM_ISQDWCONTROL;
}

// ---- Lifecycle ----

TQdwLanguageManager::TQdwLanguageManager(TComponent* aOwner) : TComponent(aOwner) {
  theUserProfile.OnProfileChange = OnUserProfileChange;
  theOldActiveControlChange = Screen()->OnActiveControlChange;
  Screen()->OnActiveControlChange = TNotifyEvent::Of<&TQdwLanguageManager::ActiveControlChanged>(this);
  theOldActiveFormChange = Screen()->OnActiveFormChange;
  Screen()->OnActiveFormChange = TNotifyEvent::Of<&TQdwLanguageManager::ActiveFormChanged>(this);
  theOldOnException = Application()->OnException;
  Application()->OnException = TExceptionEvent::Of<&TQdwLanguageManager::ApplicationException>(this);
}

TQdwLanguageManager::~TQdwLanguageManager() {
  Screen()->OnActiveFormChange = theOldActiveFormChange;
  Screen()->OnActiveControlChange = theOldActiveControlChange;
  Application()->OnException = theOldOnException;
}

void TQdwLanguageManager::Loaded() {
  TComponent::Loaded();
  if (OnLangFileNeeded)
    OnLangFileNeeded(this);
  else
    SetLanguageFile(theLanguageFile);
}

// ---- Captions and boxes ----

std::u16string TQdwLanguageManager::GetCaption(int32_t aId) const {
  return theCurrentLanguage ? theTranslations.Captions().GetCaption(theCurrentLanguage, static_cast<uint32_t>(aId))
                            : std::u16string();
}

std::u16string TQdwLanguageManager::GetCaption(std::string_view aName) const {
  return theCurrentLanguage ? theTranslations.Captions().GetCaption(theCurrentLanguage, aName) : std::u16string();
}

std::string TQdwLanguageManager::GetAnsiCaption(int32_t aId) const {
  return win::WideToMultiByte(win::CP_ACP, GetCaption(aId));
}

std::string TQdwLanguageManager::GetAnsiCaption(std::string_view aName) const {
  return win::WideToMultiByte(win::CP_ACP, GetCaption(aName));
}

int32_t TQdwLanguageManager::MessageBox(int32_t aCaptionId, int32_t aTitleId, uint32_t aFlags) const {
  return Application()->MessageBox(GetCaption(aCaptionId), GetCaption(aTitleId), aFlags);
}

int32_t TQdwLanguageManager::FormatMessageBox(int32_t aCaptionId, std::initializer_list<TFormatArg> aArgs,
                                              int32_t aTitleId, uint32_t aFlags) const {
  const std::u16string caption = GetCaption(aCaptionId);
  std::u16string text;
  try {
    text = Format(caption, aArgs);
  } catch (const EConvertError&) {
    // A translation that does not fit its arguments must not hide the message.
    text = caption;
    for (const TFormatArg& arg : aArgs) text += u"\n" + ArgumentText(arg);
  }
  return Application()->MessageBox(text, GetCaption(aTitleId), aFlags);
}

int TQdwLanguageManager::FindNumeralId(std::string_view aCaptionName, int32_t aNumber) const {
  return theTranslations.FindNumeral(aCaptionName, aNumber);
}

std::u16string TQdwLanguageManager::FindNumeral(std::string_view aCaptionName, int32_t aNumber) const {
  return GetCaption(FindNumeralId(aCaptionName, aNumber));
}

// ---- Language file and language ----

std::u16string TQdwLanguageManager::DecodeFileName(const std::u16string& aFileName) const {
  std::u16string result = aFileName;
  size_t from = 0;
  for (size_t start; (start = result.find(u"$(", from)) != std::u16string::npos;) {
    const size_t close = result.find(u')', start + 2);
    if (close == std::u16string::npos) break;
    const std::u16string value = EnvironmentVariable(std::u16string_view(result).substr(start + 2, close - start - 2));
    result.replace(start, close - start + 1, value);
    // Go on after the value, so that a value holding "$(" is taken as it is.
    from = start + value.size();
  }
  return IsRooted(result) ? result : ModuleFolder() + result;
}

void TQdwLanguageManager::SetLanguageFile(std::u16string aValue) {
  if (Loading()) {
    theLanguageFile = std::move(aValue);
    return;
  }
  std::optional<uint32_t> previousId;
  if (theCurrentLanguage) previousId = theCurrentLanguage->Id();
  if (aValue.empty()) {
    theLanguageFile.clear();
    theCurrentLanguage = nullptr;
    theTranslations.ClearData();
    SetCurrentLanguage(nullptr);
    return;
  }
  if (!theTranslations.ReadLangData(DecodeFileName(aValue))) return;
  theLanguageFile = std::move(aValue);
  theCurrentLanguage = nullptr;  // it went with the previous data
  ChooseLanguage(previousId);
}

void TQdwLanguageManager::ChooseLanguage(std::optional<uint32_t> aPreviousId) {
  TQdwLanguages& languages = theTranslations.Languages();
  if (aPreviousId) {
    TQdwLanguage* language = languages.LanguageById(*aPreviousId);
    SetCurrentLanguage(language ? language : languages.Default());
  } else if (TQdwLanguage* language = languages.LanguageById(win::GetUserDefaultLCID())) {
    theCurrentLanguage = language;
  } else {
    SetCurrentLanguage(languages.Default());
  }
}

void TQdwLanguageManager::SetCurrentLanguage(TQdwLanguage* aLanguage) {
  theCurrentLanguage = aLanguage;
  UpdateLanguage();
}

// ---- Updates ----

void TQdwLanguageManager::UpdateLanguage() {
  TApplication* application = Application();
  for (int i = 0; i < application->ComponentCount(); ++i)
    if (auto* form = dynamic_cast<TWinControl*>(application->Components(i))) UpdateChildrenLanguage(form);
  if (OnUpdateLanguage) OnUpdateLanguage(this);
  theOnUpdateCaptions.Invoke()(this);
}

void TQdwLanguageManager::UpdateChildrenLanguage(TComponent* aParent) {
  for (int i = 0; i < aParent->ComponentCount(); ++i) {
    TComponent* component = aParent->Components(i);
    if (dynamic_cast<TQdwCustomWindowPanel*>(component) || IsQdwControl(component))
      static_cast<TControl*>(component)->Perform(QDWM_UPDATELANGUAGE, 0, 0);
    else if (component->ComponentCount() > 0)
      UpdateChildrenLanguage(component);
    else
      win::OutputDebugStringW(component->Name());
  }
}

void TQdwLanguageManager::SetCharset(uint8_t aCharset) {
  if (aCharset == theCharset) return;
  theCharset = aCharset;
  UpdateLanguage();
}

// ---- Hooks ----

void TQdwLanguageManager::ActiveControlChanged(TObject* aSender) {
  if (theOldActiveControlChange) theOldActiveControlChange(aSender);
  if (OnActiveControlChange) OnActiveControlChange(this);
  TForm* form = Screen()->ActiveForm();
  if (!form) return;
  for (int i = 0; i < form->ComponentCount(); ++i)
    if (auto* panel = dynamic_cast<TQdwCustomWindowPanel*>(form->Components(i)); panel && panel->Parent())
      panel->Perform(QDWM_CONTROLCHANGE, 0, 0);
}

void TQdwLanguageManager::ActiveFormChanged(TObject* aSender) {
  if (theOldActiveFormChange) theOldActiveFormChange(aSender);
  if (OnActiveFormChange) OnActiveFormChange(this);
}

void TQdwLanguageManager::ApplicationException(TObject* aSender, const Exception& aError) {
  if (theOldOnException) theOldOnException(aSender, aError);
  if (OnException) OnException(aSender, aError);
}

// ---- State names ----

std::u16string TQdwLanguageManager::StateName(TQdwWindowState aState) const {
  const int32_t id = StateIndex(aState);
  std::u16string name = id == -1 ? std::u16string() : GetCaption(id);
  return name.empty() ? std::u16string(kDefaultStateNames[static_cast<size_t>(aState)]) : name;
}

void TQdwLanguageManager::SetStateIndex(TQdwWindowState aState, int32_t aCaptionId) {
  theStateIndices[static_cast<size_t>(aState)] = aCaptionId;
  UpdateLanguage();
}

void TQdwLanguageManager::SetRawStateIndices(const TStateIndices& aIndices) {
  theStateIndices = aIndices;
  UpdateLanguage();
}

std::u16string TQdwLanguageManager::StateNamesLangData() const {
  std::u16string text;
  for (size_t i = 0; i < theStateIndices.size(); ++i) text += (i ? u";" : u"") + IntToStr(theStateIndices[i]);
  return text;
}

void TQdwLanguageManager::SetStateNamesLangData(std::u16string_view aText) {
  std::vector<std::u16string_view> parts;
  for (size_t from = 0;;) {
    const size_t end = std::min(aText.find(u';', from), aText.size());
    parts.push_back(aText.substr(from, end - from));
    if (end == aText.size()) break;
    from = end + 1;
  }
  if (parts.size() != kQdwWindowStateCount) return;
  TStateIndices indices{};
  for (size_t i = 0; i < parts.size(); ++i) {
    const auto value = ParseStateIndex(parts[i]);
    if (!value) return;
    indices[i] = *value;
  }
  SetRawStateIndices(indices);
}
