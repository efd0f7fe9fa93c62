/*
 * Checks how XML is loaded into a node tree, read token by token and saved again. For well-formed
 * input, Python writes the files and its minidom reads them too; both sides reduce the tree to the
 * same text outline, so a mismatch shows up as a plain string difference. Malformed or oversized
 * input must end in a parse error and an empty tree. The last tests cover progress reports and a
 * file save that leaves the old file in place when it fails.
 */
#include <gtest/gtest.h>

#include "platform/rtl/FileFaults.h"
#include "platform/xml/XmlReader.h"
#include "tests/support/TestSupport.h"
#include "workbook/xml/WbXmlPDOM.h"

using rktest::TTempDir;

namespace {

// One line per element: its name and sorted attributes, then its runs of text (text, CDATA
// and entity references joined; white-space-only runs left out) and child elements.
std::string Outline(PXMLNode aNode, int aDepth = 0) {
  // Each child element is handled by a call with the depth raised by one, and a level is worth two
  // leading spaces. Text lines sit one level deeper than their element, so text directly in the
  // root starts with two spaces.
  std::string out = std::string(size_t(aDepth) * 2, ' ') + StringToUtf8(aNode->NodeName());
  std::vector<std::string> attributes;
  for (PXMLNode a = aNode->FirstAttribute(); a; a = a->NextSibling())
    attributes.push_back(StringToUtf8(a->NodeName() + u"=" + a->NodeValue()));
  // Sorting makes the outline independent of the order in which attributes are stored. UTF-8 bytes
  // sort in code point order, which is also how Python compares strings, so both sides agree
  // outside ASCII too.
  std::sort(attributes.begin(), attributes.end());
  for (const auto& a : attributes) out += " " + a;
  out += "\n";
  std::u16string run;
  // Text gathers in run until an element starts or the children end. Comments and processing
  // instructions match no branch below and cause no flush, so the text before and after one counts
  // as a single run, as in the Python version.
  auto flush = [&] {
    // The second half keeps a run that has any character besides space, tab, CR and LF, the four
    // that the Python side strips, even if Trim removes more than those.
    if (!Trim(run).empty() || run.find_first_not_of(u" \t\r\n") != std::u16string::npos)
      out += std::string(size_t(aDepth) * 2 + 2, ' ') + "text:" + StringToUtf8(run) + "\n";
    run.clear();
  };
  for (PXMLNode c = aNode->FirstChild(); c; c = c->NextSibling()) {
    if (c->NodeType() == TXMLNodeType::ntElement) {
      flush();
      out += Outline(c, aDepth + 1);
    } else if (c->NodeType() == TXMLNodeType::ntText || c->NodeType() == TXMLNodeType::ntCData) {
      run += c->NodeValue();
    } else if (c->NodeType() == TXMLNodeType::ntEntityReference) {
      // Parsing the text inside a wrapper element resolves its escapes: "Rendal &amp; Co" comes
      // back as "Rendal & Co", which is what minidom puts in its text. The temporary document
      // declares no entities, so this works only for replacement text without references to
      // declared ones.
      TXMLDocument expanded;  // the reference keeps its replacement text unexpanded
      expanded.LoadFromXML_UTF8("<x>" + StringToUtf8(c->NodeValue()) + "</x>");
      run += expanded.DocumentElement()->Text();
    }
  }
  flush();
  return out;
}

// Must follow Outline step by step, or the comparison fails for reasons unrelated to loading. It
// has no branch for entity references because minidom already expands them into text.
const char* PythonOutline = R"(
def outline(node, depth=0):
    out = '  ' * depth + node.tagName
    for a in sorted('%s=%s' % (k, v) for k, v in node.attributes.items()):
        out += ' ' + a
    out += '\n'
    run = ''
    def flush(run):
        return '  ' * (depth + 1) + 'text:' + run + '\n' if run.strip(' \t\r\n') else ''
    for c in node.childNodes:
        if c.nodeType == c.ELEMENT_NODE:
            out += flush(run); run = ''
            out += outline(c, depth + 1)
        elif c.nodeType in (c.TEXT_NODE, c.CDATA_SECTION_NODE):
            run += c.data
    return out + flush(run)
)";

// Standard error is merged into the output, so a Python traceback appears in the failure message.
// The check is an EXPECT because gtest's fatal assertions need a function that returns void.
std::string RunPython(const std::string& aProgram) {
  TTempDir dir;
  rktest::WriteText(dir.File("p.py"), aProgram);
  std::string output;
  EXPECT_EQ(rktest::RunCommand("/usr/bin/python3 " + dir.File("p.py") + " 2>&1", &output), 0) << output;
  return output;
}

// The load must answer false, an error object must be present and the document node must have no
// children; the last condition catches a loader that leaves half a tree behind.
bool LoadsWithParseError(TXMLDocument& aDocument, const std::string& aXML) {
  const bool ok = aDocument.LoadFromBuffer(aXML.data(), aXML.size());
  return !ok && aDocument.ParseError() && !aDocument.Node()->HasChildNodes();
}

}  // namespace

TEST(XmlLoad, FixturesOfAnIndependentWriterMatchItsOutline) {
  TTempDir dir;
  // The script writes one namespaced tree in UTF-8 and UTF-16, a small document in windows-1252
  // and one with an internal entity. That last one is given as literal bytes, so its DOCTYPE
  // reaches the loader exactly as typed.
  RunPython(std::string(R"PY(
from xml.dom import minidom
d = minidom.getDOMImplementation().createDocument('urn:main', 'm:book', None)
root = d.documentElement
root.setAttribute('xmlns:m', 'urn:main')
root.setAttributeNS('urn:rel', 'r:id', 'rId1')
root.setAttribute('xmlns:r', 'urn:rel')
ch = d.createElementNS('urn:main', 'm:chapter')
ch.setAttribute('title', 'A & B <"quoted">')
ch.appendChild(d.createTextNode('Text with \u0141\u00e9\u20ac and 1 < 2'))
ch.appendChild(d.createCDATASection('raw <markup> & more'))
root.appendChild(ch)
e = d.createElement('empty'); root.appendChild(e)
root.appendChild(d.createComment(' note '))
root.appendChild(d.createProcessingInstruction('app', 'data'))
open(')PY") + dir.File("ns.xml") + R"PY(', 'wb').write(d.toxml(encoding='utf-8'))
open(')PY" + dir.File("utf16.xml") + R"PY(', 'wb').write(d.toxml(encoding='utf-16'))
d2 = minidom.parseString('<r a="\u00e9"><t>caf\u00e9 \u20ac</t><u>x</u></r>')
open(')PY" + dir.File("cp1252.xml") + R"PY(', 'wb').write(d2.toxml(encoding='windows-1252'))
open(')PY" + dir.File("entity.xml") + R"PY(', 'wb').write(b'<?xml version="1.0"?>\n<!DOCTYPE r [\n<!ENTITY co "Rendal &amp; Co">\n]>\n<r>by &co; today<k>&co;</k></r>')
)PY");
  for (const char* name : {"ns.xml", "utf16.xml", "cp1252.xml", "entity.xml"}) {
    SCOPED_TRACE(name);
    TXMLDocument document;
    // The message is evaluated only when the check fails, so the null ParseError() of a good load
    // isn't dereferenced.
    ASSERT_TRUE(document.LoadFromFile(dir.File16(name))) << StringToUtf8(document.ParseError()->Reason);
    const std::string expected = RunPython(std::string(PythonOutline) + "from xml.dom import minidom\nimport sys\n"
                                           "sys.stdout.write(outline(minidom.parse('" + dir.File(name) +
                                           "').documentElement))\n");
    EXPECT_EQ(Outline(document.DocumentElement()), expected);
    // The saved form may differ from Python's file, so bytes are compared between two saves of our
    // own, with a reload in between.
    const auto first = document.SaveToBuffer();
    TXMLDocument again;
    ASSERT_TRUE(again.LoadFromBuffer(first.data(), first.size()));
    EXPECT_EQ(again.SaveToBuffer(), first);
    EXPECT_EQ(Outline(again.DocumentElement()), expected);
  }
  TXMLDocument entities;
  ASSERT_TRUE(entities.LoadFromFile(dir.File16("entity.xml")));
  // The text "by " is the first child, so its next sibling is the reference, which stays a node of
  // its own with its replacement text still escaped.
  PXMLNode reference = entities.DocumentElement()->FirstChild()->NextSibling();
  EXPECT_EQ(reference->NodeType(), TXMLNodeType::ntEntityReference);
  EXPECT_EQ(reference->NodeName(), u"co");
  EXPECT_EQ(reference->NodeValue(), u"Rendal &amp; Co");
  EXPECT_EQ(entities.Node()->FirstChild()->NextSibling()->NodeValue(), u"r [\n<!ENTITY co \"Rendal &amp; Co\">\n]");
  EXPECT_NE(entities.DocumentElement()->AddEntityReference(u"co"), nullptr);
  TXMLDocument utf16;
  ASSERT_TRUE(utf16.LoadFromFile(dir.File16("utf16.xml")));
  EXPECT_EQ(utf16.CodePage(), 1200u);
  TXMLDocument cp1252;
  ASSERT_TRUE(cp1252.LoadFromFile(dir.File16("cp1252.xml")));
  EXPECT_EQ(cp1252.CodePage(), 1252u);
  // The document is saved in the encoding it was loaded with: the accented e is the single byte E9
  // and the euro sign 80, where UTF-8 would take two and three bytes.
  const auto bytes = cp1252.SaveToBuffer();
  EXPECT_NE(std::string(bytes.begin(), bytes.end()).find("caf\xE9 \x80"), std::string::npos);
}

TEST(XmlLoad, BadDocumentsGiveAParseErrorAndAnEmptyTree) {
  TTempDir dir;
  rktest::WriteText(dir.File("secret.txt"), "SECRET-CONTENT");
  std::string laughs = "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\">";
  laughs += "<!ENTITY lol1 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">";
  // Each level refers ten times to the one below, so lol9 stands for 10^9 copies of "lol", or
  // 3,000,000,000 characters, from a document under 1 KB.
  for (int i = 2; i <= 9; ++i) {
    laughs += "<!ENTITY lol" + std::to_string(i) + " \"";
    for (int j = 0; j < 10; ++j) laughs += "&lol" + std::to_string(i - 1) + ";";
    laughs += "\">";
  }
  laughs += "]><lolz>&lol9;</lolz>";
  std::string manyReferences = "<!DOCTYPE r [<!ENTITY big \"" + std::string(10240, 'x') + "\">]><r>";
  // Without any nesting, 100,000 references to 10,240 characters would expand to 1,024,000,000, so
  // a limit on entity depth alone wouldn't stop this one.
  for (int i = 0; i < 100000; ++i) manyReferences += "&big;";
  manyReferences += "</r>";
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "<a>";
  const struct {
    const char* Name;
    std::string XML;
  } cases[] = {
      {"billion laughs", laughs},
      {"billion laughs in an attribute", laughs.substr(0, laughs.size() - 22) + "]><lolz a=\"&lol9;\"/>"},
      {"many references to a large entity", manyReferences},
      {"system entity", "<!DOCTYPE r [<!ENTITY x SYSTEM \"file://" + dir.File("secret.txt") + "\">]><r>&x;</r>"},
      {"parameter entity", "<!DOCTYPE r [<!ENTITY % p SYSTEM \"file://" + dir.File("secret.txt") + "\"> %p;]><r/>"},
      {"undeclared entity", "<r>&nope;</r>"},
      {"deep nesting", deep},
      {"unterminated CDATA", "<r><![CDATA[never closed</r>"},
      {"bad UTF-8", "<r>\xC3\x28</r>"},
      {"ends inside an element", "<r><a/>"},
      {"multi-byte code page", "<?xml version=\"1.0\" encoding=\"shift-jis\"?><r/>"},
      {"unknown encoding", "<?xml version=\"1.0\" encoding=\"ebcdic-x\"?><r/>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Starting with a root element shows that a failed load also discards the earlier tree; a new
    // empty document would pass that check anyway.
    TXMLDocument document(u"old");
    EXPECT_TRUE(LoadsWithParseError(document, c.XML));
    // The check above doesn't end the test when it fails, hence the guard against a null error.
    // The reason must not quote the file that the two external entities name.
    if (document.ParseError()) {
      EXPECT_FALSE(document.ParseError()->Reason.empty());
      EXPECT_EQ(document.ParseError()->Reason.find(u"SECRET"), std::u16string::npos);
    }
  }
  // The accepted side of the depth check: 256 properly closed levels must load.
  std::string nested;
  for (int i = 0; i < 256; ++i) nested += "<a>";
  for (int i = 0; i < 256; ++i) nested += "</a>";
  TXMLDocument document;
  EXPECT_TRUE(document.LoadFromXML_UTF8(nested));
  EXPECT_EQ(document.ParseError(), nullptr);
}

TEST(XmlLoad, ReaderJoinsCharacterDataAndKeepsEntityTexts) {
  const std::string xml = "<?xml version=\"1.0\" standalone=\"yes\"?><!DOCTYPE r [<!ENTITY e \"x&#38;y\">]>"
                          "<r a=\"1\">a&amp;b&#65;&e;<!--c--><?p q?><b/></r>";
  TVirtualMemoryStream stream{std::string_view(xml)};
  TXMLReader reader;
  reader.InitStream(stream);
  std::u16string tokens;
  const TXMLReaderToken* token;
  while (reader.ReadNextToken(token))
    tokens += IntToStr(static_cast<int>(token->TokenType)) + u":" + token->TokenName + u"=" + token->TokenValue + u" ";
  EXPECT_EQ(reader.ParseError(), nullptr);
  // An item is type number, name and value, so renumbering the enum changes this string. Text
  // interrupted by an escape and a character reference arrives as one token, a&bA, while the
  // entity gets its own token with its text resolved to x&y. The empty element b gives 4, 6 and 8,
  // just as a start tag and an end tag would.
  EXPECT_EQ(tokens,
            u"0:= 1:xml= 2:version=1.0 2:standalone=yes 3:= 14:=r [<!ENTITY e \"x&#38;y\">] 4:r= 5:a=1 6:= 9:=a&bA "
            u"10:e=x&y 12:=c 13:p=q 4:b= 6:= 8:b= 8:r= ");
}

TEST(XmlLoad, LoadingIntoAnElementReplacesItsChildren) {
  TXMLDocument document(u"root");
  PXMLNode root = document.DocumentElement();
  root->AddChild(u"old");
  TXMLDocument source;
  ASSERT_TRUE(source.LoadFromXML_UTF8("<outer><inner/></outer>"));
  std::string text = "<outer><inner/></outer>";
  TVirtualMemoryStream stream{std::string_view(text)};
  TXMLReader reader;
  reader.InitStream(stream);
  const TXMLReaderToken* token;
  // The former child goes, and the whole parsed root element is added below this one rather than
  // merged with it.
  ASSERT_TRUE(root->LoadFromReader(reader, token));
  EXPECT_EQ(document.XML_UTF8(), "<root><outer><inner/></outer></root>");
  PXMLNode comment = root->AddComment(u"c");
  EXPECT_THROW(comment->LoadFromReader(reader, token), EXMLDOMException);
}

TEST(XmlLoad, ProgressCountsEveryNodeAndAttribute) {
  TXMLDocument document(u"r", true);
  document.DocumentElement()->SetAttribute(u"a", u"1")->AddChild(u"c")->AddText(u"t");
  std::vector<int64_t> positions;
  int64_t total = 0;
  document.SetOnProgress([&](TXMLDocument&, int aStage, int64_t aTotal, int64_t aPosition) {
    // Positions reported for another stage would mix with these and break the expected sequence.
    if (aStage != 1) return;
    total = aTotal;
    positions.push_back(aPosition);
  });
  document.SaveToBuffer();
  EXPECT_EQ(total, 8);
  EXPECT_EQ(positions, (std::vector<int64_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(XmlLoad, SaveToFileReplacesTheTargetOnlyAfterAnErrorFreeSave) {
  TTempDir dir;
  rktest::WriteText(dir.File("doc.xml"), "old");
  TXMLDocument document(u"r");
  document.DocumentElement()->AddChild(u"c");
  {
    // The block ends the write limit before the last save of this test, which has to succeed.
    TFileFaultScope faults;
    FileFaults::LimitWrites(3);
    EXPECT_THROW(document.SaveToFile(dir.File16("doc.xml")), EWriteError);
  }
  TXMLDocument invalid(u"r");
  // The tree takes this name without complaint; the refusal comes from the writer during the save.
  invalid.DocumentElement()->SetAttribute(u"bad name", u"x");
  EXPECT_THROW(invalid.SaveToFile(dir.File16("doc.xml")), EXmlWriterInvalidString);
  EXPECT_EQ(rktest::ReadText(dir.File("doc.xml")), "old");
  // Neither failure may leave a temporary file behind.
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"doc.xml"});
  document.SaveToFile(dir.File16("doc.xml"));
  EXPECT_EQ(rktest::ReadText(dir.File("doc.xml")), "\xEF\xBB\xBF<r><c/></r>");
}
