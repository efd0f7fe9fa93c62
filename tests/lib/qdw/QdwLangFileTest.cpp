/*
 * Checks the reading and writing of the binary language file and of the generated constants file
 * against fixtures, exact bytes and refusals. Reads that must fail start from data seeded by
 * FillMarker, and ExpectMarker then proves that the seed survived. A replaced global operator new
 * feeds two shared atomics, which the refusal test resets and switches on just around the read it
 * measures. Write tests work in temporary folders, and the save test injects file faults within a
 * scope object before it looks at what is left on disk.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "lib/qdw/QdwLangFile.h"
#include "platform/rtl/FileFaults.h"
#include "tests/support/TestSupport.h"

// The replacement below pairs malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// The largest single allocation while a read runs: a count or length taken from the file
// must never be allocated before it was checked against the bytes left.
namespace {
// Off by default, so that the allocations of gtest and of the test setup do not count. It has to
// be on just while the measured read runs.
std::atomic<bool> gTrackAllocations{false};
std::atomic<size_t> gLargestAllocation{0};
}  // namespace

// Replaces the allocator of the whole test program, so it has to behave normally for all other
// code: it returns a block or throws std::bad_alloc, never null.
void* operator new(size_t aSize) {
  // Noted before malloc is tried, so a huge request that then fails with bad_alloc is still seen
  // by the test.
  if (gTrackAllocations && aSize > gLargestAllocation) gLargestAllocation = aSize;
  // malloc(0) may return null, which would be taken for lack of memory here; asking for one byte
  // avoids that.
  if (void* block = std::malloc(aSize ? aSize : 1)) return block;
  throw std::bad_alloc();
}
void operator delete(void* aBlock) noexcept { std::free(aBlock); }
// The sized form, which compilers may call where the size is known. It has to be replaced along
// with the plain one so that both end in free.
void operator delete(void* aBlock, size_t) noexcept { std::free(aBlock); }

namespace {

const std::string kFixtures = RK_SOURCE_DIR "/tests/lib/qdw/fixtures/";

// ReadLangData takes UTF-16 names, while the fixture folder and the test helpers use UTF-8.
std::u16string Fixture(const std::string& aName) { return Utf8ToString(kFixtures + aName); }

// A one-language, one-caption set that a failing read must leave as it was.
void FillMarker(TQdwTranslations& aData) {
  // The language and the caption are made with new and handed to their lists; nothing in this file
  // deletes them afterwards.
  auto* language = new TQdwLanguage(&aData.Languages(), u"Marker", "MRK", "mk_MK", 77, true);
  aData.Languages().AddLanguage(language);
  auto* caption = new TQdwCaption(&aData.Captions(), true, 5, "cMarker");
  // Words are filed under the language object, so the language has to exist before the caption can
  // get its word.
  caption->AddWord(language, u"kept");
  aData.Captions().AddCaption(caption);
}

void ExpectMarker(const TQdwTranslations& aData) {
  // A fatal assertion leaves just this helper. That is enough to keep the [0] below from reaching
  // into an empty list, and the caller goes on with its next case.
  ASSERT_EQ(aData.Languages().Count(), 1);
  ASSERT_EQ(aData.Captions().Count(), 1);
  EXPECT_EQ(aData.Captions().GetCaption(aData.Languages()[0], "cMarker"), u"kept");
  // Compares pointers, not contents: the default has to be the very object in the list.
  EXPECT_EQ(aData.Languages().Default(), aData.Languages()[0]);
}

TEST(LangFileFixtures, AnIndependentWriterStillGivesTheCommittedBytes) {
  rktest::TTempDir dir;
  // The script writes its files into the temporary folder, and an exit code other than 0 ends the
  // test before anything is compared.
  ASSERT_EQ(rktest::RunCommand("/usr/bin/python3 " RK_SOURCE_DIR "/tests/oracle/make_mld.py " + dir.Path()), 0);
  const auto names = dir.Entries();
  // Without this an empty folder would let the loop below pass with nothing compared.
  ASSERT_FALSE(names.empty());
  for (const auto& name : names) EXPECT_EQ(rktest::ReadBytes(dir.File(name)), rktest::ReadBytes(kFixtures + name)) << name;
}

TEST(LangFileRead, Version768GivesEveryFieldAndLeavesEmptyWordsAbsent) {
  TQdwTranslations data;
  ASSERT_TRUE(data.ReadLangData(Fixture("full_768.mld")));
  EXPECT_EQ(data.Version(), 768);
  ASSERT_EQ(data.Languages().Count(), 2);
  const TQdwLanguage* english = data.Languages()[0];
  const TQdwLanguage* polish = data.Languages()[1];
  EXPECT_EQ(english->Name(), u"English (United States)");
  EXPECT_EQ(english->Symbol(), "ENU");
  EXPECT_EQ(english->Tag(), "en_US");
  EXPECT_EQ(english->Id(), 1033u);
  EXPECT_FALSE(english->Default());
  EXPECT_EQ(polish->Name(), u"Polski");
  EXPECT_EQ(polish->Tag(), "pl_PL");
  EXPECT_TRUE(polish->Default());

  ASSERT_EQ(data.Captions().Count(), 3);
  const TQdwCaption* one = data.Captions()[0];
  EXPECT_EQ(one->Id(), 1u);
  EXPECT_EQ(one->Name(), "");
  EXPECT_EQ(one->Word(polish), u"Jeden");
  const TQdwCaption* title = data.Captions()[1];
  EXPECT_EQ(title->Name(), "cLangTitle");
  // The file has two languages but this caption keeps one word: an empty word is not stored, so
  // WordByLang answers null for it instead of a pointer to empty text.
  EXPECT_EQ(title->Count(), 1);
  EXPECT_EQ(title->WordByLang(polish), nullptr);
  const TQdwCaption* big = data.Captions()[2];
  // The id is above 2147483647. Held in a signed 32-bit integer it would come back as -1294967296.
  EXPECT_EQ(big->Id(), 3000000000u);
  // U+1F600 lies outside the 16-bit range and takes two UTF-16 units, so this also covers
  // surrogate pairs.
  EXPECT_EQ(big->Word(english), u"Big \U0001F600");
  EXPECT_EQ(big->Word(polish), u"Zażółć gęślą jaźń");
  // Reading has to fill the name lookup as well as the list.
  EXPECT_EQ(data.Captions().IndexByName("cLangBig"), 2);
}

TEST(LangFileRead, OlderVersionsTakeTheTagFromTheBuiltInTable) {
  TQdwTranslations data;
  ASSERT_TRUE(data.ReadLangData(Fixture("tags_512.mld")));
  EXPECT_EQ(data.Version(), 512);
  ASSERT_EQ(data.Languages().Count(), 2);
  EXPECT_EQ(data.Languages()[0]->Tag(), "pl_PL");
  // A language without a known tag gets an empty one, and the file is still accepted.
  EXPECT_EQ(data.Languages()[1]->Tag(), "");
  EXPECT_EQ(data.Languages().Default(), data.Languages()[0]);  // none in the file: the first
  EXPECT_EQ(data.Captions().GetCaption(data.Languages()[1], 7u), u"Seven");
}

TEST(LangFileRead, Version256ConvertsAnsiTextsThroughCodePage1252) {
  TQdwTranslations data;
  ASSERT_TRUE(data.ReadLangData(Fixture("ansi_256.mld")));
  EXPECT_EQ(data.Version(), 256);
  ASSERT_EQ(data.Languages().Count(), 2);
  EXPECT_EQ(data.Languages()[0]->Name(), u"Français");
  EXPECT_EQ(data.Languages()[0]->Tag(), "fr_FR");
  EXPECT_EQ(data.Languages().Default(), data.Languages()[1]);  // two defaults: the later
  EXPECT_EQ(data.Captions().GetCaption(data.Languages()[0], 5u), u"café");
  // The euro sign tells code page 1252 from Latin-1: 1252 has it at byte 0x80, where Latin-1 has a
  // control character.
  EXPECT_EQ(data.Captions().GetCaption(data.Languages()[1], 5u), u"€ 5");
}

TEST(LangFileRead, RefusedFilesKeepThePreviousData) {
  rktest::TTempDir dir;
  rktest::WriteBytes(dir.File("empty.mld"), {});
  // The last three entries are no fixtures: a path where nothing was created, a folder in place of
  // a file, and a file of zero bytes.
  const std::string cases[] = {
      kFixtures + "magic_long.mld",   kFixtures + "magic_short.mld",    kFixtures + "magic_case.mld",
      kFixtures + "version_1024.mld", kFixtures + "huge_word.mld",      kFixtures + "huge_count.mld",
      kFixtures + "huge_languages.mld", kFixtures + "duplicate_id.mld", kFixtures + "duplicate_name.mld",
      dir.File("missing.mld"),        dir.Path(),                        dir.File("empty.mld"),
  };
  for (const auto& name : cases) {
    TQdwTranslations data;
    // Seeded before the counter is reset, so the marker's own allocations are not measured.
    FillMarker(data);
    gLargestAllocation = 0;
    gTrackAllocations = true;
    const bool read = data.ReadLangData(Utf8ToString(name));
    // Switched off before the expectations, since building their messages allocates too.
    gTrackAllocations = false;
    EXPECT_FALSE(read) << name;
    // A length of 1000000 taken from the file and allocated before the check would be recorded as
    // at least 1000000 and fail here.
    EXPECT_LT(gLargestAllocation.load(), size_t{4096}) << name;
    ExpectMarker(data);
  }
}

TEST(LangFileRead, EveryPrefixOfAValidFileIsRefused) {
  const auto bytes = rktest::ReadBytes(kFixtures + "full_768.mld");
  const size_t valid = bytes.size() - 2;  // the fixture ends with two ignored bytes
  rktest::TTempDir dir;
  const std::string name = dir.File("prefix.mld");
  // With a fixture of 100 bytes, valid would be 98 and the loop would try the lengths 0 to 97, so
  // the cut falls inside each field in turn.
  for (size_t length = 0; length < valid; ++length) {
    rktest::WriteBytes(name, {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length)});
    TQdwTranslations data;
    FillMarker(data);
    EXPECT_FALSE(data.ReadLangData(Utf8ToString(name))) << length;
    ExpectMarker(data);
  }
  // The counterpart of the loop: one byte more than the longest refused prefix is accepted, so the
  // refusals came from the cut and not from the way the file was copied.
  rktest::WriteBytes(name, {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(valid)});
  TQdwTranslations data;
  EXPECT_TRUE(data.ReadLangData(Utf8ToString(name)));
}

TEST(LangFileWrite, OneLanguageAndOneCaptionGiveTheIndependentBytes) {
  TQdwTranslations data;
  auto* language = new TQdwLanguage(&data.Languages(), u"En", "ENU", "en_US", 1033, true);
  data.Languages().AddLanguage(language);
  auto* caption = new TQdwCaption(&data.Captions(), true, 22, "");
  caption->AddWord(language, u"Hi");
  data.Captions().AddCaption(caption);
  rktest::TTempDir dir;
  ASSERT_TRUE(data.WriteLangData(dir.File16("hi.mld")));
  // Compared as raw bytes and not read back, because a reader and a writer with the same mistake
  // would agree with each other.
  EXPECT_EQ(rktest::ReadBytes(dir.File("hi.mld")), rktest::ReadBytes(kFixtures + "hi_768.mld"));
}

TEST(LangFileWrite, WrittenDataReadsBackEqual) {
  TQdwTranslations source;
  ASSERT_TRUE(source.ReadLangData(Fixture("full_768.mld")));
  rktest::TTempDir dir;
  ASSERT_TRUE(source.WriteLangData(dir.File16("copy.mld")));
  TQdwTranslations copy;
  ASSERT_TRUE(copy.ReadLangData(dir.File16("copy.mld")));
  ASSERT_EQ(copy.Languages().Count(), source.Languages().Count());
  for (int l = 0; l < copy.Languages().Count(); ++l) {
    EXPECT_EQ(copy.Languages()[l]->Name(), source.Languages()[l]->Name());
    EXPECT_EQ(copy.Languages()[l]->Tag(), source.Languages()[l]->Tag());
    EXPECT_EQ(copy.Languages()[l]->Default(), source.Languages()[l]->Default());
  }
  ASSERT_EQ(copy.Captions().Count(), source.Captions().Count());
  for (int c = 0; c < copy.Captions().Count(); ++c) {
    EXPECT_EQ(copy.Captions()[c]->Id(), source.Captions()[c]->Id());
    EXPECT_EQ(copy.Captions()[c]->Name(), source.Captions()[c]->Name());
    EXPECT_EQ(copy.Captions()[c]->Count(), source.Captions()[c]->Count());
    // Words are looked up by language object, so each side has to be asked with the language from
    // its own list.
    for (int l = 0; l < copy.Languages().Count(); ++l)
      EXPECT_EQ(copy.Captions()[c]->Word(copy.Languages()[l]), source.Captions()[c]->Word(source.Languages()[l]));
  }
  // The same data written again gives the same bytes.
  ASSERT_TRUE(copy.WriteLangData(dir.File16("again.mld")));
  EXPECT_EQ(rktest::ReadBytes(dir.File("again.mld")), rktest::ReadBytes(dir.File("copy.mld")));
}

TEST(LangFileWrite, AFailedSaveLeavesTheOldFileAndNoTemporary) {
  TQdwTranslations data;
  ASSERT_TRUE(data.ReadLangData(Fixture("full_768.mld")));
  const std::vector<uint8_t> old = {'o', 'l', 'd'};
  struct TCase {
    const char* What;
    // A plain function pointer is enough, because the lambdas below capture nothing.
    void (*Inject)();
  } cases[] = {
      {"short write", [] { FileFaults::LimitWrites(40); }},
      {"failed rename", [] { FileFaults::FailRenames(1); }},
      {"failed create", [] { FileFaults::FailCreates(1); }},
  };
  for (const auto& c : cases) {
    rktest::TTempDir dir;
    // Both targets exist beforehand, so a save that wrote straight into them would be seen as
    // changed bytes.
    rktest::WriteBytes(dir.File("lang.mld"), old);
    rktest::WriteBytes(dir.File("consts.pas"), old);
    for (const bool consts : {false, true}) {
      // A new scope for each save, made before the fault is injected and ended before the bytes
      // are read back below.
      TFileFaultScope faults;
      c.Inject();
      const bool written = consts ? data.WriteConsts(dir.File16("consts.pas")) : data.WriteLangData(dir.File16("lang.mld"));
      EXPECT_FALSE(written) << c.What << (consts ? " consts" : "");
    }
    EXPECT_EQ(rktest::ReadBytes(dir.File("lang.mld")), old) << c.What;
    EXPECT_EQ(rktest::ReadBytes(dir.File("consts.pas")), old) << c.What;
    // The exact list of names shows that no temporary file stayed behind after either save.
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"consts.pas", "lang.mld"})) << c.What;
  }
  rktest::TTempDir dir;
  rktest::WriteBytes(dir.File("file"), old);
  EXPECT_FALSE(data.WriteLangData(dir.File16("file/lang.mld")));  // a folder that is a file
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"file"}));
}

TEST(LangFilePrimitives, ValuesReadBackAsWrittenAndAShortReadRaises) {
  rktest::TTempDir dir;
  {
    // The inner block ends the writer's life before the file is read back.
    TQdwLangFileWriter writer(dir.File16("values.bin"));
    writer.WriteInteger(-2);
    writer.WriteBoolean(true);
    writer.WriteAnsiChar('Q');
    writer.WriteFloat(1.0);
    writer.WriteAnsiString("");
    writer.WriteWideString(u"\U0001F600");
    writer.Commit();
  }
  // Integers are little-endian: -2 gives FE FF FF FF. The float 1.0 takes the ten bytes of the x87
  // extended format, mantissa first and then FF 3F. Strings start with a four-byte length, which
  // counts UTF-16 units for wide ones: U+1F600 has length 2 and then D83D DE00, low bytes first.
  const std::vector<uint8_t> expected = {0xFE, 0xFF, 0xFF, 0xFF, 1, 'Q', 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F,
                                         0, 0, 0, 0, 2, 0, 0, 0, 0x3D, 0xD8, 0x00, 0xDE};
  EXPECT_EQ(rktest::ReadBytes(dir.File("values.bin")), expected);
  TQdwLangFileReader reader(dir.File16("values.bin"));
  // The bytes carry no type marks, so the values have to be read in the order in which they were
  // written.
  EXPECT_EQ(reader.ReadInteger(), -2);
  EXPECT_TRUE(reader.ReadBoolean());
  EXPECT_EQ(reader.ReadAnsiChar(), 'Q');
  EXPECT_EQ(reader.ReadFloat(), 1.0);
  EXPECT_EQ(reader.ReadAnsiString(), "");
  EXPECT_EQ(reader.ReadWideString(), u"\U0001F600");
  // All 28 bytes are used up by now; one more read has to throw instead of returning a made-up
  // character.
  EXPECT_THROW(reader.ReadAnsiChar(), EQdwLanguageData);
}

TEST(LangFileConsts, NamedCaptionsBecomeConstantLines) {
  TQdwTranslations data;
  ASSERT_TRUE(data.ReadLangData(Fixture("full_768.mld")));
  rktest::TTempDir dir;
  ASSERT_TRUE(data.WriteConsts(dir.File16("QdwConsts.pas")));
  // Caption 1 has no name and so gets no line. The others follow in list order with unsigned ids,
  // the unit is named after the file, and lines end in CR LF.
  EXPECT_EQ(rktest::ReadText(dir.File("QdwConsts.pas")),
            "unit QdwConsts;\r\n"
            "// Qdw CONST FILE\r\n"
            "// GENERATED AUTOMATICALLY! DO NOT MODIFY!\r\n"
            "interface\r\n"
            "const\r\n"
            "  cLangTitle = 22;\r\n"
            "  cLangBig = 3000000000;\r\n"
            "implementation\r\n"
            "end.\r\n");
}

}  // namespace
