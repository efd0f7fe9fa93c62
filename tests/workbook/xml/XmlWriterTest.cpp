/*
 * Compares the exact bytes that the XML writer, its element records, the text writer below it and
 * the emitter on top of it produce. Output is buffered and reaches its target when a writer is
 * released or destroyed, so the tests put the writer in an inner block and look at the stream or
 * file afterwards. The cases cover escaping, refusal of ill-formed input, surrogate pairs cut by a
 * boundary, encodings, indentation, and the replacement of a target file. Python and xmllint serve
 * as independent judges of some results.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/rtl/FileFaults.h"
#include "tests/support/TestSupport.h"
#include "workbook/xml/WbXmlEmitter.h"
#include "workbook/xml/WbXmlWriter.h"

using rktest::ReadText;
using rktest::TTempDir;

namespace {

// Runs aWrite on a fresh UTF-8 writer without BOM and answers the bytes.
std::string Written(const std::function<void(TXMLWriter&)>& aWrite,
                    const std::function<void(TXMLWriter&)>& aSetup = nullptr) {
  // The stream must outlive the writer, whose destruction at the end of the inner block delivers
  // the buffered bytes. The setup runs before InitStream, so encoding and settings are in place
  // before any output.
  TMemoryStream stream;
  {
    TXMLWriter writer;
    writer.SetWriteBOM(false);
    if (aSetup) aSetup(writer);
    writer.InitStream(stream);
    aWrite(writer);
  }
  return std::string(stream.Bytes().begin(), stream.Bytes().end());
}


}  // namespace

TEST(XmlWriter, EscapesTextAndAttributesByTheSettings) {
  // One value is written twice under the same three settings, once as text and once as an
  // attribute, because the two are escaped differently.
  struct TCase {
    const char* Name;
    std::u16string Value;
    TXMLLineBreak LineBreak;
    bool Entities, GreaterThan;
    std::string Text, Attribute;
  };
  using enum TXMLLineBreak;
  // With lbLF, CR LF counts as one break: text gets a raw LF, but an attribute gets &#xA;, since
  // an XML parser turns a raw break in an attribute into a space. With lbDoNotProcess a CR becomes
  // &#xD; even in text, because a parser would otherwise read it as LF.
  const TCase cases[] = {
      {"markup", u"a<b&c>d\"e'f[g]", lbLF, true, true, "a&lt;b&amp;c&gt;d\"e'f[g]", "a&lt;b&amp;c&gt;d&quot;e'f[g]"},
      {"no gt entity", u"a]]>b", lbLF, true, false, "a]]>b", "a]]>b"},
      {"gt entity", u"a]]>b", lbLF, true, true, "a]]&gt;b", "a]]&gt;b"},
      {"tab", u"a\tb", lbLF, true, true, "a\tb", "a&#9;b"},
      {"tab plain", u"a\tb", lbLF, false, true, "a\tb", "a\tb"},
      {"CR LF to LF", u"a\r\nb", lbLF, true, true, "a\nb", "a&#xA;b"},
      {"lone CR to LF", u"a\rb\nc", lbLF, true, true, "a\nb\nc", "a&#xA;b&#xA;c"},
      {"to CR", u"a\r\nb\nc", lbCR, true, true, "a\rb\rc", "a&#xD;b&#xD;c"},
      {"to CR LF", u"a\nb\rc", lbCRLF, true, true, "a\r\nb\r\nc", "a&#xD;&#xA;b&#xD;&#xA;c"},
      {"to CR LF plain", u"a\nb", lbCRLF, false, true, "a\r\nb", "a\r\nb"},
      {"unprocessed", u"a\r\nb", lbDoNotProcess, true, true, "a&#xD;\nb", "a&#xD;&#xA;b"},
      {"unprocessed plain", u"a\r\nb", lbDoNotProcess, false, true, "a&#xD;\nb", "a&#xD;\nb"},
      {"pair", u"x\U0001F600y", lbLF, true, true, "x\xF0\x9F\x98\x80y", "x\xF0\x9F\x98\x80y"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto setup = [&](TXMLWriter& w) {
      w.WriterSettings().LineBreak = c.LineBreak;
      w.WriterSettings().UseTabCRLFEntitiesInAttributes = c.Entities;
      w.WriterSettings().UseGreaterThanEntity = c.GreaterThan;
    };
    EXPECT_EQ(Written([&](TXMLWriter& w) { w.Text(c.Value); }, setup), c.Text);
    // The expected text begins with a space, as Attribute writes its own separator, and it does so
    // even with no element open.
    EXPECT_EQ(Written([&](TXMLWriter& w) { w.Attribute(u"a", c.Value); }, setup), " a=\"" + c.Attribute + "\"");
  }
}

TEST(XmlWriter, StrictModeRefusesIllFormedInputAndWritesNothingOfTheCall) {
  const struct {
    const char* Name;
    std::function<void(TXMLWriter&)> Call;
    std::u16string Message;
    // The bytes that the same call gives with StrictXML off. Some literals in the table are split
    // after \x01 because the hex escape would otherwise take in the b that follows.
    std::string Lax;
  } cases[] = {
      {"element name", [](TXMLWriter& w) { w.OpenElement(u"1a", TXMLWriterElementMode::stFinishClose); },
       u"\"1a\" is not a valid element name.", "<1a/>"},
      {"empty element name", [](TXMLWriter& w) { w.OpenElement(u"", TXMLWriterElementMode::stFinishClose); },
       u"\"\" is not a valid element name.", "</>"},
      {"attribute name", [](TXMLWriter& w) { w.Attribute(u"a b", u"v"); }, u"\"a b\" is not a valid attribute name.",
       " a b=\"v\""},
      {"control character", [](TXMLWriter& w) { w.Text(u"a\x01" u"b"); }, u"\"a\x01" u"b\" is not a valid text.",
       "a\x01" "b"},
      {"U+FFFE in attribute", [](TXMLWriter& w) { w.Attribute(u"a", u"\xFFFE"); },
       u"\"\xFFFE\" is not a valid text.", " a=\"\xEF\xBF\xBE\""},
      {"lone surrogate", [](TXMLWriter& w) { w.Text(u"a\xD800"); }, u"\"a\xD800\" is not a valid text.",
       "a\xEF\xBF\xBD"},
      {"CDATA end", [](TXMLWriter& w) { w.CData(u"a]]>b"); }, u"\"a]]>b\" is not a valid CData text.",
       "<![CDATA[a]]>b]]>"},
      {"comment dashes", [](TXMLWriter& w) { w.Comment(u"a--b"); }, u"\"a--b\" is not a valid comment text.",
       "<!--a--b-->"},
      {"comment end dash", [](TXMLWriter& w) { w.Comment(u"a-"); }, u"\"a-\" is not a valid comment text.",
       "<!--a--->"},
      {"PI target", [](TXMLWriter& w) { w.ProcessingInstruction(u"1x", u"c"); },
       u"\"1x\" is not a valid processing instruction target.", "<?1x c?>"},
      {"PI content", [](TXMLWriter& w) { w.ProcessingInstruction(u"x", u"a?>"); },
       u"\"a?>\" is not a valid processing instruction content.", "<?x a?>?>"},
      {"entity", [](TXMLWriter& w) { w.EntityReference(u"#x"); }, u"\"#x\" is not a valid entity.", "&#x;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TMemoryStream stream;
    {
      TXMLWriter writer(stream);
      writer.SetWriteBOM(false);
      // With indentation on, a refused element or comment that had already written its line break
      // would show up after the expected "<r>".
      writer.WriterSettings().IndentType = TXMLIndentType::itIndent;
      writer.RawText(u"<r>");
      try {
        c.Call(writer);
        ADD_FAILURE() << "no exception";
      } catch (const EXmlWriterInvalidString& e) {
        EXPECT_EQ(e.Message(), c.Message);
      }
    }
    EXPECT_EQ(std::string(stream.Bytes().begin(), stream.Bytes().end()), "<r>");
    // Without strict checks the markup goes out as given, however malformed. A lone surrogate is
    // still replaced by U+FFFD, since it has no valid UTF-8 form.
    EXPECT_EQ(Written(c.Call, [](TXMLWriter& w) { w.WriterSettings().StrictXML = false; }), c.Lax);
  }
  EXPECT_EQ(Written([](TXMLWriter& w) { w.EntityReference(u"#x1F"); w.EntityReference(u"#12"); w.EntityReference(u"amp"); }),
            "&#x1F;&#12;&amp;");
}

TEST(XmlWriter, SurrogatePairAcrossTheBufferEndMatchesPythonBytes) {
  TTempDir dir;
  for (const char* encoding : {"utf-8", "utf-16-le"}) {
    SCOPED_TRACE(encoding);
    // After 8191 letters the high surrogate is unit 8192 and the low one unit 8193, so a buffer of
    // 8192 units ends between them.
    std::u16string text(8191, u'a');
    text += u"\U0001F600b";
    std::u16string longText(20000, u'c');
    // Puts another pair in the middle of a text that is longer than the buffer and passed in a
    // single call.
    longText[9999] = u'\xD83D';
    longText[10000] = u'\xDE00';
    TMemoryStream stream;
    {
      TXMLWriter writer;
      writer.SetWriteBOM(false);
      if (std::string(encoding) == "utf-16-le") writer.SetEncoding(TEncoding::Unicode());
      writer.InitStream(stream);
      writer.Text(text);
      // The high half comes from one call and the low half from the start of the next, and
      // together they must give U+1F601.
      writer.RawChar(u'\xD83D');
      writer.RawText(u"\xDE01" + longText);
    }
    rktest::WriteBytes(dir.File("ours"), stream.Bytes());
    std::string output;
    // Python builds the same text from its own literals and encodes it, so the counts must match
    // those above: of 20,000 units the pair takes two and leaves 9999 letters on either side.
    const std::string program = "import sys\nt='a'*8191+'\\U0001F600b'+'\\U0001F601'+'c'*9999+'\\U0001F600'+'c'*9999\n"
                                "sys.exit(0 if open('" + dir.File("ours") + "','rb').read()==t.encode('" + encoding +
                                "') else 1)";
    rktest::WriteText(dir.File("check.py"), program);
    EXPECT_EQ(rktest::RunCommand("/usr/bin/python3 " + dir.File("check.py"), &output), 0);
  }
}

TEST(XmlWriter, SingleByteEncodingsWriteCharacterReferences) {
  const auto setup = [](TXMLWriter& w) { w.SetEncoding(TEncoding::GetEncoding(1252)); };
  // Characters that windows-1252 lacks become decimal references: U+0141 is 321, and a surrogate
  // pair gives one reference, 128512, not two. The accented e and the euro sign have bytes of
  // their own.
  EXPECT_EQ(Written([](TXMLWriter& w) { w.Text(u"\x0141\xE9\U0001F600\x20AC"); }, setup), "&#321;\xE9&#128512;\x80");
  EXPECT_EQ(Written([](TXMLWriter& w) { w.Attribute(u"a", u"\x0141"); }, setup), " a=\"&#321;\"");
  // References aren't recognised inside CDATA, so the section is closed, the reference written
  // between, and a new section opened.
  EXPECT_EQ(Written([](TXMLWriter& w) { w.CData(u"a\x0141" u"b"); }, setup), "<![CDATA[a]]>&#321;<![CDATA[b]]>");
  // The stray surrogate first becomes U+FFFD, which this code page lacks as well, hence the
  // reference 65533.
  EXPECT_EQ(Written([](TXMLWriter& w) { w.Text(u"a\xDC00"); },
                    [&](TXMLWriter& w) { setup(w); w.WriterSettings().StrictXML = false; }),
            "a&#65533;");
  EXPECT_EQ(Written([](TXMLWriter& w) { w.XMLDeclaration(true, u"1.0", u"yes"); }, setup),
            "<?xml version=\"1.0\" encoding=\"windows-1252\" standalone=\"yes\"?>");
}

TEST(XmlWriter, ElementsIndentationAndDeclaration) {
  EXPECT_EQ(Written([](TXMLWriter& w) {
              w.OpenElement(u"row");
              w.Attribute(u"r", u"1");
              w.FinishOpenElement();
              w.CloseElement(u"row", true);
            }),
            "<row r=\"1\"></row>");
  const auto indented = Written(
      [](TXMLWriter& w) {
        w.XMLDeclaration();
        w.OpenElement(u"a", TXMLWriterElementMode::stFinish);
        w.OpenElement(u"b", TXMLWriterElementMode::stFinishClose);
        w.Comment(u"c");
        w.OpenElement(u"d");
        w.FinishOpenElement();
        w.Text(u"t");
        // The false keeps the end tag on the line of the text; a break and indent there would
        // become part of the element's content.
        w.CloseElement(u"d", false);
        w.ProcessingInstruction(u"pi", u"");
        w.CloseElement(u"a");
      },
      [](TXMLWriter& w) { w.WriterSettings().IndentType = TXMLIndentType::itIndent; });
  EXPECT_EQ(indented, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<a>\n  <b/>\n  <!--c-->\n  <d>t</d>\n  <?pi?>\n</a>");
  // itFlat breaks lines without leading spaces, and the break it inserts follows the LineBreak
  // setting.
  const auto flat = Written([](TXMLWriter& w) { w.OpenElement(u"a", TXMLWriterElementMode::stFinish); w.CloseElement(u"a"); },
                            [](TXMLWriter& w) {
                              w.WriterSettings().IndentType = TXMLIndentType::itFlat;
                              w.WriterSettings().LineBreak = TXMLLineBreak::lbCRLF;
                            });
  EXPECT_EQ(flat, "<a>\r\n</a>");
}

TEST(XmlWriter, ElementRecordsFinishTheirStartTag) {
  const auto text = Written([](TXMLWriter& w) {
    auto root = w.OpenElementR(u"root");
    root.Attribute(u"a", u"1");
    // Opening a child finishes the root's start tag, so the attribute tried below comes too late
    // and throws. The child itself gets no content and shrinks to an empty element tag.
    auto child = root.OpenElementR(u"child");
    child.CloseElement();
    try {
      root.Attribute(u"b", u"2");
      ADD_FAILURE();
    } catch (const EXMLDOMException& e) {
      EXPECT_EQ(e.Message(), u"You can't add an attribute b=\"2\" when the element header (\"root\") has been finished.");
    }
    root.Text(u"x");
    root.CloseElement();
    // Closing a record a second time writes nothing, as the single end tag in the result shows.
    root.CloseElement();
  });
  EXPECT_EQ(text, "<root a=\"1\"><child/>x</root>");
}

TEST(XmlWriter, BomIsWrittenOnceBeforeTheFirstByte) {
  TMemoryStream stream;
  {
    TXMLWriter writer(stream);
    writer.RawChar(u'x');
    // Releasing ends the document but leaves the stream usable. InitStream then starts a new
    // document behind the first, with its own BOM.
    writer.ReleaseDocument();
    writer.InitStream(stream);
    writer.RawChar(u'y');
  }
  EXPECT_EQ(std::string(stream.Bytes().begin(), stream.Bytes().end()), "\xEF\xBB\xBFx\xEF\xBB\xBFy");
  TMemoryStream ansi;
  {
    TXMLWriter writer;
    // This encoding has no BOM, so even with BOM writing left on the stream holds just the one
    // letter.
    writer.SetEncoding(TEncoding::ANSI());
    writer.InitStream(ansi);
    writer.RawChar(u'z');
  }
  EXPECT_EQ(ansi.GetSize(), 1);
}

TEST(XmlWriter, IndentLevelCanBeSetOnlyBeforeOutput) {
  TMemoryStream stream;
  // Declared after the stream and so destroyed before it, as its last bytes still have to go
  // there.
  TXMLWriter writer(stream);
  writer.SetDefaultIndentLevel(2);
  EXPECT_EQ(writer.IndentLevel(), 2);
  writer.RawText(u"x");
  EXPECT_THROW(writer.SetDefaultIndentLevel(1), EXmlWriterException);
  // A new document allows the level to be set again but keeps the earlier value of 2.
  writer.InitStream(stream);
  EXPECT_EQ(writer.IndentLevel(), 2);
  writer.SetDefaultIndentLevel(0);
}

TEST(XmlWriter, FileTargetIsReplacedOnlyAfterAnErrorFreeFinish) {
  TTempDir dir;
  const auto target = dir.File16("out.xml");
  rktest::WriteText(dir.File("out.xml"), "old");
  try {
    TXMLWriter writer;
    writer.InitFile(target);
    writer.OpenElement(u"a", TXMLWriterElementMode::stFinishClose);
    // The exception leaves the block and destroys the writer, which must then drop the output and
    // not finish the file, although the first element was valid.
    writer.OpenElement(u"1");
  } catch (const EXmlWriterInvalidString&) {
  }
  EXPECT_EQ(ReadText(dir.File("out.xml")), "old");
  {
    TFileFaultScope faults;
    // Declared after the fault scope, so the writer is destroyed while the write limit still
    // holds.
    TXMLWriter writer;
    writer.InitFile(target);
    writer.RawText(u"new");
    FileFaults::LimitWrites(1);
    // An explicit release lets the write error reach the caller, which a destructor, noexcept by
    // default, couldn't do.
    EXPECT_THROW(writer.ReleaseDocument(), EWriteError);
  }
  EXPECT_EQ(ReadText(dir.File("out.xml")), "old");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"out.xml"});
  {
    // Here nothing goes wrong, and destroying the writer is enough to finish the file and replace
    // the target.
    TXMLWriter writer;
    writer.SetWriteBOM(false);
    writer.InitFile(target);
    writer.OpenElement(u"a", TXMLWriterElementMode::stFinishClose);
  }
  EXPECT_EQ(ReadText(dir.File("out.xml")), "<a/>");
}

TEST(XmlWriter, OutputPassesXmllint) {
  TTempDir dir;
  {
    TXMLWriter writer;
    writer.WriterSettings().IndentType = TXMLIndentType::itIndent;
    writer.InitFile(dir.File16("doc.xml"));
    writer.XMLDeclaration(true, u"1.0", u"yes");
    writer.DocType(u"root");
    auto root = writer.OpenElementR(u"root");
    root.Attribute(u"attr", u"q\"<&>\t\r\n\x0141");
    root.Comment(u" note ");
    root.ProcessingInstruction(u"app", u"data");
    auto child = root.OpenElementR(u"child");
    child.Text(u"a]]>b\r\n\U0001F600 & <");
    child.CData(u"x<y>&");
    child.CloseElement();
    // The block ends right after this, so the file is complete before xmllint opens it.
    root.CloseElement();
  }
  std::string output;
  EXPECT_EQ(rktest::RunCommand("xmllint --noout " + dir.File("doc.xml") + " 2>&1", &output), 0) << output;
}

// Whatever the calls' boundaries, the bytes are those of the whole text at once: a pair cut
// between two calls is joined, a surrogate left alone becomes U+FFFD.
TEST(XmlWriter, TextWriterEncodesAcrossCallBoundariesLikeOneText) {
  // Together these are U+1F600, in UTF-8 the bytes F0 9F 98 80. Each half alone becomes EF BF BD.
  const char16_t high = 0xD83D, low = 0xDE00;
  struct TCase {
    const char* Name;
    std::function<void(TWbTextWriter&)> Write;
    std::string Bytes;
  };
  // A high surrogate is held back until the next write or the end shows whether its partner
  // follows. When the encoding changes in between, the pair goes out in the new one: "a" as one
  // UTF-8 byte, then 3D D8 00 DE, five bytes in all, with the length given because of the zero
  // byte.
  const std::vector<TCase> cases = {
      {"pair across strings", [&](TWbTextWriter& w) { w.WriteString(std::u16string(u"a") + high); w.WriteString(std::u16string(1, low) + u"b"); },
       "a\xF0\x9F\x98\x80" "b"},
      {"pair across chars", [&](TWbTextWriter& w) { w.WriteChar(high); w.WriteChar(low); }, "\xF0\x9F\x98\x80"},
      {"high before utf-8", [&](TWbTextWriter& w) { w.WriteChar(high); w.WriteUtf8("x\xC3\xA9"); }, "\xEF\xBF\xBDx\xC3\xA9"},
      {"high at the end", [&](TWbTextWriter& w) { w.WriteString(std::u16string(u"z") + high); }, "z\xEF\xBF\xBD"},
      {"high before a letter", [&](TWbTextWriter& w) { w.WriteChar(high); w.WriteChar(u'q'); }, "\xEF\xBF\xBDq"},
      {"lone low", [&](TWbTextWriter& w) { w.WriteString(std::u16string(1, low)); }, "\xEF\xBF\xBD"},
      {"pair across a long text", [&](TWbTextWriter& w) { w.WriteString(std::u16string(9000, u'c') + high); w.WriteChar(low); },
       std::string(9000, 'c') + "\xF0\x9F\x98\x80"},
      {"pair across a change to UTF-16", [&](TWbTextWriter& w) { w.WriteString(std::u16string(u"a") + high); w.SetEncoding(TEncoding::Unicode()); w.WriteChar(low); },
       std::string("a\x3D\xD8\x00\xDE", 5)},
      {"pair across a change to UTF-8", [&](TWbTextWriter& w) { w.SetEncoding(TEncoding::Unicode()); w.WriteChar(high); w.SetEncoding(TEncoding::UTF8()); w.WriteChar(low); },
       "\xF0\x9F\x98\x80"},
  };
  for (const TCase& c : cases) {
    TMemoryStream stream;
    {
      // The long case writes 9000 letters, more than the 8192 given here. Destroying the writer
      // settles a high surrogate that is still waiting.
      TWbTextWriter writer(stream, 8192, false, TEncoding::UTF8());
      c.Write(writer);
    }
    EXPECT_EQ(std::string(stream.Bytes().begin(), stream.Bytes().end()), c.Bytes) << c.Name;
  }
}

TEST(XmlEmitter, EscapesTextsAsThePackageDoesAndKeepsOrderWithTheWriter) {
  const std::string written = Written([](TXMLWriter& aWriter) {
    TWbXmlEmitter xml(aWriter);
    // The emitter escapes the apostrophe as &apos;, which the writer's own Text leaves plain, as
    // the "it's" further down shows. AttributeAsIs passes its value through, so it has to be
    // escaped already.
    xml.Start("a").Attribute("n", int64_t{-12}).Attribute("t", u"it's <\"&\">\r\n").AttributeAsIs("r", u"&amp;").Open();
    xml.Element("e", u"x\ty\u00E9");
    xml.ElementAsIs("v", "<b/>");
    // Going straight to the writer must not overtake what the emitter wrote before: this text has
    // to land after the v element and before c.
    xml.Writer().Text(u"it's");
    xml.Start("c").CloseSpaced();
    xml.End("a");
    xml.Flush();
  });
  EXPECT_EQ(written,
            "<a n=\"-12\" t=\"it&apos;s &lt;&quot;&amp;&quot;&gt;&#xD;&#xA;\" r=\"&amp;\"><e>x\ty\xC3\xA9</e><v><b/></v>it's"
            "<c /></a>");
  // The bytes are ignored here. A control character and a lone surrogate must raise the same
  // exception type as in the writer.
  Written([](TXMLWriter& aWriter) {
    TWbXmlEmitter xml(aWriter);
    for (const std::u16string& bad : {std::u16string(u"a\x01"), std::u16string(1, u'\xD800')})
      EXPECT_THROW(xml.Element("e", bad), EXmlWriterInvalidString);
  });
}
