/*
 * Turns a JSON text into plain solution data and refuses a departure from the form with the path
 * of the field at fault. The text is parsed whole first, while TParsePosition follows along so
 * that an overflowing number can be placed. TReader then walks the parsed tree through TObject,
 * Array, Text and Whole, which check a value's shape before handing it on. Materials are read
 * before sheets, because the names used in sheets become indexes into the material list.
 */
#include "hostsim/SolutionJson.h"

#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <iterator>

#include <nlohmann/json.hpp>

#include "platform/rtl/SysUtils.h"

namespace hostsim {

// TReader enforces the names and limits told here, so the two must change together. The text ends
// with a line break because Help prints it without adding one.
const char* const SolutionFormatHelp = R"(A cutting solution is one JSON object:

  {
    "materials": [
      {"name": "S235-40x40x3", "group": "Steel tube 40x40x3", "kind": 1,
       "minWasteLength": 50000}
    ],
    "sheets": [
      {"id": 4010, "length": 600000, "material": "S235-40x40x3",
       "formats": [{"description": "Frame post", "length": 125000,
                    "material": "S235-40x40x3"}],
       "wastes": [{"length": 52000}]}
    ]
  }

materials  the materials the solution uses; "name" is how sheets and formats refer to one,
           "group" is the text the host reports as its group, "kind" is 0 (unknown),
           1 (one-dimensional) or 2 (two-dimensional), "minWasteLength" is the shortest
           reusable waste piece.
sheets     the solution's stock-sheet uses, in order: "id" is the stock sheet's id (a
           signed 64-bit number, equal for every use of one stock sheet), "length" its
           length, "material" its material, "formats" the parts cut from it (description,
           length, material) and "wastes" its waste pieces (length).

Every field is required. Lengths are whole numbers of hundredths of the user's unit,
from 0 to 4294967295, as the host gives them.
)";

namespace {

using nlohmann::json;

// A field of the file being read: its value and its position as a path from the root.
struct TField {
  // A reference into the parsed tree, which must therefore outlive the field; ParseSolution keeps
  // the root until the reader is done.
  const json& Value;
  std::string Path;
};

// An empty path stands for the root, whose message goes without a prefix.
[[noreturn]] void Fail(const std::string& aPath, const std::string& aText) {
  throw ESolutionFormat(aPath.empty() ? aText : aPath + ": " + aText);
}

// Keeps messages short: a dump of 41 characters or more becomes its first 37 and "...", 40 in all.
std::string Describe(const json& aValue) {
  std::string text = aValue.dump();
  return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

// An object's fields by name, each named exactly once; a missing or unknown field fails.
class TObject {
public:
  // Unknown names are looked for before missing ones, so a misspelt "lenght" is reported as such
  // and not as a missing "length".
  TObject(const TField& aField, std::set<std::string> aNames) : thePath(aField.Path) {
    if (!aField.Value.is_object()) Fail(thePath, "expected an object, got " + Describe(aField.Value));
    for (auto it = aField.Value.begin(); it != aField.Value.end(); ++it) {
      if (!aNames.count(it.key())) Fail(Join(it.key()), "unknown field");
    }
    for (const std::string& name : aNames) {
      if (!aField.Value.contains(name)) Fail(Join(name), "missing field");
    }
    theValue = &aField.Value;
  }

  // The constructor has proved that the names it was given are present, so at does not throw for
  // those.
  TField operator[](const std::string& aName) const { return {theValue->at(aName), Join(aName)}; }

private:
  std::string Join(const std::string& aName) const {
    return thePath.empty() ? aName : thePath + "." + aName;
  }

  std::string thePath;
  const json* theValue = nullptr;
};

// The items carry their index in the path, as in "sheets[3]", which is how later refusals name the
// place.
std::vector<TField> Array(const TField& aField) {
  if (!aField.Value.is_array()) Fail(aField.Path, "expected an array, got " + Describe(aField.Value));
  std::vector<TField> items;
  for (size_t i = 0; i < aField.Value.size(); ++i) {
    items.push_back({aField.Value[i], aField.Path + "[" + std::to_string(i) + "]"});
  }
  return items;
}

std::u16string Text(const TField& aField) {
  if (!aField.Value.is_string()) Fail(aField.Path, "expected a text, got " + Describe(aField.Value));
  return Utf8ToString(aField.Value.get_ref<const std::string&>());
}

// A whole number from aMin to aMax; floating-point values are refused even when whole.
int64_t Whole(const TField& aField, int64_t aMin, uint64_t aMax, const char* aWhat) {
  const json& v = aField.Value;
  bool fits = false;
  // The parser stores a number without a minus sign as unsigned, and is_number_integer is true for
  // that kind as well. Asked in the other order, a value above the signed 64-bit range would be
  // read as a negative one. aMin is not tested here because no caller passes one above 0.
  if (v.is_number_unsigned()) {
    fits = v.get<uint64_t>() <= aMax;
  } else if (v.is_number_integer()) {
    int64_t x = v.get<int64_t>();
    // The sign is tested before the cast, which would turn -1 into 18446744073709551615 and so
    // beyond aMax.
    fits = x >= aMin && (x < 0 || static_cast<uint64_t>(x) <= aMax);
  }
  if (!fits) {
    Fail(aField.Path, std::string("expected ") + aWhat + " from " + std::to_string(aMin) + " to " +
                          std::to_string(aMax) + ", got " + Describe(v));
  }
  // Loses nothing, as the callers' aMax does not exceed the signed 64-bit maximum.
  return v.get<int64_t>();
}

uint32_t Length(const TField& aField) {
  return static_cast<uint32_t>(
      Whole(aField, 0, std::numeric_limits<uint32_t>::max(), "a length in hundredths"));
}

class TReader {
public:
  // The order matters: MaterialOf can find a name only after Material has entered it.
  TSolutionData Read(const json& aRoot) {
    TObject root({aRoot, ""}, {"materials", "sheets"});
    for (const TField& m : Array(root["materials"])) theData.Materials.push_back(Material(m));
    for (const TField& s : Array(root["sheets"])) theData.Sheets.push_back(Sheet(s));
    // Moves the data out and leaves the member empty, so a reader serves for one document.
    return std::move(theData);
  }

private:
  TMaterialData Material(const TField& aField) {
    TObject m(aField, {"name", "group", "kind", "minWasteLength"});
    TMaterialData data;
    TField name = m["name"];
    data.Name = Text(name);
    // The size before the push_back in Read is the index this material is about to get: 0 for the
    // first. emplace refuses a name already there, which would make references ambiguous.
    if (!theMaterials.emplace(data.Name, theData.Materials.size()).second) {
      Fail(name.Path, "a second material named " + Describe(name.Value));
    }
    data.Group = Text(m["group"]);
    data.Kind = static_cast<uint8_t>(Whole(m["kind"], 0, 2, "a material kind"));
    data.MinWasteLength = Length(m["minWasteLength"]);
    return data;
  }

  // Names are compared exactly, case and spaces included.
  size_t MaterialOf(const TField& aField) const {
    auto it = theMaterials.find(Text(aField));
    if (it == theMaterials.end()) Fail(aField.Path, "no material named " + Describe(aField.Value));
    return it->second;
  }

  TSheetData Sheet(const TField& aField) {
    TObject s(aField, {"id", "length", "material", "formats", "wastes"});
    TSheetData data;
    // The full signed range is allowed, so what can fail here is a value that is not an integer or
    // lies above the signed maximum.
    data.Id = Whole(s["id"], std::numeric_limits<int64_t>::min(),
                    std::numeric_limits<int64_t>::max(), "a stock sheet id");
    data.Length = Length(s["length"]);
    data.Material = MaterialOf(s["material"]);
    for (const TField& f : Array(s["formats"])) {
      TObject format(f, {"description", "length", "material"});
      data.Formats.push_back(
          {Text(format["description"]), Length(format["length"]), MaterialOf(format["material"])});
    }
    for (const TField& w : Array(s["wastes"])) {
      TObject waste(w, {"length"});
      data.Wastes.push_back({Length(waste["length"])});
    }
    return data;
  }

  TSolutionData theData;
  std::map<std::u16string, size_t> theMaterials;
};

// nlohmann's messages begin with "[json.exception.parse_error.101] "; the rest is plain.
std::string ParseErrorText(const json::exception& aError) {
  std::string text = aError.what();
  // The first "] " ends the prefix; a message without one is returned whole.
  size_t end = text.find("] ");
  return end == std::string::npos ? text : text.substr(end + 2);
}

// Where the parser stands, as the path from the root that the reader's refusals name, so
// that a number too large to read is reported at its field too.
class TParsePosition {
public:
  // Called by the parser as it goes: a start opens a level, a key names the field about to be
  // read, and an end closes the level. Answering true tells the parser to keep the value.
  bool Track(json::parse_event_t aEvent, const json& aParsed) {
    switch (aEvent) {
      case json::parse_event_t::object_start: theLevels.push_back({false, 0, {}}); break;
      case json::parse_event_t::array_start: theLevels.push_back({true, 0, {}}); break;
      case json::parse_event_t::key: theLevels.back().Key = aParsed.get<std::string>(); break;
      case json::parse_event_t::object_end:
      case json::parse_event_t::array_end:
        // The level goes first, so that ValueDone counts the finished object or array in the array
        // around it.
        theLevels.pop_back();
        ValueDone();
        break;
      case json::parse_event_t::value: ValueDone(); break;
    }
    return true;
  }

  // With the root at key "sheets", an array with one value done and an object at key "length",
  // this gives "sheets[1].length". The count of finished values is also the index of the one being
  // read.
  std::string Path() const {
    std::string path;
    for (const TLevel& level : theLevels) {
      if (level.Array) path += "[" + std::to_string(level.Count) + "]";
      else path += (path.empty() ? "" : ".") + level.Key;
    }
    return path;
  }

private:
  struct TLevel {
    bool Array;
    size_t Count = 0;  // the values of an array read so far
    std::string Key;   // the field of an object being read
  };

  // An object needs no count, as its next key replaces the last; after the root's own end no level
  // is left.
  void ValueDone() {
    if (!theLevels.empty() && theLevels.back().Array) ++theLevels.back().Count;
  }

  std::vector<TLevel> theLevels;
};

// The number in nlohmann's "number overflow parsing '1e400'".
std::string OverflowingNumber(const json::exception& aError) {
  const std::string text = ParseErrorText(aError);
  const size_t first = text.find('\'');
  const size_t last = text.rfind('\'');
  // With fewer than two quotes last does not exceed first, and the whole message is returned.
  return last > first && first != std::string::npos ? text.substr(first + 1, last - first - 1) : text;
}

}  // namespace

TSolutionData ParseSolution(std::string_view aJsonText) {
  json root;
  // Declared outside the try block so that the handler can still ask where the parser stopped.
  TParsePosition position;
  // json::out_of_range derives from json::exception, so its handler must stay first; otherwise an
  // overflowing number would be reported as a text that is not JSON.
  try {
    root = json::parse(aJsonText, [&](int, json::parse_event_t aEvent, json& aParsed) {
      return position.Track(aEvent, aParsed);
    });
  } catch (const json::out_of_range& e) {
    // Beyond the range of a double.
    Fail(position.Path(), "number too large, got " + OverflowingNumber(e));
  } catch (const json::exception& e) {
    throw ESolutionFormat("not a JSON text: " + ParseErrorText(e));
  }
  return TReader().Read(root);
}

TSolutionData LoadSolution(const std::string& aFileName) {
  std::ifstream file(aFileName, std::ios::binary);
  // The extra parentheses keep this from being read as the declaration of a function.
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // A file that did not open yields an empty text, so this test must come before the parsing,
  // which would blame the JSON instead.
  if (!file.is_open() || file.bad()) throw ESolutionFormat("cannot read the file");
  return ParseSolution(text);
}

}  // namespace hostsim
