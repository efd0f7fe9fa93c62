#pragma once
// Stand-in for the run-time library's text encodings: UTF-8, UTF-16 in both byte orders and
// the code pages of the platform. The standard encodings are shared objects that nobody
// frees; GetEncoding makes a new one that the caller owns.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/rtl/SysUtils.h"

RK_DECLARE_EXCEPTION(EEncodingError, Exception);

class TEncoding {
public:
  virtual ~TEncoding() = default;
  TEncoding() = default;
  TEncoding(const TEncoding&) = delete;
  TEncoding& operator=(const TEncoding&) = delete;

  virtual uint32_t CodePage() const = 0;
  // One byte per character (the code-page tables of the western and Cyrillic scripts).
  virtual bool IsSingleByte() const = 0;
  // Text that the encoding cannot carry becomes its replacement ("?" or U+FFFD).
  virtual std::string GetBytes(std::u16string_view aText) const = 0;
  // Ill-formed bytes become U+FFFD.
  virtual std::u16string GetString(std::string_view aBytes) const = 0;
  // The byte-order mark, empty for code pages.
  virtual std::string GetPreamble() const { return {}; }
  virtual std::unique_ptr<TEncoding> Clone() const = 0;

  // True for the shared objects below.
  bool IsStandardEncoding() const;

  static const TEncoding& UTF8();
  static const TEncoding& Unicode();           // UTF-16 little-endian
  static const TEncoding& BigEndianUnicode();  // UTF-16 big-endian
  static const TEncoding& UTF7();
  static const TEncoding& ANSI();              // the system's ANSI code page, windows-1252
  // A new encoding of a code page (0 is the ANSI page); raises EEncodingError naming the
  // code page when the platform has no converter for it.
  static std::unique_ptr<TEncoding> GetEncoding(uint32_t aCodePage);
};
