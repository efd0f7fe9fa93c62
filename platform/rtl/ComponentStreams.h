#pragma once
// Stand-in for the class library's component stream filer: typed values written to and read
// back from a stream, each behind a one-byte tag. Only the values the system's lists store
// are offered: list brackets, integers and doubles.

#include <cstdint>

#include "platform/rtl/Classes.h"

// Tags of the stream. Integers take the smallest width that holds them.
enum class TValueType : uint8_t {
  vaNull = 0,  // end of a list
  vaList = 1,
  vaInt8 = 2,
  vaInt16 = 3,
  vaInt32 = 4,
  vaInt64 = 19,
  vaDouble = 21,
};

class TWriter {
public:
  explicit TWriter(TStream& aStream) : theStream(aStream) {}
  void WriteListBegin();
  void WriteListEnd();
  void WriteInteger(int64_t aValue);
  void WriteFloat(double aValue);

private:
  void WriteTag(TValueType aType);
  TStream& theStream;
};

// A reader raises EReadError "Invalid property value" on a tag it does not expect and
// "Stream read error" when the stream ends early.
class TReader {
public:
  explicit TReader(TStream& aStream) : theStream(aStream) {}
  void ReadListBegin();
  void ReadListEnd();
  // True when the next tag closes the list (the tag stays unread).
  bool EndOfList();
  int64_t ReadInteger64();
  double ReadFloat();

private:
  TValueType ReadTag();
  TValueType PeekTag();
  TStream& theStream;
};
