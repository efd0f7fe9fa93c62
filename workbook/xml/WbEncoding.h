#pragma once
// Encoding names and code pages of XML declarations, and the encoding of a byte-order mark.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/rtl/Encoding.h"

// An encoding that is either one of the shared standard encodings or owned by the holder.
class TEncodingRef {
public:
  TEncodingRef() = default;
  TEncodingRef(const TEncoding& aShared) : theEncoding(&aShared) {}
  TEncodingRef(std::unique_ptr<TEncoding> aOwned) : theOwned(std::move(aOwned)), theEncoding(theOwned.get()) {}

  const TEncoding* Get() const { return theEncoding; }
  const TEncoding& operator*() const { return *theEncoding; }
  const TEncoding* operator->() const { return theEncoding; }
  explicit operator bool() const { return theEncoding != nullptr; }
  bool Owns() const { return theOwned != nullptr; }
  // A shared encoding stays shared; an owned one is cloned.
  TEncodingRef Copy() const;

private:
  std::unique_ptr<TEncoding> theOwned;
  const TEncoding* theEncoding = nullptr;
};

namespace WbEncoding {

// 1200 and 1201 for UTF-16, 65001 for UTF-8, else the encoding's code page.
uint32_t CodePageOf(const TEncoding& aEncoding);
// The table name of the encoding's code page, else the page in decimal.
std::u16string EncodingName(const TEncoding& aEncoding);
// The table name, or an empty text.
std::u16string CodePageName(uint32_t aCodePage);
// The first table row of that name (letter case ignored), else 0.
uint32_t CodePageOfName(std::u16string_view aName);
// 0 gives the ANSI encoding; UTF-8, UTF-16 and UTF-7 are the shared ones; any other page a
// new encoding (raises EEncodingError when the platform lacks the page).
TEncodingRef EncodingOfCodePage(uint32_t aCodePage);
// False for a name outside the table.
bool EncodingOfName(std::u16string_view aName, TEncodingRef& aEncoding);
// The ANSI code page first, then every other table row.
std::vector<std::pair<uint32_t, std::u16string>> EncodingList();
// The encoding whose byte-order mark starts aBytes, with the mark's length; aDefault and 0
// without one.
const TEncoding& EncodingOfPreamble(std::string_view aBytes, const TEncoding& aDefault, size_t& aPreambleLength);

}  // namespace WbEncoding
