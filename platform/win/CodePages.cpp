/*
 * Converts between bytes of a code page and UTF-16. Both directions first resolve CP_ACP, then
 * handle UTF-8 and UTF-16 directly, and look up the remaining pages in kPages. Single-byte pages
 * use a table that is built through iconv on first use and shared by all threads; multi-byte pages
 * open an iconv descriptor for each call. Bad input never stops a conversion: a replacement is
 * written and the loop goes on behind it.
 */
#include "platform/win/CodePages.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "platform/rtl/SysUtils.h"

namespace win {
namespace {

constexpr char16_t kReplacement = 0xFFFD;
constexpr char kDefaultChar = '?';

struct TPageName {
  uint32_t codePage;
  const char* iconvName;
  bool singleByte;
};

// singleByte chooses between the table and the streaming path. CP_ACP, UTF-8 and UTF-16 have no
// row, since the callers deal with them before FindPage.
constexpr TPageName kPages[] = {
    {437, "CP437", true},         {737, "CP737", true},         {775, "CP775", true},
    {850, "CP850", true},         {852, "CP852", true},         {855, "CP855", true},
    {857, "CP857", true},         {860, "CP860", true},         {861, "CP861", true},
    {862, "CP862", true},         {863, "CP863", true},         {864, "CP864", true},
    {865, "CP865", true},         {866, "CP866", true},         {869, "CP869", true},
    {874, "CP874", true},         {1250, "CP1250", true},       {1251, "CP1251", true},
    {1252, "CP1252", true},       {1253, "CP1253", true},       {1254, "CP1254", true},
    {1255, "CP1255", true},       {1256, "CP1256", true},       {1257, "CP1257", true},
    {1258, "CP1258", true},       {10000, "MACINTOSH", true},   {20127, "ASCII", true},
    {20866, "KOI8-R", true},      {21866, "KOI8-U", true},      {28591, "ISO-8859-1", true},
    {28592, "ISO-8859-2", true},  {28593, "ISO-8859-3", true},  {28594, "ISO-8859-4", true},
    {28595, "ISO-8859-5", true},  {28596, "ISO-8859-6", true},  {28597, "ISO-8859-7", true},
    {28598, "ISO-8859-8", true},  {28599, "ISO-8859-9", true},  {28603, "ISO-8859-13", true},
    {28605, "ISO-8859-15", true}, {932, "CP932", false},        {936, "CP936", false},
    {949, "CP949", false},        {950, "CP950", false},        {20932, "EUC-JP", false},
    {51932, "EUC-JP", false},     {51949, "EUC-KR", false},     {54936, "GB18030", false},
    {50220, "ISO-2022-JP", false}, {12000, "UTF-32LE", false},  {12001, "UTF-32BE", false},
    {1361, "JOHAB", false},
};

const TPageName* FindPage(uint32_t aCodePage) {
  for (const auto& page : kPages)
    if (page.codePage == aCodePage) return &page;
  return nullptr;
}

// Has to run before a page is compared or looked up: 0 turns into 1252, other numbers pass
// unchanged.
uint32_t Resolve(uint32_t aCodePage) { return aCodePage == CP_ACP ? GetACP() : aCodePage; }

class TIconv {
public:
  TIconv(const char* aTo, const char* aFrom) : theHandle(iconv_open(aTo, aFrom)) {}
  ~TIconv() {
    if (Valid()) iconv_close(theHandle);
  }
  TIconv(const TIconv&) = delete;
  TIconv& operator=(const TIconv&) = delete;

  // iconv_open reports failure as -1, not as null. Step, Reset and Flush need a valid handle, so
  // check this first.
  bool Valid() const { return theHandle != reinterpret_cast<iconv_t>(-1); }

  // One conversion step; answers false with errno set when iconv stops early.
  bool Step(const char*& aIn, size_t& aInLeft, char*& aOut, size_t& aOutLeft) {
    char* in = const_cast<char*>(aIn);
    // iconv moves the pointers and lowers the counts itself, even when it stops early, so a caller
    // can carry on from where it stopped.
    const size_t rc = iconv(theHandle, &in, &aInLeft, &aOut, &aOutLeft);
    aIn = in;
    return rc != static_cast<size_t>(-1);
  }
  void Reset() { iconv(theHandle, nullptr, nullptr, nullptr, nullptr); }
  // Writes what a stateful page holds back (a letter waiting for a combining mark).
  bool Flush(char*& aOut, size_t& aOutLeft) {
    return iconv(theHandle, nullptr, nullptr, &aOut, &aOutLeft) != static_cast<size_t>(-1);
  }

private:
  iconv_t theHandle;
};

// Both directions of a single-byte page.
struct TByteTable {
  std::array<char16_t, 256> toWide{};
  std::unordered_map<char16_t, uint8_t> toByte;
};

std::optional<char16_t> ConvertByte(TIconv& aConv, uint8_t aByte) {
  char16_t out[2];
  const char* in = reinterpret_cast<const char*>(&aByte);
  size_t inLeft = 1;
  char* outPtr = reinterpret_cast<char*>(out);
  size_t outLeft = sizeof(out);
  // One descriptor serves all 256 bytes, so state left by the byte before must be cleared.
  aConv.Reset();
  // Accepts exactly one UTF-16 unit: out has room for 4 bytes, so 2 must be left. With 4 left
  // nothing came out, with 0 left there were two units. The flush comes before the check because a
  // held-back letter would otherwise look like no output.
  if (!aConv.Step(in, inLeft, outPtr, outLeft) || !aConv.Flush(outPtr, outLeft) || outLeft != sizeof(char16_t))
    return std::nullopt;
  return out[0];
}

std::unique_ptr<TByteTable> BuildByteTable(const char* aIconvName) {
  TIconv conv("UTF-16LE", aIconvName);
  if (!conv.Valid()) return nullptr;
  auto table = std::make_unique<TByteTable>();
  for (int b = 0; b < 256; ++b) {
    // A byte without a character of its own keeps its number: if iconv rejects 0x81, it maps to
    // U+0081 and back to 0x81.
    const char16_t wide = ConvertByte(conv, static_cast<uint8_t>(b)).value_or(static_cast<char16_t>(b));
    table->toWide[b] = wide;
    // emplace keeps an existing entry, so if two bytes share a character, the lower byte is the
    // one written.
    table->toByte.emplace(wide, static_cast<uint8_t>(b));
  }
  return table;
}

// Tables are built once per page and never freed, so the pointers stay valid.
const TByteTable* ByteTable(const TPageName& aPage) {
  static std::mutex lock;
  static std::map<uint32_t, std::unique_ptr<TByteTable>> tables;
  // Held while a table is built too, so that threads asking for the same page build it once.
  // Finished tables no longer change and are read without the lock.
  std::lock_guard<std::mutex> guard(lock);
  auto it = tables.find(aPage.codePage);
  // A null table is stored as well, so a page that iconv does not know is not tried again.
  if (it == tables.end()) it = tables.emplace(aPage.codePage, BuildByteTable(aPage.iconvName)).first;
  return it->second.get();
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

std::u16string Utf16BytesToWide(std::string_view aBytes, bool aBigEndian) {
  std::u16string result;
  result.reserve(aBytes.size() / 2 + 1);
  for (size_t i = 0; i + 1 < aBytes.size(); i += 2) {
    const auto b0 = static_cast<uint8_t>(aBytes[i]);
    const auto b1 = static_cast<uint8_t>(aBytes[i + 1]);
    // Bytes 20 AC give U+20AC in big-endian order and U+AC20 in little-endian order.
    result += static_cast<char16_t>(aBigEndian ? (b0 << 8) | b1 : (b1 << 8) | b0);
  }
  // An odd last byte is half a unit: 5 bytes give two units and one U+FFFD.
  if (aBytes.size() % 2 != 0) result += kReplacement;
  return result;
}

std::string WideToUtf16Bytes(std::u16string_view aText, bool aBigEndian) {
  std::string result;
  result.reserve(aText.size() * 2);
  for (const char16_t c : aText) {
    const char lo = static_cast<char>(c & 0xFF);
    const char hi = static_cast<char>(c >> 8);
    result += aBigEndian ? hi : lo;
    result += aBigEndian ? lo : hi;
  }
  return result;
}

std::u16string ByteTableToWide(const TByteTable& aTable, std::string_view aBytes) {
  std::u16string result(aBytes.size(), u'\0');
  // char may be signed; without the cast, bytes from 0x80 up could become huge indexes.
  for (size_t i = 0; i < aBytes.size(); ++i) result[i] = aTable.toWide[static_cast<uint8_t>(aBytes[i])];
  return result;
}

std::string WideToByteTable(const TByteTable& aTable, std::u16string_view aText, bool& aUsedDefault) {
  std::string result;
  result.reserve(aText.size());
  for (size_t i = 0; i < aText.size(); ++i) {
    const auto it = aTable.toByte.find(aText[i]);
    if (it != aTable.toByte.end()) {
      result += static_cast<char>(it->second);
      continue;
    }
    aUsedDefault = true;
    result += kDefaultChar;
    // Steps over the low half as well, so a pair gives one "?" rather than two.
    if (IsHighSurrogate(aText[i]) && i + 1 < aText.size() && IsLowSurrogate(aText[i + 1])) ++i;
  }
  return result;
}

std::u16string IconvToWide(const char* aIconvName, std::string_view aBytes) {
  TIconv conv("UTF-16LE", aIconvName);
  if (!conv.Valid()) return {};
  std::u16string result;
  const char* in = aBytes.data();
  size_t inLeft = aBytes.size();
  char16_t buffer[1024];
  while (inLeft > 0) {
    char* out = reinterpret_cast<char*>(buffer);
    size_t outLeft = sizeof(buffer);
    const bool ok = conv.Step(in, inLeft, out, outLeft);
    // Saved at once, because the append below may allocate and change errno.
    const int error = errno;
    // Whatever was converted before the stop is valid and must be kept, also when Step failed.
    result.append(buffer, (sizeof(buffer) - outLeft) / sizeof(char16_t));
    // E2BIG only means that the buffer is full; the next round goes on with the input that is
    // left.
    if (ok || error == E2BIG) continue;
    result += kReplacement;
    if (error == EINVAL) break;  // truncated at the end
    // Drops just one byte of an invalid sequence, so that a valid character right behind it is
    // still found. Reset returns the page to its initial shift state.
    ++in;
    --inLeft;
    conv.Reset();
  }
  return result;
}

std::string IconvFromWide(const char* aIconvName, std::u16string_view aText, bool& aUsedDefault) {
  TIconv conv(aIconvName, "UTF-16LE");
  if (!conv.Valid()) return {};
  std::string result;
  // UTF-16LE is how a little-endian machine stores char16_t, so the text goes to iconv as it lies
  // in memory, counted in bytes.
  const char* in = reinterpret_cast<const char*>(aText.data());
  size_t inLeft = aText.size() * sizeof(char16_t);
  char buffer[4096];
  while (inLeft > 0) {
    char* out = buffer;
    size_t outLeft = sizeof(buffer);
    const bool ok = conv.Step(in, inLeft, out, outLeft);
    const int error = errno;
    result.append(buffer, sizeof(buffer) - outLeft);
    if (ok || error == E2BIG) continue;
    aUsedDefault = true;
    result += kDefaultChar;
    // Skip the unconvertible character: a whole pair, or a single unit.
    const auto* unit = reinterpret_cast<const char16_t*>(in);
    // Counts bytes: 4 for a pair, 2 for a single unit. The test of inLeft comes first, as unit[1]
    // may only be read when two units remain.
    const size_t skip = (inLeft >= 4 && IsHighSurrogate(unit[0]) && IsLowSurrogate(unit[1])) ? 4 : 2;
    in += std::min(skip, inLeft);
    inLeft -= std::min(skip, inLeft);
    conv.Reset();
  }
  return result;
}

}  // namespace

uint32_t GetACP() { return 1252; }

bool IsValidCodePage(uint32_t aCodePage) {
  aCodePage = Resolve(aCodePage);
  if (aCodePage == CP_UTF8 || aCodePage == CP_UTF16LE || aCodePage == CP_UTF16BE) return true;
  const TPageName* page = FindPage(aCodePage);
  if (page == nullptr) return false;
  // The first question about a page builds its table, which later conversions then reuse.
  if (page->singleByte) return ByteTable(*page) != nullptr;
  return TIconv("UTF-16LE", page->iconvName).Valid();
}

std::u16string MultiByteToWide(uint32_t aCodePage, std::string_view aBytes) {
  aCodePage = Resolve(aCodePage);
  if (aCodePage == CP_UTF8) return Utf8ToString(aBytes);
  if (aCodePage == CP_UTF16LE || aCodePage == CP_UTF16BE)
    return Utf16BytesToWide(aBytes, aCodePage == CP_UTF16BE);
  const TPageName* page = FindPage(aCodePage);
  if (page == nullptr) return {};
  if (!page->singleByte) return IconvToWide(page->iconvName, aBytes);
  const TByteTable* table = ByteTable(*page);
  // A page listed in kPages but unknown to iconv has no table and gives an empty text, like an
  // unlisted page.
  return table != nullptr ? ByteTableToWide(*table, aBytes) : std::u16string();
}

std::string WideToMultiByte(uint32_t aCodePage, std::u16string_view aText, bool* aUsedDefault) {
  bool usedDefault = false;
  std::string result;
  aCodePage = Resolve(aCodePage);
  if (aCodePage == CP_UTF8) {
    // The strict conversion serves as the test for unencodable text; only when it yields nothing
    // does the lenient one supply the bytes.
    const auto strict = StringToUtf8Strict(aText);
    usedDefault = !strict;
    result = strict ? *strict : StringToUtf8(aText);
  } else if (aCodePage == CP_UTF16LE || aCodePage == CP_UTF16BE) {
    result = WideToUtf16Bytes(aText, aCodePage == CP_UTF16BE);
  } else if (const TPageName* page = FindPage(aCodePage)) {
    if (!page->singleByte) {
      result = IconvFromWide(page->iconvName, aText, usedDefault);
    } else if (const TByteTable* table = ByteTable(*page)) {
      result = WideToByteTable(*table, aText, usedDefault);
    }
  }
  // Set on every path. An unknown page gives no bytes and false here, so the flag does not reveal
  // it; IsValidCodePage does.
  if (aUsedDefault != nullptr) *aUsedDefault = usedDefault;
  return result;
}

}  // namespace win
