/*
 * Exercises the XML document tree from creation through attributes, white space, lookups, moving
 * and freeing nodes, namespaces and XPath. Most tests build a small tree, change it, and compare
 * either the child names in order or the complete serialised text, so an unintended change
 * elsewhere in the tree shows too. Error cases compare the exact message of the EXMLDOMException.
 * Nodes are plain pointers into records held by their document, so the document has to outlive
 * them and a deleted node's pointer may come to mean another node.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/support/TestSupport.h"
#include "workbook/xml/WbXmlLng.h"
#include "workbook/xml/WbXmlPDOM.h"

namespace {

std::u16string MessageOf(const std::function<void()>& aAction) {
  return rktest::MessageOf<EXMLDOMException>(aAction);
}

// Joins the names in list order, so one comparison checks membership and order together.
std::u16string Names(const TXMLChildNodeList& aList) {
  std::u16string names;
  for (PXMLNode node : aList) names += (names.empty() ? u"" : u",") + node->NodeName();
  return names;
}

}  // namespace

TEST(XmlDom, NewDocumentHoldsDeclarationAndRoot) {
  TXMLDocument document(u"worksheet", true);
  auto& children = document.Node()->ChildNodes();
  ASSERT_EQ(children.Count(), 2);
  EXPECT_EQ(children.Get(0)->NodeType(), TXMLNodeType::ntXMLDeclaration);
  EXPECT_EQ(Names(children.Get(0)->AttributeNodes()), u"version,encoding,standalone");
  EXPECT_EQ(document.DocumentElement()->NodeName(), u"worksheet");
  EXPECT_EQ(document.XML_UTF8(), "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?><worksheet/>");
  document.SetWhiteSpaceHandling(TXMLWhiteSpaceHandling::wsTrim);
  document.DocumentElement()->AddChild(u"sheetData");
  // The indent type given here holds for this call alone; the writer settings still say itNone
  // afterwards.
  EXPECT_EQ(document.XML_UTF8(TXMLIndentType::itIndent),
            "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\r\n<worksheet>\r\n  <sheetData/>\r\n</worksheet>");
  EXPECT_EQ(document.WriterSettings().IndentType, TXMLIndentType::itNone);
  EXPECT_EQ(document.Encoding(), u"utf-8");
  EXPECT_EQ(document.CodePage(), 65001u);
  // Counts the declaration, its three attributes and the two elements. The document node itself is
  // not included.
  EXPECT_EQ(document.AbsoluteNodeCount(), 6u);
}

TEST(XmlDom, DeclarationPropertiesAndEmptyElements) {
  TXMLDocument document(u"root");
  EXPECT_EQ(document.CodePage(), 65001u);
  // Setting the encoding creates the missing declaration and places it before the root. Until then
  // the code page is that of UTF-8.
  document.SetEncoding(u"windows-1250");
  EXPECT_EQ(document.Node()->FirstChild()->NodeType(), TXMLNodeType::ntXMLDeclaration);
  EXPECT_EQ(document.CodePage(), 1250u);
  // Encoding name and code page are two views of one setting, so changing either changes the
  // other.
  document.SetCodePage(28592);
  EXPECT_EQ(document.Encoding(), u"iso-8859-2");
  EXPECT_EQ(document.Node()->FirstChild()->NodeValue(), u"encoding=\"iso-8859-2\"");
  // The new value replaces the declaration's whole attribute set, so the encoding set earlier is
  // gone. Single quotes are accepted, and the output uses double ones.
  document.Node()->FirstChild()->SetNodeValue(u"version=\"1.0\" standalone='no'");
  EXPECT_EQ(document.Version(), u"1.0");
  EXPECT_EQ(document.StandAlone(), u"no");
  EXPECT_EQ(document.Encoding(), u"");
  document.DocumentElement()->AddChild(u"a")->AddText(u"t");
  document.DocumentElement()->AddChild(u"b");
  // An element that holds text stays on one line, because indentation inside it would become part
  // of its content.
  EXPECT_EQ(document.XML(TXMLIndentType::itIndent),
            u"<?xml version=\"1.0\" standalone=\"no\"?>\r\n<root>\r\n  <a>t</a>\r\n  <b/>\r\n</root>");
}

TEST(XmlDom, AttributesReplaceInPlaceAndInsertMoves) {
  TXMLDocument document(u"r");
  PXMLNode root = document.DocumentElement();
  root->SetAttribute(u"a", u"1")->SetAttribute(u"b", u"2")->SetAttribute(u"c", u"3");
  // Setting an existing name changes the value and keeps its place among the attributes.
  root->SetAttribute(u"a", u"9");
  EXPECT_EQ(Names(root->AttributeNodes()), u"a,b,c");
  EXPECT_EQ(root->GetAttribute(u"a"), u"9");
  // InsertAttribute moves an existing attribute before the named one as well as changing its
  // value. When the reference name is missing, as in the next call, the attribute goes to the end.
  root->InsertAttribute(u"c", u"4", u"a");
  EXPECT_EQ(Names(root->AttributeNodes()), u"c,a,b");
  root->InsertAttribute(u"z", u"5", u"missing");
  EXPECT_EQ(Names(root->AttributeNodes()), u"c,a,b,z");
  EXPECT_EQ(root->GetAttributeDef(u"none", u"dflt"), u"dflt");
  PXMLNode attr = document.CreateAttribute(u"b", u"new");
  // Answers the attribute that was replaced, now without a parent. The new one belongs to the
  // element, so adding it a second time is refused.
  PXMLNode old = root->SetAttributeNode(attr);
  EXPECT_EQ(old->NodeValue(), u"2");
  EXPECT_EQ(old->ParentNode(), nullptr);
  EXPECT_EQ(MessageOf([&] { root->SetAttributeNode(attr); }), u"Parent node must be nil.");
  EXPECT_TRUE(root->DeleteAttribute(u"z"));
  std::u16string name;
  EXPECT_TRUE(root->FindAttributeByValue(u"new", name));
  EXPECT_EQ(name, u"b");
}

TEST(XmlDom, WhiteSpaceRulesOfAddText) {
  TXMLDocument document(u"r");
  PXMLNode root = document.DocumentElement();
  // The default handling keeps text exactly as given but drops text made only of spaces, for which
  // AddText answers nullptr. Callers must not use the result unchecked.
  EXPECT_NE(root->AddText(u"  x  "), nullptr);
  EXPECT_EQ(root->AddText(u"   "), nullptr);
  EXPECT_EQ(root->Text(), u"  x  ");
  root->DeleteChildren();
  document.SetWhiteSpaceHandling(TXMLWhiteSpaceHandling::wsTrim);
  EXPECT_EQ(root->AddText(u"  x  ")->NodeValue(), u"x");
  EXPECT_EQ(root->AddText(u"   "), nullptr);
  document.SetWhiteSpaceHandling(TXMLWhiteSpaceHandling::wsPreserveAll);
  EXPECT_EQ(root->AddText(u" ")->NodeValue(), u" ");

  // In this mode a leading space marks the element for xml:space="preserve". A space or line break
  // inside the text does not.
  document.SetWhiteSpaceHandling(TXMLWhiteSpaceHandling::wsAutoTag);
  PXMLNode plain = root->AddChild(u"p");
  plain->AddText(u"a b");
  EXPECT_EQ(plain->PreserveWhiteSpace(), TXMLPreserveWhiteSpace::pwInherit);
  plain->AddText(u"a\r\nb");
  EXPECT_EQ(plain->PreserveWhiteSpace(), TXMLPreserveWhiteSpace::pwInherit);
  PXMLNode spaced = root->AddChild(u"s");
  spaced->AddText(u" lead");
  EXPECT_EQ(spaced->PreserveWhiteSpace(), TXMLPreserveWhiteSpace::pwPreserve);
  PXMLNode tagged = root->AddChild(u"t");
  // xml:space, in whatever case, is taken as the element's setting and not stored as an attribute,
  // hence the nullptr. The writer produces the attribute from that setting.
  EXPECT_EQ(tagged->AddAttribute(u"XML:SPACE", u"Preserve"), nullptr);
  EXPECT_FALSE(tagged->HasAttributes());
  EXPECT_EQ(tagged->PreserveWhiteSpace(), TXMLPreserveWhiteSpace::pwPreserve);
  EXPECT_EQ(document.XML_UTF8(), "<r>x <p>a ba\r\nb</p><s xml:space=\"preserve\"> lead</s><t xml:space=\"preserve\"/></r>");
  ASSERT_TRUE(document.LoadFromXML_UTF8("<r> a <k xml:space=\"preserve\"> b </k></r>"));
  // Outside the preserving element " a " is trimmed to "a"; inside it " b " is kept, which
  // together makes "a b ".
  EXPECT_EQ(document.DocumentElement()->Text(), u"a b ");
}

TEST(XmlDom, LookupsByNameUseTheStringTable) {
  TXMLDocument document(u"r");
  PXMLNode root = document.DocumentElement();
  root->AddChild(u"a");
  PXMLNode b = root->AddChild(u"b");
  PXMLNode found;
  // Asking for an unknown name does not add it to the table; -1 is the id for no string, and
  // GetString(-1) gives an empty text.
  EXPECT_EQ(document.IndexOfString(u"never"), -1);
  EXPECT_FALSE(root->FindChild(u"never", found));
  EXPECT_EQ(found, nullptr);
  EXPECT_TRUE(root->FindChild(u"b", found));
  EXPECT_EQ(found, b);
  // Names are compared with regard to case.
  EXPECT_FALSE(root->FindChild(u"B", found));
  b->AddChild(u"a");
  IXMLNodeList list;
  // The last argument extends the search below the children, which finds the second "a" inside b.
  EXPECT_TRUE(root->GetElementsByTagName(u"a", list, true));
  EXPECT_EQ(list->Count(), 2);
  EXPECT_FALSE(root->GetElementsByTagName(u"zz", list));
  // Without a match the list is the document's shared dummy list and not null, so it can still be
  // walked.
  EXPECT_EQ(list, document.DummyNodeList());
  EXPECT_EQ(document.GetString(-1), u"");
}

TEST(XmlDom, AttributeIndexServesElementsWithManyAttributes) {
  TXMLDocument document(u"r");
  PXMLNode root = document.DocumentElement();
  // Far more attributes than an ordinary element has, so that lookups go through the document's
  // index, which serves one element at a time.
  for (int i = 0; i < 300; ++i) root->SetAttribute(u"a" + IntToStr(i), IntToStr(i));
  const auto& index = document.AttributeIndex();
  EXPECT_EQ(index.ParentElement(), nullptr);  // each new name was unknown: no walk
  // Looking up a known name builds the index for this element.
  EXPECT_EQ(root->GetAttribute(u"a299"), u"299");
  EXPECT_EQ(index.ParentElement(), root);
  // Appending a new attribute keeps the index and enters the attribute in it.
  root->SetAttribute(u"extra", u"e");
  EXPECT_EQ(index.ParentElement(), root);
  PXMLNode found;
  ASSERT_TRUE(index.FindAttribute(document.IndexOfString(u"extra"), found));
  // Inserting before another attribute discards the index, as does deleting one below. The next
  // lookup of a known name builds it again.
  root->InsertAttribute(u"first", u"f", root->FirstAttribute());
  EXPECT_EQ(index.ParentElement(), nullptr);
  EXPECT_EQ(root->GetAttribute(u"a299"), u"299");
  EXPECT_EQ(index.ParentElement(), root);
  root->DeleteAttribute(u"a5");
  EXPECT_EQ(index.ParentElement(), nullptr);
  EXPECT_EQ(root->GetAttribute(u"first"), u"f");
  EXPECT_EQ(root->GetAttribute(u"a5"), u"");
}

TEST(XmlDom, SelectNodeCreateDummyAndPaths) {
  TXMLDocument document(u"r");
  PXMLNode root = document.DocumentElement();
  // Creates each missing step of the path, the last one as an attribute because of the "@".
  PXMLNode attr = root->SelectNodeCreate(u"sheetViews/sheetView/@tabSelected");
  ASSERT_NE(attr, nullptr);
  EXPECT_EQ(attr->NodeType(), TXMLNodeType::ntAttribute);
  const uint32_t count = document.AbsoluteNodeCount();
  // A second call finds the existing nodes; the unchanged node count shows that nothing was made
  // on the way.
  EXPECT_EQ(root->SelectNodeCreate(u"sheetViews/sheetView/@tabSelected"), attr);
  EXPECT_EQ(document.AbsoluteNodeCount(), count);
  EXPECT_EQ(MessageOf([&] { root->SelectNodeCreate(u"a//b"); }), u"Node name cannot be empty.");
  EXPECT_EQ(MessageOf([&] { root->SelectNodeCreate(u""); }), u"Path cannot be empty.");
  EXPECT_EQ(MessageOf([&] { root->SelectNode(u""); }), u"XPath cannot be empty.");
  // Where SelectNode would answer nullptr, this gives a dummy node that can be read without a
  // check.
  PXMLNode dummy = root->SelectNodeDummy(u"missing");
  EXPECT_EQ(dummy->GetAttribute(u"x"), u"");
  dummy->SetAttribute(u"x", u"1");
  // Values written to the dummy are gone at the next request, so one caller's writes cannot reach
  // another. It is not linked into the document either, and deleting it is refused.
  EXPECT_EQ(root->SelectNodeDummy(u"missing")->GetAttribute(u"x"), u"");
  EXPECT_EQ(document.Node()->ChildNodes().IndexOf(dummy), -1);
  EXPECT_EQ(Names(document.Node()->ChildNodes()), u"r");
  EXPECT_EQ(MessageOf([&] { dummy->DeleteSelf(); }), u"You can't delete a node that is not a child of current node.");
}

TEST(XmlDom, FreedRecordsAreReusedLastInFirstOut) {
  TXMLDocument document(u"r");
  PXMLNode root = document.DocumentElement();
  PXMLNode a = root->AddChild(u"a");
  PXMLNode b = root->AddChild(u"b");
  const uint32_t idA = document.GetNodeId(a);
  a->DeleteSelf();
  b->DeleteSelf();
  // b was freed last, so its record is handed out first, and d then gets a's record together with
  // its id. A pointer or id kept after DeleteSelf can therefore refer to a different node.
  EXPECT_EQ(root->AddChild(u"c"), b);
  EXPECT_EQ(document.GetNodeId(root->AddChild(u"d")), idA);
  EXPECT_EQ(document.GetNodeById(idA)->NodeName(), u"d");
  TXMLNode outside;
  EXPECT_EQ(MessageOf([&] { document.GetNodeId(&outside); }), u"Node not found.");
  for (int i = 0; i < 2000; ++i) root->AddChild(u"n");
  // The root has id 1, and c and d reuse 2 and 3, so the 2000 new nodes take 4 to 2003. Without
  // reuse the last id would be 2005.
  EXPECT_EQ(document.GetNodeId(root->LastChild()), 2003u);
}

TEST(XmlDom, NormalizeJoinsTrimmedTexts) {
  TXMLDocument document(u"r");
  // Needed so that AddText keeps the outer spaces which Normalize is expected to remove.
  document.SetWhiteSpaceHandling(TXMLWhiteSpaceHandling::wsPreserveAll);
  PXMLNode root = document.DocumentElement();
  root->AddText(u" a");
  root->AppendChild(document.CreateTextNode(u""));
  root->AddText(u"b ");
  root->AddChild(u"k")->AddText(u"  c  ");
  root->Normalize();
  // The three neighbouring texts " a", "" and "b " become one, "ab", which leaves that text and
  // the element k. The text inside k is trimmed too, so the work goes down the tree.
  ASSERT_EQ(root->ChildCount(), 2);
  EXPECT_EQ(root->FirstChild()->NodeValue(), u"ab");
  EXPECT_EQ(root->LastChild()->Text(), u"c");
}

TEST(XmlDom, ChildListCountsAndIndexes) {
  TXMLDocument document(u"r");
  PXMLNode root = document.DocumentElement();
  auto& list = root->ChildNodes();
  EXPECT_EQ(list.Count(), 0);
  PXMLNode a = root->AddChild(u"a");
  PXMLNode b = root->AddChild(u"b");
  PXMLNode c = root->AddChild(u"c");
  // The element keeps one list object, so a reference to it stays usable while children come and
  // go.
  EXPECT_EQ(&root->ChildNodes(), &list);
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Get(0), a);
  EXPECT_EQ(list.Get(1), b);
  EXPECT_EQ(list.Get(2), c);
  EXPECT_EQ(MessageOf([&] { list.Get(3); }), u"List index out of range.");
  EXPECT_EQ(MessageOf([&] { list.Get(-1); }), u"List index out of range.");
  // Removing a child unlinks it without freeing it, which is why b can be inserted again below.
  // Positions move up at once: c is now at index 1.
  root->RemoveChild(b);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Get(1), c);
  list.Insert(1, b);
  EXPECT_EQ(Names(list), u"a,b,c");
  list.ExchangeNodes(0, 2);
  EXPECT_EQ(Names(list), u"c,b,a");
  list.ExchangeNodes(a, b);
  EXPECT_EQ(Names(list), u"c,a,b");
  PXMLNode removed;
  // Removal by name hands the detached node to the caller, with its name intact and ready to be
  // added again.
  EXPECT_TRUE(list.Remove(u"a", removed));
  EXPECT_EQ(removed, a);
  EXPECT_EQ(a->ParentNode(), nullptr);
  EXPECT_EQ(a->NodeName(), u"a");
  // Removal by node answers the old position. The node's name id is cleared as well, so c is not
  // to be used again, unlike a.
  EXPECT_EQ(list.Remove(c), 0);
  EXPECT_EQ(c->theNodeNameId, -1);
  // Only b is left at this point, so a is added at index 1.
  EXPECT_EQ(list.Add(a), 1);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.GetFirst(), nullptr);
  root->AddChild(u"x");
  EXPECT_EQ(list.Count(), 1);
  root->AddChild(u"y");
  root->DeleteChildren(false);
  EXPECT_EQ(list.Count(), 0);
}

TEST(XmlDom, ResultListWalksBothWays) {
  TXMLDocument document(u"r");
  TXMLResNodeList list;
  EXPECT_EQ(list.IndexOf(u"r"), -1);
  // A null node means start at the beginning for GetNext and at the end for GetPrevious. Both
  // answer false when there is nothing further.
  PXMLNode node = nullptr;
  EXPECT_FALSE(list.GetNext(node));
  PXMLNode a = document.DocumentElement()->AddChild(u"a");
  PXMLNode b = document.DocumentElement()->AddChild(u"b");
  list.Add(a);
  list.Add(b);
  EXPECT_TRUE(list.GetNext(node));
  EXPECT_EQ(node, a);
  EXPECT_TRUE(list.GetNext(node));
  EXPECT_EQ(node, b);
  EXPECT_FALSE(list.GetNext(node));
  node = nullptr;
  EXPECT_TRUE(list.GetPrevious(node));
  EXPECT_EQ(node, b);
  EXPECT_EQ(list.IndexOf(u"b"), 1);
  EXPECT_EQ(list.IndexOf(u"zz"), -1);
  list.Move(1, 0);
  EXPECT_EQ(list.GetFirst(), b);
  // A bad index raises the general list error here, not the DOM exception that child lists raise.
  EXPECT_THROW(list.Get(2), EListError);
}

TEST(XmlDom, LinkingRefusesCyclesAndWrongKinds) {
  TXMLDocument document(u"r");
  TXMLDocument other(u"o");
  PXMLNode root = document.DocumentElement();
  PXMLNode child = root->AddChild(u"c");
  PXMLNode grandChild = child->AddChild(u"g");
  PXMLNode text = child->AddText(u"t");
  PXMLNode attr = document.CreateAttribute(u"a", u"v");
  const std::u16string itself = u"You can't insert a node into itself or one of its descendants.";
  const std::u16string kind = u"This node cannot hold a node of that kind.";
  // The calls are stored as functions and run one after another on the same tree, so a refused
  // call that changed something would also show in the final comparison.
  const struct {
    const char* Name;
    std::function<void()> Call;
    std::u16string Message;
  } cases[] = {
      {"self", [&] { child->AppendChild(child); }, itself},
      {"below a descendant", [&] { grandChild->AppendChild(root); }, itself},
      {"before a descendant", [&] { child->InsertBefore(root, grandChild); }, itself},
      {"exchange with a descendant", [&] { child->ExchangeWithNode(grandChild); }, itself},
      {"list add below itself", [&] { grandChild->ChildNodes().Add(child); }, itself},
      {"document node", [&] { child->AppendChild(document.Node()); }, kind},
      {"attribute as child", [&] { child->AppendChild(attr); }, kind},
      {"element as attribute", [&] { child->AttributeNodes().Add(grandChild); }, kind},
      {"child of a text", [&] { text->AddChild(u"x"); }, kind},
      {"attribute of a text", [&] { text->SetAttribute(u"x", u"1"); }, kind},
      {"other document", [&] { root->AppendChild(other.DocumentElement()); },
       u"You can't insert a node from a different XML document."},
      {"equal nodes", [&] { root->InsertBefore(child, child); }, u"Node to insert and reference node can't be equal."},
      {"foreign reference", [&] { root->InsertBefore(document.CreateElement(u"n"), grandChild); },
       u"You can't insert node before a node that is not a child of current node."},
      {"foreign child", [&] { root->RemoveChild(grandChild); },
       u"You can't delete a node that is not a child of current node."},
      {"text of a comment", [&] { root->AddComment(u"c")->SetText(u"x"); },
       u"You can't set the text property of this node. Use NodeValue instead."},
      {"unknown entity", [&] { root->AddEntityReference(u"nope"); }, u"The entity name \"nope\" was not found."},
      {"exchange across documents", [&] { child->ExchangeWithNode(other.DocumentElement()); },
       u"You can't exchange nodes from different XML documents."},
  };
  const std::string before = document.XML_UTF8();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(MessageOf(c.Call), c.Message);
  }
  // Cutting the last four characters removes "</r>". The one permitted change is the comment,
  // which was added before setting its text was refused.
  EXPECT_EQ(document.XML_UTF8(), before.substr(0, before.size() - 4) + "<!--c--></r>");
  EXPECT_EQ(child->ParentNode(), root);
}

TEST(XmlDom, MovingNodesKeepsTheTreeConsistent) {
  TXMLDocument document(u"r");
  PXMLNode root = document.DocumentElement();
  PXMLNode x = root->AddChild(u"x");
  PXMLNode y = root->AddChild(u"y");
  PXMLNode z = x->AddChild(u"z");
  // Appending a node that already has a parent moves it, so x goes behind y and is not duplicated.
  root->AppendChild(x);
  EXPECT_EQ(Names(root->ChildNodes()), u"y,x");
  // The two nodes change places across levels: z comes up under the root and y goes down into x.
  y->ExchangeWithNode(z);
  EXPECT_EQ(Names(root->ChildNodes()), u"z,x");
  EXPECT_EQ(Names(x->ChildNodes()), u"y");
  // The new node comes first and the old one second. y leaves x, takes z's place, and z is
  // returned.
  PXMLNode old = root->ReplaceChild(y, z);
  EXPECT_EQ(old, z);
  EXPECT_EQ(Names(root->ChildNodes()), u"y,x");
  EXPECT_EQ(x->ChildCount(), 0);
  PXMLNode clone = root->CloneNode(true);
  EXPECT_EQ(clone->ParentNode(), nullptr);
  document.SetDocumentElement(clone);
  EXPECT_EQ(document.XML_UTF8(), "<r><y/><x/></r>");
  TXMLDocument other;
  // Nodes of one document cannot be linked into another, so the copy is created in the target
  // document.
  other.Node()->AppendChild(clone->CloneNode(true, other));
  EXPECT_EQ(other.XML_UTF8(), "<r><y/><x/></r>");
  // The clone has become the document element, so the earlier pointer no longer refers to the
  // current root.
  root = document.DocumentElement();
  root->AddChild(u"b");
  root->AddChild(u"a");
  root->SortChildNodesByName();
  EXPECT_EQ(Names(root->ChildNodes()), u"a,b,x,y");
}

TEST(XmlDom, NameSpacesAreDeclaredOnAppend) {
  TXMLDocument document;
  PXMLNode root = document.CreateElementNS(u"urn:main", u"worksheet");
  document.Node()->AppendChild(root);
  PXMLNode child = document.CreateElementNS(u"urn:rel", u"r:id");
  // No ancestor declares the prefix r yet, so the declaration is placed on the child itself.
  root->AppendChild(child);
  // Declares r on the root as well; the declaration already written on the child stays.
  root->SetAttributeNS(u"urn:rel", u"r:x", u"1");
  PXMLNode same = document.CreateElementNS(u"urn:main", u"inner");
  // The root's default namespace is urn:main, so this element needs no declaration of its own.
  root->AppendChild(same);
  EXPECT_EQ(document.XML_UTF8(), "<worksheet xmlns=\"urn:main\" r:x=\"1\" xmlns:r=\"urn:rel\"><r:id xmlns:r=\"urn:rel\"/><inner/></worksheet>");
  std::u16string uri;
  // The search climbs through the ancestors and finds the declaration on the root.
  EXPECT_TRUE(same->FindNameSpaceURIByPrefix(u"r", uri));
  EXPECT_EQ(uri, u"urn:rel");
  EXPECT_EQ(root->GetAttributeNS(u"urn:rel", u"x"), u"1");
  std::vector<std::u16string> prefixes;
  same->FindNameSpacePrefixesByURI(u"urn:main", prefixes);
  // The default namespace is reported as an empty prefix.
  EXPECT_EQ(prefixes, std::vector<std::u16string>{u""});
  IXMLNodeList list;
  EXPECT_TRUE(document.Node()->GetElementsByTagNameNS(u"urn:rel", u"id", list, true));
  EXPECT_EQ(list->GetFirst(), child);
}

TEST(XmlDom, XPathSelectsInDocumentOrderOrRaises) {
  TXMLDocument document;
  ASSERT_TRUE(document.LoadFromXML_UTF8(
      "<styleSheet><numFmts count=\"2\"><numFmt id=\"1\" code=\"a\"/><numFmt id=\"2\" code=\"b\"/></numFmts>"
      "<fonts><font><b/></font><font x=\"y\">t<![CDATA[c]]></font></fonts></styleSheet>"));
  PXMLNode root = document.DocumentElement();
  // Shows each node as name=text followed by its value, joined by "|". An element has no value, so
  // numFmt gives "numFmt="; a text node answers its content for both parts, which is why "t"
  // appears as "=tt".
  auto values = [&](PXMLNode aContext, const std::u16string& aPath) {
    std::u16string result;
    // The list is kept in a variable because the loop walks an object that it owns.
    const IXMLNodeList list = aContext->SelectNodes(aPath);
    for (PXMLNode node : *list)
      result += (result.empty() ? u"" : u"|") + node->NodeName() + u"=" + node->Text() + node->NodeValue();
    return result;
  };
  // Positions count from 1, and several predicates apply one after another. A path that starts
  // with "/" begins at the document whatever the context node is, and one without a match gives an
  // empty list.
  const struct {
    PXMLNode Context;
    const char16_t* Path;
    const char16_t* Result;
  } cases[] = {
      {root, u"numFmts/numFmt/@id", u"id=1|id=2"},
      {root, u"numFmts/numFmt[2]/@code", u"code=b"},
      {root, u"numFmts/numFmt[@id='2']", u"numFmt="},
      {root, u"numFmts/numFmt[@id=\"1\"][1]/@code", u"code=a"},
      {root, u"*/*[@x]", u"font=tc"},
      {root, u"fonts/font/text()", u"=tt|=cc"},
      {root, u"/styleSheet/numFmts/@*", u"count=2"},
      {root, u"fonts/font/b/../..", u"fonts=tc"},
      {root, u"./fonts/font[3]", u""},
      {root, u"numFmts/numFmt[@id='3']", u""},
      {document.Node(), u"styleSheet/numFmts", u"numFmts="},
  };
  for (const auto& c : cases) EXPECT_EQ(values(c.Context, c.Path), c.Result) << StringToUtf8(c.Path);
  EXPECT_EQ(root->SelectNode(u"numFmts/numFmt[2]")->GetAttribute(u"code"), u"b");
  EXPECT_EQ(root->SelectNode(u"@missing"), nullptr);
  EXPECT_EQ(root->SelectNodeDummy(u"numFmts")->GetAttribute(u"count"), u"2");
  // Unsupported or malformed paths raise an error, so they cannot be mistaken for a path that
  // matched nothing. The message ends with the whole path, and position 0 is invalid because
  // counting starts at 1.
  const struct {
    const char16_t* Path;
    const char16_t* Message;
  } errors[] = {
      {u"a//b", u"XPath is not supported.\r\nXPath: a//b"},
      {u"a/", u"XPath is not supported.\r\nXPath: a/"},
      {u"count(a)", u"XPath is not supported.\r\nXPath: count(a)"},
      {u"a[last()]", u"XPath predicate \"last()\" is not supported.\r\nXPath: a[last()]"},
      {u"a[0]", u"XPath predicate \"0\" is not valid.\r\nXPath: a[0]"},
      {u"a[@b='c]", u"XPath predicate \"[@b='c]\" is not valid.\r\nXPath: a[@b='c]"},
      {u"a[]", u"XPath predicate \"\" is not valid.\r\nXPath: a[]"},
      {u"a[@b=c]", u"XPath predicate \"@b=c\" is not valid.\r\nXPath: a[@b=c]"},
  };
  for (const auto& e : errors) EXPECT_EQ(MessageOf([&] { root->SelectNodes(e.Path); }), e.Message);
}
