#include "lib/hx/HxRegistry.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "lib/hx/HxApplication.h"
#include "lib/hx/HxError.h"
#include "lib/hx/HxWindows.h"
#include "platform/win/WinError.h"
#include "tests/support/TestSupport.h"

namespace {

class HxRegistryStore : public ::testing::Test {
protected:
  void SetUp() override {
    const std::string file = theDir.File("registry.reg");
    ::setenv("RK_REGISTRY_FILE", file.c_str(), 1);
  }
  void TearDown() override { ::unsetenv("RK_REGISTRY_FILE"); }
  void CreateKeys(std::initializer_list<std::u16string_view> aKeys) {
    THxRegistry reg;
    for (auto key : aKeys) ASSERT_TRUE(reg.CreateKey(key));
  }

  rktest::TTempDir theDir;
};

TEST_F(HxRegistryStore, DefaultReadsNeverRaise) {
  THxRegistry reg;
  ASSERT_TRUE(reg.OpenKey(u"A", true));
  reg.WriteString(u"Text", u"t");
  reg.WriteInteger(u"Int", 7);
  reg.WriteFloat(u"Float", 1.5);
  reg.WriteInt64(u"Big", -3);
  EXPECT_EQ(reg.ReadIntegerDef(u"Int", 1), 7);
  EXPECT_EQ(reg.ReadIntegerDef(u"Text", 1), 1);  // another type
  EXPECT_EQ(reg.ReadIntegerDef(u"None", 1), 1);
  EXPECT_EQ(reg.ReadBoolDef(u"Int", false), true);
  EXPECT_EQ(reg.ReadBoolDef(u"Text", false), false);
  EXPECT_EQ(reg.ReadFloatDef(u"Float", 0), 1.5);
  EXPECT_EQ(reg.ReadFloatDef(u"Big", 9), 9);
  EXPECT_EQ(reg.ReadStringDef(u"Text", u"d"), u"t");
  EXPECT_EQ(reg.ReadStringDef(u"Int", u"d"), u"d");
  EXPECT_EQ(reg.ReadInt64Def(u"Big", 0), -3);
  EXPECT_EQ(reg.ReadInt64Def(u"Float", 5), 5);
}

TEST_F(HxRegistryStore, DeleteTreeTakesABackslashFromTheRoot) {
  CreateKeys({u"\\A\\B\\C", u"\\X\\A\\B"});
  THxRegistry reg;
  ASSERT_TRUE(reg.OpenKey(u"X", false));
  EXPECT_TRUE(reg.DeleteTree(u"\\A\\B"));
  EXPECT_TRUE(reg.KeyExists(u"\\A"));
  EXPECT_FALSE(reg.KeyExists(u"\\A\\B"));
  EXPECT_TRUE(reg.KeyExists(u"A\\B"));  // relative to X
  EXPECT_TRUE(reg.DeleteTree(u"A"));
  EXPECT_FALSE(reg.KeyExists(u"\\X\\A"));
  EXPECT_FALSE(reg.DeleteTree(u"Missing"));
}

TEST_F(HxRegistryStore, SHDeleteKeyOfAMissingKeyGivesCode2) {
  THxError error;
  EXPECT_FALSE(THxWindows::SHDeleteKey(win::HKEY_CURRENT_USER, u"Missing\\Key", &error));
  EXPECT_EQ(error.ErrCode(), THxErrorCode::hxeWindows);
  EXPECT_EQ(error.WinErrCode(), 2u);
  CreateKeys({u"\\Present\\Child"});
  EXPECT_TRUE(THxWindows::SHDeleteKey(win::HKEY_CURRENT_USER, u"Present", &error));
  EXPECT_EQ(error.WinErrCode(), 2u);  // left as it was
}

TEST_F(HxRegistryStore, VersionKeySelection) {
  struct {
    const char* what;
    std::vector<std::u16string> keys;  // below \Base
    uint16_t major, minor;
    std::u16string_view subKey, reqValue;
    bool found;
    std::u16string version;
  } cases[] = {
      {"numeric, not text order", {u"0.9", u"1.2", u"1.10"}, 2, 0, u"", u"", true, u"1.10"},
      {"none older", {u"1.2", u"1.10"}, 0, 9, u"", u"", false, u"0.9"},
      {"the running version", {u"1.2", u"2.0", u"1.10"}, 2, 0, u"", u"", true, u"2.0"},
      {"newer ones are passed over", {u"3.1", u"1.5"}, 2, 0, u"", u"", true, u"1.5"},
      {"bad names are skipped", {u"beta", u"1.x", u"1.1", u"x.9", u"1.", u"+1.3"}, 2, 0, u"", u"", true, u"1.1"},
      {"no subkeys", {}, 1, 0, u"", u"", false, u"1.0"},
      {"the sub key must exist", {u"1.1\\Window Sizes", u"1.2"}, 2, 0, u"Window Sizes", u"", true, u"1.1"},
      {"the running version without the sub key", {u"2.0", u"1.1\\S"}, 2, 0, u"S", u"", true, u"1.1"},
      {"the value must exist", {u"1.1=v", u"1.2"}, 2, 0, u"", u"v", true, u"1.1"},
      {"equal numbers: the last in text order", {u"1.01", u"1.1"}, 2, 0, u"", u"", true, u"1.1"},
      {"0.0 is never older", {u"0.0"}, 1, 0, u"", u"", false, u"1.0"},
  };
  for (const auto& c : cases) {
    {
      THxRegistry setup;
      setup.DeleteTree(u"\\Base");
      setup.CreateKey(u"\\Base");
      for (const auto& key : c.keys) {
        const auto eq = key.find(u'=');
        ASSERT_TRUE(setup.OpenKey(u"\\Base\\" + key.substr(0, eq), true));
        if (eq != std::u16string::npos) setup.WriteInteger(key.substr(eq + 1), 1);
      }
    }
    THxRegistry reg;
    std::u16string version;
    const bool found = reg.OpenVersionKey({u"\\Base", c.subKey, c.reqValue, c.major, c.minor, true}, version);
    EXPECT_EQ(found, c.found) << c.what;
    EXPECT_EQ(version, c.version) << c.what;
    if (found) {
      std::u16string expected = u"Base\\" + version;
      if (!c.subKey.empty()) expected += u"\\" + std::u16string(c.subKey);
      EXPECT_EQ(reg.CurrentPath(), expected) << c.what;
    }
  }
}

TEST_F(HxRegistryStore, TheRegistryClassRaisesOnABadVersionName) {
  CreateKeys({u"\\Base\\1.x", u"\\Base\\beta"});
  THxRegistry reg;
  std::u16string version;
  try {
    reg.OpenVersionKey({u"\\Base", u"", u"", 2, 0, false}, version);
    ADD_FAILURE() << "no error";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), u"'x' is not a valid integer value");
  }
  // Without the bad name the registry class's own form answers as the application's.
  reg.DeleteTree(u"\\Base\\1.x");
  EXPECT_FALSE(reg.OpenAppRootKey(u"\\Base", version));
  EXPECT_EQ(version, HxApplication()->BaseVersion());
  EXPECT_FALSE(reg.OpenAppRootKey(u"\\Missing", version));
  CreateKeys({u"\\Base\\" + HxApplication()->BaseVersion()});
  EXPECT_TRUE(reg.OpenAppRootKey(u"\\Base", version));
  EXPECT_TRUE(HxApplication()->OpenAppRootKey(reg, u"\\Base", version));
  EXPECT_FALSE(HxApplication()->OpenAppRootKey(reg, u"\\Base", u"Needed", version));
}

}  // namespace
