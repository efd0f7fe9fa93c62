// RendalKoviant.so as the host drives it: copied with a language file into a folder of its
// own, loaded with dlopen and called through the fake host, slot by slot.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>

#include "hostsim/FakeHost.h"
#include "hostsim/RawInterface.h"
#include "platform/ole/OleAuto.h"
#include "platform/rtl/SysUtils.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace hostsim;

// The slots hand back their result as a plain byte here, so the tests compare it with this number.
// Backup, restore, load, save, the extension listing and the result export answer 5 on a finalised
// plug-in.
constexpr uint8_t vprNotInitialized = 5;

// A free void function because a gtest ASSERT returns from the function it stands in and cannot be
// used in a constructor. A failing script is therefore recorded here, but the TLibrary constructor
// goes on to dlopen.
void MakeFixtureMld(const std::string& aFile) {
  ASSERT_EQ(rktest::RunCommand("python3 " RK_SOURCE_DIR "/tests/oracle/make_plugin_mld.py '" + aFile + "'"), 0);
}

// A copy of the library in aFolder, with the fixture language file beside it unless told
// otherwise, loaded for the test.
class TLibrary {
public:
  // The copy and its language file are both in place before dlopen, so they are there for whatever
  // the library looks up beside itself. A failed load throws nothing: it leaves a null handle, so
  // callers check Ok() before they use Entry().
  TLibrary(const std::string& aFolder, bool aWithLanguageFile = true) {
    std::filesystem::create_directories(aFolder);
    const std::string copy = aFolder + "/RendalKoviant.so";
    std::filesystem::copy_file(RK_PLUGIN_LIBRARY, copy, std::filesystem::copy_options::overwrite_existing);
    if (aWithLanguageFile) MakeFixtureMld(aFolder + "/RendalKoviant.mld");
    // RTLD_NOW resolves the function symbols here, so a missing one makes this load fail and not
    // some later slot call. RTLD_LOCAL keeps the library's symbols out of the lookup for libraries
    // loaded afterwards.
    theHandle = ::dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
  }
  // References to plug-in objects must be gone before this runs, because releasing one calls code
  // inside the library.
  ~TLibrary() {
    if (theHandle) ::dlclose(theHandle);
  }
  bool Ok() const { return theHandle != nullptr; }
  TInitializeEntry Entry() const { return reinterpret_cast<TInitializeEntry>(::dlsym(theHandle, kEntryName)); }

private:
  void* theHandle = nullptr;
};

// Gives each test its own folder, registry store, crash log, host and loaded library. The helpers
// check the HRESULT of a slot call themselves and return the plug-in's own result byte, so a test
// can compare that byte directly. TearDown then holds every test to the same end state: no
// unexpected host call, no live host object and no crash log.
class PluginHost : public ::testing::Test {
protected:
  void SetUp() override {
    // Both paths go into the environment before the library is loaded, so they are set for
    // anything it reads from that moment on.
    theRegistry = theDir.File("registry.reg");
    theCrashLog = theDir.File("crash.log");
    ::setenv("RK_REGISTRY_FILE", theRegistry.c_str(), 1);
    ::setenv("RK_CRASH_LOG", theCrashLog.c_str(), 1);
    ::unsetenv("RK_USER_LCID");
    theLibrary = std::make_unique<TLibrary>(theDir.File("lib"));
    ASSERT_TRUE(theLibrary->Ok()) << ::dlerror();
    // The fixture's own reference makes the count 1, which is the base for the RefCount checks: 2
    // means one plug-in holds the object, 3 means two do.
    theSarvel = theHost.NewSarvel();
  }
  void TearDown() override {
    // Dropped before the count below, which would otherwise include the fixture's own object. The
    // plug-in references are locals of the test bodies and have already been released.
    theSarvel.Reset();
    EXPECT_TRUE(theHost.Unexpected().empty());
    EXPECT_EQ(theHost.LiveObjects(), 0);
    // A test that provokes a crash report on purpose has to delete the log itself. For the others
    // the log's text becomes the failure message.
    EXPECT_FALSE(std::filesystem::exists(theCrashLog)) << rktest::ReadText(theCrashLog);
    ::unsetenv("RK_REGISTRY_FILE");
    ::unsetenv("RK_CRASH_LOG");
  }

  // The entry both creates and initialises the object, so the returned plug-in is ready for use
  // and holds a reference to theSarvel. Each started plug-in is normally ended with Finalize;
  // releasing it has the same effect on that reference.
  TRawRef Start(int32_t aLanguageId, const char16_t* aRegRoot = u"Software\\Sarvel") {
    TRawRef plugin;
    EXPECT_EQ(theLibrary->Entry()(plugin.Out(), aRegRoot, aLanguageId, theSarvel.Get()), S_OK);
    return plugin;
  }
  static uint8_t Finalize(const TRawRef& aPlugin) {
    // 0xFF is none of the results the tests expect, so a slot that returns S_OK without writing
    // its result is noticed.
    uint8_t result = 0xFF;
    EXPECT_EQ(aPlugin.Raw().Call(psFinalize, &result), S_OK);
    return result;
  }
  // The result pointer always goes last, after the slot's own arguments. A slot is named by number
  // alone, so callers spell out the width of their arguments, as in int32_t{1045} or
  // uint8_t{0x1F}.
  static uint8_t Operation(const TRawRef& aPlugin, int aSlot, auto... aArgs) {
    uint8_t result = 0xFF;
    EXPECT_EQ(aPlugin.Raw().Call(aSlot, aArgs..., &result), S_OK);
    return result;
  }
  static std::u16string Backup(const TRawRef& aPlugin, uint8_t& aResult) {
    // The slot gets a string that the host already holds and puts its own in place of it. Starting
    // with other text shows that the old content does not survive into the backup.
    BSTR text = SysAllocString(u"the host's old text");
    aResult = Operation(aPlugin, psBackupConfig, &text);
    // Copied before the free below, since the string that comes back belongs to the caller.
    std::u16string backup = BstrToString(text);
    SysFreeString(text);
    return backup;
  }
  static uint8_t Restore(const TRawRef& aPlugin, std::u16string_view aText) {
    const TBstr text(aText);
    return Operation(aPlugin, psRestoreConfig, text.Get(), uint8_t{0x1F});
  }
  static uint8_t Key(const TRawRef& aPlugin, int aSlot, std::u16string_view aKey) {
    const TBstr key(aKey), version(u"1.0");
    // Loading takes a version string after the key, saving takes the key alone, so the slot number
    // decides the argument list.
    return aSlot == psLoadConfig ? Operation(aPlugin, aSlot, key.Get(), version.Get())
                                 : Operation(aPlugin, aSlot, key.Get());
  }
  std::vector<TExtension> Extensions(const TRawRef& aPlugin, uint8_t aType, uint8_t& aResult) {
    // The host collects extensions over the whole test, so only the tail added by this call is
    // returned. In the second round of the two-plug-in test the list already holds one entry,
    // before is 1, and the result still has one element.
    const size_t before = theHost.Extensions().size();
    TFakeRef callback = theHost.NewEnumExtensionsCallback();
    aResult = Operation(aPlugin, psEnumExtensions, aType, callback.Get());
    return {theHost.Extensions().begin() + static_cast<ptrdiff_t>(before), theHost.Extensions().end()};
  }

  // Members are destroyed from the last to the first: the library is unloaded while theHost still
  // exists, and the folder with the library's copy goes after both.
  rktest::TTempDir theDir;
  std::string theRegistry;
  std::string theCrashLog;
  THost theHost;
  std::unique_ptr<TLibrary> theLibrary;
  TFakeRef theSarvel;
};

TEST_F(PluginHost, TheTitleIsCaption22OfTheHostLanguage) {
  struct {
    int32_t languageId;
    std::u16string title;
  } cases[] = {{1033, u"Rendal Koviant EN"}, {1045, u"Rendal Koviant PL"}, {1031, u"Rendal Koviant EN"}, {0, u"Rendal Koviant EN"}};
  // Each plug-in is finalised before the next one starts, so no language is carried over from the
  // case before. The ids 1031 and 0 have no title of their own and get the English one.
  for (const auto& c : cases) {
    TRawRef plugin = Start(c.languageId);
    EXPECT_EQ(plugin.Raw().Text(psGetTitle), c.title) << c.languageId;
    Finalize(plugin);
  }
  // A change of language while initialised follows at once.
  TRawRef plugin = Start(1033);
  EXPECT_EQ(plugin.Raw().Call(psSetLanguageId, int32_t{1045}), S_OK);
  EXPECT_EQ(plugin.Raw().Text(psGetTitle), u"Rendal Koviant PL");
  // An unknown id goes back to English; it does not keep the Polish that was set just before.
  EXPECT_EQ(plugin.Raw().Call(psSetLanguageId, int32_t{12345}), S_OK);
  EXPECT_EQ(plugin.Raw().Text(psGetTitle), u"Rendal Koviant EN");
  Finalize(plugin);
}

TEST_F(PluginHost, OnlyTheResultExportIsListed) {
  TRawRef plugin = Start(1045);
  // A type the plug-in does not serve is answered with vprOK and an empty list, not with an error.
  // That holds for the bare number 7 as well as for the named types.
  for (uint8_t type : {etImport, etExport, uint8_t{7}}) {
    uint8_t result = 0;
    EXPECT_TRUE(Extensions(plugin, type, result).empty()) << int(type);
    EXPECT_EQ(result, vprOK);
  }
  uint8_t result = 0;
  const auto listed = Extensions(plugin, etExportResults, result);
  EXPECT_EQ(result, vprOK);
  // ASSERT stops the test here, since the lines below read listed[0].
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].Type, etExportResults);
  EXPECT_EQ(listed[0].Extension, u".xlsx");
  EXPECT_EQ(listed[0].Title, u"Rendal Koviant PL");
  Finalize(plugin);
}

TEST_F(PluginHost, BackupAndRestore) {
  TRawRef plugin = Start(1033);
  uint8_t result = 0;
  // A plug-in without settings still returns a JSON object and not an empty string, and Restore
  // accepts that same text below.
  EXPECT_EQ(Backup(plugin, result), u"{}");
  EXPECT_EQ(result, vprOK);
  // The kind of the top-level value decides. An object passes, and so does text that is not JSON
  // at all, such as x, the empty string or {}x. Valid JSON of another kind, an array, null, a
  // number or a string, gives vprException. TearDown also demands that these refusals leave no
  // crash log.
  struct {
    std::u16string text;
    uint8_t result;
  } cases[] = {{u"{}", vprOK},          {u"{\"a\":[1,{}]}", vprOK}, {u"x", vprOK},        {u"", vprOK},
               {u"{}x", vprOK},         {u"[1]", vprException},     {u"null", vprException}, {u"1", vprException},
               {u"\"text\"", vprException}};
  for (const auto& c : cases) EXPECT_EQ(Restore(plugin, c.text), c.result) << StringToUtf8(c.text);
  Finalize(plugin);
}

TEST_F(PluginHost, TheConfigurationKeyIsCreatedButFilledWithNothing) {
  TRawRef plugin = Start(1033);
  EXPECT_EQ(Key(plugin, psLoadConfig, u"Software\\Test\\Missing"), vprOK);
  EXPECT_FALSE(std::filesystem::exists(theRegistry)) << "loading creates no file";
  EXPECT_EQ(Key(plugin, psSaveConfig, u"Software\\Test\\RK"), vprOK);
  // The dots are plain key names and not steps upwards, which the listing below confirms with the
  // keys [..], [..\..] and [..\..\x].
  EXPECT_EQ(Key(plugin, psSaveConfig, u"..\\..\\x"), vprOK);
  // Ends in a space so that each call can append its quoted key.
  const std::string finds = "python3 " RK_SOURCE_DIR "/tests/oracle/read_reg.py '" + theRegistry + "' ";
  EXPECT_EQ(rktest::RunCommand(finds + "'Software\\Test\\RK'"), 0);
  EXPECT_EQ(rktest::RunCommand(finds + "'..\\..\\x'"), 0);
  std::string listing;
  EXPECT_EQ(rktest::RunCommand("python3 " RK_SOURCE_DIR "/tests/oracle/read_reg.py '" + theRegistry + "'", &listing), 0);
  // Every level of a path becomes a key of its own, so Software\Test\RK gives three lines. A
  // stored value would appear as a further line under its key.
  EXPECT_EQ(listing, "[..]\n[..\\..]\n[..\\..\\x]\n[Software]\n[Software\\Test]\n[Software\\Test\\RK]\n");
  // Saving leaves one file behind, with no temporary file beside it and no folder named after a
  // key.
  EXPECT_EQ(theDir.Entries(), (std::vector<std::string>{"lib", "registry.reg"}));
  EXPECT_EQ(Key(plugin, psLoadConfig, u"Software\\Test\\RK"), vprOK);
  Finalize(plugin);
}

TEST_F(PluginHost, ARegistryThatRefusesIsNoError) {
  TRawRef plugin = Start(1033);
  // The key line lacks its closing bracket, so the store cannot be read. Saving must then leave
  // the text exactly as it is and not replace it with a fresh store, which would lose the user's
  // other keys.
  rktest::WriteText(theRegistry, "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\A\n");
  EXPECT_EQ(Key(plugin, psSaveConfig, u"Software\\Test\\RK"), vprOK);
  EXPECT_EQ(Key(plugin, psLoadConfig, u"A"), vprOK);
  EXPECT_EQ(rktest::ReadText(theRegistry), "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\A\n");
  // A store whose folder cannot be made.
  rktest::WriteText(theDir.File("plain"), "x");
  // "plain" is a file, so no folder of that name can be made and nothing can be created below it.
  const std::string below = theDir.File("plain/registry.reg");
  ::setenv("RK_REGISTRY_FILE", below.c_str(), 1);
  EXPECT_EQ(Key(plugin, psSaveConfig, u"Software\\Test\\RK"), vprOK);
  EXPECT_EQ(rktest::ReadText(theDir.File("plain")), "x");
  EXPECT_EQ(theDir.Entries(), (std::vector<std::string>{"lib", "plain", "registry.reg"}));
  Finalize(plugin);
}

TEST_F(PluginHost, OutsideInitializeAndFinalizeTheConfigurationIsNotThere) {
  TRawRef plugin = Start(1033);
  EXPECT_EQ(Finalize(plugin), vprOK);
  TRawRef sarvel;
  EXPECT_EQ(plugin.Raw().Call(psGetSarvel, sarvel.Out()), S_OK);
  // Finalize has let go of the host object: the slot succeeds but hands out null, and the count is
  // back to the fixture's single reference.
  EXPECT_EQ(sarvel.Get(), nullptr);
  EXPECT_EQ(theSarvel.RefCount(), 1u);
  uint8_t result = 0;
  Backup(plugin, result);
  EXPECT_EQ(result, vprNotInitialized);
  EXPECT_EQ(Restore(plugin, u"{}"), vprNotInitialized);
  EXPECT_EQ(Key(plugin, psLoadConfig, u"A"), vprNotInitialized);
  EXPECT_EQ(Key(plugin, psSaveConfig, u"A"), vprNotInitialized);
  EXPECT_TRUE(Extensions(plugin, etExportResults, result).empty());
  EXPECT_EQ(result, vprNotInitialized);
  // A language change is only stored.
  EXPECT_EQ(plugin.Raw().Call(psSetLanguageId, int32_t{1045}), S_OK);
  int32_t id = 0;
  EXPECT_EQ(plugin.Raw().Call(psGetLanguageId, &id), S_OK);
  EXPECT_EQ(id, 1045);
  // The title is still the one fetched while the plug-in was initialised. The stored 1045 takes
  // effect at the next Initialize, as the Polish title below shows.
  EXPECT_EQ(plugin.Raw().Text(psGetTitle), u"Rendal Koviant EN");
  // Initialised again, it has a data module again.
  const TBstr root(u"R");
  // Initialises the same object through its slot; the library's entry would create another one.
  EXPECT_EQ(Operation(plugin, psInitialize, root.Get(), int32_t{1045}, theSarvel.Get()), vprOK);
  EXPECT_EQ(plugin.Raw().Text(psGetTitle), u"Rendal Koviant PL");
  EXPECT_EQ(Key(plugin, psSaveConfig, u"A"), vprOK);
  EXPECT_EQ(Finalize(plugin), vprOK);
}

TEST_F(PluginHost, TwoPluginObjectsShareTheModuleAndEitherMayFinaliseFirst) {
  // Both orders are run because the first plug-in creates the data module that the second one
  // shares. It has to outlive whichever of them is finalised early.
  for (bool firstGoesFirst : {true, false}) {
    TRawRef first = Start(1033);
    TRawRef second = Start(1045);
    // One reference is the fixture's, and each plug-in holds one.
    EXPECT_EQ(theSarvel.RefCount(), 3u);
    const TRawRef& early = firstGoesFirst ? first : second;
    const TRawRef& late = firstGoesFirst ? second : first;
    EXPECT_EQ(Finalize(early), vprOK);
    uint8_t result = 0;
    EXPECT_EQ(Backup(late, result), u"{}");
    EXPECT_EQ(Extensions(late, etExportResults, result).size(), 1u);
    // The late plug-in may be the English or the Polish one, depending on the round. Setting 1045
    // makes the expected title the same in both.
    EXPECT_EQ(late.Raw().Call(psSetLanguageId, int32_t{1045}), S_OK);
    EXPECT_EQ(late.Raw().Text(psGetTitle), u"Rendal Koviant PL");
    EXPECT_EQ(Finalize(late), vprOK);
    EXPECT_EQ(theSarvel.RefCount(), 1u);
  }
  // An object released without Finalize lets go of the host object too.
  { TRawRef dropped = Start(1033); }
  EXPECT_EQ(theSarvel.RefCount(), 1u);
}

TEST_F(PluginHost, ANullOutPointerIsRefused) {
  // Refused before any object is handed out; TearDown would report a host reference that was kept
  // here.
  EXPECT_EQ(theLibrary->Entry()(nullptr, u"R", 1033, theSarvel.Get()), E_POINTER);
  TRawRef plugin;
  EXPECT_EQ(theLibrary->Entry()(plugin.Out(), nullptr, 1033, theSarvel.Get()), S_OK) << "a null root is empty";
  EXPECT_EQ(plugin.Raw().Text(psGetRegRoot), u"");
  Finalize(plugin);
}

TEST(PluginFolder, WithoutALanguageFileEveryCaptionIsEmpty) {
  rktest::TTempDir dir;
  // Declared before the host and the references, so it is unloaded after they have been released.
  // This order matters in every test that uses TLibrary without the fixture.
  TLibrary library(dir.File("lib"), false);
  ASSERT_TRUE(library.Ok());
  THost host;
  TFakeRef sarvel = host.NewSarvel();
  TRawRef plugin;
  ASSERT_EQ(library.Entry()(plugin.Out(), u"", 1033, sarvel.Get()), S_OK);
  // Missing captions do not stop the plug-in: it starts, and it still lists its one extension
  // below, with an empty title.
  EXPECT_EQ(plugin.Raw().Text(psGetTitle), u"");
  TFakeRef callback = host.NewEnumExtensionsCallback();
  uint8_t result = 0;
  EXPECT_EQ(plugin.Raw().Call(psEnumExtensions, etExportResults, callback.Get(), &result), S_OK);
  EXPECT_EQ(result, vprOK);
  ASSERT_EQ(host.Extensions().size(), 1u);
  EXPECT_EQ(host.Extensions()[0].Title, u"");
  EXPECT_EQ(plugin.Raw().Call(psFinalize, &result), S_OK);
}

TEST(PluginFolder, TheLanguageFileIsFoundBesideALibraryWithALongPath) {
  rktest::TTempDir dir;
  // The loop adds 41 characters at a time until the folder has at least 300, which is beyond the
  // 260 of Windows' MAX_PATH. Single names stay at 40, well inside the file system's limit for one
  // name.
  std::string folder = dir.Path();
  while (folder.size() < 300) folder += "/" + std::string(40, 'd');
  TLibrary library(folder);
  ASSERT_TRUE(library.Ok()) << ::dlerror();
  THost host;
  TFakeRef sarvel = host.NewSarvel();
  TRawRef plugin;
  ASSERT_EQ(library.Entry()(plugin.Out(), u"", 1045, sarvel.Get()), S_OK);
  // A language file that was not found would give an empty title, as in the test before.
  EXPECT_EQ(plugin.Raw().Text(psGetTitle), u"Rendal Koviant PL");
  uint8_t result = 0;
  plugin.Raw().Call(psFinalize, &result);
}

}  // namespace

namespace {

TEST(PluginFolder, SarvelSimShowsTheCaptionsOfTheLanguageFileBesideTheLibrary) {
  rktest::TTempDir dir;
  TLibrary library(dir.File("lib"));
  std::string output;
  // The simulator runs as a process of its own. Its error output is merged into the captured text,
  // so a failing run explains itself in the message.
  ASSERT_EQ(rktest::RunCommand(std::string(RK_SARVEL_SIM) + " info '" + dir.File("lib/RendalKoviant.so") + "' 2>&1",
                               &output),
            0)
      << output;
  EXPECT_NE(output.find("Title:               Rendal Koviant EN\n"), std::string::npos) << output;
  EXPECT_NE(output.find("Extensions:\n  etExportResults  .xlsx    Rendal Koviant EN\n"), std::string::npos) << output;
}

}  // namespace

namespace {

TEST_F(PluginHost, TheResultExportNeedsAnInitialisedPlugin) {
  TRawRef plugin = Start(1033);
  TFakeRef solution = theHost.NewSolution();
  const std::string file = theDir.File("result.xlsx");
  const TBstr path(Utf8ToString(file));
  // Initialised, the call writes the empty solution's workbook of three worksheets (the
  // export's own tests tell what is in them).
  EXPECT_EQ(Operation(plugin, psBatchSaveResult, 0u, uint8_t{0}, path.Get(), solution.Get()), vprOK);
  std::string entries;
  // unzip -Z1 prints one entry name per line, so the search below includes the line end and
  // matches the full name.
  ASSERT_EQ(rktest::RunCommand("unzip -Z1 '" + file + "'", &entries), 0);
  for (const char* sheet : {"sheet1", "sheet2", "sheet3"})
    EXPECT_NE(entries.find(std::string("xl/worksheets/") + sheet + ".xml\n"), std::string::npos) << entries;
  Finalize(plugin);
  // Removed so that the last check proves the refused call wrote nothing.
  std::filesystem::remove(file);
  EXPECT_EQ(Operation(plugin, psBatchSaveResult, 0u, uint8_t{0}, path.Get(), solution.Get()), vprNotInitialized);
  EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace

namespace {

// The built library with the built language file: the line names the Polish captions that an
// independent reader finds in that file.
TEST(PluginFolder, SarvelSimAboutShowsTheBuiltPolishCaptions) {
  std::string words;
  // The expected words are read from the language file itself, so a changed caption needs no
  // change here. The script prints three lines, each with the separators that the About line puts
  // around those captions.
  ASSERT_EQ(rktest::RunCommand("/usr/bin/python3 -c 'import sys; sys.path.insert(0, \"" RK_SOURCE_DIR
                               "/tests/oracle\"); import read_mld\n"
                               "_, _, c = read_mld.read(\"" RK_BINARY_DIR "/RendalKoviant.mld\")\n"
                               "print(\"%s... | %s | %s \" % (c[6][1][1], c[22][1][1], c[1][1][1]))\n"
                               "print(\"| %s: | \" % c[2][1][1])\nprint(\"| %s: | \" % c[3][1][1])'",
                               &words),
            0);
  std::string output;
  ASSERT_EQ(rktest::RunCommand(std::string(RK_SARVEL_SIM) + " about " RK_BINARY_DIR "/RendalKoviant.so --language 1045 2>&1",
                               &output),
            0)
      << output;
  std::istringstream lines(words);
  // Each printed line is looked for on its own, because the About line has other texts between
  // them.
  for (std::string part; std::getline(lines, part);) EXPECT_NE(output.find(part), std::string::npos) << part << output;
}

}  // namespace

namespace {

// The entry initialises the plug-in in Polish; initialised again in English, it reports in
// English. (After Finalize the built-in English table is checked in process.)
TEST_F(PluginHost, ACrashReportSpeaksTheLanguageOfThePlugin) {
  // The report names the running program, which is this test and not the library, so the name is
  // taken from the process itself.
  const std::string program = std::filesystem::read_symlink("/proc/self/exe").filename();
  TRawRef plugin = Start(1045);
  const TBstr root(u"Software\\Sarvel");
  int calls = 0;  // faults count the calls of the slot on every callback
  const auto failedEnumeration = [&] {
    // The counter is raised before each run so that the fault hits exactly the next AddExtension
    // call: the first in the first run, the second in the second.
    theHost.InjectFault({TFakeKind::EnumExtensionsCallback, kEnumExtensionsAddExtension, ++calls});
    uint8_t result = 0;
    Extensions(plugin, etExportResults, result);
    theHost.ClearFaults();
    EXPECT_EQ(result, vprException);
    const std::string log = rktest::ReadText(theCrashLog);
    // Deleting the log lets the next run read its own report alone and leaves TearDown with none
    // to find.
    std::filesystem::remove(theCrashLog);
    // Compares the heading; the text from "Exception class" on describes the fault and is cut off.
    return log.substr(0, log.find("Exception class"));
  };
  const std::string english = "Crash report\n" + program + "\nAn application error occurred.\n";
  // The first line is the same in both languages; the fixture's Polish texts differ from the
  // English ones by a leading "PL ".
  const std::string polish = "Crash report\nPL " + program + "\nPL An application error occurred.\n";
  EXPECT_EQ(failedEnumeration(), polish);
  EXPECT_EQ(Finalize(plugin), vprOK);
  ASSERT_EQ(Operation(plugin, psInitialize, root.Get(), int32_t{1033}, theSarvel.Get()), vprOK);
  EXPECT_EQ(failedEnumeration(), english);
  EXPECT_EQ(Finalize(plugin), vprOK);
}

}  // namespace
