/*
 * Reads language source files, checks them against each other and fills a TQdwTranslations with
 * the languages and their captions. ReadSource turns each file into a TSource, CheckLanguages
 * finds the single default language, and CheckCaptions holds every other language to its ids,
 * names and placeholders. Objects are created only after these checks have passed, so a source
 * error leaves the target as it was. Errors in the sources end in Fail, which throws with file and
 * line.
 */
#include "tools/LangCompiler.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace {

// Name is empty for a caption without one. Line is kept for messages that can only be made once
// all files are read.
struct TSourceCaption {
  uint32_t Id;
  std::string Name;
  std::u16string Text;
  int Line;
};

// DefaultLine and LastLine exist for error messages: where the default was declared, and where a
// missing caption is reported.
struct TSource {
  std::string File;
  std::u16string Name;
  std::string Symbol;
  std::string Tag;
  uint32_t Id = 0;
  bool Default = false;
  int DefaultLine = 0;
  int LastLine = 0;
  std::vector<TSourceCaption> Captions;
};

[[noreturn]] void Fail(const std::string& aFile, int aLine, const std::string& aMessage) {
  throw ELangCompileError(Utf8ToString(aFile + ":" + std::to_string(aLine) + ": " + aMessage));
}

// Compares ASCII ranges directly, so the result does not depend on the locale and bytes of UTF-8
// letters are refused.
bool IsIdentifierChar(char aChar, bool aFirst) {
  const bool letter = (aChar >= 'A' && aChar <= 'Z') || (aChar >= 'a' && aChar <= 'z') || aChar == '_';
  return letter || (!aFirst && aChar >= '0' && aChar <= '9');
}

bool IsIdentifier(const std::string& aText) {
  if (aText.empty() || !IsIdentifierChar(aText[0], true)) return false;
  return std::all_of(aText.begin(), aText.end(), [](char c) { return IsIdentifierChar(c, false); });
}

std::optional<uint32_t> ParseId(const std::string& aText) {
  // At most ten digits reach stoull, which therefore cannot overflow. Ten digits can still exceed
  // 32 bits, as 4294967296 does, hence the range check below.
  if (aText.empty() || aText.size() > 10 || !std::all_of(aText.begin(), aText.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  const uint64_t value = std::stoull(aText);
  if (value > 0xFFFFFFFFu) return std::nullopt;
  return static_cast<uint32_t>(value);
}

// A double-quoted text with its escapes; no value when it is not one.
std::optional<std::string> ParseQuoted(const std::string& aText) {
  if (aText.size() < 2 || aText.front() != '"' || aText.back() != '"') return std::nullopt;
  std::string result;
  for (size_t i = 1; i + 1 < aText.size(); ++i) {
    char c = aText[i];
    // A bare quote inside the text means that it ended early, with something behind it.
    if (c == '"') return std::nullopt;
    if (c == '\\') {
      // The backslash must have a character before the closing quote. In "abc\" it would escape
      // the closing quote itself, so the text is refused.
      if (i + 2 >= aText.size()) return std::nullopt;
      switch (aText[++i]) {
        case '"': c = '"'; break;
        case '\\': c = '\\'; break;
        case 'n': c = '\n'; break;
        case 'r': c = '\r'; break;
        case 't': c = '\t'; break;
        default: return std::nullopt;
      }
    }
    result += c;
  }
  return result;
}

std::string Strip(const std::string& aText) {
  // The carriage return counts as blank because files are opened in binary mode and lines may end
  // in CR LF.
  const size_t first = aText.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return aText.substr(first, aText.find_last_not_of(" \t\r") - first + 1);
}

std::vector<std::string> Words(const std::string& aText) {
  std::istringstream in(aText);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

void ParseHeader(TSource& aSource, const std::string& aKey, const std::string& aValue, int aLine,
                 std::set<std::string>& aSeen) {
  // Recording the key first catches repeats, and the same set later tells ReadSource which keys
  // are missing.
  if (!aSeen.insert(aKey).second) Fail(aSource.File, aLine, "\"" + aKey + "\" is given twice");
  if (aKey == "name") {
    const auto name = ParseQuoted(aValue);
    if (!name || name->empty()) Fail(aSource.File, aLine, "the name must be a non-empty text in double quotes");
    aSource.Name = Utf8ToString(*name);
  } else if (aKey == "symbol" || aKey == "tag") {
    if (!IsIdentifier(aValue)) Fail(aSource.File, aLine, "the " + aKey + " must be letters, digits and \"_\"");
    (aKey == "symbol" ? aSource.Symbol : aSource.Tag) = aValue;
  } else if (aKey == "id") {
    const auto id = ParseId(aValue);
    if (!id) Fail(aSource.File, aLine, "the id must be a decimal locale id");
    aSource.Id = *id;
  } else if (aKey == "default") {
    if (aValue != "yes" && aValue != "no") Fail(aSource.File, aLine, "default must be yes or no");
    aSource.Default = aValue == "yes";
    // Set for "no" as well, so the message about a missing default language has a line to point
    // at.
    aSource.DefaultLine = aLine;
  }
}

// The left side is an id and an optional name, as in: 12 Save = "Save". Ids and non-empty names
// must be unique within a file, while unnamed captions may be many.
void ParseCaption(TSource& aSource, const std::string& aLeft, const std::string& aValue, int aLine) {
  const auto words = Words(aLeft);
  const auto id = words.empty() ? std::nullopt : ParseId(words[0]);
  if (!id || words.size() > 2 || (words.size() == 2 && !IsIdentifier(words[1])))
    Fail(aSource.File, aLine, "expected: id [name] = \"text\"");
  const auto text = ParseQuoted(aValue);
  if (!text) Fail(aSource.File, aLine, "the text must be in double quotes, with \\\" \\\\ \\n \\r \\t as escapes");
  if (text->empty()) Fail(aSource.File, aLine, "empty text");
  const std::string name = words.size() == 2 ? words[1] : std::string();
  for (const auto& other : aSource.Captions) {
    if (other.Id == *id) Fail(aSource.File, aLine, "caption " + words[0] + " is given twice");
    if (!name.empty() && other.Name == name) Fail(aSource.File, aLine, "caption name " + name + " is given twice");
  }
  aSource.Captions.push_back({*id, name, Utf8ToString(*text), aLine});
}

TSource ReadSource(const std::string& aFile) {
  std::ifstream in(aFile, std::ios::binary);
  if (!in) Fail(aFile, 0, "cannot read the file");
  static const std::set<std::string> kHeaderKeys = {"name", "symbol", "tag", "id", "default"};
  TSource source;
  source.File = aFile;
  std::set<std::string> seen;
  int line = 0;
  for (std::string text; std::getline(in, text);) {
    ++line;
    const std::string stripped = Strip(text);
    // A "#" starts a comment only at the beginning of a line; inside a text it is an ordinary
    // character.
    if (stripped.empty() || stripped[0] == '#') continue;
    // The first "=" divides the line, so a text may contain more of them.
    const size_t equals = stripped.find('=');
    if (equals == std::string::npos) Fail(aFile, line, "expected \"=\"");
    const std::string left = Strip(stripped.substr(0, equals));
    const std::string value = Strip(stripped.substr(equals + 1));
    if (kHeaderKeys.count(left)) {
      if (!source.Captions.empty()) Fail(aFile, line, "the language must be described before the captions");
      ParseHeader(source, left, value, line, seen);
    } else {
      ParseCaption(source, left, value, line);
    }
  }
  source.LastLine = line;
  // Every key is required, "default = no" included. Later checks rely on this.
  for (const auto& key : kHeaderKeys)
    if (!seen.count(key)) Fail(aFile, line, "the language's \"" + key + "\" is missing");
  return source;
}

// The placeholders of a text: format specifiers (by argument and type) and %name% fields,
// sorted, so that a translation may reorder them.
std::vector<std::string> Placeholders(const std::u16string& aText) {
  const std::string text = StringToUtf8(aText);
  std::vector<std::string> found;
  size_t next = 0;
  for (size_t pos = 0; pos < text.size(); ++pos) {
    if (text[pos] != '%') continue;
    if (pos + 1 < text.size() && text[pos + 1] == '%') {
      ++pos;
      continue;
    }
    // Fields such as %user% are tried first, since otherwise the "%u" in it would pass for a
    // format specifier.
    size_t end = pos + 1;
    while (end < text.size() && IsIdentifierChar(text[end], end == pos + 1)) ++end;
    if (end > pos + 1 && end < text.size() && text[end] == '%') {
      found.push_back(text.substr(pos, end - pos + 1));
      pos = end;
      continue;
    }
    size_t i = pos + 1;
    auto number = [&] {
      const size_t start = i;
      size_t value = 0;
      // The cap keeps a long run of digits from overflowing.
      for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) value = std::min<size_t>(value * 10 + (text[i] - '0'), 1u << 30);
      return i > start ? std::optional<size_t>(value) : std::nullopt;
    };
    // Digits before a colon choose the argument. Digits without a colon were the width and are
    // dropped, as is the precision, so a translation may change both.
    auto index = number();
    if (index && i < text.size() && text[i] == ':') {
      next = *index;
      ++i;
    } else if (!index) {
      if (i < text.size() && text[i] == '-') ++i;
      number();
    }
    if (i < text.size() && text[i] == '.') {
      ++i;
      number();
    }
    const char type = i < text.size() ? static_cast<char>(std::tolower(static_cast<unsigned char>(text[i]))) : '\0';
    if (type == 's' || type == 'd' || type == 'u' || type == 'x') {
      // Numbering goes on from the last explicit index. "%d of %s" gives %0d and %1s, and so does
      // "%1:s: %0:d" after sorting, so the two texts match.
      found.push_back("%" + std::to_string(next++) + type);
      pos = i;
    } else {
      found.push_back("%");  // a lone percent sign, which Format would refuse
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

std::string Join(const std::vector<std::string>& aItems) {
  std::string text;
  for (const auto& item : aItems) text += (text.empty() ? "" : " ") + item;
  return text.empty() ? "none" : text;
}

// The result refers into aSources, so the vector must not change while it is in use.
const TSource& CheckLanguages(const std::vector<TSource>& aSources) {
  const TSource* defaultSource = nullptr;
  std::map<uint32_t, const TSource*> ids;
  for (const auto& source : aSources) {
    // A failed emplace keeps the earlier entry, which is how the message can name the other file.
    if (!ids.emplace(source.Id, &source).second)
      Fail(source.File, 1, "language id " + std::to_string(source.Id) + " is also " + ids[source.Id]->File);
    if (!source.Default) continue;
    if (defaultSource) Fail(source.File, source.DefaultLine, "a second default language besides " + defaultSource->File);
    defaultSource = &source;
  }
  if (!defaultSource) Fail(aSources.empty() ? "lang" : aSources[0].File, aSources.empty() ? 0 : aSources[0].DefaultLine, "no default language");
  return *defaultSource;
}

// Checks both directions: each caption must exist in the default language with the same name and
// placeholders, and no default caption may be missing here.
void CheckCaptions(const TSource& aDefault, const TSource& aSource) {
  std::map<uint32_t, const TSourceCaption*> reference;
  for (const auto& caption : aDefault.Captions) reference[caption.Id] = &caption;
  std::set<uint32_t> present;
  for (const auto& caption : aSource.Captions) {
    const auto found = reference.find(caption.Id);
    if (found == reference.end())
      Fail(aSource.File, caption.Line, "caption " + std::to_string(caption.Id) + " is not in the default language");
    if (caption.Name != found->second->Name)
      Fail(aSource.File, caption.Line, "caption " + std::to_string(caption.Id) + " is named \"" + found->second->Name +
                                           "\" in the default language");
    const auto wanted = Placeholders(found->second->Text);
    const auto given = Placeholders(caption.Text);
    if (given != wanted)
      Fail(aSource.File, caption.Line, "placeholders " + Join(given) + " differ from the default language's " + Join(wanted));
    present.insert(caption.Id);
  }
  // A missing caption has no line of its own, so the last line of the translation is reported
  // together with the place of the original.
  for (const auto& caption : aDefault.Captions)
    if (!present.count(caption.Id))
      Fail(aSource.File, aSource.LastLine, "caption " + std::to_string(caption.Id) + " of " + aDefault.File + ":" +
                                               std::to_string(caption.Line) + " is missing");
}

}  // namespace

void CompileLanguages(const std::vector<std::string>& aSourceFiles, TQdwTranslations& aData) {
  std::vector<TSource> sources;
  for (const auto& file : aSourceFiles) sources.push_back(ReadSource(file));
  const TSource& defaultSource = CheckLanguages(sources);
  for (const auto& source : sources)
    if (&source != &defaultSource) CheckCaptions(defaultSource, source);

  std::vector<const TSource*> order;
  for (const auto& source : sources) order.push_back(&source);
  // Default language first, the rest by id. With default 1033 the ids 1031, 1033, 1036 become
  // 1033, 1031, 1036. Ids are unique, so the order of the files on input does not matter.
  std::sort(order.begin(), order.end(), [](const TSource* a, const TSource* b) {
    return a->Default != b->Default ? a->Default : a->Id < b->Id;
  });
  TQdwLanguages& languages = aData.Languages();
  for (const TSource* source : order)
    languages.AddLanguage(new TQdwLanguage(&languages, source->Name, source->Symbol, source->Tag, source->Id, source->Default));

  // Sorted as a copy; the parsed sources stay in file order.
  std::vector<TSourceCaption> captions = defaultSource.Captions;
  std::sort(captions.begin(), captions.end(), [](const auto& a, const auto& b) { return a.Id < b.Id; });
  for (const auto& entry : captions) {
    auto* caption = new TQdwCaption(&aData.Captions(), true, entry.Id, entry.Name);
    aData.Captions().AddCaption(caption);
    // The index l serves both lists, so aData must hold no languages on entry and they must stay
    // in the order added above. CheckCaptions ensures that each language has exactly one text for
    // the id.
    for (size_t l = 0; l < order.size(); ++l)
      for (const auto& word : order[l]->Captions)
        if (word.Id == entry.Id) caption->AddWord(languages[static_cast<int>(l)], word.Text);
  }
}
