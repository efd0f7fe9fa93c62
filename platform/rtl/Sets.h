#pragma once
// Stand-in for the class library's small sets: a set of the members of an enumeration of at
// most 32 values, stored as one bit per member.

#include <cstdint>
#include <initializer_list>

template <typename TEnum>
class TSet {
public:
  constexpr TSet() = default;
  constexpr TSet(std::initializer_list<TEnum> aMembers) {
    for (const TEnum member : aMembers) theBits |= Bit(member);
  }
  static constexpr TSet FromBits(uint32_t aBits) {
    TSet result;
    result.theBits = aBits;
    return result;
  }

  constexpr bool Contains(TEnum aMember) const { return (theBits & Bit(aMember)) != 0; }
  constexpr TSet& Include(TEnum aMember) { theBits |= Bit(aMember); return *this; }
  constexpr TSet& Exclude(TEnum aMember) { theBits &= ~Bit(aMember); return *this; }
  constexpr bool Empty() const { return theBits == 0; }
  // The set's members as bits, member 0 in the lowest bit.
  constexpr uint32_t Bits() const { return theBits; }

  constexpr TSet operator+(TSet aOther) const { return FromBits(theBits | aOther.theBits); }
  constexpr TSet operator-(TSet aOther) const { return FromBits(theBits & ~aOther.theBits); }
  constexpr TSet operator*(TSet aOther) const { return FromBits(theBits & aOther.theBits); }
  constexpr bool operator==(const TSet&) const = default;

private:
  static constexpr uint32_t Bit(TEnum aMember) { return 1u << static_cast<unsigned>(aMember); }
  uint32_t theBits = 0;
};
