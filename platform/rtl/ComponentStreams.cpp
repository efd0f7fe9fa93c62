/*
 * Stores integers, doubles and list brackets as a one-byte tag followed by the raw value in the
 * machine's own byte order. The writer picks the tag from the value, and the reader picks the
 * width from the tag. Both work directly on the caller's stream, so a value that is refused leaves
 * the position after its tag.
 */
#include "platform/rtl/ComponentStreams.h"

#include <limits>

namespace {

[[noreturn]] void InvalidValue() { throw EReadError(u"Invalid property value"); }

template <typename T>
T ReadRaw(TStream& aStream) {
  T value;
  aStream.ReadBuffer(&value, sizeof value);
  return value;
}

template <typename T>
void WriteRaw(TStream& aStream, T aValue) {
  aStream.WriteBuffer(&aValue, sizeof aValue);
}

template <typename T>
bool Fits(int64_t aValue) {
  return aValue >= std::numeric_limits<T>::min() && aValue <= std::numeric_limits<T>::max();
}

}  // namespace

void TWriter::WriteTag(TValueType aType) { WriteRaw(theStream, static_cast<uint8_t>(aType)); }

void TWriter::WriteListBegin() { WriteTag(TValueType::vaList); }
void TWriter::WriteListEnd() { WriteTag(TValueType::vaNull); }

// Tests run from narrow to wide, so the first fit is the smallest: 127 takes one byte after the
// tag, 128 takes two and 40000 takes four.
void TWriter::WriteInteger(int64_t aValue) {
  if (Fits<int8_t>(aValue)) {
    WriteTag(TValueType::vaInt8);
    WriteRaw(theStream, static_cast<int8_t>(aValue));
  } else if (Fits<int16_t>(aValue)) {
    WriteTag(TValueType::vaInt16);
    WriteRaw(theStream, static_cast<int16_t>(aValue));
  } else if (Fits<int32_t>(aValue)) {
    WriteTag(TValueType::vaInt32);
    WriteRaw(theStream, static_cast<int32_t>(aValue));
  } else {
    WriteTag(TValueType::vaInt64);
    WriteRaw(theStream, aValue);
  }
}

void TWriter::WriteFloat(double aValue) {
  WriteTag(TValueType::vaDouble);
  WriteRaw(theStream, aValue);
}

TValueType TReader::ReadTag() { return static_cast<TValueType>(ReadRaw<uint8_t>(theStream)); }

// Steps back over the tag it read, so the stream must be able to seek.
TValueType TReader::PeekTag() {
  const TValueType tag = ReadTag();
  theStream.Seek(-1, TSeekOrigin::soCurrent);
  return tag;
}

void TReader::ReadListBegin() {
  if (ReadTag() != TValueType::vaList) InvalidValue();
}

void TReader::ReadListEnd() {
  if (ReadTag() != TValueType::vaNull) InvalidValue();
}

// At the end of the stream this raises EReadError rather than answering true, so a list without
// its closing tag is noticed.
bool TReader::EndOfList() { return PeekTag() == TValueType::vaNull; }

int64_t TReader::ReadInteger64() {
  switch (ReadTag()) {
    case TValueType::vaInt8: return ReadRaw<int8_t>(theStream);
    case TValueType::vaInt16: return ReadRaw<int16_t>(theStream);
    case TValueType::vaInt32: return ReadRaw<int32_t>(theStream);
    case TValueType::vaInt64: return ReadRaw<int64_t>(theStream);
    default: InvalidValue();
  }
}

// Integer tags up to 32 bits are accepted too, as a double holds them exactly; a vaInt64 tag
// raises.
double TReader::ReadFloat() {
  switch (ReadTag()) {
    case TValueType::vaDouble: return ReadRaw<double>(theStream);
    case TValueType::vaInt8: return ReadRaw<int8_t>(theStream);
    case TValueType::vaInt16: return ReadRaw<int16_t>(theStream);
    case TValueType::vaInt32: return ReadRaw<int32_t>(theStream);
    default: InvalidValue();
  }
}
