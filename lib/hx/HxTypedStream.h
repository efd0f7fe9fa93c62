#pragma once
// Typed values on a byte stream in a fixed little-endian encoding, without padding or type
// tags. Strings carry a signed 32-bit length word: -1 is no string, -100 - n introduces n
// bytes of UTF-8, a positive n introduces n bytes in a code page the reader names.

#include <cstdint>
#include <string>

#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"

RK_DECLARE_EXCEPTION(EHxTypedStream, Exception);

class THxTypedStream {
public:
  // The stream is not owned; values go straight to and from its current position.
  explicit THxTypedStream(TStream& aStream) : theStream(aStream) {}

  TStream& Stream() const { return theStream; }

  // Every read raises EHxTypedStream "Error reading file!" when the stream holds fewer bytes
  // than the value needs; every write raises "Error writing file!" when the stream takes
  // fewer bytes than it was given.
  bool ReadBoolean();
  char ReadAnsiChar();
  char16_t ReadChar();
  float ReadFloat();
  double ReadDouble();
  // The 80-bit extended form, rounded to the nearest double.
  double ReadExtended();
  // Days since 30 December 1899; the fraction is the time of day.
  double ReadDateTime();
  uint8_t ReadByte();
  int8_t ReadShortInt();
  uint16_t ReadWord();
  int32_t ReadInteger();
  int32_t ReadLongInt() { return ReadInteger(); }
  uint32_t ReadCardinal();
  int64_t ReadInt64();
  // aSourceCP is the code page of the older form with a positive length word.
  std::u16string ReadString(uint32_t aSourceCP);
  // Bytes as stored; aSourceCP 0 takes them unchanged, else they are converted from
  // aSourceCP to the application's code page.
  std::string ReadAnsiString(uint32_t aSourceCP);

  // No value leaves aValue unchanged and answers false.
  bool ReadBooleanNullable(bool& aValue);
  bool ReadIntegerNullable(int32_t& aValue);
  bool ReadStringNullable(std::u16string& aValue, uint32_t aSourceCP);
  bool ReadAnsiStringNullable(std::string& aValue, uint32_t aSourceCP);

  void WriteBoolean(bool aValue);
  void WriteAnsiChar(char aValue);
  void WriteChar(char16_t aValue);
  void WriteFloat(float aValue);
  void WriteDouble(double aValue);
  void WriteExtended(double aValue);
  void WriteDateTime(double aValue);
  void WriteByte(uint8_t aValue);
  void WriteShortInt(int8_t aValue);
  void WriteWord(uint16_t aValue);
  void WriteInteger(int32_t aValue);
  void WriteLongInt(int32_t aValue) { WriteInteger(aValue); }
  void WriteCardinal(uint32_t aValue);
  void WriteInt64(int64_t aValue);
  // Always written as UTF-8 (up to the first NUL); aTargetCP is not used.
  void WriteString(const std::u16string& aValue, uint32_t aTargetCP);
  // aTargetCP 0 writes the bytes unchanged, else they are converted from the application's
  // code page to aTargetCP.
  void WriteAnsiString(const std::string& aValue, uint32_t aTargetCP);

private:
  void ReadExact(void* aBuffer, int64_t aCount);
  void WriteExact(const void* aBuffer, int64_t aCount);
  // n bytes after a length word, refused before any allocation when the stream is shorter.
  std::string ReadBytes(int64_t aCount);
  template <class T> T ReadValue();
  template <class T> void WriteValue(T aValue);

  TStream& theStream;
};

// The x87 80-bit extended encoding of a double and back (exact for every double; the way
// back rounds to nearest and saturates to infinity or zero).
void PackExtended(double aValue, uint8_t (&aBytes)[10]);
double UnpackExtended(const uint8_t (&aBytes)[10]);
