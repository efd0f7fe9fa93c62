// The language file reader over the input held in memory. Whatever it accepts is written
// with WriteLangData and read again; the second read must give the same languages and
// captions (the first read already normalised the default flag and the tags of old files).

#include "fuzz/FuzzSupport.h"
#include "lib/qdw/QdwLanguageData.h"

namespace {

void CheckSameLanguages(const TQdwLanguages& aFirst, const TQdwLanguages& aSecond) {
  rkfuzz::Check(aFirst.Count() == aSecond.Count(), "language count changed");
  for (int l = 0; l < aFirst.Count(); ++l) {
    const TQdwLanguage& first = *aFirst[l];
    const TQdwLanguage& second = *aSecond[l];
    rkfuzz::Check(first.Name() == second.Name(), "language name changed");
    rkfuzz::Check(first.Symbol() == second.Symbol(), "language symbol changed");
    rkfuzz::Check(first.Tag() == second.Tag(), "language tag changed");
    rkfuzz::Check(first.Id() == second.Id(), "language id changed");
    rkfuzz::Check(first.Default() == second.Default(), "default language changed");
  }
}

void CheckSameCaptions(const TQdwTranslations& aFirst, const TQdwTranslations& aSecond) {
  const TQdwCaptions& first = aFirst.Captions();
  const TQdwCaptions& second = aSecond.Captions();
  rkfuzz::Check(first.Count() == second.Count(), "caption count changed");
  for (int c = 0; c < first.Count(); ++c) {
    rkfuzz::Check(first[c]->Id() == second[c]->Id(), "caption id changed");
    rkfuzz::Check(first[c]->Name() == second[c]->Name(), "caption name changed");
    for (int l = 0; l < aFirst.Languages().Count(); ++l)
      rkfuzz::Check(first[c]->Word(aFirst.Languages()[l]) == second[c]->Word(aSecond.Languages()[l]),
                    "caption word changed");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  TQdwTranslations first;
  {
    const rkfuzz::TMemoryFile input(aData, aSize);
    if (!first.ReadLangData(input.Name())) return 0;
  }
  static const std::u16string copyName = rkfuzz::ScratchFileName("copy.mld");
  rkfuzz::Check(first.WriteLangData(copyName), "accepted data could not be written");
  TQdwTranslations second;
  rkfuzz::Check(second.ReadLangData(copyName), "written data could not be read again");
  CheckSameLanguages(first.Languages(), second.Languages());
  CheckSameCaptions(first, second);
  return 0;
}
