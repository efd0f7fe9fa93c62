/*
 * Checks the COM basics that the platform layer supplies: GUID parsing and comparison, BSTR
 * memory, the turning of HRESULT failures into exceptions, and the reference counting smart
 * pointer. Most of it is about ownership: who frees a string or releases an object, and when. The
 * strings are therefore freed by hand wherever no owner holds them.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/ole/ComObj.h"
#include "platform/ole/ComPtr.h"
#include "platform/ole/OleAuto.h"
#include "platform/ole/OleTypes.h"

namespace {

TEST(Guid, ParsesTheRegistryFormFieldByField) {
  // As a constexpr value the text is parsed at compile time. The first three groups become
  // numbers, the last two are taken byte by byte in the order written.
  constexpr GUID g = MakeGuid("{FF6C1A96-46C2-4E06-A779-43DAA36DFBE1}");
  EXPECT_EQ(g.Data1, 0xFF6C1A96u);
  EXPECT_EQ(g.Data2, 0x46C2u);
  EXPECT_EQ(g.Data3, 0x4E06u);
  const uint8_t tail[8] = {0xA7, 0x79, 0x43, 0xDA, 0xA3, 0x6D, 0xFB, 0xE1};
  EXPECT_EQ(std::memcmp(g.Data4, tail, 8), 0);
  EXPECT_EQ(MakeGuid("{ff6c1a96-46c2-4e06-a779-43daa36dfbe1}"), g);
}

TEST(Guid, ComparesEveryByte) {
  constexpr GUID base = MakeGuid("{00000000-0000-0000-C000-000000000046}");
  EXPECT_EQ(base, IID_IUnknown);
  EXPECT_NE(base, GUID_NULL);
  EXPECT_LT(GUID_NULL, base);
  for (int byte = 0; byte < 8; ++byte) {
    GUID other = base;
    // Flips one bit in one byte at a time, so a comparison that stops early would be caught.
    other.Data4[byte] ^= 1;
    EXPECT_NE(other, base) << byte;
  }
}

TEST(Bstr, CarriesTheByteLengthBeforeAndANulAfter) {
  BSTR s = SysAllocString(u"abc");
  ASSERT_NE(s, nullptr);
  uint32_t prefix = 0;
  // The four bytes before the text hold its length in bytes: 3 characters of 2 bytes make 6,
  // without the closing NUL.
  std::memcpy(&prefix, reinterpret_cast<uint8_t*>(s) - 4, 4);
  EXPECT_EQ(prefix, 6u);
  EXPECT_EQ(s[3], u'\0');
  EXPECT_EQ(SysStringLen(s), 3u);
  EXPECT_EQ(SysStringByteLen(s), 6u);
  SysFreeString(s);
}

TEST(Bstr, KeepsEmbeddedNulsAndZeroFillsWithoutSource) {
  const char16_t text[] = {u'a', u'\0', u'b'};
  BSTR s = SysAllocStringLen(text, 3);
  // The explicit length 3 is needed, as a u16string made from the bare literal would end at the
  // first NUL.
  EXPECT_EQ(BstrToString(s), std::u16string(u"a\0b", 3));
  SysFreeString(s);
  BSTR blank = SysAllocStringLen(nullptr, 2);
  EXPECT_EQ(BstrToString(blank), std::u16string(2, u'\0'));
  SysFreeString(blank);
}

TEST(Bstr, NullIsTheEmptyString) {
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  EXPECT_EQ(BstrToString(nullptr), u"");
  SysFreeString(nullptr);
  // An empty string is a real allocation of length 0, unlike null, and has to be freed.
  BSTR empty = StringToBstr(u"");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(SysStringLen(empty), 0u);
  SysFreeString(empty);
}

TEST(Bstr, ReallocationReplacesTheText) {
  BSTR s = SysAllocString(u"old");
  ASSERT_TRUE(SysReAllocString(&s, u"newer"));
  EXPECT_EQ(BstrToString(s), u"newer");
  // A null source frees the old text and leaves null, so nothing remains to be freed at the end.
  ASSERT_TRUE(SysReAllocString(&s, nullptr));
  EXPECT_EQ(s, nullptr);
  EXPECT_FALSE(SysReAllocString(nullptr, u"x"));
}

TEST(Bstr, OwnerFreesWhatItHolds) {
  TBstr owner(u"first");
  EXPECT_EQ(owner.Text(), u"first");
  *owner.Out() = SysAllocString(u"second");
  EXPECT_EQ(owner.Text(), u"second");
  // Detach gives up ownership, which leaves the freeing to the test.
  BSTR taken = owner.Detach();
  EXPECT_EQ(owner.Get(), nullptr);
  SysFreeString(taken);
}

TEST(OleCheck, RaisesForFailuresOnly) {
  struct TCase { HRESULT code; const char16_t* message; };
  const TCase failures[] = {
      {E_FAIL, u"Unspecified error"},
      {E_UNEXPECTED, u"Catastrophic failure"},
      {E_POINTER, u"Invalid pointer"},
      {E_NOINTERFACE, u"No such interface supported"},
      {static_cast<HRESULT>(0x80041234u), u"Error 0x80041234"},
  };
  for (const TCase& c : failures) {
    try {
      check(c.code);
      ADD_FAILURE() << "no exception for " << c.code;
    } catch (const EOleSysError& e) {
      EXPECT_EQ(e.ErrorCode(), c.code);
      EXPECT_EQ(e.Message(), c.message);
      EXPECT_STREQ(e.ClassName(), "EOleSysError");
    }
  }
  EXPECT_EQ(check(S_OK), S_OK);
  // S_FALSE is a success code although it is not S_OK, so check must hand it back and not raise.
  EXPECT_EQ(check(S_FALSE), S_FALSE);
  int x = 0;
  EXPECT_EQ(checkAssigned(&x), &x);
  EXPECT_THROW(checkAssigned<int>(nullptr), EOleSysError);
}

// A counted object for the smart pointer.
struct TCounted : IUnknown {
  // Release only counts and never deletes, so the object can live on the stack and be inspected
  // after the last release.
  int refs = 0;
  HRESULT SV_CALL QueryInterface(const GUID&, void**) override { return E_NOINTERFACE; }
  uint32_t SV_CALL AddRef() override { return static_cast<uint32_t>(++refs); }
  uint32_t SV_CALL Release() override { return static_cast<uint32_t>(--refs); }
};

TEST(ComPtr, HoldsExactlyOneReference) {
  TCounted object;
  {
    TComPtr<TCounted> a(&object);
    EXPECT_EQ(object.refs, 1);
    TComPtr<TCounted> b = a;
    EXPECT_EQ(object.refs, 2);
    // A move hands over the reference: the count stays 2 and b is empty. Clearing a then leaves
    // only the reference of c.
    TComPtr<TCounted> c = std::move(b);
    EXPECT_EQ(object.refs, 2);
    EXPECT_FALSE(b);
    a = TComPtr<TCounted>();
    EXPECT_EQ(object.refs, 1);
  }
  EXPECT_EQ(object.refs, 0);
  object.AddRef();
  {
    // Attach takes over the reference added by hand above, so the count stays 1 where the
    // constructor would make it 2.
    auto adopted = TComPtr<TCounted>::Attach(&object);
    EXPECT_EQ(object.refs, 1);
    TCounted* out = nullptr;
    *adopted.Out() = nullptr;
    // Out() released the held object before giving out the address; the destructor then finds null
    // and must not release again.
    EXPECT_EQ(object.refs, 0);
    (void)out;
  }
  EXPECT_EQ(object.refs, 0);
}

}  // namespace
