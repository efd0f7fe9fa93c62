#pragma once
// The host's common enumerations and sets of the plotter description and the materials,
// each stored in one byte.

#include <cstdint>

enum class TSvPlotterType : uint8_t { ptUnknown, ptCNC };
enum class TSvAxisDirection : uint8_t { adWest, adNorth, adEast, adSouth };
enum class TSvMoveDirection : uint8_t { mdAlongX, mdAlongY, mdAny };
enum class TStripCutting : uint8_t { scNone, scByLength, scByWidth };

enum class TMirror : uint8_t { mHorizontal, mVertical };
// Set of TMirror: bit n = member n.
using TMirrors = uint8_t;

enum class TMaterialKind : uint8_t { mkUnknown, mk1D, mk2D };
// Set of TMaterialKind: bit n = kind n.
using TMaterialKinds = uint8_t;

constexpr uint8_t SetOf(TMaterialKind aKind) { return static_cast<uint8_t>(1u << static_cast<unsigned>(aKind)); }
constexpr uint8_t SetOf(TMirror aMirror) { return static_cast<uint8_t>(1u << static_cast<unsigned>(aMirror)); }

enum class TConfigurationPart : uint8_t { cpData, cpConfig, cpPaths, cpProfiles, cpInternals };
// Set of TConfigurationPart: bit n = part n.
using TConfigurationParts = uint8_t;
