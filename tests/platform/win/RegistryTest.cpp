/*
 * Checks a registry that lives in one text file, both through TRegistry and through the plain Reg
 * functions. The fixture points an environment variable at a file in a temporary directory. Python
 * scripts act as a second writer and reader, so an error made alike in saving and loading would
 * still show. Many tests compare the file's bytes or the directory's entries afterwards, because a
 * refused or failed change must leave no trace.
 */
#include "platform/win/Registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "platform/rtl/FileFaults.h"
#include "platform/win/WinError.h"
#include "tests/support/TestSupport.h"

using namespace win;

namespace {

class RegistryStore : public ::testing::Test {
protected:
  void SetUp() override {
    // Only the path is set up. The file does not exist until a test writes it or a change is
    // saved.
    theFile = theDir.File("registry.reg");
    ::setenv("RK_REGISTRY_FILE", theFile.c_str(), 1);
  }
  void TearDown() override { ::unsetenv("RK_REGISTRY_FILE"); }

  // It returns void because ASSERT_EQ leaves a function with a plain return. The quotes around the
  // path keep the shell from splitting it.
  void WriteFixture() {
    ASSERT_EQ(rktest::RunCommand("python3 " RK_SOURCE_DIR "/tests/oracle/make_reg.py > '" + theFile + "'"), 0);
  }
  // Returns what the script prints about the store. The arguments are appended without quotes, so
  // a caller has to quote them where needed.
  std::string ReadReg(const std::string& aArgs = "") {
    std::string out;
    EXPECT_EQ(rktest::RunCommand("python3 " RK_SOURCE_DIR "/tests/oracle/read_reg.py '" + theFile + "' " + aArgs, &out), 0);
    return out;
  }
  // The script's exit status is the answer: 0 means that the key was found.
  bool ReadRegFinds(const std::string& aKey) {
    return rktest::RunCommand("python3 " RK_SOURCE_DIR "/tests/oracle/read_reg.py '" + theFile + "' '" + aKey + "'") == 0;
  }

  rktest::TTempDir theDir;
  std::string theFile;
};

TEST_F(RegistryStore, ReadsAFixtureOfAnIndependentWriter) {
  WriteFixture();
  TRegistry reg(KEY_READ);
  ASSERT_TRUE(reg.OpenKey(u"Software\\Fixture", false));
  // The empty name stands for the key's default value.
  EXPECT_EQ(reg.ReadString(u""), u"default text");
  EXPECT_EQ(reg.ReadString(u"Text"), u"a \"quoted\" \\ path \u00fcn\u00efcode \u20ac");
  EXPECT_EQ(reg.ReadInteger(u"Number"), 42);
  EXPECT_EQ(reg.ReadInteger(u"Negative"), -1);
  EXPECT_EQ(reg.ReadBinaryData(u"Blob"), (std::vector<uint8_t>{0, 1, 0xFE, 0xFF}));
  // The text comes back as stored; the variable in it is not expanded.
  EXPECT_EQ(reg.ReadString(u"Expand"), u"%PATH%");
  EXPECT_EQ(reg.GetDataType(u"Expand"), TRegDataType::rdExpandString);
  EXPECT_EQ(reg.GetDataSize(u"Multi"), 10);
  EXPECT_EQ(reg.ReadInt64(u"Quad"), -2);
  EXPECT_EQ(reg.ReadFloat(u"Float"), 2.5);
  const auto longData = reg.ReadBinaryData(u"Long");
  ASSERT_EQ(longData.size(), 50u);
  EXPECT_EQ(longData[49], 49);
  EXPECT_TRUE(reg.ReadBinaryData(u"Empty").empty());
  // These are the values used above, with the unnamed default value counted too.
  EXPECT_EQ(reg.GetValueNames().size(), 11u);
  // Two dots are an ordinary key name here, not a step up to the parent. The path is therefore
  // kept as given, and the value read next belongs to a key below Child.
  ASSERT_TRUE(reg.OpenKey(u"Child\\..", false));
  EXPECT_EQ(reg.CurrentPath(), u"Software\\Fixture\\Child\\..");
  EXPECT_EQ(reg.ReadString(u"Dots"), u"x");
}

TEST_F(RegistryStore, NamesAreCaseInsensitive) {
  WriteFixture();
  TRegistry reg;
  // A leading backslash makes the path start at the root instead of the current key.
  ASSERT_TRUE(reg.OpenKey(u"\\SOFTWARE\\fixture", false));
  EXPECT_TRUE(reg.ValueExists(u"nUMBER"));
  reg.WriteInteger(u"NUMBER", 7);
  EXPECT_EQ(reg.ReadInteger(u"Number"), 7);
  EXPECT_EQ(reg.GetValueNames().size(), 11u);  // overwritten, not added
  EXPECT_TRUE(reg.KeyExists(u"CHILD"));
  // The key exists under another spelling, so this succeeds without adding a second one.
  EXPECT_TRUE(reg.CreateKey(u"child"));
  EXPECT_EQ(reg.GetKeyNames().size(), 1u);
}

TEST_F(RegistryStore, ChangesPersistAndAnIndependentReaderSeesThem) {
  {
    // The writer is gone before the file is examined and opened again below.
    TRegistry reg;
    // Passing true creates each missing key on the way, so Software and Software\\Test get entries
    // of their own.
    ASSERT_TRUE(reg.OpenKey(u"Software\\Test\\RK", true));
    reg.WriteString(u"Name", u"Quote \" and \\ back");
    reg.WriteString(u"Lines", u"one\ntwo");
    reg.WriteInteger(u"Count", -5);
    reg.WriteBool(u"Flag", true);
    reg.WriteFloat(u"Ratio", 0.25);
    reg.WriteInt64(u"Big", 1LL << 40);
    reg.WriteExpandString(u"Home", u"%HOME%");
    const uint8_t blob[] = {9, 8};
    reg.WriteBinaryData(u"Blob", blob, 2);
  }
  const std::string first = rktest::ReadText(theFile);
  // rfind with position 0 tests whether the text starts with this header.
  EXPECT_EQ(first.rfind("Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software]\n", 0), 0u) << first;
  EXPECT_NE(first.find("\"Name\"=\"Quote \\\" and \\\\ back\"\n"), std::string::npos) << first;
  // A dword is written as its unsigned bits: -5 is 0xfffffffb.
  EXPECT_NE(first.find("\"Count\"=dword:fffffffb\n"), std::string::npos);
  // Each value is shown as its type in hex, then its raw bytes. Numbers have the low byte first,
  // so -5 reads fbffffff, and 1 << 40 sets the sixth byte of eight. Strings are UTF-16 and include
  // their closing zero.
  EXPECT_EQ(ReadReg(),
            "[Software]\n[Software\\Test]\n[Software\\Test\\RK]\n"
            "Name=1:510075006f007400650020002200200061006e00640020005c0020006200610063006b000000\n"
            "Lines=1:6f006e0065000a00740077006f000000\n"
            "Count=4:fbffffff\nFlag=4:01000000\nRatio=3:000000000000d03f\nBig=b:0000000000010000\n"
            "Home=2:250048004f004d0045002500" "0000\nBlob=3:0908\n");
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey(u"Software\\Test\\RK", false));
  EXPECT_EQ(reg.ReadString(u"Name"), u"Quote \" and \\ back");
  EXPECT_EQ(reg.ReadString(u"Lines"), u"one\ntwo");
  EXPECT_EQ(reg.ReadInteger(u"Count"), -5);
  EXPECT_TRUE(reg.ReadBool(u"Flag"));
  EXPECT_EQ(reg.ReadFloat(u"Ratio"), 0.25);
  EXPECT_EQ(reg.ReadInt64(u"Big"), 1LL << 40);
  // Writing what is already stored gives the same bytes.
  reg.WriteInteger(u"Count", -5);
  EXPECT_EQ(rktest::ReadText(theFile), first);
}

TEST_F(RegistryStore, MissingOrMistypedValuesRaise) {
  WriteFixture();
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey(u"Software\\Fixture", false));
  // A reader checks type and size together. Blob is binary but has 4 bytes where a double needs 8;
  // Float has 8 bytes but is binary, so it is no int64. A missing value raises the same message as
  // a mistyped one.
  struct TCase {
    const char* what;
    std::function<void()> read;
    std::u16string message;
  } cases[] = {
      {"integer of a string", [&] { reg.ReadInteger(u"Text"); }, u"Invalid data type for 'Text'"},
      {"missing integer", [&] { reg.ReadInteger(u"None"); }, u"Invalid data type for 'None'"},
      {"string of a dword", [&] { reg.ReadString(u"Number"); }, u"Invalid data type for 'Number'"},
      {"float of a 4-byte blob", [&] { reg.ReadFloat(u"Blob"); }, u"Invalid data type for 'Blob'"},
      {"int64 of a binary double", [&] { reg.ReadInt64(u"Float"); }, u"Invalid data type for 'Float'"},
      {"bool of a string", [&] { reg.ReadBool(u"Text"); }, u"Invalid data type for 'Text'"},
  };
  for (const auto& c : cases) {
    try {
      c.read();
      // Reached only when the read did not throw. An exception of another type is not caught here
      // and fails the test as well.
      ADD_FAILURE() << c.what;
    } catch (const ERegistryException& e) {
      EXPECT_EQ(e.Message(), c.message) << c.what;
    }
  }
}

TEST_F(RegistryStore, MoveKeyCopiesTheTree) {
  WriteFixture();
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey(u"Software", false));
  // The missing parent Copy is created on the way. With false as the last argument the source
  // stays.
  reg.MoveKey(u"Fixture", u"Copy\\Deep", false);
  EXPECT_TRUE(reg.KeyExists(u"Fixture\\Child\\.."));
  ASSERT_TRUE(reg.OpenKey(u"\\Software\\Copy\\Deep\\Child\\..", false));
  EXPECT_EQ(reg.ReadString(u"Dots"), u"x");
  // A target that exists is left alone.
  ASSERT_TRUE(reg.OpenKey(u"\\Software", false));
  reg.WriteString(u"Marker", u"m");
  reg.MoveKey(u"Copy", u"Fixture", false);
  // Deep is a child of Copy, so it would appear here if the two trees had been merged.
  EXPECT_FALSE(reg.KeyExists(u"Fixture\\Deep"));
  // A copy into its own subtree stays finite.
  reg.MoveKey(u"Fixture", u"Fixture\\Inner", false);
  EXPECT_TRUE(reg.KeyExists(u"Fixture\\Inner\\Child\\.."));
  // The new key lies inside the tree being copied. Following it without end would nest Inner ever
  // deeper.
  EXPECT_FALSE(reg.KeyExists(u"Fixture\\Inner\\Inner\\Inner"));
  // With true the source is removed after the copy.
  reg.MoveKey(u"Copy", u"Moved", true);
  EXPECT_FALSE(reg.KeyExists(u"Copy"));
  EXPECT_TRUE(reg.KeyExists(u"Moved\\Deep\\Child"));
}

TEST_F(RegistryStore, ReadOnlyAccessRefusesWrites) {
  WriteFixture();
  const std::string before = rktest::ReadText(theFile);
  TRegistry reg(KEY_READ);
  ASSERT_TRUE(reg.OpenKey(u"Software\\Fixture", false));
  // Under read-only access writing and creating throw, while the two deletions below just return
  // false.
  EXPECT_THROW(reg.WriteString(u"Text", u"changed"), ERegistryException);
  EXPECT_EQ(reg.LastError(), static_cast<int32_t>(ERROR_ACCESS_DENIED));
  EXPECT_THROW(reg.CreateKey(u"New"), ERegistryException);
  EXPECT_FALSE(reg.DeleteValue(u"Text"));
  EXPECT_FALSE(reg.DeleteKey(u"Child"));
  TRegistry writer;
  // This registry was made with default access, yet the key opened read-only still refuses writes.
  ASSERT_TRUE(writer.OpenKeyReadOnly(u"Software\\Fixture"));
  EXPECT_THROW(writer.WriteInteger(u"Number", 1), ERegistryException);
  EXPECT_EQ(rktest::ReadText(theFile), before);
}

TEST_F(RegistryStore, DeletingKeys) {
  WriteFixture();
  HKEY key = 0;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, u"Software", KEY_ALL_ACCESS, &key), 0);
  // RegDeleteKey refuses a key with children, whereas SHDeleteKey below removes the whole tree.
  EXPECT_EQ(RegDeleteKey(key, u"Fixture"), static_cast<LSTATUS>(ERROR_ACCESS_DENIED));  // has subkeys
  EXPECT_EQ(SHDeleteKey(key, u"Missing"), static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND));
  HKEY fixture = 0;
  // Opened before the deletion so that a handle to a vanished key is at hand for the write below.
  ASSERT_EQ(RegOpenKeyEx(key, u"Fixture", KEY_ALL_ACCESS, &fixture), 0);
  EXPECT_EQ(SHDeleteKey(key, u"fixture"), 0);
  EXPECT_FALSE(ReadRegFinds("Software\\Fixture"));
  EXPECT_TRUE(ReadRegFinds("Software"));
  // A handle to a key that went away says so.
  EXPECT_EQ(RegSetValueEx(fixture, u"x", REG_DWORD, "\1\0\0\0", 4), static_cast<LSTATUS>(ERROR_KEY_DELETED));
  RegCloseKey(fixture);
  RegCloseKey(key);
  // The first close ended the handle, so a second one is reported as an error.
  EXPECT_EQ(RegCloseKey(key), static_cast<LSTATUS>(ERROR_INVALID_HANDLE));
}

TEST_F(RegistryStore, KeyNamesAreKeptInsideTheStore) {
  TRegistry reg;
  // The dots name keys inside the store and never become a file path. The directory must still
  // hold nothing but the registry file.
  ASSERT_TRUE(reg.OpenKey(u"..\\..\\x", true));
  reg.WriteString(u"v", u"1");
  EXPECT_EQ(theDir.Entries(), std::vector<std::string>{"registry.reg"});
  EXPECT_TRUE(ReadRegFinds("..\\..\\x"));
  // A slash does not separate keys, so this is one key with the name a/b.
  ASSERT_TRUE(reg.OpenKey(u"\\a/b", true));
  EXPECT_TRUE(ReadRegFinds("a/b"));
  // Empty parts and control characters are refused.
  for (std::u16string_view bad : {u"a\\\\b", u"a\\", u"\\\\a", u"a\nb", u"a\x01"}) {
    // Asking for creation does not help: the whole path is refused, not just its bad part.
    EXPECT_FALSE(reg.OpenKey(bad, true));
    EXPECT_EQ(reg.LastError(), static_cast<int32_t>(ERROR_INVALID_PARAMETER));
  }
  // Only HKEY_CURRENT_USER exists.
  HKEY key = 0;
  EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, u"Software", KEY_READ, &key), static_cast<LSTATUS>(ERROR_INVALID_HANDLE));
  // Keys nest at most 512 deep.
  std::u16string deep = u"d";
  // The loop adds 512 parts to the first, 513 in all. Cutting off two characters removes one part
  // and leaves 512, the deepest path allowed.
  for (int i = 1; i < 513; ++i) deep += u"\\d";
  EXPECT_FALSE(reg.OpenKey(u"\\" + deep, true));
  EXPECT_TRUE(reg.OpenKey(u"\\" + deep.substr(2), true));
}

TEST_F(RegistryStore, AStoreThatCannotBeReadIsLeftAlone) {
  const std::string header = "Windows Registry Editor Version 5.00\n\n";
  // Each text breaks one rule of the format, from a wrong header to a value that is not UTF-8. A
  // single bad line makes the whole store unreadable, so nothing is loaded in part.
  const std::string cases[] = {
      "REGEDIT4\n\n[HKEY_CURRENT_USER\\A]\n",
      "\xEF\xBB\xBFWindows Registry Editor Version 5.00\n",
      header + "\"v\"=dword:00000001\n",                         // value before any key
      header + "[HKEY_LOCAL_MACHINE\\A]\n",
      header + "[HKEY_CURRENT_USER\\A\\\\B]\n",
      header + "[-HKEY_CURRENT_USER\\A]\n",
      header + "[HKEY_CURRENT_USER\\A\n",
      header + "[HKEY_CURRENT_USER\\A]\n[HKEY_CURRENT_USER\\a]\n",  // key twice
      header + "[HKEY_CURRENT_USER\\A]\n\"v\"=\"x\"\n\"V\"=\"y\"\n",  // value twice
      header + "[HKEY_CURRENT_USER\\A]\n\"v\"=\"x\n",
      header + "[HKEY_CURRENT_USER\\A]\n\"v\"=\"a\\q\"\n",
      header + "[HKEY_CURRENT_USER\\A]\n\"v\"=dword:123456789\n",
      header + "[HKEY_CURRENT_USER\\A]\n\"v\"=dword:\n",
      header + "[HKEY_CURRENT_USER\\A]\n\"v\"=hex:0\n",
      header + "[HKEY_CURRENT_USER\\A]\n\"v\"=hex:01,\n",
      header + "[HKEY_CURRENT_USER\\A]\n\"v\"=hex:01,02,\\\n",
      header + "[HKEY_CURRENT_USER\\A]\n\"v\"=hex(z):01\n",
      header + "[HKEY_CURRENT_USER\\A]\n\"v\"=-\n",
      header + "[HKEY_CURRENT_USER\\A]\n\"\"=\"x\"\n",
      header + "[HKEY_CURRENT_USER\\A]\n\"v\"=\"x\" trailing\n",
      header + "[HKEY_CURRENT_USER\\A\x01]\n",
      header + "[HKEY_CURRENT_USER\\A]\n\"v\"=\"\xC3\x28\"\n",  // not UTF-8
  };
  for (const auto& text : cases) {
    rktest::WriteText(theFile, text);
    TRegistry reg;
    // A plain question is answered with no instead of an exception. The attempt to create a key
    // below is what reports ERROR_BADDB.
    EXPECT_FALSE(reg.KeyExists(u"A")) << text;
    EXPECT_FALSE(reg.OpenKey(u"Software\\Test\\RK", true)) << text;
    EXPECT_EQ(reg.LastError(), static_cast<int32_t>(ERROR_BADDB)) << text;
    EXPECT_THROW(reg.WriteString(u"x", u"y"), ERegistryException) << text;
    // Saving over a store that could not be understood would destroy its content, so the bytes
    // must stay and no second file may appear.
    EXPECT_EQ(rktest::ReadText(theFile), text);
    EXPECT_EQ(theDir.Entries(), std::vector<std::string>{"registry.reg"});
  }
}

TEST_F(RegistryStore, CommentsBlanksAndLineEndingsAreAccepted) {
  // A dword may have fewer than eight digits, so dword:1 is 1, whereas the test above refuses nine
  // digits or none.
  rktest::WriteText(theFile,
                    "; leading comment\r\nWindows Registry Editor Version 5.00\r\n\r\n"
                    "[HKEY_CURRENT_USER\\A]  \r\n  ; a comment\r\n\"v\"=dword:1 ; after\r\n"
                    "[HKEY_CURRENT_USER\\A\\B]\r\n[HKEY_CURRENT_USER\\C\\D]\r\n");
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey(u"A", false));
  EXPECT_EQ(reg.ReadInteger(u"v"), 1);
  EXPECT_TRUE(reg.KeyExists(u"\\C\\D"));  // the parent comes with the key
}

TEST_F(RegistryStore, AFailedSaveChangesNothing) {
  WriteFixture();
  const std::string before = rktest::ReadText(theFile);
  TFileFaultScope faults;
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey(u"Software\\Fixture", false));
  // The three faults hit different steps of a save: the rename, the writing and the creation of a
  // file. Each goes with a different kind of change, namely setting a value, adding a key and
  // deleting a value.
  FileFaults::FailRenames(1);
  EXPECT_THROW(reg.WriteInteger(u"Number", 1), ERegistryException);
  EXPECT_EQ(reg.LastError(), static_cast<int32_t>(ERROR_REGISTRY_IO_FAILED));
  FileFaults::LimitWrites(10);
  EXPECT_FALSE(reg.OpenKey(u"New", true));
  FileFaults::Reset();
  FileFaults::FailCreates(1);
  // The value is still looked up in Software\\Fixture, because the failed OpenKey above did not
  // change the current key.
  EXPECT_FALSE(reg.DeleteValue(u"Number"));
  EXPECT_EQ(rktest::ReadText(theFile), before);
  EXPECT_EQ(theDir.Entries(), std::vector<std::string>{"registry.reg"});
  // The change must be undone in memory too, or 1 would be read here although the file still says
  // 42.
  EXPECT_EQ(reg.ReadInteger(u"Number"), 42);
  EXPECT_FALSE(reg.KeyExists(u"New"));
}

TEST_F(RegistryStore, AStoreBelowARegularFileRefusesChanges) {
  rktest::WriteText(theDir.File("plain"), "x");
  // A regular file stands where a folder is needed, so the store can be neither found nor created.
  // Reading treats that as an empty store; changing it gives an I/O error.
  const std::string file = theDir.File("plain/registry.reg");
  ::setenv("RK_REGISTRY_FILE", file.c_str(), 1);
  TRegistry reg;
  EXPECT_FALSE(reg.KeyExists(u"A"));
  EXPECT_FALSE(reg.OpenKey(u"A", true));
  EXPECT_EQ(reg.LastError(), static_cast<int32_t>(ERROR_REGISTRY_IO_FAILED));
}

TEST_F(RegistryStore, TheDefaultFileIsInTheUsersConfigFolder) {
  ::unsetenv("RK_REGISTRY_FILE");
  ::setenv("XDG_CONFIG_HOME", theDir.Path().c_str(), 1);
  // With no file named in the environment, the path is built from XDG_CONFIG_HOME, which points to
  // the temporary directory so that the user's own settings stay untouched.
  EXPECT_EQ(StringToUtf8(RegistryFileName()), theDir.Path() + "/rendalkoviant/registry.reg");
  TRegistry reg;
  // The folder does not exist yet and has to be made by this first save.
  ASSERT_TRUE(reg.OpenKey(u"A", true));
  EXPECT_TRUE(rktest::ReadText(theDir.Path() + "/rendalkoviant/registry.reg").find("[HKEY_CURRENT_USER\\A]") !=
              std::string::npos);
  ::unsetenv("XDG_CONFIG_HOME");
}

TEST_F(RegistryStore, OversizedValuesAreRefused) {
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey(u"A", true));
  // One byte above the limit is refused. After pop_back the size is exactly the limit, which is
  // accepted and read back in full.
  std::vector<uint8_t> big(kMaxValueDataSize + 1);
  EXPECT_THROW(reg.WriteBinaryData(u"big", big.data(), static_cast<uint32_t>(big.size())), ERegistryException);
  big.pop_back();
  reg.WriteBinaryData(u"big", big.data(), static_cast<uint32_t>(big.size()));
  EXPECT_EQ(reg.GetDataSize(u"big"), static_cast<int32_t>(kMaxValueDataSize));
}

}  // namespace
