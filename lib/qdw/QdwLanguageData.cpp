#include "lib/qdw/QdwLanguageData.h"

#include <algorithm>
#include <functional>

#include "platform/rtl/Format.h"
#include "platform/win/CodePages.h"

// ---- TQdwLanguage ----

TQdwLanguage::TQdwLanguage(TQdwLanguages* aLanguages, std::u16string aName, std::string aSymbol, std::string aTag,
                           uint32_t aId, bool aDefault)
    : theLanguages(aLanguages),
      theName(std::move(aName)),
      theId(aId),
      theSymbol(std::move(aSymbol)),
      theTag(std::move(aTag)) {
  SetDefault(aDefault);
}

TQdwLanguage::~TQdwLanguage() {
  TQdwCaptions* captions = Captions();
  if (!captions) return;
  for (int i = 0; i < captions->Count(); ++i) {
    TQdwCaption* caption = (*captions)[i];
    for (int w = caption->Count() - 1; w >= 0; --w)
      if ((*caption)[w]->Lang() == this) caption->DeleteWord(w);
  }
}

TQdwCaptions* TQdwLanguage::Captions() const { return theLanguages ? theLanguages->Captions() : nullptr; }

void TQdwLanguage::SetDefault(bool aDefault) {
  theDefault = aDefault;
  if (!aDefault || !theLanguages) return;
  for (int i = 0; i < theLanguages->Count(); ++i) {
    TQdwLanguage* other = (*theLanguages)[i];
    if (other != this) other->theDefault = false;
  }
}

// ---- TQdwLanguages ----

void TQdwLanguages::AddLanguage(TQdwLanguage* aLanguage) {
  Append(aLanguage);
  if (Count() == 1) aLanguage->SetDefault(true);
}

void TQdwLanguages::DeleteLanguage(int aIndex) { delete Extract(aIndex); }

TQdwLanguage* TQdwLanguages::LanguageById(uint32_t aId) const {
  for (int i = 0; i < Count(); ++i)
    if ((*this)[i]->Id() == aId) return (*this)[i];
  return nullptr;
}

TQdwLanguage* TQdwLanguages::LanguageByTag(std::string_view aTag) const {
  for (int i = 0; i < Count(); ++i)
    if ((*this)[i]->Tag() == aTag) return (*this)[i];
  return nullptr;
}

TQdwLanguage* TQdwLanguages::Default() const {
  for (int i = 0; i < Count(); ++i)
    if ((*this)[i]->Default()) return (*this)[i];
  return nullptr;
}

void TQdwLanguages::SetDefault(TQdwLanguage* aLanguage) {
  if (aLanguage) aLanguage->SetDefault(true);
}

// ---- TQdwCaption ----

TQdwCaption::TQdwCaption(TQdwCaptions* aCaptions, bool aFreeOnDestroy, uint32_t aId, std::string aName)
    : TQdwObjectList(aFreeOnDestroy), theCaptions(aCaptions), theId(aId), theName(std::move(aName)) {}

TQdwLanguages* TQdwCaption::Langugages() const { return theCaptions ? theCaptions->Languages() : nullptr; }

void TQdwCaption::AddWord(TQdwLanguage* aLang, std::u16string aWord) {
  if (TQdwWord* word = WordByLang(aLang))
    word->SetWord(std::move(aWord));
  else
    Append(new TQdwWord(aLang, std::move(aWord)));
}

void TQdwCaption::DeleteWord(int aIndex) { delete Extract(aIndex); }

TQdwWord* TQdwCaption::WordByLang(const TQdwLanguage* aLang) const {
  for (int i = 0; i < Count(); ++i)
    if ((*this)[i]->Lang() == aLang) return (*this)[i];
  return nullptr;
}

std::u16string TQdwCaption::Word(const TQdwLanguage* aLang) const {
  const TQdwWord* word = WordByLang(aLang);
  return word ? word->Word() : std::u16string();
}

std::u16string TQdwCaption::WordByLangId(uint32_t aLangId) const {
  for (int i = 0; i < Count(); ++i)
    if ((*this)[i]->Lang()->Id() == aLangId) return (*this)[i]->Word();
  return {};
}

void TQdwCaption::SetWordByLangId(uint32_t aLangId, std::u16string aWord) {
  for (int i = 0; i < Count(); ++i)
    if ((*this)[i]->Lang()->Id() == aLangId) return (*this)[i]->SetWord(std::move(aWord));
  TQdwLanguages* languages = Langugages();
  if (TQdwLanguage* language = languages ? languages->LanguageById(aLangId) : nullptr)
    Append(new TQdwWord(language, std::move(aWord)));
}

void TQdwCaption::SetId(uint32_t aId) {
  if (aId == theId) return;
  if (theCaptions) {
    if (theCaptions->IndexById(aId) >= 0) throw EQdwError(u"Caption identifier already exists!");
    const int index = theCaptions->IndexById(theId);
    if (index >= 0 && (*theCaptions)[index] == this) theCaptions->MoveId(theId, aId);
  }
  theId = aId;
}

void TQdwCaption::SetName(std::string aName) {
  if (aName == theName) return;
  if (theCaptions) {
    if (theCaptions->IndexByName(aName) >= 0) throw EQdwError(u"Caption name already exists!");
    const int index = theCaptions->IndexById(theId);
    if (index >= 0 && (*theCaptions)[index] == this) theCaptions->MoveName(theName, aName, index);
  }
  theName = std::move(aName);
}

// ---- TQdwCaptions ----

void TQdwCaptions::Clear(bool aFree) {
  theNameMap.clear();
  theIdMap.clear();
  TQdwObjectList::Clear(aFree);
}

int TQdwCaptions::AddCaption(TQdwCaption* aCaption) {
  if (IndexById(aCaption->Id()) >= 0) throw EQdwError(u"Caption identifier already exists!");
  if (IndexByName(aCaption->Name()) >= 0) throw EQdwError(u"Caption name already exists!");
  const int index = Append(aCaption);
  if (!aCaption->Name().empty()) theNameMap[aCaption->Name()] = index;
  theIdMap[aCaption->Id()] = index;
  return index;
}

void TQdwCaptions::DeleteCaption(int aIndex) {
  delete Extract(aIndex);
  RebuildMaps();
}

void TQdwCaptions::RebuildMaps() {
  theNameMap.clear();
  theIdMap.clear();
  for (int i = 0; i < Count(); ++i) {
    const TQdwCaption* caption = (*this)[i];
    if (!caption->Name().empty()) theNameMap[caption->Name()] = i;
    theIdMap[caption->Id()] = i;
  }
}

int TQdwCaptions::IndexById(uint32_t aId) const {
  const auto found = theIdMap.find(aId);
  return found == theIdMap.end() ? -1 : found->second;
}

int TQdwCaptions::IndexByName(std::string_view aName) const {
  if (aName.empty()) return -1;
  const auto found = theNameMap.find(std::string(aName));
  return found == theNameMap.end() ? -1 : found->second;
}

std::u16string TQdwCaptions::GetCaption(const TQdwLanguage* aLang, uint32_t aId) const {
  const int index = IndexById(aId);
  return index < 0 ? std::u16string() : (*this)[index]->Word(aLang);
}

std::u16string TQdwCaptions::GetCaption(const TQdwLanguage* aLang, std::string_view aName) const {
  const int index = IndexByName(aName);
  return index < 0 ? std::u16string() : (*this)[index]->Word(aLang);
}

TQdwCaption* TQdwCaptions::FindByLangId(uint32_t aLangId, std::u16string_view aWord, bool aCaseSensitive) const {
  const std::u16string wanted = aCaseSensitive ? std::u16string(aWord) : UpperCase(aWord);
  for (int i = 0; i < Count(); ++i) {
    TQdwCaption* caption = (*this)[i];
    for (int w = 0; w < caption->Count(); ++w) {
      const TQdwWord* word = (*caption)[w];
      if (word->Lang()->Id() != aLangId) continue;
      if ((aCaseSensitive ? word->Word() : UpperCase(word->Word())) == wanted) return caption;
    }
  }
  return nullptr;
}

namespace {

using TCompare = std::function<int(const TQdwCaption*, const TQdwCaption*)>;

// Quicksort with the middle element as pivot and Hoare's partition; recursion on the left
// part, iteration on the right.
void QuickSort(std::vector<TQdwCaption*>& aItems, int aLeft, int aRight, const TCompare& aCompare) {
  while (aLeft < aRight) {
    int i = aLeft;
    int j = aRight;
    const TQdwCaption* pivot = aItems[static_cast<size_t>((aLeft + aRight) / 2)];
    while (i <= j) {
      while (aCompare(aItems[static_cast<size_t>(i)], pivot) < 0) ++i;
      while (aCompare(aItems[static_cast<size_t>(j)], pivot) > 0) --j;
      if (i <= j) {
        std::swap(aItems[static_cast<size_t>(i)], aItems[static_cast<size_t>(j)]);
        ++i;
        --j;
      }
    }
    if (aLeft < j) QuickSort(aItems, aLeft, j, aCompare);
    aLeft = i;
  }
}

int Ordered(int aComparison, bool aAscending) { return aAscending ? aComparison : -aComparison; }

std::u16string AnsiToWide(const std::string& aText) { return win::MultiByteToWide(win::CP_ACP, aText); }

}  // namespace

void TQdwCaptions::SortById(bool aAscending) {
  QuickSort(Items(), 0, Count() - 1, [aAscending](const TQdwCaption* a, const TQdwCaption* b) {
    return Ordered(a->Id() < b->Id() ? -1 : (a->Id() > b->Id() ? 1 : 0), aAscending);
  });
  RebuildMaps();
}

void TQdwCaptions::SortByName(bool aAscending) {
  QuickSort(Items(), 0, Count() - 1, [aAscending](const TQdwCaption* a, const TQdwCaption* b) {
    return Ordered(CompareText(AnsiToWide(a->Name()), AnsiToWide(b->Name())), aAscending);
  });
  RebuildMaps();
}

void TQdwCaptions::SortByLang(const TQdwLanguage* aLanguage, bool aAscending) {
  QuickSort(Items(), 0, Count() - 1, [aLanguage, aAscending](const TQdwCaption* a, const TQdwCaption* b) {
    return Ordered(CompareText(a->Word(aLanguage), b->Word(aLanguage)), aAscending);
  });
  RebuildMaps();
}

uint32_t TQdwCaptions::GenNextId() const {
  uint32_t greatest = 0;
  for (int i = 0; i < Count(); ++i) greatest = std::max(greatest, (*this)[i]->Id());
  return greatest + 1;
}

void TQdwCaptions::MoveId(uint32_t aOld, uint32_t aNew) {
  const int index = theIdMap.at(aOld);
  theIdMap.erase(aOld);
  theIdMap[aNew] = index;
}

void TQdwCaptions::MoveName(const std::string& aOld, const std::string& aNew, int aIndex) {
  if (!aOld.empty()) theNameMap.erase(aOld);
  if (!aNew.empty()) theNameMap[aNew] = aIndex;
}

// ---- TQdwTranslations ----

TQdwTranslations::TQdwTranslations() : theLists(NewLists()) {}

TQdwTranslations::~TQdwTranslations() { FreeLists(theLists); }

TQdwTranslations::TLists TQdwTranslations::NewLists() {
  TLists lists;
  lists.Captions = std::make_unique<TQdwCaptions>(true);
  lists.Languages = std::make_unique<TQdwLanguages>(lists.Captions.get(), true);
  lists.Captions->theLanguages = lists.Languages.get();
  return lists;
}

void TQdwTranslations::FreeLists(TLists& aLists) {
  // Captions first, so that the languages have no words left to remove.
  if (aLists.Captions) aLists.Captions->Clear(true);
  aLists.Languages.reset();
  aLists.Captions.reset();
}

void TQdwTranslations::ClearData() {
  Captions().Clear(true);
  Languages().Clear(true);
}

int TQdwTranslations::FindNumeral(std::string_view aCaptionName, int32_t aNumber) const {
  const std::string name(aCaptionName);
  std::string digits = StringToUtf8(IntToStr(aNumber));
  if (const int index = Captions().IndexByName(name + digits); index >= 0) return static_cast<int>(Captions()[index]->Id());
  for (; !digits.empty(); digits.erase(0, 1))
    if (const int index = Captions().IndexByName(name + "X" + digits); index >= 0)
      return static_cast<int>(Captions()[index]->Id());
  const int index = Captions().IndexByName(name);
  return index < 0 ? -1 : static_cast<int>(Captions()[index]->Id());
}

// ---- Built-in language table ----

namespace {

constexpr TQdwLanguageDef kLanguageDefs[] = {
    {u"Български", "BGR", 1026, "bg_BG"},
    {u"Сatalà", "CAT", 1027, "ca_ES"},
    {u"Čeština", "CSY", 1029, "cs_CZ"},
    {u"Dansk", "DAN", 1030, "da_DK"},
    {u"Ελληνικά", "ELL", 1032, "el_GR"},
    {u"Suomi", "FIN", 1035, "fi_FI"},
    {u"Polski", "PLK", 1045, "pl_PL"},
    {u"Română", "ROM", 1048, "ro_RO"},
    {u"Русский", "RUS", 1049, "ru_RU"},
    {u"Hrvatski", "HRV", 1050, "hr_HR"},
    {u"Српски", "SRB", 3098, "sr_CS"},
    {u"Srpski", "SRL", 2074, "sr_RS"},
    {u"Slovenčina", "SKY", 1051, "sk_SK"},
    {u"Shqip", "SQI", 1052, "sq_AL"},
    {u"Türkçe", "TRK", 1055, "tr_TR"},
    {u"Bahasa Indonesia", "IND", 1057, "id_ID"},
    {u"Українська", "UKR", 1058, "uk_UA"},
    {u"Беларускі", "BEL", 1059, "be_BY"},
    {u"Slovenščina", "SLV", 1060, "sl_SI"},
    {u"Eesti", "ETI", 1061, "et_EE"},
    {u"Latviešu", "LVI", 1062, "lv_LV"},
    {u"Lietuvių", "LTH", 1063, "lt_LT"},
    {u"Euskara / Basque", "EUQ", 1069, "eu_ES"},
    {u"Afrikaans", "AFK", 1078, "af_AF"},
    {u"Føroyskt", "FOS", 1080, "fo_FO"},
    {u"Magyar", "HUN", 1038, "hu_HU"},
    {u"Íslenska", "ISL", 1039, "is_IS"},
    {u"中文(中华人民共和国)", "CHS", 2052, "zh_CN"},
    {u"Deutsch (Deutschland)", "DEU", 1031, "de_DE"},
    {u"Deutsch (Schweiz)", "DES", 2055, "de_CH"},
    {u"Deutsch (Österreich)", "DEA", 3079, "de_AT"},
    {u"Deutsch (Luxemburg)", "DEL", 4103, "de_LU"},
    {u"Deutsch (Liechtenstein)", "DEC", 5127, "de_LI"},
    {u"English (United States)", "ENU", 1033, "en_US"},
    {u"English (United Kingdom)", "ENG", 2057, "en_GB"},
    {u"English (Australian)", "ENA", 3081, "en_AU"},
    {u"English (Canadian)", "ENC", 4105, "en_CA"},
    {u"English (New Zealand)", "ENZ", 5129, "en_NZ"},
    {u"English (Ireland)", "ENI", 6153, "en_IE"},
    {u"English (South Africa)", "ENS", 7177, "en_ZA"},
    {u"English (Jamaica)", "ENJ", 8201, "en_JM"},
    {u"English (Caribbean)", "ENB", 9225, "en_CB"},
    {u"English (Belize)", "ENL", 10249, "en_BZ"},
    {u"English (Trinidad)", "ENT", 11273, "en_TT"},
    {u"Español (Tradicional)", "ESP", 1034, "es_ES"},
    {u"Español (México)", "ESM", 2058, "es_MX"},
    {u"Español (Moderno)", "ESN", 3082, "es_ES"},
    {u"Español (Guatemala)", "ESG", 4106, "es_GT"},
    {u"Español (Costa Rica)", "ESC", 5130, "es_CR"},
    {u"Español (Panamá)", "ESA", 6154, "es_PA"},
    {u"Español (República Dominicana)", "ESD", 7178, "es_DO"},
    {u"Español (Venezuela)", "ESV", 8202, "es_VE"},
    {u"Español (Colombia)", "ESO", 9226, "es_CO"},
    {u"Español (Perú)", "ESR", 10250, "es_PE"},
    {u"Español (Argentina)", "ESS", 11274, "es_AR"},
    {u"Español (Ecuador)", "ESF", 12298, "es_EC"},
    {u"Español (Chile)", "ESL", 13322, "es_CL"},
    {u"Español (Uruguay)", "ESY", 14346, "es_UY"},
    {u"Español (Paraguay)", "ESZ", 15370, "es_PY"},
    {u"Español (Bolivia)", "ESB", 16394, "es_BO"},
    {u"Español (El Salvador)", "ESE", 17418, "es_SV"},
    {u"Español (Honduras)", "ESH", 18442, "es_HN"},
    {u"Español (Nicaragua)", "ESI", 19466, "es_NI"},
    {u"Español (Puerto Rico)", "ESU", 20490, "es_PR"},
    {u"Français (France)", "FRA", 1036, "fr_FR"},
    {u"Français (Belgique)", "FRB", 2060, "fr_BE"},
    {u"Français (Canada)", "FRC", 3084, "fr_CA"},
    {u"Français (Suisse)", "FRS", 4108, "fr_CH"},
    {u"Français (Luxembourg)", "FRL", 5132, "fr_LU"},
    {u"Italiano (Italia)", "ITA", 1040, "it_IT"},
    {u"Italiano (Svizzera)", "ITS", 2064, "it_CH"},
    {u"Nederlands (Nederland)", "NLD", 1043, "nl_NL"},
    {u"Nederlands (België)", "NLB", 2067, "nl_BE"},
    {u"Norsk (Bokmål)", "NOR", 1044, "nb_NO"},
    {u"Norsk (Norge)", "NON", 2068, "no_NO"},
    {u"Português (Brasil)", "PTB", 1046, "pt_BR"},
    {u"Português (Portugal)", "PTG", 2070, "pt_PT"},
    {u"Svenska (Sverige)", "SVE", 1053, "sv_SE"},
    {u"Svenska (Finska)", "SVF", 2077, "sv_FI"},
};

}  // namespace

const TQdwLanguageDef* FindLanguageDef(uint32_t aId) {
  for (const auto& def : kLanguageDefs)
    if (def.Id == aId) return &def;
  return nullptr;
}
