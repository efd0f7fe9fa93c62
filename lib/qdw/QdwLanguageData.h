#pragma once
// The in-memory form of a language file: languages, captions and one word per caption and
// language. ANSI texts (symbols, tags, caption names) are held as their bytes in the ANSI
// code page, as the file stores them.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/rtl/SysUtils.h"

RK_DECLARE_EXCEPTION(EQdwError, Exception);

class TQdwLanguages;
class TQdwCaptions;
class TQdwTranslations;

// A list of objects that frees its elements when cleared or destroyed with the free flag set.
template <typename T>
class TQdwObjectList {
public:
  explicit TQdwObjectList(bool aFreeOnDestroy) : theFreeOnDestroy(aFreeOnDestroy) {}
  ~TQdwObjectList() { Clear(theFreeOnDestroy); }
  TQdwObjectList(const TQdwObjectList&) = delete;
  TQdwObjectList& operator=(const TQdwObjectList&) = delete;

  int Count() const { return static_cast<int>(theItems.size()); }
  T* operator[](int aIndex) const { return theItems.at(static_cast<size_t>(aIndex)); }
  int IndexOf(const T* aItem) const {
    for (size_t i = 0; i < theItems.size(); ++i)
      if (theItems[i] == aItem) return static_cast<int>(i);
    return -1;
  }

protected:
  void Clear(bool aFree) {
    // Taken out first: an element's destructor may look at the list.
    std::vector<T*> items;
    items.swap(theItems);
    if (aFree)
      for (T* item : items) delete item;
  }
  int Append(T* aItem) {
    theItems.push_back(aItem);
    return Count() - 1;
  }
  T* Extract(int aIndex) {
    T* item = (*this)[aIndex];
    theItems.erase(theItems.begin() + aIndex);
    return item;
  }
  std::vector<T*>& Items() { return theItems; }

private:
  std::vector<T*> theItems;
  bool theFreeOnDestroy;
};

class TQdwLanguage {
public:
  // Sets Default through its setter, so a default language takes the flag from the others.
  TQdwLanguage(TQdwLanguages* aLanguages, std::u16string aName, std::string aSymbol, std::string aTag, uint32_t aId,
               bool aDefault);
  // Removes this language's word from every caption first.
  ~TQdwLanguage();
  TQdwLanguage(const TQdwLanguage&) = delete;
  TQdwLanguage& operator=(const TQdwLanguage&) = delete;

  TQdwLanguages* Languages() const { return theLanguages; }
  TQdwCaptions* Captions() const;
  const std::u16string& Name() const { return theName; }
  void SetName(std::u16string aName) { theName = std::move(aName); }
  uint32_t Id() const { return theId; }
  void SetId(uint32_t aId) { theId = aId; }
  const std::string& Symbol() const { return theSymbol; }
  void SetSymbol(std::string aSymbol) { theSymbol = std::move(aSymbol); }
  const std::string& Tag() const { return theTag; }
  void SetTag(std::string aTag) { theTag = std::move(aTag); }
  bool Default() const { return theDefault; }
  void SetDefault(bool aDefault);

private:
  TQdwLanguages* theLanguages;
  std::u16string theName;
  uint32_t theId;
  std::string theSymbol;
  std::string theTag;
  bool theDefault = false;
};

class TQdwLanguages : public TQdwObjectList<TQdwLanguage> {
public:
  TQdwLanguages(TQdwCaptions* aCaptions, bool aFreeOnDestroy)
      : TQdwObjectList(aFreeOnDestroy), theCaptions(aCaptions) {}

  TQdwCaptions* Captions() const { return theCaptions; }
  using TQdwObjectList::Clear;
  // Appends; the only language of the list becomes the default.
  void AddLanguage(TQdwLanguage* aLanguage);
  void DeleteLanguage(int aIndex);
  TQdwLanguage* LanguageById(uint32_t aId) const;
  TQdwLanguage* LanguageByTag(std::string_view aTag) const;
  TQdwLanguage* Default() const;
  // Makes aLanguage the default; none does nothing.
  void SetDefault(TQdwLanguage* aLanguage);

private:
  TQdwCaptions* theCaptions;
};

class TQdwWord {
public:
  TQdwWord(TQdwLanguage* aLang, std::u16string aWord) : theLang(aLang), theWord(std::move(aWord)) {}
  TQdwLanguage* Lang() const { return theLang; }
  const std::u16string& Word() const { return theWord; }
  void SetWord(std::u16string aWord) { theWord = std::move(aWord); }

private:
  TQdwLanguage* theLang;
  std::u16string theWord;
};

class TQdwCaption : public TQdwObjectList<TQdwWord> {
public:
  TQdwCaption(TQdwCaptions* aCaptions, bool aFreeOnDestroy, uint32_t aId, std::string aName);

  TQdwCaptions* Captions() const { return theCaptions; }
  TQdwLanguages* Langugages() const;
  using TQdwObjectList::Clear;
  // Replaces the word of aLang or appends one.
  void AddWord(TQdwLanguage* aLang, std::u16string aWord);
  void DeleteWord(int aIndex);
  TQdwWord* WordByLang(const TQdwLanguage* aLang) const;
  std::u16string Word(const TQdwLanguage* aLang) const;
  std::u16string WordByLangId(uint32_t aLangId) const;
  // Writing for an id that no language has does nothing.
  void SetWordByLangId(uint32_t aLangId, std::u16string aWord);

  uint32_t Id() const { return theId; }
  // Raise EQdwError when another caption of the list already has the value.
  void SetId(uint32_t aId);
  const std::string& Name() const { return theName; }
  void SetName(std::string aName);

private:
  TQdwCaptions* theCaptions;
  uint32_t theId;
  std::string theName;
};

class TQdwCaptions : public TQdwObjectList<TQdwCaption> {
public:
  explicit TQdwCaptions(bool aFreeOnDestroy) : TQdwObjectList(aFreeOnDestroy) {}

  TQdwLanguages* Languages() const { return theLanguages; }
  void Clear(bool aFree);
  // Appends and answers the index; a caption whose id or name the list already holds is
  // refused with EQdwError and stays the caller's.
  int AddCaption(TQdwCaption* aCaption);
  void DeleteCaption(int aIndex);
  void RebuildMaps();
  int IndexById(uint32_t aId) const;
  int IndexByName(std::string_view aName) const;
  std::u16string GetCaption(const TQdwLanguage* aLang, uint32_t aId) const;
  std::u16string GetCaption(const TQdwLanguage* aLang, std::string_view aName) const;
  TQdwCaption* FindByLangId(uint32_t aLangId, std::u16string_view aWord, bool aCaseSensitive) const;
  void SortById(bool aAscending);
  void SortByName(bool aAscending);
  void SortByLang(const TQdwLanguage* aLanguage, bool aAscending);
  uint32_t GenNextId() const;

private:
  friend class TQdwCaption;
  friend class TQdwTranslations;
  void MoveId(uint32_t aOld, uint32_t aNew);
  void MoveName(const std::string& aOld, const std::string& aNew, int aIndex);

  TQdwLanguages* theLanguages = nullptr;
  std::unordered_map<std::string, int> theNameMap;
  std::unordered_map<uint32_t, int> theIdMap;
};

class TQdwTranslations {
public:
  TQdwTranslations();
  ~TQdwTranslations();
  TQdwTranslations(const TQdwTranslations&) = delete;
  TQdwTranslations& operator=(const TQdwTranslations&) = delete;

  int32_t Version() const { return theVersion; }
  TQdwLanguages& Languages() const { return *theLists.Languages; }
  TQdwCaptions& Captions() const { return *theLists.Captions; }
  void ClearData();
  // Id of the caption for a count: aCaptionName + the number, else aCaptionName + "X" + the
  // number's trailing digits (longest first), else aCaptionName itself; -1 when none exists.
  int FindNumeral(std::string_view aCaptionName, int32_t aNumber) const;

  // The language file, implemented beside its reader and writer (QdwLangFile.cpp).
  // None of them raises: a failure answers False and leaves data and files as they were.
  bool ReadLangData(const std::u16string& aFileName);
  bool WriteLangData(const std::u16string& aFileName) const;
  bool WriteConsts(const std::u16string& aFileName) const;

private:
  // A language list and the caption list it belongs to.
  struct TLists {
    std::unique_ptr<TQdwCaptions> Captions;
    std::unique_ptr<TQdwLanguages> Languages;
  };
  static TLists NewLists();
  static void FreeLists(TLists& aLists);

  int32_t theVersion = 256;
  TLists theLists;
};

// The built-in language table that fills in the tags of older files.
struct TQdwLanguageDef {
  std::u16string_view Name;
  std::string_view Symb;
  uint32_t Id;
  std::string_view Tag;
};
// The first row with that id, or none.
const TQdwLanguageDef* FindLanguageDef(uint32_t aId);
