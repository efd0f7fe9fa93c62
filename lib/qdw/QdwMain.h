#pragma once
// The language manager: owns the language data read from a language file, knows the current
// language, hands out captions by id or name, shows message boxes whose texts are captions,
// and tells every language-aware control of every form when the language changes.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "lib/hx/HxMulticastEvent.h"
#include "lib/qdw/QdwLanguageData.h"
#include "lib/qdw/QdwTypes.h"
#include "lib/qdw/QdwUserRights.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Forms.h"

// A control of the pack: one that answers QDWM_ISQDWCONTROL with its own number.
bool IsQdwControl(TComponent* aComponent);

class TQdwLanguageManager : public TComponent {
public:
  using TStateIndices = std::array<int32_t, kQdwWindowStateCount>;

  // Takes over the screen's active-control and active-form events and the application's
  // exception event, calling the previous handlers first; the destructor gives them back.
  explicit TQdwLanguageManager(TComponent* aOwner);
  ~TQdwLanguageManager() override;
  // Raises OnLangFileNeeded when set, else applies the stored LanguageFile.
  void Loaded() override;

  // The caption's word in the current language; empty when the caption, the language or the
  // word is missing. No other language is consulted.
  std::u16string GetCaption(int32_t aId) const;
  std::u16string GetCaption(std::string_view aName) const;
  // The same in the ANSI code page.
  std::string GetAnsiCaption(int32_t aId) const;
  std::string GetAnsiCaption(std::string_view aName) const;

  // The application's message box with captions as text and title; answers the button.
  int32_t MessageBox(int32_t aCaptionId, int32_t aTitleId, uint32_t aFlags) const;
  // As MessageBox, the text being the caption formatted with aArgs. A caption that the
  // arguments cannot fill is shown as it is, each argument on a line of its own below it.
  int32_t FormatMessageBox(int32_t aCaptionId, std::initializer_list<TFormatArg> aArgs, int32_t aTitleId,
                           uint32_t aFlags) const;

  int FindNumeralId(std::string_view aCaptionName, int32_t aNumber) const;
  std::u16string FindNumeral(std::string_view aCaptionName, int32_t aNumber) const;

  // Replaces every "$(NAME)" by the environment variable NAME (empty when unset) and puts the
  // module's folder before a relative result. Rooted are names that begin with "/" or "\" or
  // with a drive letter and ":".
  std::u16string DecodeFileName(const std::u16string& aFileName) const;

  const std::u16string& LanguageFile() const { return theLanguageFile; }
  // Reads the file and chooses the language: the one of the previous language's id, else
  // the user's locale (kept without an update), else the default. A file that cannot be
  // read changes nothing. An empty name clears the data. While loading, only stores it.
  void SetLanguageFile(std::u16string aValue);
  std::u16string RealLanguageFile() const { return DecodeFileName(theLanguageFile); }

  TQdwLanguage* CurrentLanguage() const { return theCurrentLanguage; }
  // Stores aLanguage (one of Translations().Languages(), or none) and updates, also when it
  // is the current language already.
  void SetCurrentLanguage(TQdwLanguage* aLanguage);
  TQdwTranslations& Translations() { return theTranslations; }
  const TQdwTranslations& Translations() const { return theTranslations; }
  bool TranslationsLoaded() const { return theTranslations.Captions().Count() > 0; }

  // QDWM_UPDATELANGUAGE to the pack controls of every form, then OnUpdateLanguage, then
  // every handler of OnUpdateCaptions.
  void UpdateLanguage();
  void UpdateChildrenLanguage(TComponent* aParent);

  uint8_t Charset() const { return theCharset; }
  void SetCharset(uint8_t aCharset);

  // The caption of the state in the current language, else the state's default name.
  std::u16string StateName(TQdwWindowState aState) const;
  int32_t StateIndex(TQdwWindowState aState) const { return theStateIndices[static_cast<size_t>(aState)]; }
  void SetStateIndex(TQdwWindowState aState, int32_t aCaptionId);
  const TStateIndices& RawStateIndices() const { return theStateIndices; }
  void SetRawStateIndices(const TStateIndices& aIndices);
  // The five state caption ids as "id;id;id;id;id". The setter takes exactly five decimal
  // integers and changes nothing on any other text.
  std::u16string StateNamesLangData() const;
  void SetStateNamesLangData(std::u16string_view aText);

  // Owned; its change event is OnUserProfileChange as it was when the manager was made.
  TQdwUserProfile& UserProfile() { return theUserProfile; }
  // Copies aProfile into the manager's own (Assign).
  void SetUserProfile(const TQdwUserProfile& aProfile) { theUserProfile.Assign(&aProfile); }

  std::u16string About() const { return {}; }
  void SetAbout(const std::u16string&) {}

  THxMulticastEvent<TNotifyEvent>& OnUpdateCaptions() { return theOnUpdateCaptions; }

  TNotifyEvent OnUserProfileChange;
  TNotifyEvent OnActiveControlChange;
  TNotifyEvent OnActiveFormChange;
  TExceptionEvent OnException;
  TNotifyEvent OnUpdateLanguage;
  TNotifyEvent OnLangFileNeeded;

private:
  void ActiveControlChanged(TObject* aSender);
  void ActiveFormChanged(TObject* aSender);
  void ApplicationException(TObject* aSender, const Exception& aError);
  void ChooseLanguage(std::optional<uint32_t> aPreviousId);

  TNotifyEvent theOldActiveControlChange;
  TNotifyEvent theOldActiveFormChange;
  TExceptionEvent theOldOnException;
  uint8_t theCharset = 1;  // DEFAULT_CHARSET
  std::u16string theLanguageFile;
  TQdwLanguage* theCurrentLanguage = nullptr;
  TQdwTranslations theTranslations;
  TQdwUserProfile theUserProfile;
  TStateIndices theStateIndices = {-1, -1, -1, -1, -1};
  THxMulticastEvent<TNotifyEvent> theOnUpdateCaptions;
};
