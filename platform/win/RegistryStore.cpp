/*
 * Serves registry calls from a tree of keys and values kept in one text file in the layout of
 * exported registry files. A call on keys or values takes gLock, resolves its handle to a path,
 * reads the whole file into a new tree and works on that; a change writes the whole tree back
 * through TCall::Commit. Between calls memory holds just the handles, each a path with access
 * rights and no node pointer, so a handle can outlive its key. WriteTree and TTreeReader are two
 * halves of one format and must change together.
 */
#include "platform/win/RegistryStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/rtl/Classes.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/win/WinError.h"

namespace win {

namespace {

// ---- the tree ---------------------------------------------------------------------------

struct TValue {
  std::u16string name;
  uint32_t type = REG_NONE;
  std::vector<uint8_t> data;
};

// Children are held by pointer so that a node keeps its address while its parent's list grows;
// TTreeReader and the Reg functions keep TNode pointers across AddKey. AddKey does not look for
// duplicates, so callers try FindKey first.
struct TNode {
  std::u16string name;
  std::vector<TValue> values;
  std::vector<std::unique_ptr<TNode>> keys;

  TNode* FindKey(std::u16string_view aName) const {
    for (const auto& key : keys)
      if (SameText(key->name, aName)) return key.get();
    return nullptr;
  }
  TNode& AddKey(std::u16string aName) {
    keys.push_back(std::make_unique<TNode>());
    keys.back()->name = std::move(aName);
    return *keys.back();
  }
  TValue* FindValue(std::u16string_view aName) {
    for (auto& value : values)
      if (SameText(value.name, aName)) return &value;
    return nullptr;
  }
  // Counts the levels below this node: 0 without subkeys, 2 for a key with a child and a
  // grandchild.
  size_t Depth() const {
    size_t deepest = 0;
    for (const auto& key : keys) deepest = std::max(deepest, key->Depth() + 1);
    return deepest;
  }
};

using TPath = std::vector<std::u16string>;

std::unique_ptr<TNode> CopyNode(const TNode& aNode) {
  auto copy = std::make_unique<TNode>();
  copy->name = aNode.name;
  copy->values = aNode.values;
  for (const auto& key : aNode.keys) copy->keys.push_back(CopyNode(*key));
  return copy;
}

// Lays aSource over aDest: a value of the same name is replaced, keys of the same name are merged
// level by level, and whatever exists just in aDest stays.
void MergeInto(TNode& aDest, const TNode& aSource) {
  for (const auto& value : aSource.values) {
    if (TValue* existing = aDest.FindValue(value.name))
      *existing = value;
    else
      aDest.values.push_back(value);
  }
  for (const auto& key : aSource.keys) {
    TNode* child = aDest.FindKey(key->name);
    MergeInto(child ? *child : aDest.AddKey(key->name), *key);
  }
}

// An empty path yields aRoot itself, which is how an empty sub key comes to mean the open key.
// Nothing is created on the way.
TNode* FindPath(TNode& aRoot, const TPath& aPath) {
  TNode* node = &aRoot;
  for (const auto& part : aPath) {
    node = node->FindKey(part);
    if (!node) return nullptr;
  }
  return node;
}

bool IsControl(char16_t aChar) { return aChar < 0x20 || aChar == 0x7F; }

// Control characters are refused because the file holds one value or header per line, and a line
// break in a name would split it. An empty name passes: it is the key's default value.
bool IsValidName(std::u16string_view aName, size_t aMaxLength) {
  if (aName.size() > aMaxLength) return false;
  for (char16_t c : aName)
    if (IsControl(c)) return false;
  return true;
}

bool IsValidKeyPart(std::u16string_view aPart) {
  return !aPart.empty() && aPart.find(u'\\') == std::u16string_view::npos &&
         IsValidName(aPart, kMaxKeyNameLength);
}

// "a\b\c" into its parts; an empty text has none.
bool SplitKey(std::u16string_view aKey, TPath& aParts) {
  aParts.clear();
  if (aKey.empty()) return true;
  size_t start = 0;
  while (true) {
    // "a\b" gives "a" and then "b". A doubled or trailing backslash yields an empty part and
    // fails; aParts then still holds the parts before it.
    const size_t end = aKey.find(u'\\', start);
    const auto part = aKey.substr(start, end == std::u16string_view::npos ? end : end - start);
    if (!IsValidKeyPart(part)) return false;
    aParts.emplace_back(part);
    if (end == std::u16string_view::npos) return true;
    start = end + 1;
  }
}

// ---- the file: writing ------------------------------------------------------------------

constexpr std::string_view kSignature = "Windows Registry Editor Version 5.00";
// ReadHeader compares with its own UTF-16 copy of this name, so the two texts must stay equal.
constexpr std::string_view kRootName = "HKEY_CURRENT_USER";

void AppendQuoted(std::string& aOut, std::u16string_view aText) {
  aOut += '"';
  // Escaping byte by byte is sound in UTF-8, since the bytes of multi-byte characters are all 0x80
  // or above. C:\a is written as "C:\\a".
  for (char c : StringToUtf8(aText)) {
    if (c == '"' || c == '\\') aOut += '\\';
    aOut += c;
  }
  aOut += '"';
}

void AppendHex(std::string& aOut, const std::vector<uint8_t>& aData) {
  static const char kDigits[] = "0123456789abcdef";
  for (size_t i = 0; i < aData.size(); ++i) {
    if (i > 0) aOut += ',';
    aOut += kDigits[aData[i] >> 4];
    aOut += kDigits[aData[i] & 15];
  }
}

// A string value that the quoted form carries exactly: one terminating NUL, nothing the
// line format cannot hold.
std::optional<std::u16string> PrintableString(const TValue& aValue) {
  if (aValue.type != REG_SZ || aValue.data.size() < 2 || aValue.data.size() % 2 != 0) return std::nullopt;
  if (aValue.data[aValue.data.size() - 1] != 0 || aValue.data[aValue.data.size() - 2] != 0) return std::nullopt;
  const std::u16string text = RegDataString(aValue.data);
  // RegDataString stops at the first NUL, so a shorter text reveals a NUL inside the data. "a",
  // NUL, "b", NUL is 8 bytes but gives one character, 1 * 2 + 2 = 4, and is written as hex
  // instead.
  if (text.size() * 2 + 2 != aValue.data.size()) return std::nullopt;
  for (char16_t c : text)
    if (IsControl(c)) return std::nullopt;
  if (!StringToUtf8Strict(text)) return std::nullopt;
  return text;
}

// Picks the most readable form that loses nothing: quoted text, then dword, then raw bytes with
// the type number. A REG_DWORD whose data is not 4 bytes long falls through to the last form and
// keeps its odd size.
void AppendValue(std::string& aOut, const TValue& aValue) {
  if (aValue.name.empty())
    aOut += '@';
  else
    AppendQuoted(aOut, aValue.name);
  aOut += '=';
  if (const auto text = PrintableString(aValue)) {
    AppendQuoted(aOut, *text);
  } else if (aValue.type == REG_DWORD && aValue.data.size() == 4) {
    // The low byte comes first: 10 27 00 00 becomes dword:00002710. The top byte is cast before
    // the shift because a shift by 24 could overflow a signed int.
    const uint32_t v = aValue.data[0] | (aValue.data[1] << 8) | (aValue.data[2] << 16) |
                       (static_cast<uint32_t>(aValue.data[3]) << 24);
    aOut += "dword:" + StringToUtf8(LowerCase(IntToHex(v, 8)));
  } else {
    aOut += aValue.type == REG_BINARY ? std::string("hex:")
                                      : "hex(" + StringToUtf8(LowerCase(IntToHex(aValue.type, 1))) + "):";
    AppendHex(aOut, aValue.data);
  }
  aOut += '\n';
}

// The root gets a header when it has values of its own. Keys below it always get one, since an
// empty key would otherwise vanish on the next read.
void AppendKey(std::string& aOut, const TNode& aNode, const std::string& aPath, bool aAlways) {
  if (aAlways || !aNode.values.empty()) {
    aOut += '[' + aPath + "]\n";
    for (const auto& value : aNode.values) AppendValue(aOut, value);
    aOut += '\n';
  }
  for (const auto& key : aNode.keys) AppendKey(aOut, *key, aPath + '\\' + StringToUtf8(key->name), true);
}

std::string WriteTree(const TNode& aRoot) {
  std::string out(kSignature);
  out += "\n\n";
  AppendKey(out, aRoot, std::string(kRootName), false);
  return out;
}

// ---- the file: reading ------------------------------------------------------------------

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // Setting bit 0x20 folds capitals to small letters, so F and f both give 15. The caller must
  // have checked IsHexDigit.
  return (c | 0x20) - 'a' + 10;
}

// Reads one value line: name, "=", data, then nothing but blanks or a comment.
class TValueLine {
public:
  explicit TValueLine(std::string_view aLine) : theLine(aLine) {}

  // On false aValue may be partly filled and must be dropped. The closing check turns away
  // leftovers, such as a ninth digit after dword:.
  bool Parse(TValue& aValue) {
    if (!ParseName(aValue.name) || !Take('=') || !ParseData(aValue)) return false;
    while (thePos < theLine.size() && (theLine[thePos] == ' ' || theLine[thePos] == '\t')) ++thePos;
    return thePos == theLine.size() || theLine[thePos] == ';';
  }

private:
  bool Take(char c) {
    if (thePos >= theLine.size() || theLine[thePos] != c) return false;
    ++thePos;
    return true;
  }
  bool TakeWord(std::string_view aWord) {
    // thePos does not pass the end of the line, so substr cannot throw; a rest shorter than the
    // word simply does not match.
    if (theLine.substr(thePos, aWord.size()) != aWord) return false;
    thePos += aWord.size();
    return true;
  }
  bool ParseQuoted(std::u16string& aText) {
    if (!Take('"')) return false;
    std::string bytes;
    while (thePos < theLine.size() && theLine[thePos] != '"') {
      char c = theLine[thePos++];
      if (c == '\\') {
        // A backslash may stand before a backslash or a quote, the two characters AppendQuoted
        // escapes. Any other escape, such as \n, makes the line invalid.
        if (thePos >= theLine.size() || (theLine[thePos] != '\\' && theLine[thePos] != '"')) return false;
        c = theLine[thePos++];
      }
      bytes += c;
    }
    if (!Take('"')) return false;
    aText = Utf8ToString(bytes);
    return true;
  }
  bool ParseName(std::u16string& aName) {
    if (Take('@')) {
      aName.clear();
      return true;
    }
    // The default value is written as @, so an empty quoted name is refused.
    return ParseQuoted(aName) && !aName.empty() && IsValidName(aName, kMaxValueNameLength);
  }
  bool ParseHexNumber(uint32_t& aNumber, size_t aMaxDigits) {
    size_t digits = 0;
    aNumber = 0;
    // Callers allow at most 8 digits, which just fill 32 bits, so the number cannot overflow.
    // Fewer are accepted: 1F gives 31.
    while (thePos < theLine.size() && IsHexDigit(theLine[thePos]) && digits < aMaxDigits) {
      aNumber = aNumber * 16 + HexValue(theLine[thePos++]);
      ++digits;
    }
    return digits > 0;
  }
  // Reads pairs such as 0a,ff. No bytes at all is valid, as a value may be empty, but a comma must
  // be followed by another pair, so "01," fails.
  bool ParseBytes(std::vector<uint8_t>& aData) {
    aData.clear();
    while (thePos + 1 < theLine.size() && IsHexDigit(theLine[thePos]) && IsHexDigit(theLine[thePos + 1])) {
      if (aData.size() >= kMaxValueDataSize) return false;
      aData.push_back(static_cast<uint8_t>(HexValue(theLine[thePos]) * 16 + HexValue(theLine[thePos + 1])));
      thePos += 2;
      if (!Take(',')) return true;
      if (thePos + 1 >= theLine.size() || !IsHexDigit(theLine[thePos])) return false;
    }
    return aData.empty();
  }
  bool ParseData(TValue& aValue) {
    if (thePos < theLine.size() && theLine[thePos] == '"') {
      std::u16string text;
      // The limit is on stored bytes, so the 2 bytes of the terminating NUL count as well.
      if (!ParseQuoted(text) || text.size() * 2 + 2 > kMaxValueDataSize) return false;
      aValue.type = REG_SZ;
      aValue.data = RegStringData(text);
      return true;
    }
    if (TakeWord("dword:")) {
      uint32_t v = 0;
      if (!ParseHexNumber(v, 8)) return false;
      aValue.type = REG_DWORD;
      aValue.data = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                     static_cast<uint8_t>(v >> 24)};
      return true;
    }
    if (TakeWord("hex:")) {
      aValue.type = REG_BINARY;
      return ParseBytes(aValue.data);
    }
    // The number in brackets is the value type in hexadecimal, as AppendValue writes it: hex(b):
    // is type 11.
    if (TakeWord("hex(")) return ParseHexNumber(aValue.type, 8) && Take(')') && Take(':') && ParseBytes(aValue.data);
    return false;
  }

  std::string_view theLine;
  size_t thePos = 0;
};

std::string_view TrimBlanks(std::string_view aText) {
  while (!aText.empty() && (aText.front() == ' ' || aText.front() == '\t')) aText.remove_prefix(1);
  while (!aText.empty() && (aText.back() == ' ' || aText.back() == '\t')) aText.remove_suffix(1);
  return aText;
}

// Fills a tree line by line. theKey is the key of the latest header and receives the value lines
// after it. The first line that does not parse fails the whole read, with theRoot left partly
// filled for the caller to discard.
class TTreeReader {
public:
  TTreeReader(std::string_view aText, TNode& aRoot) : theText(aText), theRoot(aRoot) {}

  bool Read() {
    std::string_view line;
    if (!NextContentLine(line) || line != kSignature) return false;
    while (NextContentLine(line)) {
      if (line.front() == '[') {
        if (!ReadHeader(line)) return false;
      } else if (!ReadValue(line)) {
        return false;
      }
    }
    return true;
  }

private:
  bool NextLine(std::string_view& aLine) {
    if (thePos >= theText.size()) return false;
    size_t end = theText.find('\n', thePos);
    if (end == std::string_view::npos) end = theText.size();
    aLine = theText.substr(thePos, end - thePos);
    // For a last line without a line break this lands one past the end, which the test at the top
    // of the next call takes as finished.
    thePos = end + 1;
    if (!aLine.empty() && aLine.back() == '\r') aLine.remove_suffix(1);
    return true;
  }
  // The next line that is neither blank nor a comment, trimmed.
  bool NextContentLine(std::string_view& aLine) {
    while (NextLine(aLine)) {
      aLine = TrimBlanks(aLine);
      if (!aLine.empty() && aLine.front() != ';') return true;
    }
    return false;
  }
  bool ReadHeader(std::string_view aLine) {
    if (aLine.size() < 2 || aLine.back() != ']') return false;
    const std::u16string name = Utf8ToString(aLine.substr(1, aLine.size() - 2));
    const std::u16string_view root(u"HKEY_CURRENT_USER");
    if (!SameText(std::u16string_view(name).substr(0, root.size()), root)) return false;
    TPath parts;
    if (name.size() > root.size() &&
        (name[root.size()] != u'\\' || !SplitKey(std::u16string_view(name).substr(root.size() + 1), parts)))
      return false;
    // Refuses the root name followed by a lone backslash, which SplitKey accepts as an empty text.
    if (name.size() != root.size() && parts.empty()) return false;
    if (parts.size() > kMaxKeyDepth) return false;
    theKey = &theRoot;
    for (const auto& part : parts) {
      TNode* child = theKey->FindKey(part);
      // Missing parents are made on the way, so a header for A\B may come before the one for A.
      theKey = child ? child : &theKey->AddKey(part);
    }
    // Two headers for the same key are an error. A key made just as a parent is not in theSeen and
    // may still get its own header.
    for (const TNode* seen : theSeen)
      if (seen == theKey) return false;
    theSeen.push_back(theKey);
    return true;
  }
  bool ReadValue(std::string_view aLine) {
    if (!theKey) return false;
    std::string joined(aLine);
    // Long hex data continues on the next line after a comma and a backslash.
    while (joined.ends_with(",\\") && joined.find("=hex") != std::string::npos) {
      // Drops the backslash and keeps the comma: "hex:01,\" followed by "02" joins to "hex:01,02".
      // The next raw line is used, so a blank line or a comment inside the data is not skipped and
      // makes the value invalid.
      joined.pop_back();
      std::string_view next;
      if (!NextLine(next)) return false;
      joined += TrimBlanks(next);
    }
    aLine = joined;
    TValue value;
    // A second value of the same name under one key fails the read instead of replacing the first.
    if (!TValueLine(aLine).Parse(value) || theKey->FindValue(value.name)) return false;
    theKey->values.push_back(std::move(value));
    return true;
  }

  std::string_view theText;
  size_t thePos = 0;
  TNode& theRoot;
  TNode* theKey = nullptr;
  std::vector<const TNode*> theSeen;
};

// Converts to UTF-16 and back; text that does not return byte for byte is rejected, since saving
// the tree would otherwise alter it.
bool IsValidUtf8(std::string_view aText) {
  const auto text = Utf8ToString(aText);
  const auto back = StringToUtf8Strict(text);
  return back && *back == aText;
}

// ---- the store --------------------------------------------------------------------------

struct TTree {
  TNode root;
  bool locked = false;  // the file exists but cannot be read: no changes
};

// Has three outcomes: the text, no text with aMissing set, and no text with aMissing clear for a
// file that is there but cannot be used. LoadTree treats the last two very differently.
std::optional<std::string> ReadWholeFile(const std::string& aName, bool& aMissing) {
  aMissing = false;
  const int fd = ::open(aName.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    aMissing = errno == ENOENT || errno == ENOTDIR;
    return std::nullopt;
  }
  struct stat info {};
  std::optional<std::string> text;
  // The size is checked before the buffer is allocated.
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<uint64_t>(info.st_size) <= kMaxRegistryFileSize) {
    std::string bytes(static_cast<size_t>(info.st_size), '\0');
    size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
      if (got <= 0) break;
      done += static_cast<size_t>(got);
    }
    char extra = 0;
    // Reading one byte more must hit the end of the file. A file that grew or shrank since fstat
    // is thus reported as unreadable and not taken half complete.
    if (done == bytes.size() && ::read(fd, &extra, 1) == 0) text = std::move(bytes);
  }
  ::close(fd);
  return text;
}

// A missing file is an empty registry that may be written, which is how the first change creates
// it. A file that is present but unusable gives an empty, locked tree, and Commit then refuses to
// overwrite it.
TTree LoadTree() {
  TTree tree;
  const auto name = StringToUtf8Strict(RegistryFileName());
  if (!name) {
    tree.locked = true;
    return tree;
  }
  bool missing = false;
  const auto text = ReadWholeFile(*name, missing);
  if (!text) {
    tree.locked = !missing;
    return tree;
  }
  if (!IsValidUtf8(*text) || !TTreeReader(*text, tree.root).Read()) {
    // Throws away what was read before the bad line, so callers do not see half a registry.
    tree.root = TNode();
    tree.locked = true;
  }
  return tree;
}

// An Exception from making the folder or writing the stream becomes false, which Commit reports as
// ERROR_REGISTRY_IO_FAILED. A bare file name has no folder to create.
bool SaveTree(const TNode& aRoot) {
  const std::u16string fileName = RegistryFileName();
  try {
    const std::u16string folder = ExtractFileDir(fileName);
    if (!folder.empty() && !ForceDirectories(folder)) return false;
    const std::string text = WriteTree(aRoot);
    TSafeFileStream stream(fileName);
    stream.WriteBuffer(text.data(), static_cast<int64_t>(text.size()));
    stream.Commit();
    return true;
  } catch (const Exception&) {
    return false;
  }
}

struct THandle {
  TPath path;
  uint32_t access = 0;
};

std::mutex gLock;
std::map<HKEY, THandle> gHandles;
// Counts up by 4 for each handle, so closing one does not free its number for the next key. It
// starts above 0, the value TRegistry uses for no open key.
HKEY gNextHandle = 0x1000;

// What an open key or the root stands for.
bool Lookup(HKEY aKey, THandle& aHandle) {
  if (aKey == HKEY_CURRENT_USER) {
    // The root has an empty path and full access and needs no entry in gHandles.
    aHandle = THandle{{}, KEY_ALL_ACCESS};
    return true;
  }
  const auto found = gHandles.find(aKey);
  if (found == gHandles.end()) return false;
  aHandle = found->second;
  return true;
}

// Changes the shared map and counter, so the caller must hold gLock.
HKEY NewHandle(TPath aPath, uint32_t aAccess) {
  const HKEY key = gNextHandle;
  gNextHandle += 4;
  gHandles[key] = THandle{std::move(aPath), aAccess};
  return key;
}

// Either of the two rights is enough to delete keys or to copy into a key.
bool CanWrite(const THandle& aHandle) { return (aHandle.access & (KEY_SET_VALUE | KEY_CREATE_SUB_KEY)) != 0; }

// One call on the store: the open key, the sub key's parts and the freshly read tree.
struct TCall {
  THandle handle;
  TPath parts;
  TTree tree;
  TNode* key = nullptr;  // the open key in the tree

  // Needs gLock held. The handle and the sub key are checked before the file is read.
  // ERROR_SUCCESS is 0, so callers can test the status as a condition.
  LSTATUS Begin(HKEY aKey, std::u16string_view aSubKey) {
    if (!Lookup(aKey, handle)) return ERROR_INVALID_HANDLE;
    if (!SplitKey(aSubKey, parts) || handle.path.size() + parts.size() > kMaxKeyDepth)
      return ERROR_INVALID_PARAMETER;
    tree = LoadTree();
    // key points into this object's own tree, so a TCall must stay where it is once begun. If the
    // path is gone, the key was deleted after the handle was opened; a key created again at that
    // path makes the handle work once more.
    key = FindPath(tree.root, handle.path);
    return key ? ERROR_SUCCESS : ERROR_KEY_DELETED;
  }
  // A call on the open key itself, which needs aRight on its handle.
  LSTATUS BeginOnKey(HKEY aKey, uint32_t aRight) {
    if (const LSTATUS status = Begin(aKey, u"")) return status;
    return (handle.access & aRight) ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
  }
  TPath FullPath() const {
    TPath path = handle.path;
    path.insert(path.end(), parts.begin(), parts.end());
    return path;
  }
  // The edits exist just in this call's tree until here. Returning without Commit drops them.
  LSTATUS Commit() {
    if (tree.locked) return ERROR_BADDB;
    return SaveTree(tree.root) ? ERROR_SUCCESS : ERROR_REGISTRY_IO_FAILED;
  }
};

std::vector<uint8_t> Bytes(const void* aData, uint32_t aSize) {
  const auto* bytes = static_cast<const uint8_t*>(aData);
  // With size 0 aData may be null, so the pointer is left alone.
  return aSize == 0 ? std::vector<uint8_t>() : std::vector<uint8_t>(bytes, bytes + aSize);
}

}  // namespace

// Writes the low byte first, whatever the machine's order, and ends with a NUL: "A" becomes 41 00
// 00 00.
std::vector<uint8_t> RegStringData(std::u16string_view aText) {
  std::vector<uint8_t> bytes;
  bytes.reserve(aText.size() * 2 + 2);
  for (char16_t c : aText) {
    bytes.push_back(static_cast<uint8_t>(c & 0xFF));
    bytes.push_back(static_cast<uint8_t>(c >> 8));
  }
  bytes.push_back(0);
  bytes.push_back(0);
  return bytes;
}

std::u16string RegDataString(const std::vector<uint8_t>& aData) {
  std::u16string text;
  // Stops at the first NUL or at the end of the data, so text without a terminator is read too. An
  // odd last byte is ignored.
  for (size_t i = 0; i + 1 < aData.size(); i += 2) {
    const auto c = static_cast<char16_t>(aData[i] | (aData[i + 1] << 8));
    if (c == 0) break;
    text += c;
  }
  return text;
}

// Works the name out anew for each load and save, so a changed environment takes effect at the
// next call. An empty variable counts as unset. Without any of the three the path is relative to
// the working directory.
std::u16string RegistryFileName() {
  if (const char* file = std::getenv("RK_REGISTRY_FILE"); file && *file) return Utf8ToString(file);
  std::string base;
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
    base = config;
  else if (const char* home = std::getenv("HOME"); home && *home)
    base = std::string(home) + "/.config";
  else
    base = ".config";
  return Utf8ToString(base + "/rendalkoviant/registry.reg");
}

LSTATUS RegOpenKeyEx(HKEY aKey, std::u16string_view aSubKey, uint32_t aSamDesired, HKEY* aResult) {
  if (!aResult) return ERROR_INVALID_PARAMETER;
  std::lock_guard lock(gLock);
  TCall call;
  if (const LSTATUS status = call.Begin(aKey, aSubKey)) return status;
  // The wanted access is not judged here; it is stored with the handle and tested by the calls
  // that use it.
  if (!FindPath(*call.key, call.parts)) return ERROR_FILE_NOT_FOUND;
  *aResult = NewHandle(call.FullPath(), aSamDesired);
  return ERROR_SUCCESS;
}

LSTATUS RegCreateKeyEx(HKEY aKey, std::u16string_view aSubKey, uint32_t aSamDesired, HKEY* aResult,
                       uint32_t* aDisposition) {
  if (!aResult) return ERROR_INVALID_PARAMETER;
  std::lock_guard lock(gLock);
  TCall call;
  if (const LSTATUS status = call.Begin(aKey, aSubKey)) return status;
  uint32_t disposition = REG_OPENED_EXISTING_KEY;
  // An existing key is opened without a test for KEY_CREATE_SUB_KEY and without a write to the
  // file.
  if (!FindPath(*call.key, call.parts)) {
    if (call.tree.locked) return ERROR_BADDB;
    if ((call.handle.access & KEY_CREATE_SUB_KEY) == 0) return ERROR_ACCESS_DENIED;
    TNode* node = call.key;
    for (const auto& part : call.parts) {
      TNode* child = node->FindKey(part);
      node = child ? child : &node->AddKey(part);
    }
    // The handle is given out after the save, so a failed save leaves neither a key nor a handle
    // behind.
    if (const LSTATUS status = call.Commit()) return status;
    disposition = REG_CREATED_NEW_KEY;
  }
  *aResult = NewHandle(call.FullPath(), aSamDesired);
  if (aDisposition) *aDisposition = disposition;
  return ERROR_SUCCESS;
}

LSTATUS RegCloseKey(HKEY aKey) {
  std::lock_guard lock(gLock);
  if (aKey == HKEY_CURRENT_USER) return ERROR_SUCCESS;
  // Closing a handle a second time finds no entry and reports ERROR_INVALID_HANDLE.
  return gHandles.erase(aKey) == 1 ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LSTATUS RegQueryValueEx(HKEY aKey, std::u16string_view aValueName, uint32_t* aType, std::vector<uint8_t>* aData) {
  std::lock_guard lock(gLock);
  TCall call;
  if (const LSTATUS status = call.BeginOnKey(aKey, KEY_QUERY_VALUE)) return status;
  const TValue* value = call.key->FindValue(aValueName);
  // A missing value leaves aType and aData as they were. An empty name asks for the default value.
  if (!value) return ERROR_FILE_NOT_FOUND;
  if (aType) *aType = value->type;
  if (aData) *aData = value->data;
  return ERROR_SUCCESS;
}

LSTATUS RegSetValueEx(HKEY aKey, std::u16string_view aValueName, uint32_t aType, const void* aData,
                      uint32_t aSize) {
  if (!IsValidName(aValueName, kMaxValueNameLength) || aSize > kMaxValueDataSize || (aSize > 0 && !aData))
    return ERROR_INVALID_PARAMETER;
  std::lock_guard lock(gLock);
  TCall call;
  if (const LSTATUS status = call.BeginOnKey(aKey, KEY_SET_VALUE)) return status;
  TValue value{std::u16string(aValueName), aType, Bytes(aData, aSize)};
  // An existing value keeps its place in the list and the spelling of its stored name; type and
  // data are replaced.
  if (TValue* existing = call.key->FindValue(aValueName)) {
    existing->type = aType;
    existing->data = value.data;
  } else {
    call.key->values.push_back(std::move(value));
  }
  return call.Commit();
}

LSTATUS RegDeleteValue(HKEY aKey, std::u16string_view aValueName) {
  std::lock_guard lock(gLock);
  TCall call;
  if (const LSTATUS status = call.BeginOnKey(aKey, KEY_SET_VALUE)) return status;
  auto& values = call.key->values;
  for (auto it = values.begin(); it != values.end(); ++it) {
    if (SameText(it->name, aValueName)) {
      values.erase(it);
      return call.Commit();
    }
  }
  // Nothing was changed, so the file is not written.
  return ERROR_FILE_NOT_FOUND;
}

namespace {

// Shared by RegDeleteKey and SHDeleteKey; aTree permits deleting a key that has subkeys. Open
// handles to the deleted keys stay in gHandles and report ERROR_KEY_DELETED on use.
LSTATUS DeleteKey(HKEY aKey, std::u16string_view aSubKey, bool aTree) {
  std::lock_guard lock(gLock);
  TCall call;
  if (const LSTATUS status = call.Begin(aKey, aSubKey)) return status;
  // An empty sub key would mean the open key itself, which has no parent at hand to remove it
  // from.
  if (call.parts.empty()) return ERROR_INVALID_PARAMETER;
  const std::u16string name = call.parts.back();
  call.parts.pop_back();
  TNode* parent = FindPath(*call.key, call.parts);
  TNode* target = parent ? parent->FindKey(name) : nullptr;
  if (!target) return ERROR_FILE_NOT_FOUND;
  if (!CanWrite(call.handle) || (!aTree && !target->keys.empty())) return ERROR_ACCESS_DENIED;
  auto& keys = parent->keys;
  for (auto it = keys.begin(); it != keys.end(); ++it) {
    // Compares addresses, so exactly the node found above goes, and its subtree with it.
    if (it->get() == target) {
      keys.erase(it);
      break;
    }
  }
  return call.Commit();
}

}  // namespace

LSTATUS RegDeleteKey(HKEY aKey, std::u16string_view aSubKey) { return DeleteKey(aKey, aSubKey, false); }

LSTATUS SHDeleteKey(HKEY aKey, std::u16string_view aSubKey) { return DeleteKey(aKey, aSubKey, true); }

LSTATUS RegCopyTree(HKEY aSrcKey, std::u16string_view aSubKey, HKEY aDestKey) {
  std::lock_guard lock(gLock);
  TCall call;
  if (const LSTATUS status = call.Begin(aSrcKey, aSubKey)) return status;
  const TNode* source = FindPath(*call.key, call.parts);
  if (!source) return ERROR_FILE_NOT_FOUND;
  THandle dest;
  if (!Lookup(aDestKey, dest)) return ERROR_INVALID_HANDLE;
  // The target is looked up in the tree that holds the source, so one Commit saves the result.
  TNode* target = FindPath(call.tree.root, dest.path);
  if (!target) return ERROR_KEY_DELETED;
  if (!CanWrite(dest)) return ERROR_ACCESS_DENIED;
  // The deepest copied key sits source->Depth() levels below the target: a target at level 3 and a
  // source of depth 2 reach level 5. The test comes before the merge, so nothing has been changed
  // when it fails.
  if (dest.path.size() + source->Depth() > kMaxKeyDepth) return ERROR_INVALID_PARAMETER;
  // The copy is taken first, so that a tree copied into itself stays finite.
  const auto snapshot = CopyNode(*source);
  MergeInto(*target, *snapshot);
  return call.Commit();
}

namespace {

// Lists names of the open key; aCollect adds them.
template <typename TCollect>
LSTATUS ListNames(HKEY aKey, uint32_t aRight, std::vector<std::u16string>& aNames, TCollect aCollect) {
  // Cleared before the checks, so a failed call leaves an empty list and not the caller's old
  // names.
  aNames.clear();
  std::lock_guard lock(gLock);
  TCall call;
  if (const LSTATUS status = call.BeginOnKey(aKey, aRight)) return status;
  aCollect(*call.key, aNames);
  return ERROR_SUCCESS;
}

}  // namespace

LSTATUS RegEnumKeyNames(HKEY aKey, std::vector<std::u16string>& aNames) {
  return ListNames(aKey, KEY_ENUMERATE_SUB_KEYS, aNames, [](const TNode& aNode, std::vector<std::u16string>& aOut) {
    for (const auto& key : aNode.keys) aOut.push_back(key->name);
  });
}

LSTATUS RegEnumValueNames(HKEY aKey, std::vector<std::u16string>& aNames) {
  return ListNames(aKey, KEY_QUERY_VALUE, aNames, [](const TNode& aNode, std::vector<std::u16string>& aOut) {
    for (const auto& value : aNode.values) aOut.push_back(value.name);
  });
}

}  // namespace win
