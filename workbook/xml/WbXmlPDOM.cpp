/*
 * Holds an XML document as nodes in blocks owned by TXMLDocument, with names and values stored as
 * ids into one string dictionary. A parent has two doubly linked chains, attributes and children;
 * AppendNode, InsertNodeBefore, UnlinkNode and DeleteChain change them and keep the cached lists
 * and the attribute index in step. Loading turns reader tokens into Add calls on a current node,
 * and saving walks the tree into a TXMLWriter. Unlinking a node does not free it: it stays in the
 * document's blocks until FreeNode or Clear.
 */
#include "workbook/xml/WbXmlPDOM.h"

#include <algorithm>

#include "platform/rtl/Format.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/xml/XPath.h"
#include "workbook/xml/WbEncoding.h"
#include "workbook/xml/WbXmlLng.h"
#include "workbook/xml/WbXmlUtils.h"

namespace {

// A walk that passes more attributes or children than this builds a lookup table.
constexpr int IndexThreshold = 256;

// Being noreturn lets GetNodeId end in a call to it without a return value.
[[noreturn]] void Raise(const std::u16string& aMessage) { throw EXMLDOMException(aMessage); }

bool HoldsChildren(TXMLNodeType aType) { return aType == TXMLNodeType::ntDocument || aType == TXMLNodeType::ntElement; }
// The XML declaration is included because its version, encoding and standalone values are kept as
// attribute nodes.
bool HoldsAttributes(TXMLNodeType aType) {
  return aType == TXMLNodeType::ntElement || aType == TXMLNodeType::ntXMLDeclaration;
}
size_t KindOf(TXMLChildType aKind) { return static_cast<size_t>(aKind); }
// The chain follows from the node's own type, so a node need not record which of its parent's two
// chains it sits in.
TXMLChildType ChainOf(PXMLNode aNode) {
  return aNode->theNodeType == TXMLNodeType::ntAttribute ? TXMLChildType::ctAttribute : TXMLChildType::ctChild;
}

// An empty text counts as white space too, since all_of holds for an empty range.
bool AllWhiteSpace(const std::u16string& aText) { return std::all_of(aText.begin(), aText.end(), IsXmlWhiteSpace); }

// Leading or trailing white space, or two white-space characters in a row (CR LF is one).
bool NeedsPreserve(const std::u16string& aText) {
  // "a b" and "a", CR LF, "b" need nothing. "a  b" does, and so does CR LF followed by a blank,
  // because the LF and the blank are two in a row.
  if (aText.empty()) return false;
  if (IsXmlWhiteSpace(aText.front()) || IsXmlWhiteSpace(aText.back())) return true;
  for (size_t i = 1; i < aText.size(); ++i)
    if (IsXmlWhiteSpace(aText[i]) && IsXmlWhiteSpace(aText[i - 1]) && !(aText[i - 1] == u'\r' && aText[i] == u'\n'))
      return true;
  return false;
}

// Lets the path engine walk the tree through untyped node handles. It holds no state, so a
// temporary one per query is enough.
class TDOMAdapter : public TXPathAdapter {
public:
  // Drops the const of the handle, because nodes found by a query are handed out for changing.
  static PXMLNode Of(TNode aNode) { return const_cast<PXMLNode>(static_cast<const TXMLNode*>(aNode)); }
  TNode Root(TNode aNode) const override { return Of(aNode)->OwnerDocument().Node(); }
  TNode Parent(TNode aNode) const override { return Of(aNode)->ParentNode(); }
  TNode FirstChild(TNode aNode) const override { return Of(aNode)->FirstChild(); }
  TNode FirstAttribute(TNode aNode) const override { return Of(aNode)->FirstAttribute(); }
  TNode NextSibling(TNode aNode) const override { return Of(aNode)->NextSibling(); }
  bool IsElement(TNode aNode) const override { return Of(aNode)->NodeType() == TXMLNodeType::ntElement; }
  bool IsText(TNode aNode) const override {
    // CDATA counts as text for paths, just as it does in TXMLNode::Text.
    return Of(aNode)->NodeType() == TXMLNodeType::ntText || Of(aNode)->NodeType() == TXMLNodeType::ntCData;
  }
  std::u16string Name(TNode aNode) const override { return Of(aNode)->NodeName(); }
  std::u16string Value(TNode aNode) const override { return Of(aNode)->NodeValue(); }
};

std::u16string XPathMessage(const EXPathException& aError) {
  switch (aError.Kind()) {
    case TXPathErrorKind::xePredicateNotSupported:
      return Format(WbXmlLng::XPathPredicateNotSupported, aError.Predicate(), aError.Path());
    case TXPathErrorKind::xePredicateNotValid:
      return Format(WbXmlLng::XPathPredicateNotValid, aError.Predicate(), aError.Path());
    // The remaining error kinds are reported with the path alone.
    default: return Format(WbXmlLng::XPathNotSupported, aError.Path());
  }
}

// The name expat is told for a forced encoding.
std::u16string ReaderEncodingName(const TEncoding& aEncoding) {
  // The table calls page 1200 just "utf-16", which leaves the byte order open; the names here
  // state it, so text without a byte-order mark is read correctly.
  switch (aEncoding.CodePage()) {
    case 1200: return u"UTF-16LE";
    case 1201: return u"UTF-16BE";
    case 65001: return u"UTF-8";
    default: return WbEncoding::EncodingName(aEncoding);
  }
}

}  // namespace

// ======================= TXMLNode =======================

bool TXMLNode::PreserveSpace() const {
  // The nearest node with a setting of its own decides, starting with this one. Without any
  // setting up to the root, white space is not preserved.
  for (const TXMLNode* node = this; node; node = node->theParentNode) {
    if (node->thePreserveWhiteSpace == TXMLPreserveWhiteSpace::pwPreserve) return true;
    if (node->thePreserveWhiteSpace == TXMLPreserveWhiteSpace::pwDefault) return false;
  }
  return false;
}

// The reference points into the document's dictionary, so it must not be kept across a Clear of
// the document.
const std::u16string& TXMLNode::NodeName() const { return theOwnerDocument->theDictionary.Get(theNodeNameId); }

std::u16string TXMLNode::LocalName() const { return std::u16string(LocalNameOf(NodeName())); }

std::u16string TXMLNode::NodeValue() const {
  // A declaration has no stored value of its own: its value is its attributes written out as text,
  // produced below with a temporary writer.
  if (theNodeType != TXMLNodeType::ntXMLDeclaration) return theOwnerDocument->theDictionary.Get(theNodeValueId);
  TMemoryStream stream;
  {
    TXMLWriter writer;
    // A byte-order mark would otherwise become the first character of the value.
    writer.SetWriteBOM(false);
    writer.InitStream(stream);
    int64_t counter = 0;
    SaveAttributes(writer, counter);
  }
  const std::u16string text = Utf8ToString(std::string_view(reinterpret_cast<const char*>(stream.Memory()),
                                                            static_cast<size_t>(stream.GetSize())));
  // Cuts the blank that precedes the first attribute. An empty text is returned as it is, since
  // substr(1) would throw on it.
  return text.empty() ? text : text.substr(1);
}

void TXMLNode::SetNodeValue(const std::u16string& aValue) {
  TXMLDocument& document = *theOwnerDocument;
  if (theNodeType == TXMLNodeType::ntXMLDeclaration) {
    // The old attributes go first. An empty value, or one that does not parse, therefore leaves
    // the declaration without attributes.
    DeleteAttributes();
    if (aValue.empty()) return;
    TXMLDocument parsed;
    // Wrapping the value in a dummy element lets the ordinary parser split it: version="1.0" is
    // parsed as an element x with one attribute, which is then copied over.
    if (!parsed.LoadFromXML(u"<x " + aValue + u"/>")) return;
    for (PXMLNode a = parsed.DocumentElement()->FirstAttribute(); a; a = a->theNextSibling)
      AddAttribute(a->NodeName(), a->NodeValue());
    return;
  }
  // Only text nodes are trimmed; comments, CDATA and attribute values keep their blanks. Unlike
  // AddText, this keeps the node even when nothing remains of the text.
  const bool trim = theNodeType == TXMLNodeType::ntText && document.theWhiteSpaceHandling == TXMLWhiteSpaceHandling::wsTrim;
  theNodeValueId = document.AddString(trim ? Trim(aValue) : aValue);
}

std::u16string TXMLNode::Text() const {
  switch (theNodeType) {
    case TXMLNodeType::ntDocument:
    case TXMLNodeType::ntElement: {
      std::u16string text;
      // Joins the texts of the whole subtree in document order, without separators. The recursion
      // goes as deep as the tree.
      for (PXMLNode child = FirstChild(); child; child = child->theNextSibling) text += child->Text();
      return text;
    }
    case TXMLNodeType::ntText:
    // An entity reference contributes the value it stands for, not its name.
    case TXMLNodeType::ntEntityReference:
    case TXMLNodeType::ntCData: return NodeValue();
    // Comments, processing instructions and also attributes give an empty text; an attribute's
    // content comes from NodeValue.
    default: return {};
  }
}

void TXMLNode::SetText(const std::u16string& aText) {
  if (HoldsChildren(theNodeType)) {
    // Replaces all children, elements included. An empty text leaves the node without children,
    // because AddText then adds nothing.
    DeleteChildren();
    AddText(aText);
  } else if (theNodeType == TXMLNodeType::ntText || theNodeType == TXMLNodeType::ntCData) {
    SetNodeValue(aText);
  } else {
    Raise(WbXmlLng::CannotSetText);
  }
}

PXMLNode TXMLNode::AddChildNode(TXMLNodeType aType, const std::u16string& aName, const std::u16string& aValue) {
  // Checked before the node is created, so a refusal here uses up no node.
  if (!HoldsChildren(theNodeType)) Raise(WbXmlLng::CannotHoldNodeKind);
  PXMLNode node = theOwnerDocument->CreateNode(aType, aName, aValue);
  theOwnerDocument->AppendNode(this, node, TXMLChildType::ctChild);
  return node;
}

PXMLNode TXMLNode::InsertChildNode(TXMLNodeType aType, const std::u16string& aName, const std::u16string& aValue,
                                   PXMLNode aBeforeNode) {
  // Without a reference node the insertion is an append.
  if (!aBeforeNode) return AddChildNode(aType, aName, aValue);
  if (!HoldsChildren(theNodeType)) Raise(WbXmlLng::CannotHoldNodeKind);
  // The parent test alone is not enough: an attribute of this element has the same parent but sits
  // in the other chain.
  if (aBeforeNode->theParentNode != this || ChainOf(aBeforeNode) != TXMLChildType::ctChild)
    Raise(WbXmlLng::InsertBeforeNotChildNode);
  PXMLNode node = theOwnerDocument->CreateNode(aType, aName, aValue);
  theOwnerDocument->InsertNodeBefore(this, node, aBeforeNode, TXMLChildType::ctChild);
  return node;
}

PXMLNode TXMLNode::AddChild(const std::u16string& aElementName) {
  return AddChildNode(TXMLNodeType::ntElement, aElementName, u"");
}

PXMLNode TXMLNode::AddText(const std::u16string& aText) {
  // Returns null when the white-space mode leaves nothing to add, so callers have to be ready for
  // that.
  std::u16string text = aText;
  switch (theOwnerDocument->theWhiteSpaceHandling) {
    case TXMLWhiteSpaceHandling::wsPreserveInTextOnly:
      // Drops text of white space only, such as the indentation between elements; other text keeps
      // its outer blanks.
      if (AllWhiteSpace(text)) return nullptr;
      break;
    case TXMLWhiteSpaceHandling::wsTrim: text = Trim(text); break;
    case TXMLWhiteSpaceHandling::wsPreserveAll: break;
    case TXMLWhiteSpaceHandling::wsAutoTag:
      // While loading, text is trimmed unless an xml:space setting in force preserves it. Outside
      // loading the text is kept and the element is marked instead: adding " a " sets pwPreserve,
      // which SaveAttributes writes as xml:space="preserve", so that a later load in this mode
      // keeps the blanks.
      if (theOwnerDocument->theLoading) {
        if (!PreserveSpace()) text = Trim(text);
      } else if (NeedsPreserve(text) && !PreserveSpace()) {
        thePreserveWhiteSpace = TXMLPreserveWhiteSpace::pwPreserve;
      }
      break;
  }
  if (text.empty()) return nullptr;
  return AddChildNode(TXMLNodeType::ntText, u"", text);
}

PXMLNode TXMLNode::AddCDATASection(const std::u16string& aText) { return AddChildNode(TXMLNodeType::ntCData, u"", aText); }
PXMLNode TXMLNode::AddComment(const std::u16string& aText) { return AddChildNode(TXMLNodeType::ntComment, u"", aText); }
PXMLNode TXMLNode::AddDocType(const std::u16string& aDocTypeRawText) {
  return AddChildNode(TXMLNodeType::ntDocType, u"", aDocTypeRawText);
}
PXMLNode TXMLNode::AddProcessingInstruction(const std::u16string& aTarget, const std::u16string& aContent) {
  return AddChildNode(TXMLNodeType::ntProcessingInstruction, aTarget, aContent);
}
PXMLNode TXMLNode::AddXMLDeclaration() { return AddChildNode(TXMLNodeType::ntXMLDeclaration, u"xml", u""); }
PXMLNode TXMLNode::AddEntityReference(const std::u16string& aEntityName) {
  PXMLNode node = theOwnerDocument->CreateEntityReference(aEntityName);
  // The node exists before it is linked. If AppendChild raises, the guard returns it to the free
  // list; once it is linked, Dismiss keeps it.
  TScopeFailure free([this, node] { theOwnerDocument->FreeNode(node); });
  AppendChild(node);
  free.Dismiss();
  return node;
}

PXMLNode TXMLNode::InsertChild(const std::u16string& aElementName, PXMLNode aBeforeNode) {
  return InsertChildNode(TXMLNodeType::ntElement, aElementName, u"", aBeforeNode);
}
PXMLNode TXMLNode::InsertText(const std::u16string& aText, PXMLNode aBeforeNode) {
  return InsertChildNode(TXMLNodeType::ntText, u"", aText, aBeforeNode);
}
PXMLNode TXMLNode::InsertCDATASection(const std::u16string& aText, PXMLNode aBeforeNode) {
  return InsertChildNode(TXMLNodeType::ntCData, u"", aText, aBeforeNode);
}
PXMLNode TXMLNode::InsertComment(const std::u16string& aText, PXMLNode aBeforeNode) {
  return InsertChildNode(TXMLNodeType::ntComment, u"", aText, aBeforeNode);
}
PXMLNode TXMLNode::InsertDocType(const std::u16string& aDocTypeRawText, PXMLNode aBeforeNode) {
  return InsertChildNode(TXMLNodeType::ntDocType, u"", aDocTypeRawText, aBeforeNode);
}
PXMLNode TXMLNode::InsertProcessingInstruction(const std::u16string& aTarget, const std::u16string& aContent,
                                               PXMLNode aBeforeNode) {
  return InsertChildNode(TXMLNodeType::ntProcessingInstruction, aTarget, aContent, aBeforeNode);
}
PXMLNode TXMLNode::InsertXMLDeclaration(PXMLNode aBeforeNode) {
  return InsertChildNode(TXMLNodeType::ntXMLDeclaration, u"xml", u"", aBeforeNode);
}
PXMLNode TXMLNode::InsertEntityReference(const std::u16string& aEntityName, PXMLNode aBeforeNode) {
  // The value is looked up before a node is made, and an unknown name raises. The node stores
  // both: saving writes the name, while Text returns the value.
  const auto value = theOwnerDocument->theReaderSettings.EntityList.Find(aEntityName);
  if (!value) Raise(Format(WbXmlLng::EntityNameNotFound, aEntityName));
  return InsertChildNode(TXMLNodeType::ntEntityReference, aEntityName, *value, aBeforeNode);
}

// ---- attributes ----

PXMLNode TXMLNode::AddAttribute(const std::u16string& aAttrName, const std::u16string& aAttrValue) {
  if (!HoldsAttributes(theNodeType)) Raise(WbXmlLng::CannotHoldNodeKind);
  // In this mode xml:space is not stored as an attribute but as the element's white-space setting,
  // and null is returned. Only the first letter counts: "preserve" and "P" both preserve, anything
  // else, an empty value included, means default. SaveAttributes turns the setting back into an
  // attribute.
  if (theOwnerDocument->theWhiteSpaceHandling == TXMLWhiteSpaceHandling::wsAutoTag && SameText(aAttrName, u"xml:space")) {
    const bool preserve = !aAttrValue.empty() && (aAttrValue[0] == u'p' || aAttrValue[0] == u'P');
    thePreserveWhiteSpace = preserve ? TXMLPreserveWhiteSpace::pwPreserve : TXMLPreserveWhiteSpace::pwDefault;
    return nullptr;
  }
  PXMLNode attr = nullptr;
  // An attribute of that name gets the new value in place, so names stay unique here and the
  // attribute keeps its position.
  if (FindAttribute(aAttrName, attr)) {
    attr->SetNodeValue(aAttrValue);
    return attr;
  }
  attr = theOwnerDocument->CreateNode(TXMLNodeType::ntAttribute, aAttrName, aAttrValue);
  theOwnerDocument->AppendNode(this, attr, TXMLChildType::ctAttribute);
  return attr;
}

PXMLNode TXMLNode::SetAttribute(const std::u16string& aName, const std::u16string& aValue) {
  // The result is this node rather than the attribute, so calls can be chained as the TXMLDocument
  // constructor does.
  AddAttribute(aName, aValue);
  return this;
}

PXMLNode TXMLNode::SetAttributeNS(const std::u16string& aNameSpaceURI, const std::u16string& aQualifiedName,
                                  const std::u16string& aValue) {
  AddAttribute(aQualifiedName, aValue);
  // The attribute just stored is itself the declaration of the default namespace, so nothing more
  // has to be declared.
  if (aQualifiedName == u"xmlns") return this;
  const std::u16string prefix(PrefixOf(aQualifiedName));
  // Setting "r:id" adds xmlns:r to this element unless this element or an ancestor already binds r
  // to the URI.
  if (!NameSpaceExists(aNameSpaceURI, prefix))
    AddAttribute(prefix.empty() ? u"xmlns" : u"xmlns:" + prefix, aNameSpaceURI);
  return this;
}

std::u16string TXMLNode::GetAttributeDef(const std::u16string& aName, const std::u16string& aDefaultValue) const {
  std::u16string value;
  // The default applies only to a missing attribute; one that is present but empty returns its
  // empty value.
  return FindAttribute(aName, value) ? value : aDefaultValue;
}

std::u16string TXMLNode::GetAttributeNSDef(const std::u16string& aNameSpaceURI, const std::u16string& aLocalName,
                                           const std::u16string& aDefaultValue) const {
  std::u16string value;
  return FindAttributeNS(aNameSpaceURI, aLocalName, value) ? value : aDefaultValue;
}

bool TXMLNode::HasAttribute(const std::u16string& aName) const {
  PXMLNode attr;
  return FindAttribute(aName, attr);
}

bool TXMLNode::HasAttributeNS(const std::u16string& aNameSpaceURI, const std::u16string& aLocalName) const {
  PXMLNode attr;
  return FindAttributeNSNode(aNameSpaceURI, aLocalName, attr);
}

bool TXMLNode::FindAttribute(const std::u16string& aName, PXMLNode& aAttr) const {
  aAttr = nullptr;
  // A string the dictionary does not know cannot be the name of a node, so a negative id ends the
  // search without walking the chain.
  const int32_t id = theOwnerDocument->IndexOfString(aName);
  return id >= 0 && FindAttributeById(id, aAttr);
}

bool TXMLNode::FindAttribute(const std::u16string& aName, std::u16string& aValue) const {
  PXMLNode attr;
  if (!FindAttribute(aName, attr)) return false;
  aValue = attr->NodeValue();
  return true;
}

bool TXMLNode::FindAttributeById(int32_t aNameId, PXMLNode& aAttr) const {
  // The document has one attribute index, which covers one element at a time. A hit or a miss in
  // it is final, so it must match the chain exactly; the linking methods see to that.
  auto& index = theOwnerDocument->theTempAttributeIndex;
  if (index.ParentElement() == this) return index.FindAttribute(aNameId, aAttr);
  aAttr = nullptr;
  int passed = 0;
  for (PXMLNode attr = FirstAttribute(); attr; attr = attr->theNextSibling, ++passed) {
    if (attr->theNodeNameId == aNameId) {
      aAttr = attr;
      break;
    }
  }
  // Finding the attribute at position 300 passes 300 others, more than the 256 allowed, so later
  // lookups on this element use the index. It takes the place of the index of any other element.
  if (passed > IndexThreshold) index.SetParentElement(const_cast<PXMLNode>(this));
  return aAttr != nullptr;
}

bool TXMLNode::FindAttributeNSNode(const std::u16string& aNameSpaceURI, const std::u16string& aLocalName,
                                   PXMLNode& aAttr) const {
  std::vector<std::u16string> prefixes;
  // Collects the prefixes bound to the URI on this element and its ancestors, then tries the local
  // name with each. The prefixes come sorted, and the first attribute found wins.
  FindNameSpacePrefixesByURI(aNameSpaceURI, prefixes);
  for (const auto& prefix : prefixes)
    if (FindAttribute(JoinQName(prefix, aLocalName), aAttr)) return true;
  aAttr = nullptr;
  return false;
}

bool TXMLNode::FindAttributeNS(const std::u16string& aNameSpaceURI, const std::u16string& aLocalName,
                               PXMLNode& aAttr) const {
  return FindAttributeNSNode(aNameSpaceURI, aLocalName, aAttr);
}

bool TXMLNode::FindAttributeNS(const std::u16string& aNameSpaceURI, const std::u16string& aLocalName,
                               std::u16string& aValue) const {
  PXMLNode attr;
  if (!FindAttributeNSNode(aNameSpaceURI, aLocalName, attr)) return false;
  aValue = attr->NodeValue();
  return true;
}

bool TXMLNode::FindAttributeByValue(const std::u16string& aValue, PXMLNode& aAttr) const {
  aAttr = nullptr;
  // Works on value ids as FindAttribute does on name ids: a value that was never stored needs no
  // walk.
  const int32_t id = theOwnerDocument->IndexOfString(aValue);
  return id >= 0 && FindAttributeByValueId(id, aAttr);
}

bool TXMLNode::FindAttributeByValue(const std::u16string& aValue, std::u16string& aName) const {
  PXMLNode attr;
  if (!FindAttributeByValue(aValue, attr)) return false;
  aName = attr->NodeName();
  return true;
}

bool TXMLNode::FindAttributeByValueId(int32_t aValueId, PXMLNode& aAttr) const {
  // Values need not be unique, so this gives the first match in chain order. No index serves
  // values.
  for (aAttr = FirstAttribute(); aAttr; aAttr = aAttr->theNextSibling)
    if (aAttr->theNodeValueId == aValueId) return true;
  return false;
}

PXMLNode TXMLNode::GetAttributeNode(const std::u16string& aAttrName) const {
  PXMLNode attr;
  return FindAttribute(aAttrName, attr) ? attr : nullptr;
}

PXMLNode TXMLNode::SetAttributeNode(PXMLNode aAttr) {
  if (aAttr->theOwnerDocument != theOwnerDocument) Raise(WbXmlLng::AppendFromDifferentDocument);
  if (aAttr->theParentNode) Raise(WbXmlLng::ParentNodeMustBeNil);
  // All checks come before the old attribute is unlinked, so a refused call leaves the element as
  // it was.
  theOwnerDocument->CheckLink(this, aAttr, TXMLChildType::ctAttribute);
  // An attribute of the same name is unlinked and returned, not freed. The new one goes to the end
  // of the chain, not to the old one's place.
  PXMLNode old = GetAttributeNode(aAttr->NodeName());
  if (old) theOwnerDocument->UnlinkNode(this, old, TXMLChildType::ctAttribute);
  theOwnerDocument->AppendNode(this, aAttr, TXMLChildType::ctAttribute);
  return old;
}

PXMLNode TXMLNode::RemoveAttribute(PXMLNode aOldAttribute) {
  // Only unlinks; the node stays allocated in the document and can be linked again. UnlinkNode
  // raises if it is not an attribute of this element.
  theOwnerDocument->UnlinkNode(this, aOldAttribute, TXMLChildType::ctAttribute);
  return aOldAttribute;
}

bool TXMLNode::DeleteAttribute(const std::u16string& aName) {
  PXMLNode attr;
  if (!FindAttribute(aName, attr)) return false;
  DeleteAttribute(attr);
  return true;
}

void TXMLNode::DeleteAttribute(PXMLNode aAttr) {
  RemoveAttribute(aAttr);
  // From here on the pointer must not be used, since CreateNode may give the slot to a new node.
  theOwnerDocument->FreeNode(aAttr);
}

bool TXMLNode::DeleteAttributeNS(const std::u16string& aNameSpaceURI, const std::u16string& aLocalName) {
  PXMLNode attr;
  if (!FindAttributeNSNode(aNameSpaceURI, aLocalName, attr)) return false;
  DeleteAttribute(attr);
  return true;
}

void TXMLNode::DeleteAttributes(bool aDestroyList) {
  // With aDestroyList false, a list obtained from AttributeNodes stays usable and is merely
  // emptied.
  theOwnerDocument->DeleteChain(this, TXMLChildType::ctAttribute, aDestroyList);
}

PXMLNode TXMLNode::InsertAttribute(const std::u16string& aAttrName, const std::u16string& aAttrValue,
                                   PXMLNode aBeforeAttribute) {
  if (!HoldsAttributes(theNodeType)) Raise(WbXmlLng::CannotHoldNodeKind);
  if (aBeforeAttribute && aBeforeAttribute->theParentNode != this) Raise(WbXmlLng::InsertBeforeNotChildNode);
  if (PXMLNode old = GetAttributeNode(aAttrName)) {
    // If the reference is the very attribute being replaced, its successor takes over the role.
    // With a, b, c, inserting b before b puts the new b before c.
    if (old == aBeforeAttribute) aBeforeAttribute = old->theNextSibling;
    DeleteAttribute(old);
  }
  PXMLNode attr = theOwnerDocument->CreateNode(TXMLNodeType::ntAttribute, aAttrName, aAttrValue);
  // A null reference, whether passed in or left when the replaced attribute was the last one,
  // appends.
  if (aBeforeAttribute)
    theOwnerDocument->InsertNodeBefore(this, attr, aBeforeAttribute, TXMLChildType::ctAttribute);
  else
    theOwnerDocument->AppendNode(this, attr, TXMLChildType::ctAttribute);
  return attr;
}

PXMLNode TXMLNode::InsertAttribute(const std::u16string& aAttrName, const std::u16string& aAttrValue,
                                   const std::u16string& aBeforeAttributeName) {
  DeleteAttribute(aAttrName);
  // The name is resolved after the deletion. An unknown reference name, or one equal to aAttrName,
  // therefore gives null and the attribute is appended.
  return InsertAttribute(aAttrName, aAttrValue, GetAttributeNode(aBeforeAttributeName));
}

// ---- children ----

PXMLNode TXMLNode::AppendChild(PXMLNode aNewChild) {
  if (aNewChild->theOwnerDocument != theOwnerDocument) Raise(WbXmlLng::InsertFromDifferentDocument);
  // Checked before the node leaves its old parent, so a refused move changes nothing. AppendNode
  // repeats the check, by which time the node would already be detached.
  theOwnerDocument->CheckLink(this, aNewChild, TXMLChildType::ctChild);
  // A node that already has a parent is moved, not copied. Appending a child of this node again
  // moves it to the end.
  aNewChild->RemoveSelfFromParent();
  theOwnerDocument->AppendNode(this, aNewChild, TXMLChildType::ctChild);
  return aNewChild;
}

PXMLNode TXMLNode::InsertBefore(PXMLNode aNewChild, PXMLNode aRefChild) {
  if (aNewChild->theOwnerDocument != theOwnerDocument) Raise(WbXmlLng::InsertFromDifferentDocument);
  // A node cannot be its own reference: removing it from its parent would take away the position
  // it is to mark.
  if (aNewChild == aRefChild) Raise(WbXmlLng::InsertEqualNodes);
  if (!aRefChild) return AppendChild(aNewChild);
  if (aRefChild->theParentNode != this || ChainOf(aRefChild) != TXMLChildType::ctChild)
    Raise(WbXmlLng::InsertBeforeNotChildNode);
  theOwnerDocument->CheckLink(this, aNewChild, TXMLChildType::ctChild);
  aNewChild->RemoveSelfFromParent();
  theOwnerDocument->InsertNodeBefore(this, aNewChild, aRefChild, TXMLChildType::ctChild);
  return aNewChild;
}

PXMLNode TXMLNode::ReplaceChild(PXMLNode aNewChild, PXMLNode aOldChild) {
  if (aNewChild->theOwnerDocument != theOwnerDocument) Raise(WbXmlLng::InsertFromDifferentDocument);
  if (aOldChild->theParentNode != this || ChainOf(aOldChild) != TXMLChildType::ctChild)
    Raise(WbXmlLng::DeleteNotChildNode);
  // Replacing a child by itself must stop here, because unlinking the new child would unlink the
  // old one too.
  if (aNewChild == aOldChild) return aOldChild;
  theOwnerDocument->CheckLink(this, aNewChild, TXMLChildType::ctChild);
  aNewChild->RemoveSelfFromParent();
  // The old child marks the position, so it is unlinked only after the new one stands before it.
  // It is returned without being freed.
  theOwnerDocument->InsertNodeBefore(this, aNewChild, aOldChild, TXMLChildType::ctChild);
  theOwnerDocument->UnlinkNode(this, aOldChild, TXMLChildType::ctChild);
  return aOldChild;
}

PXMLNode TXMLNode::RemoveChild(PXMLNode aOldChild) {
  // The chain is taken from the node's type, so an attribute of this node can be removed this way
  // as well.
  theOwnerDocument->UnlinkNode(this, aOldChild, ChainOf(aOldChild));
  return aOldChild;
}

void TXMLNode::DeleteChild(PXMLNode aChild) {
  RemoveChild(aChild);
  theOwnerDocument->FreeNode(aChild);
}

void TXMLNode::DeleteChildren(bool aDestroyList) {
  theOwnerDocument->DeleteChain(this, TXMLChildType::ctChild, aDestroyList);
}

void TXMLNode::DeleteSelf() {
  // The document needs its document node at all times, so that node is emptied instead of freed.
  if (this == theOwnerDocument->Node()) {
    DeleteChildren();
    return;
  }
  RemoveSelfFromParent();
  theOwnerDocument->FreeNode(this);
}

void TXMLNode::RemoveSelfFromParent() {
  // Does nothing for a node without a parent, which makes it usable before any linking.
  if (theParentNode) theOwnerDocument->UnlinkNode(theParentNode, this, ChainOf(this));
}

void TXMLNode::ExchangeWithNode(PXMLNode aNode) {
  if (aNode->theOwnerDocument != theOwnerDocument) Raise(WbXmlLng::ExchangeFromDifferentDocument);
  if (aNode == this) return;
  // Both nodes must be linked and of the same kind, as each takes the other's place in its chain.
  if (!theParentNode || !aNode->theParentNode || ChainOf(this) != ChainOf(aNode)) Raise(WbXmlLng::DeleteNotChildNode);
  // Neither node may lie inside the other; otherwise a subtree would end up below itself.
  for (PXMLNode p = aNode->theParentNode; p; p = p->theParentNode)
    if (p == this) Raise(WbXmlLng::InsertIntoItself);
  for (PXMLNode p = theParentNode; p; p = p->theParentNode)
    if (p == aNode) Raise(WbXmlLng::InsertIntoItself);
  TXMLDocument& document = *theOwnerDocument;
  const TXMLChildType kind = ChainOf(this);
  PXMLNode parent = theParentNode, next = theNextSibling;
  // Neighbours need their own path, because the general one below would use aNode as the reference
  // for aNode itself. For a, b it takes b out and puts it before a.
  if (next == aNode) {
    document.UnlinkNode(parent, aNode, kind);
    document.InsertNodeBefore(parent, aNode, this, kind);
    return;
  }
  // Traced for a, x, b: a leaves, giving x, b; a goes before b, giving x, a, b; b leaves and goes
  // before the remembered next node x, giving b, x, a. Without a next node, the second node is
  // appended.
  document.UnlinkNode(parent, this, kind);
  document.InsertNodeBefore(aNode->theParentNode, this, aNode, kind);
  document.UnlinkNode(aNode->theParentNode, aNode, kind);
  if (next)
    document.InsertNodeBefore(parent, aNode, next, kind);
  else
    document.AppendNode(parent, aNode, kind);
}

// ---- reading ----

TXMLChildNodeList& TXMLNode::ChildNodes() { return theOwnerDocument->GetChildList(this, TXMLChildType::ctChild); }
// The list is made on the first request and then kept by the document, so repeated calls return
// the same object until the node is freed, the list is destroyed by DeleteChain or the document is
// cleared.
TXMLChildNodeList& TXMLNode::AttributeNodes() { return theOwnerDocument->GetChildList(this, TXMLChildType::ctAttribute); }
// Creates the cached child list if there is none. To test for any child at all, FirstChild is
// cheaper.
int32_t TXMLNode::ChildCount() { return ChildNodes().Count(); }

bool TXMLNode::GetNextChild(PXMLNode& ioChildEnum) const {
  // Null starts at the first child, and the walk ends with null. The current child must stay
  // linked between calls: unlinking it clears its sibling pointers, which would end the walk
  // early.
  ioChildEnum = ioChildEnum ? ioChildEnum->theNextSibling : FirstChild();
  return ioChildEnum != nullptr;
}
bool TXMLNode::GetPreviousChild(PXMLNode& ioChildEnum) const {
  // The same enumeration from the last child backwards.
  ioChildEnum = ioChildEnum ? ioChildEnum->thePreviousSibling : LastChild();
  return ioChildEnum != nullptr;
}
bool TXMLNode::GetNextAttribute(PXMLNode& ioAttrEnum) const {
  ioAttrEnum = ioAttrEnum ? ioAttrEnum->theNextSibling : FirstAttribute();
  return ioAttrEnum != nullptr;
}
bool TXMLNode::GetPreviousAttribute(PXMLNode& ioAttrEnum) const {
  ioAttrEnum = ioAttrEnum ? ioAttrEnum->thePreviousSibling : LastAttribute();
  return ioAttrEnum != nullptr;
}

// ---- lookup ----

bool TXMLNode::FindChild(const std::u16string& aName, PXMLNode& aNode) const {
  aNode = nullptr;
  const int32_t id = theOwnerDocument->IndexOfString(aName);
  return id >= 0 && FindChildById(id, aNode);
}

bool TXMLNode::FindChildById(int32_t aNameId, PXMLNode& aNode) const {
  // Compares the name id only, whatever the kind of child, so a processing instruction with that
  // target matches as well. The first one in document order is returned.
  for (aNode = FirstChild(); aNode; aNode = aNode->theNextSibling)
    if (aNode->theNodeNameId == aNameId) return true;
  return false;
}

bool TXMLNode::FindChildWithIndex(const std::u16string& aName, PXMLNode& aNode,
                                  std::unique_ptr<std::unordered_map<int32_t, PXMLNode>>& ioIndex) const {
  // Like FindChild, but for many lookups below one parent: the caller keeps ioIndex between the
  // calls and starts with it empty.
  aNode = nullptr;
  const int32_t id = theOwnerDocument->IndexOfString(aName);
  return id >= 0 && FindChildByIdWithIndex(id, aNode, ioIndex);
}

bool TXMLNode::FindChildByIdWithIndex(int32_t aNameId, PXMLNode& aNode,
                                      std::unique_ptr<std::unordered_map<int32_t, PXMLNode>>& ioIndex) const {
  // Once built, the index alone answers. Nothing here refreshes it, so the caller has to reset it
  // when the children change.
  if (ioIndex) {
    const auto found = ioIndex->find(aNameId);
    aNode = found == ioIndex->end() ? nullptr : found->second;
    return aNode != nullptr;
  }
  int passed = 0;
  for (aNode = FirstChild(); aNode && aNode->theNodeNameId != aNameId; aNode = aNode->theNextSibling) ++passed;
  // Built only after a long walk, so short child chains do not pay for a map. emplace ignores
  // later children of the same name, which keeps the answer the same as the walk's: the first
  // child.
  if (passed > IndexThreshold) {
    ioIndex = std::make_unique<std::unordered_map<int32_t, PXMLNode>>();
    for (PXMLNode child = FirstChild(); child; child = child->theNextSibling) ioIndex->emplace(child->theNodeNameId, child);
  }
  return aNode != nullptr;
}

void TXMLNode::CollectByName(int32_t aNameId, const std::u16string* aURI, const std::u16string& aLocalName,
                             TXMLResNodeList& aList, bool aRecursive) const {
  for (PXMLNode child = FirstChild(); child; child = child->theNextSibling) {
    if (child->theNodeType != TXMLNodeType::ntElement) continue;
    bool match = child->theNodeNameId == aNameId;
    // With a URI the id comparison is overridden, which is why GetElementsByTagNameNS can pass -1.
    // The local name must be equal and the element's prefix must resolve to the URI; an undeclared
    // prefix does not match.
    if (aURI) {
      std::u16string uri;
      match = child->LocalName() == aLocalName &&
              child->FindNameSpaceURIByPrefix(std::u16string(PrefixOf(child->NodeName())), uri) && uri == *aURI;
    }
    if (match) aList.Add(child);
    // Descends into matching elements too, so nested matches are found. A parent is listed before
    // its descendants, which gives document order.
    if (aRecursive) child->CollectByName(aNameId, aURI, aLocalName, aList, true);
  }
}

bool TXMLNode::GetElementsByTagName(const std::u16string& aName, IXMLNodeList& aList, bool aRecursive) {
  auto list = std::make_shared<TXMLResNodeList>();
  const int32_t id = theOwnerDocument->IndexOfString(aName);
  if (id >= 0) CollectByName(id, nullptr, u"", *list, aRecursive);
  // When nothing is found, aList is the document's shared empty list rather than null, so the
  // caller can loop over it without a test.
  aList = list->Count() > 0 ? list : theOwnerDocument->DummyNodeList();
  return list->Count() > 0;
}

bool TXMLNode::GetElementsByTagNameNS(const std::u16string& aNameSpaceURI, const std::u16string& aLocalName,
                                      IXMLNodeList& aList, bool aRecursive) {
  auto list = std::make_shared<TXMLResNodeList>();
  // The name id is not used in this mode, hence -1.
  CollectByName(-1, &aNameSpaceURI, aLocalName, *list, aRecursive);
  aList = list->Count() > 0 ? list : theOwnerDocument->DummyNodeList();
  return list->Count() > 0;
}

bool TXMLNode::SelectNode(const std::u16string& aXPath, PXMLNode& aNode) {
  if (aXPath.empty()) Raise(WbXmlLng::XPathCannotBeEmpty);
  const bool attribute = aXPath[0] == u'@';
  const std::u16string name = attribute ? aXPath.substr(1) : aXPath;
  // A plain name needs no path engine: "row" becomes a child lookup and "@r" an attribute lookup,
  // while "a/b" or "a[1]" goes on to SelectNodes.
  if (name.find_first_of(u"./[") == std::u16string::npos)
    return attribute ? FindAttribute(name, aNode) : FindChild(name, aNode);
  IXMLNodeList list;
  // One node is enough, so the engine gets 1 as its limit.
  aNode = SelectNodes(aXPath, list, 1) ? list->GetFirst() : nullptr;
  return aNode != nullptr;
}

PXMLNode TXMLNode::SelectNode(const std::u16string& aXPath) {
  PXMLNode node;
  return SelectNode(aXPath, node) ? node : nullptr;
}

PXMLNode TXMLNode::SelectNodeDummy(const std::u16string& aXPath) {
  PXMLNode node;
  return SelectNode(aXPath, node) ? node : theOwnerDocument->DummyNode();
}

PXMLNode TXMLNode::SelectNodeCreate(const std::u16string& aNodePath) {
  if (aNodePath.empty()) Raise(WbXmlLng::PathCannotBeEmpty);
  std::vector<std::u16string> parts;
  // The path is split and checked in full before anything is created, so "a//b" or a trailing
  // slash raises without leaving half a path behind.
  for (size_t from = 0;;) {
    const size_t slash = aNodePath.find(u'/', from);
    parts.push_back(aNodePath.substr(from, slash == std::u16string::npos ? std::u16string::npos : slash - from));
    if (parts.back().empty() || parts.back() == u"@") Raise(WbXmlLng::NodeNameCannotBeEmpty);
    if (slash == std::u16string::npos) break;
    from = slash + 1;
  }
  PXMLNode node = this;
  for (const auto& part : parts) {
    PXMLNode found;
    // Each step looks below the node of the step before and creates what is missing. With only a
    // present, "a/b/@c" adds the element b and an empty attribute c, and returns the attribute.
    if (!node->SelectNode(part, found))
      found = part[0] == u'@' ? node->AddAttribute(part.substr(1), u"") : node->AddChild(part);
    // AddAttribute gives null for xml:space under wsAutoTag, as there is no node to return.
    if (!found) return nullptr;
    node = found;
  }
  return node;
}

bool TXMLNode::SelectNodes(const std::u16string& aXPath, IXMLNodeList& aList, size_t aMaxNodeCount) {
  if (aXPath.empty()) Raise(WbXmlLng::XPathCannotBeEmpty);
  std::vector<TXPathAdapter::TNode> nodes;
  try {
    nodes = XPathSelect(TDOMAdapter(), this, aXPath, aMaxNodeCount);
  } catch (const EXPathException& e) {
    // The engine's own exception is turned into EXMLDOMException, with a message naming the path,
    // so callers of the document deal with one type.
    Raise(XPathMessage(e));
  }
  if (nodes.empty()) {
    aList = theOwnerDocument->DummyNodeList();
    return false;
  }
  auto list = std::make_shared<TXMLResNodeList>();
  // The list holds bare pointers. Deleting a node from the document does not take it out of such a
  // list.
  for (auto node : nodes) list->Add(TDOMAdapter::Of(node));
  aList = list;
  return true;
}

IXMLNodeList TXMLNode::SelectNodes(const std::u16string& aXPath, size_t aMaxNodeCount) {
  IXMLNodeList list;
  // The overload above sets the list in both outcomes, so the result is not null.
  SelectNodes(aXPath, list, aMaxNodeCount);
  return list;
}

// ---- namespaces ----

bool TXMLNode::FindNameSpaceURIByPrefix(const std::u16string& aNameSpacePrefix, std::u16string& aURI) const {
  const std::u16string name = aNameSpacePrefix.empty() ? u"xmlns" : u"xmlns:" + aNameSpacePrefix;
  // Walks from this node to the root and takes the nearest declaration. An attribute may ask too:
  // it is no element, so the search effectively starts at its owner.
  for (const TXMLNode* node = this; node; node = node->theParentNode)
    if (node->theNodeType == TXMLNodeType::ntElement && node->FindAttribute(name, aURI)) return true;
  return false;
}

void TXMLNode::FindNameSpacePrefixesByURI(const std::u16string& aNameSpaceURI,
                                          std::vector<std::u16string>& aPrefixes) const {
  aPrefixes.clear();
  for (const TXMLNode* node = this; node; node = node->theParentNode) {
    if (node->theNodeType != TXMLNodeType::ntElement) continue;
    for (PXMLNode attr = node->FirstAttribute(); attr; attr = attr->theNextSibling) {
      // Any attribute with this value is a candidate; the name test below keeps only namespace
      // declarations.
      if (attr->NodeValue() != aNameSpaceURI) continue;
      // Stays empty for a plain xmlns, so the default namespace is reported as an empty prefix.
      std::u16string prefix;
      if (attr->NodeName() == u"xmlns" || NameHasPrefix(attr->NodeName(), u"xmlns", prefix)) aPrefixes.push_back(prefix);
    }
  }
  // A prefix declared on several levels is collected several times; sorting brings the copies
  // together for unique to remove. The result is alphabetical and says nothing about which
  // declaration is nearer.
  std::sort(aPrefixes.begin(), aPrefixes.end());
  aPrefixes.erase(std::unique(aPrefixes.begin(), aPrefixes.end()), aPrefixes.end());
}

bool TXMLNode::NameSpaceExists(const std::u16string& aNameSpaceURI, const std::u16string& aNameSpacePrefix) const {
  // The namespace standard reserves these two prefixes, so they need no declaration.
  if (aNameSpacePrefix == u"xml" || aNameSpacePrefix == u"xmlns") return true;
  const std::u16string name = aNameSpacePrefix.empty() ? u"xmlns" : u"xmlns:" + aNameSpacePrefix;
  std::u16string uri;
  for (const TXMLNode* node = this; node; node = node->theParentNode)
    if (node->theNodeType == TXMLNodeType::ntElement && node->FindAttribute(name, uri) && uri == aNameSpaceURI) return true;
  return false;
}

void TXMLNode::DeclareNameSpace(PXMLNode aNode) {
  // Completes what CreateElementNS and CreateAttributeNS began. They only note the URI, because a
  // node without ancestors cannot tell whether its prefix is declared already; AppendNode calls
  // this once the node is linked.
  auto& table = theOwnerDocument->theTempNameSpaceURIs;
  const auto found = table.find(aNode);
  if (found == table.end()) return;
  const std::u16string uri = theOwnerDocument->GetString(found->second);
  // The entry goes before AddAttribute runs, since that can lead back here through AppendNode.
  table.erase(found);
  // An attribute's namespace is declared on the element that holds it, an element's on itself.
  PXMLNode element = aNode->theNodeType == TXMLNodeType::ntAttribute ? this : aNode;
  const std::u16string prefix(PrefixOf(aNode->NodeName()));
  if (!element->NameSpaceExists(uri, prefix)) element->AddAttribute(prefix.empty() ? u"xmlns" : u"xmlns:" + prefix, uri);
}

// ---- others ----

PXMLNode TXMLNode::CloneNode(bool aDeep, TXMLDocument& aToDocument) const {
  // Ids hold only within one document's dictionary, so the strings themselves are passed on. The
  // stored value is read by its id because NodeValue would write out the attributes of a
  // declaration, and those are cloned separately.
  PXMLNode clone = aToDocument.CreateNode(theNodeType, NodeName(), theOwnerDocument->GetString(theNodeValueId));
  clone->thePreserveWhiteSpace = thePreserveWhiteSpace;
  // Attributes are copied even in a shallow clone; only children depend on aDeep. The clone itself
  // has no parent until the caller links it.
  for (PXMLNode attr = FirstAttribute(); attr; attr = attr->theNextSibling)
    aToDocument.AppendNode(clone, attr->CloneNode(false, aToDocument), TXMLChildType::ctAttribute);
  if (aDeep)
    for (PXMLNode child = FirstChild(); child; child = child->theNextSibling)
      aToDocument.AppendNode(clone, child->CloneNode(true, aToDocument), TXMLChildType::ctChild);
  return clone;
}

PXMLNode TXMLNode::CloneNode(bool aDeep, const IXMLDocument& aToDocument) const {
  // A null document means a clone within the same document.
  return CloneNode(aDeep, aToDocument ? *aToDocument : *theOwnerDocument);
}

void TXMLNode::Normalize() {
  PXMLNode child = FirstChild();
  while (child) {
    // Read in advance, because the child may be deleted below.
    PXMLNode next = child->theNextSibling;
    if (HoldsChildren(child->theNodeType)) {
      child->Normalize();
    } else if (child->theNodeType == TXMLNodeType::ntText) {
      const std::u16string text = Trim(child->NodeValue());
      PXMLNode previous = child->thePreviousSibling;
      if (text.empty()) {
        DeleteChild(child);
      } else if (previous && previous->theNodeType == TXMLNodeType::ntText) {
        // Adjacent texts are joined after trimming, with nothing between them: "a " and " b"
        // become "ab". A third text is joined in turn, as its previous sibling is then the merged
        // node.
        previous->theNodeValueId = theOwnerDocument->AddString(previous->NodeValue() + text);
        DeleteChild(child);
      } else {
        child->theNodeValueId = theOwnerDocument->AddString(text);
      }
    }
    child = next;
  }
}

void TXMLNode::SortChain(TXMLChildType aKind, const TXMLNodeCompare& aCompare) {
  const size_t kind = KindOf(aKind);
  // The order is worked out on a copy of the chain, so the comparison function sees intact links
  // throughout. Nodes that compare equal keep their order.
  std::vector<PXMLNode> nodes;
  for (PXMLNode node = theFirstCChild[kind]; node; node = node->theNextSibling) nodes.push_back(node);
  std::stable_sort(nodes.begin(), nodes.end(), [&](PXMLNode a, PXMLNode b) { return aCompare(a, b) < 0; });
  PXMLNode previous = nullptr;
  for (PXMLNode node : nodes) {
    node->thePreviousSibling = previous;
    if (previous) previous->theNextSibling = node;
    previous = node;
  }
  theFirstCChild[kind] = nodes.empty() ? nullptr : nodes.front();
  theLastCChild[kind] = previous;
  // The last node may still point to its successor in the old order, and that would close the
  // chain into a ring.
  if (previous) previous->theNextSibling = nullptr;
  // The number of nodes is unchanged, but the remembered node no longer stands at its remembered
  // index.
  if (auto* list = theOwnerDocument->ListOf(this, aKind)) list->ForgetPosition();
}

void TXMLNode::SortChildNodes(const TXMLNodeCompare& aCompare, bool aDeep) {
  SortChain(TXMLChildType::ctChild, aCompare);
  // Sorts the children of each descendant as well; attributes are left alone.
  if (aDeep)
    for (PXMLNode child = FirstChild(); child; child = child->theNextSibling) child->SortChildNodes(aCompare, true);
}

void TXMLNode::SortAttributeNodes(const TXMLNodeCompare& aCompare) {
  // The index is given up before sorting and rebuilt by a later long search.
  theOwnerDocument->theTempAttributeIndex.Clear();
  SortChain(TXMLChildType::ctAttribute, aCompare);
}

namespace {
// Compares UTF-16 code units, not by language or number: "B" comes before "a" and "a10" before
// "a2".
int CompareNodeNames(PXMLNode aNode1, PXMLNode aNode2) { return aNode1->NodeName().compare(aNode2->NodeName()); }
}  // namespace

void TXMLNode::SortChildNodesByName(bool aDeep) { SortChildNodes(CompareNodeNames, aDeep); }
void TXMLNode::SortAttributeNodesByName() { SortAttributeNodes(CompareNodeNames); }

// ---- saving and loading ----

void TXMLNode::SaveAttributes(TXMLWriter& aWriter, int64_t& ioCounter) const {
  const TXMLDocument& document = *theOwnerDocument;
  for (PXMLNode attr = FirstAttribute(); attr; attr = attr->theNextSibling) {
    // The second argument tells the handler the direction: 1 for saving here, 0 for loading in
    // LoadFromReader.
    if (document.theOnProgress)
      document.theOnProgress(const_cast<TXMLDocument&>(document), 1, document.AbsoluteNodeCount(), ioCounter);
    ++ioCounter;
    aWriter.Attribute(attr->NodeName(), attr->NodeValue());
  }
  // The white-space setting is written only in the mode that took xml:space out of the attributes,
  // and only for an element that has a setting of its own.
  if (document.theWhiteSpaceHandling != TXMLWhiteSpaceHandling::wsAutoTag || theNodeType != TXMLNodeType::ntElement ||
      thePreserveWhiteSpace == TXMLPreserveWhiteSpace::pwInherit)
    return;
  const auto parent = theParentNode ? theParentNode->thePreserveWhiteSpace : TXMLPreserveWhiteSpace::pwInherit;
  // Leaves out what the direct parent already says: a preserving child of a preserving parent
  // writes nothing, a default child of that parent writes xml:space="default".
  if (thePreserveWhiteSpace != parent)
    aWriter.Attribute(u"xml:space", thePreserveWhiteSpace == TXMLPreserveWhiteSpace::pwPreserve ? u"preserve" : u"default");
}

void TXMLNode::SaveToWriter(TXMLWriter& aWriter, int64_t& ioCounter) const {
  const TXMLDocument& document = *theOwnerDocument;
  if (document.theOnProgress) {
    document.theOnProgress(const_cast<TXMLDocument&>(document), 1, document.AbsoluteNodeCount(), ioCounter);
    ++ioCounter;
  }
  // Tells the writer whether a text or CDATA section is the only content of its parent.
  const bool hasSibling = thePreviousSibling || theNextSibling;
  switch (theNodeType) {
    case TXMLNodeType::ntDocument:
      for (PXMLNode child = FirstChild(); child; child = child->theNextSibling) child->SaveToWriter(aWriter, ioCounter);
      break;
    case TXMLNodeType::ntDocType: aWriter.DocType(NodeValue()); break;
    case TXMLNodeType::ntXMLDeclaration:
      aWriter.OpenXMLDeclaration();
      SaveAttributes(aWriter, ioCounter);
      aWriter.FinishOpenXMLDeclaration();
      break;
    case TXMLNodeType::ntElement: {
      // The start tag stays open until FinishOpenElement or FinishOpenElementClose, so the
      // attributes have to be written in between.
      aWriter.OpenElement(NodeName(), TXMLWriterElementMode::stOpenOnly);
      SaveAttributes(aWriter, ioCounter);
      PXMLNode first = FirstChild();
      if (!first) {
        aWriter.FinishOpenElementClose();
        break;
      }
      aWriter.FinishOpenElement();
      for (PXMLNode child = first; child; child = child->theNextSibling) child->SaveToWriter(aWriter, ioCounter);
      // If a single text or CDATA section is the whole content, the end tag must follow it
      // directly; a line break and indentation there would become part of the text.
      const bool onlyText = !first->theNextSibling &&
                            (first->theNodeType == TXMLNodeType::ntText || first->theNodeType == TXMLNodeType::ntCData);
      aWriter.CloseElement(NodeName(), aWriter.WriterSettings().IndentType != TXMLIndentType::itNone && !onlyText);
      break;
    }
    case TXMLNodeType::ntAttribute: aWriter.Attribute(NodeName(), NodeValue()); break;
    case TXMLNodeType::ntText: aWriter.Text(NodeValue(), hasSibling); break;
    // Written by name, so a reference survives loading and saving instead of being replaced by its
    // value.
    case TXMLNodeType::ntEntityReference: aWriter.EntityReference(NodeName()); break;
    case TXMLNodeType::ntCData: aWriter.CData(NodeValue(), hasSibling); break;
    case TXMLNodeType::ntComment: aWriter.Comment(NodeValue()); break;
    case TXMLNodeType::ntProcessingInstruction: aWriter.ProcessingInstruction(NodeName(), NodeValue()); break;
  }
}

bool TXMLNode::LoadFromReader(TXMLReader& aReader, const TXMLReaderToken*& aToken, PXMLNode aBreakWhenRefNodeReached) {
  TXMLDocument& document = *theOwnerDocument;
  // An error from an earlier load must not outlive the start of a new one.
  document.theParseError.reset();
  if (!HoldsChildren(theNodeType)) Raise(WbXmlLng::NodeMustBeDOMDocumentOrElement);
  // Loading replaces the children; the attributes of this node are left in place.
  DeleteChildren();
  // Marks the document as loading, which makes AddText trim under wsAutoTag instead of marking
  // elements. The destructor ends that state on every way out, an exception included, and forgets
  // the URL, which serves one load.
  struct TLoadingScope {
    TXMLDocument& Document;
    explicit TLoadingScope(TXMLDocument& aDocument) : Document(aDocument) { Document.theLoading = true; }
    ~TLoadingScope() {
      Document.theLoading = false;
      Document.theURL.clear();
    }
  } scope(document);
  using enum TXMLReaderTokenType;
  // The node that tokens apply to. Opening a declaration or element moves it down, the closing
  // tokens move it back to the parent.
  PXMLNode current = this;
  while (aReader.ReadNextToken(aToken)) {
    const auto type = aToken->TokenType;
    switch (type) {
      case rtOpenXMLDeclaration: current = current->AddXMLDeclaration(); break;
      case rtXMLDeclarationAttribute:
      case rtAttribute: current->AddAttribute(aToken->TokenName, aToken->TokenValue); break;
      case rtFinishXMLDeclarationClose:
      case rtFinishOpenElementClose:
      case rtCloseElement: current = current->theParentNode; break;
      case rtOpenElement: current = current->AddChild(aToken->TokenName); break;
      case rtText:
        // No node was made because the white-space mode dropped the text, so the break test and
        // the progress call are skipped as well.
        if (!current->AddText(aToken->TokenValue)) continue;
        break;
      case rtEntityReference:
        // The reader supplies the value along with the name, so the entity list is not searched
        // here.
        current->AddChildNode(TXMLNodeType::ntEntityReference, aToken->TokenName, aToken->TokenValue);
        break;
      case rtCData: current->AddCDATASection(aToken->TokenValue); break;
      case rtComment: current->AddComment(aToken->TokenValue); break;
      case rtProcessingInstruction: current->AddProcessingInstruction(aToken->TokenName, aToken->TokenValue); break;
      case rtDocType: current->AddDocType(aToken->TokenValue); break;
      case rtDocumentStart:
      case rtFinishOpenElement: break;
    }
    // After these tokens a node is still being built, so the break test has to wait.
    const bool opening = type == rtOpenXMLDeclaration || type == rtXMLDeclarationAttribute || type == rtOpenElement ||
                         type == rtAttribute;
    // Lets a caller read one piece of a long document. With parent P as the reference node, an
    // opening tag makes the new element current; its closing token makes P current again, and the
    // loop ends there with the reader ready for the next piece.
    if (aBreakWhenRefNodeReached && !opening && (!current || current == aBreakWhenRefNodeReached)) break;
    if (document.theOnProgress) document.theOnProgress(document, 0, aReader.StreamSize(), aReader.ApproxStreamPosition());
    // A closing token has climbed above the topmost node, so there is nothing left to add to.
    if (!current) break;
  }
  // A failed load keeps no partial tree. The error is copied because it belongs to the reader,
  // which may be gone when the caller asks the document for it.
  if (const TXMLParseError* error = aReader.ParseError()) {
    document.theParseError = std::make_unique<TXMLParseError>(*error);
    DeleteChildren();
    return false;
  }
  return true;
}

// ======================= TXMLChildNodeList =======================

TXMLChildNodeList::TXMLChildNodeList(PXMLNode aParent, TXMLChildType aChildType)
    : theParent(aParent), theChildType(aChildType) {
  // Counts at once; from then on the document's linking methods report their changes to the list.
  Count();
}

int32_t TXMLChildNodeList::Count() {
  // A negative count means that the chain has not been counted yet.
  if (theTempCount < 0) {
    theTempCount = 0;
    for (PXMLNode node = GetFirst(); node; node = node->theNextSibling) ++theTempCount;
  }
  return theTempCount;
}

PXMLNode TXMLChildNodeList::Get(int32_t aIndex) {
  if (aIndex < 0) Raise(WbXmlLng::ListIndexOutOfRange);
  const int32_t count = Count();
  PXMLNode node = nullptr;
  int32_t position = 0;
  // Starts from the nearest of three points: the node returned last, the front or the back. With
  // 100 nodes and the last access at 40, index 42 takes two steps from there, index 10 starts at
  // the front, and index 90 starts at 99 and goes back nine.
  const int32_t distance = theLastGetNode ? std::abs(aIndex - theLastGetNodeIndex) : INT32_MAX;
  if (theLastGetNode && distance <= aIndex && distance <= count - aIndex) {
    node = theLastGetNode;
    position = theLastGetNodeIndex;
    while (node && position < aIndex) node = node->theNextSibling, ++position;
    while (node && position > aIndex) node = node->thePreviousSibling, --position;
  } else if (aIndex < count / 2) {
    for (node = GetFirst(); node && position < aIndex; node = node->theNextSibling) ++position;
  } else {
    // An index past the end also comes here: position is then already below it, the loop does not
    // run, and the test below raises. For an empty list position is -1 and node is null.
    position = count - 1;
    for (node = GetLast(); node && position > aIndex; node = node->thePreviousSibling) --position;
  }
  if (!node || position != aIndex) Raise(WbXmlLng::ListIndexOutOfRange);
  // Remembering the node makes a loop over rising or falling indexes cost one step per call.
  theLastGetNodeIndex = aIndex;
  theLastGetNode = node;
  return node;
}

bool TXMLChildNodeList::GetNext(PXMLNode& ioNode) const {
  ioNode = ioNode ? ioNode->theNextSibling : GetFirst();
  return ioNode != nullptr;
}

bool TXMLChildNodeList::GetPrevious(PXMLNode& ioNode) const {
  ioNode = ioNode ? ioNode->thePreviousSibling : GetLast();
  return ioNode != nullptr;
}

int32_t TXMLChildNodeList::IndexOf(PXMLNode aNode) const {
  // Walks from the front, so the cost grows with the position.
  int32_t index = 0;
  for (PXMLNode node = GetFirst(); node; node = node->theNextSibling, ++index)
    if (node == aNode) return index;
  return -1;
}

bool TXMLChildNodeList::FindNode(const std::u16string& aName, PXMLNode& aNode) const {
  // One class serves both chains; the child type picks the matching lookup of the parent.
  return theChildType == TXMLChildType::ctChild ? theParent->FindChild(aName, aNode)
                                                : theParent->FindAttribute(aName, aNode);
}

PXMLNode TXMLChildNodeList::FindNode(const std::u16string& aName) const {
  PXMLNode node;
  return FindNode(aName, node) ? node : nullptr;
}

PXMLNode TXMLChildNodeList::AddNode(PXMLNode aNode) {
  TXMLDocument& document = theParent->OwnerDocument();
  if (aNode->theOwnerDocument != &document) Raise(WbXmlLng::AppendFromDifferentDocument);
  document.CheckLink(theParent, aNode, theChildType);
  // A node linked elsewhere is moved here. The checks above run first, so a refused node stays
  // where it was.
  aNode->RemoveSelfFromParent();
  document.AppendNode(theParent, aNode, theChildType);
  return aNode;
}

int32_t TXMLChildNodeList::Add(PXMLNode aNode) {
  AddNode(aNode);
  // The node was appended, so it is the last one.
  return Count() - 1;
}

void TXMLChildNodeList::Insert(int32_t aIndex, PXMLNode aNode) {
  // Get raises for an index equal to the count, so adding at the end takes Add. The reference is
  // fetched before the node leaves its old place: with a, b, c, Insert(2, a) puts a before c and
  // gives b, a, c.
  PXMLNode reference = Get(aIndex);
  TXMLDocument& document = theParent->OwnerDocument();
  if (aNode->theOwnerDocument != &document) Raise(WbXmlLng::InsertFromDifferentDocument);
  if (aNode == reference) Raise(WbXmlLng::InsertEqualNodes);
  document.CheckLink(theParent, aNode, theChildType);
  aNode->RemoveSelfFromParent();
  document.InsertNodeBefore(theParent, aNode, reference, theChildType);
}

void TXMLChildNodeList::Delete(int32_t aIndex) { Delete(Get(aIndex)); }

void TXMLChildNodeList::Delete(PXMLNode aNode) {
  TXMLDocument& document = theParent->OwnerDocument();
  // Raises if the node is not in this list's chain, before anything is freed.
  document.UnlinkNode(theParent, aNode, theChildType);
  document.FreeNode(aNode);
}

void TXMLChildNodeList::Delete(const std::u16string& aName) {
  // An unknown name is ignored.
  if (PXMLNode node = FindNode(aName)) Delete(node);
}

int32_t TXMLChildNodeList::Remove(PXMLNode aNode) {
  const int32_t index = IndexOf(aNode);
  // Frees the node and returns the index it had, or -1 if it was not here. The overload below, by
  // name, only unlinks.
  if (index >= 0) Delete(aNode);
  return index;
}

bool TXMLChildNodeList::Remove(const std::u16string& aName, PXMLNode& aNode) {
  if (!FindNode(aName, aNode)) return false;
  // The node is handed to the caller unlinked but still allocated, ready to be linked elsewhere.
  theParent->OwnerDocument().UnlinkNode(theParent, aNode, theChildType);
  return true;
}

void TXMLChildNodeList::ExchangeNodes(int32_t aIndex1, int32_t aIndex2) {
  const int32_t count = Count();
  // Indexes that are equal or out of range are ignored here, whereas Get would raise.
  if (aIndex1 == aIndex2 || aIndex1 < 0 || aIndex2 < 0 || aIndex1 >= count || aIndex2 >= count) return;
  PXMLNode first = Get(aIndex1);
  first->ExchangeWithNode(Get(aIndex2));
  ForgetPosition();
}

void TXMLChildNodeList::ExchangeNodes(PXMLNode aNode1, PXMLNode aNode2) {
  aNode1->ExchangeWithNode(aNode2);
  ForgetPosition();
}

// False matters: with true, DeleteChain would destroy this very list while its method is still
// running.
void TXMLChildNodeList::Clear() { theParent->OwnerDocument().DeleteChain(theParent, theChildType, false); }

// ======================= TXMLResNodeList =======================

int32_t TXMLResNodeList::Add(PXMLNode aNode) {
  // The list refers to nodes without linking or owning them, so the same node may be in several
  // lists, or twice in one.
  theList.push_back(aNode);
  return Count() - 1;
}

PXMLNode TXMLResNodeList::AddNode(PXMLNode aNode) {
  theList.push_back(aNode);
  return aNode;
}

void TXMLResNodeList::Clear() {
  theList.clear();
  theIteratorCurrent = -1;
}

void TXMLResNodeList::Delete(int32_t aIndex) {
  // Ignoring an index out of range lets the overloads below pass on the -1 of a failed IndexOf.
  if (aIndex >= 0 && aIndex < Count()) theList.erase(theList.begin() + aIndex);
}

void TXMLResNodeList::Delete(PXMLNode aNode) { Delete(IndexOf(aNode)); }
void TXMLResNodeList::Delete(const std::u16string& aName) { Delete(IndexOf(aName)); }

PXMLNode TXMLResNodeList::Get(int32_t aIndex) const {
  if (aIndex < 0 || aIndex >= Count()) throw EListError(WbXmlLng::ListIndexOutOfRange);
  return theList[static_cast<size_t>(aIndex)];
}

PXMLNode TXMLResNodeList::FindNode(const std::u16string& aName) const {
  PXMLNode node;
  // IndexOf sets node to null before it searches, so a miss returns null.
  IndexOf(aName, node);
  return node;
}

int32_t TXMLResNodeList::IndexOf(PXMLNode aNode) const {
  const auto found = std::find(theList.begin(), theList.end(), aNode);
  return found == theList.end() ? -1 : static_cast<int32_t>(found - theList.begin());
}

int32_t TXMLResNodeList::IndexOf(const std::u16string& aName) const {
  PXMLNode node;
  return IndexOf(aName, node);
}

int32_t TXMLResNodeList::IndexOf(const std::u16string& aName, PXMLNode& aNode) const {
  aNode = nullptr;
  if (theList.empty()) return -1;
  // The name id comes from the first node's document, so the nodes in the list are taken to belong
  // to one document.
  const int32_t id = theList.front()->OwnerDocument().IndexOfString(aName);
  if (id < 0) return -1;
  for (size_t i = 0; i < theList.size(); ++i) {
    if (theList[i]->theNodeNameId == id) {
      aNode = theList[i];
      return static_cast<int32_t>(i);
    }
  }
  return -1;
}

void TXMLResNodeList::Insert(int32_t aIndex, PXMLNode aNode) {
  // An index equal to the count is allowed and appends.
  if (aIndex < 0 || aIndex > Count()) throw EListError(WbXmlLng::ListIndexOutOfRange);
  theList.insert(theList.begin() + aIndex, aNode);
}

int32_t TXMLResNodeList::Remove(PXMLNode aNode) {
  const int32_t index = IndexOf(aNode);
  // Takes the node out of the list only; the document keeps it.
  Delete(index);
  return index;
}

void TXMLResNodeList::Exchange(int32_t aIndex1, int32_t aIndex2) {
  // These two calls only check the ranges, so nothing is swapped when either index is bad.
  Get(aIndex1);
  Get(aIndex2);
  std::swap(theList[static_cast<size_t>(aIndex1)], theList[static_cast<size_t>(aIndex2)]);
}

void TXMLResNodeList::Exchange(PXMLNode aNode1, PXMLNode aNode2) {
  const int32_t first = IndexOf(aNode1), second = IndexOf(aNode2);
  if (first >= 0 && second >= 0) Exchange(first, second);
}

void TXMLResNodeList::Move(int32_t aCurIndex, int32_t aNewIndex) {
  PXMLNode node = Get(aCurIndex);
  theList.erase(theList.begin() + aCurIndex);
  // The new index counts after the removal: with a, b, c, d, Move(0, 2) gives b, c, a, d.
  Insert(aNewIndex, node);
}

bool TXMLResNodeList::Step(PXMLNode& ioNodeEnum, int aDirection) {
  if (theList.empty()) {
    ioNodeEnum = nullptr;
    return false;
  }
  // A null node starts the walk, at the front or at the back according to the direction.
  if (!ioNodeEnum) {
    theIteratorCurrent = aDirection > 0 ? 0 : Count() - 1;
  } else {
    // The remembered position saves a search per step. It is trusted only while the node there is
    // the caller's; after a change to the list, or with another walk in between, the node is
    // searched again.
    if (theIteratorCurrent < 0 || theIteratorCurrent >= Count() || theList[size_t(theIteratorCurrent)] != ioNodeEnum)
      theIteratorCurrent = IndexOf(ioNodeEnum);
    // The caller's node is no longer in the list; it is left as it is, and false ends the loop.
    if (theIteratorCurrent < 0) return false;
    theIteratorCurrent += aDirection;
    if (theIteratorCurrent < 0 || theIteratorCurrent >= Count()) {
      ioNodeEnum = nullptr;
      return false;
    }
  }
  ioNodeEnum = theList[static_cast<size_t>(theIteratorCurrent)];
  return true;
}

bool TXMLResNodeList::GetNext(PXMLNode& ioNodeEnum) { return Step(ioNodeEnum, 1); }
bool TXMLResNodeList::GetPrevious(PXMLNode& ioNodeEnum) { return Step(ioNodeEnum, -1); }

// ======================= TXMLAttributeIndex =======================

void TXMLAttributeIndex::Clear() {
  theIndex.clear();
  theParentElement = nullptr;
}

void TXMLAttributeIndex::SetParentElement(PXMLNode aParentElement) {
  // The index already covers this element, so it is not built again.
  if (aParentElement == theParentElement) return;
  Clear();
  theParentElement = aParentElement;
  // Null only empties the index.
  if (aParentElement)
    for (PXMLNode attr = aParentElement->FirstAttribute(); attr; attr = attr->theNextSibling) ExtAttributeAdded(attr);
}

void TXMLAttributeIndex::ExtAttributeAdded(PXMLNode aAttributeNode) {
  theIndex.emplace(aAttributeNode->theNodeNameId, aAttributeNode);
}

bool TXMLAttributeIndex::FindAttribute(int32_t aNameId, PXMLNode& outAttr) const {
  const auto found = theIndex.find(aNameId);
  outAttr = found == theIndex.end() ? nullptr : found->second;
  return outAttr != nullptr;
}

// ======================= TXMLDocument =======================

TXMLDocument::TXMLDocument(const std::u16string& aRootNodeName, bool aAddXMLDeclaration) {
  // The document node has to exist before the lines below add to it.
  Clear(true);
  if (aAddXMLDeclaration)
    Node()->AddXMLDeclaration()->SetAttribute(u"version", u"1.0")->SetAttribute(u"encoding", u"utf-8")->SetAttribute(
        u"standalone", u"yes");
  if (!aRootNodeName.empty()) AddChild(aRootNodeName);
}

TXMLDocument::~TXMLDocument() = default;

IXMLDocument NewXMLDocument(const std::u16string& aRootNodeName, bool aAddXMLDeclaration) {
  return std::make_shared<TXMLDocument>(aRootNodeName, aAddXMLDeclaration);
}

void TXMLDocument::Clear(bool aFullClear) {
  // This invalidates the node pointers handed out before, as their blocks are released or their
  // slots used anew.
  DoClear(aFullClear);
  // The document node is the first one created after clearing, so it gets slot 0.
  theBlankDocumentNode = CreateNode(TXMLNodeType::ntDocument, u"", u"");
}

void TXMLDocument::DoClear(bool aFullClear) {
  // String ids become meaningless here, so the tables that hold ids or node pointers have to be
  // emptied along with the dictionary.
  theDictionary.Clear(true);
  theFreeNodes.clear();
  theTempNameSpaceURIs.clear();
  theTempAttributeIndex.Clear();
  theNextNodeId = 0;
  // Without a full clear the blocks are kept, and CreateNode fills their slots again from the
  // beginning.
  if (aFullClear) {
    theNodes.clear();
    theNodesLength = 0;
  }
  theBlankDocumentNode = nullptr;
  theDummyNode = nullptr;
  for (auto& table : theTempChildNodes) table.clear();
}

void TXMLDocument::GrowNodes() {
  // Each block is allocated on its own, so growth moves no existing node and node pointers stay
  // valid.
  theNodes.push_back(std::make_unique<std::array<TXMLNode, BlockSize>>());
  theNodesLength += BlockSize;
}

PXMLNode TXMLDocument::CreateNode(TXMLNodeType aType, const std::u16string& aName, const std::u16string& aValue) {
  // Both strings are stored before a slot is taken, so a failure there uses up no node.
  const int32_t valueId = AddString(aValue);
  const int32_t nameId = AddString(aName);
  PXMLNode node;
  // Freed slots are used first, so a new node may have the address of a deleted one.
  if (!theFreeNodes.empty()) {
    node = theFreeNodes.back();
    theFreeNodes.pop_back();
  } else {
    if (theNextNodeId == theNodesLength) GrowNodes();
    // The id gives block and place: id 2 * BlockSize + 3 is slot 3 of block 2.
    node = &(*theNodes[theNextNodeId / BlockSize])[theNextNodeId % BlockSize];
    ++theNextNodeId;
  }
  *node = TXMLNode();
  node->theNodeType = aType;
  node->theNodeNameId = nameId;
  node->theNodeValueId = valueId;
  node->theOwnerDocument = this;
  return node;
}

void TXMLDocument::FreeNode(PXMLNode aNode) {
  // Frees the whole subtree through DeleteChain, which calls back here for each child. The node
  // itself is not taken out of its parent's chain: the caller must have unlinked it or be
  // discarding that chain.
  DeleteChain(aNode, TXMLChildType::ctAttribute, true);
  DeleteChain(aNode, TXMLChildType::ctChild, true);
  // The caches are keyed by address. Since the slot will be reused, a leftover entry would be
  // taken for one of the next node there.
  if (theTempAttributeIndex.ParentElement() == aNode) theTempAttributeIndex.Clear();
  theTempNameSpaceURIs.erase(aNode);
  if (aNode == theDummyNode) theDummyNode = nullptr;
  aNode->theNodeNameId = -1;
  aNode->theNodeValueId = -1;
  aNode->theParentNode = aNode->theNextSibling = aNode->thePreviousSibling = nullptr;
  theFreeNodes.push_back(aNode);
}

void TXMLDocument::DeleteChain(PXMLNode aNode, TXMLChildType aKind, bool aDestroyList) {
  const size_t kind = KindOf(aKind);
  for (PXMLNode child = aNode->theFirstCChild[kind]; child;) {
    // Read before FreeNode, which clears the sibling pointers.
    PXMLNode next = child->theNextSibling;
    child->theParentNode = nullptr;
    FreeNode(child);
    child = next;
  }
  aNode->theFirstCChild[kind] = aNode->theLastCChild[kind] = nullptr;
  if (aKind == TXMLChildType::ctAttribute && theTempAttributeIndex.ParentElement() == aNode) theTempAttributeIndex.Clear();
  if (aDestroyList) {
    DropList(aNode, aKind);
  } else if (auto* list = ListOf(aNode, aKind)) {
    // The list object survives for callers that hold a reference to it and is brought in line with
    // the empty chain.
    list->theTempCount = 0;
    list->ForgetPosition();
  }
}

TXMLChildNodeList* TXMLDocument::ListOf(PXMLNode aNode, TXMLChildType aKind) const {
  // Returns null where no list was requested yet and does not create one, so linking nodes stays
  // cheap for parents nobody lists.
  const auto& table = theTempChildNodes[KindOf(aKind)];
  if (table.empty()) return nullptr;
  const auto found = table.find(aNode);
  return found == table.end() ? nullptr : found->second.get();
}

TXMLChildNodeList& TXMLDocument::GetChildList(PXMLNode aNode, TXMLChildType aKind) {
  auto& slot = theTempChildNodes[KindOf(aKind)][aNode];
  // The list is allocated apart from the map, so the returned reference stays valid when the map
  // grows.
  if (!slot) slot = std::make_unique<TXMLChildNodeList>(aNode, aKind);
  return *slot;
}

void TXMLDocument::DropList(PXMLNode aNode, TXMLChildType aKind) {
  auto& table = theTempChildNodes[KindOf(aKind)];
  if (!table.empty()) table.erase(aNode);
}

void TXMLDocument::CheckLink(PXMLNode aParent, PXMLNode aNode, TXMLChildType aKind) const {
  const bool attribute = aNode->theNodeType == TXMLNodeType::ntAttribute;
  // Attributes go only into the attribute chain of an element or declaration, other nodes only
  // into the child chain of an element or document. The document node itself cannot be linked
  // anywhere.
  const bool fits = aKind == TXMLChildType::ctAttribute ? attribute && HoldsAttributes(aParent->theNodeType)
                                                        : !attribute && HoldsChildren(aParent->theNodeType);
  if (aNode->theNodeType == TXMLNodeType::ntDocument || !fits) Raise(WbXmlLng::CannotHoldNodeKind);
  // Starts at the parent itself, so a node can be put neither into itself nor into a descendant.
  for (PXMLNode p = aParent; p; p = p->theParentNode)
    if (p == aNode) Raise(WbXmlLng::InsertIntoItself);
}

void TXMLDocument::AppendNode(PXMLNode aParent, PXMLNode aNode, TXMLChildType aKind) {
  // The node must not be linked anywhere at this point, because its sibling pointers are simply
  // overwritten; callers that move a node unlink it first.
  CheckLink(aParent, aNode, aKind);
  const size_t kind = KindOf(aKind);
  aNode->thePreviousSibling = aParent->theLastCChild[kind];
  aNode->theNextSibling = nullptr;
  if (aNode->thePreviousSibling)
    aNode->thePreviousSibling->theNextSibling = aNode;
  else
    aParent->theFirstCChild[kind] = aNode;
  aParent->theLastCChild[kind] = aNode;
  aNode->theParentNode = aParent;
  // The cached list and the attribute index are told only after the links are complete.
  if (auto* list = ListOf(aParent, aKind)) list->Appended();
  if (aKind == TXMLChildType::ctAttribute && theTempAttributeIndex.ParentElement() == aParent)
    theTempAttributeIndex.ExtAttributeAdded(aNode);
  // Runs last, because the search for a declaration climbs through theParentNode.
  if (!theTempNameSpaceURIs.empty()) aParent->DeclareNameSpace(aNode);
}

void TXMLDocument::InsertNodeBefore(PXMLNode aParent, PXMLNode aNode, PXMLNode aReference, TXMLChildType aKind) {
  // Checked along with CheckLink before the first pointer changes, so a refusal leaves the chain
  // intact.
  if (aReference->theParentNode != aParent || ChainOf(aReference) != aKind) Raise(WbXmlLng::InsertBeforeNotChildNode);
  CheckLink(aParent, aNode, aKind);
  const size_t kind = KindOf(aKind);
  aNode->theNextSibling = aReference;
  aNode->thePreviousSibling = aReference->thePreviousSibling;
  if (aReference->thePreviousSibling)
    aReference->thePreviousSibling->theNextSibling = aNode;
  else
    aParent->theFirstCChild[kind] = aNode;
  aReference->thePreviousSibling = aNode;
  aNode->theParentNode = aParent;
  if (auto* list = ListOf(aParent, aKind)) list->Changed(+1);
  if (aKind == TXMLChildType::ctAttribute && theTempAttributeIndex.ParentElement() == aParent)
    theTempAttributeIndex.ExtAttributeInserted();
}

void TXMLDocument::UnlinkNode(PXMLNode aParent, PXMLNode aNode, TXMLChildType aKind) {
  const size_t kind = KindOf(aKind);
  // A node that claims the parent but sits in no chain of it (the dummy node) is not its child.
  const bool linked = aNode->theParentNode == aParent && ChainOf(aNode) == aKind &&
                      (aNode->thePreviousSibling ? aNode->thePreviousSibling->theNextSibling == aNode
                                               : aParent->theFirstCChild[kind] == aNode);
  if (!linked) Raise(WbXmlLng::DeleteNotChildNode);
  if (aNode->thePreviousSibling)
    aNode->thePreviousSibling->theNextSibling = aNode->theNextSibling;
  else
    aParent->theFirstCChild[kind] = aNode->theNextSibling;
  if (aNode->theNextSibling)
    aNode->theNextSibling->thePreviousSibling = aNode->thePreviousSibling;
  else
    aParent->theLastCChild[kind] = aNode->thePreviousSibling;
  // The node is now free to be linked elsewhere. It has not been freed; that is up to the caller.
  aNode->theParentNode = aNode->theNextSibling = aNode->thePreviousSibling = nullptr;
  if (auto* list = ListOf(aParent, aKind)) list->Changed(-1);
  if (aKind == TXMLChildType::ctAttribute && theTempAttributeIndex.ParentElement() == aParent)
    theTempAttributeIndex.ExtAttributeRemoved();
}

std::u16string TXMLDocument::GetString(int32_t aStringId) const {
  // Freed nodes carry the id -1, which reads as an empty text.
  return aStringId < 0 ? std::u16string() : theDictionary.Get(aStringId);
}

uint32_t TXMLDocument::AbsoluteNodeCount() const {
  // Slots handed out, less those given back, less the document node: 10 handed out and 3 freed
  // give 6. Attributes and nodes not linked anywhere are counted too.
  const uint32_t count = theNextNodeId - static_cast<uint32_t>(theFreeNodes.size());
  return count == 0 ? 0 : count - 1;
}

uint32_t TXMLDocument::GetNodeId(PXMLNode aNode) const {
  // std::less orders pointers into different blocks, for which the built-in comparison gives no
  // defined order.
  const std::less<const TXMLNode*> before;
  for (size_t block = 0; block < theNodes.size(); ++block) {
    const TXMLNode* first = theNodes[block]->data();
    // The block whose address range holds the node gives the upper part of the id and the offset
    // in it the lower part, the inverse of GetNodeById. The search takes time in proportion to the
    // number of blocks.
    if (!before(aNode, first) && before(aNode, first + BlockSize))
      return static_cast<uint32_t>(block * BlockSize + static_cast<size_t>(aNode - first));
  }
  Raise(WbXmlLng::NodeNotFound);
}

PXMLNode TXMLDocument::GetNodeById(uint32_t aNodeId) const {
  // The limit is the number of allocated slots; whether a slot is in use is not checked.
  if (aNodeId >= theNodesLength) throw EListError(WbXmlLng::ListIndexOutOfRange);
  return &(*theNodes[aNodeId / BlockSize])[aNodeId % BlockSize];
}

PXMLNode TXMLDocument::DocumentElement() const {
  for (PXMLNode child = Node()->FirstChild(); child; child = child->theNextSibling)
    if (child->theNodeType == TXMLNodeType::ntElement) return child;
  return nullptr;
}

void TXMLDocument::SetDocumentElement(PXMLNode aNode) {
  if (aNode->theOwnerDocument != this) Raise(WbXmlLng::InsertFromDifferentDocument);
  // Checked before the present root is deleted.
  CheckLink(Node(), aNode, TXMLChildType::ctChild);
  for (PXMLNode child = Node()->FirstChild(); child;) {
    PXMLNode next = child->theNextSibling;
    // Only other elements go; the declaration, comments and the like remain, and the new root is
    // placed behind them.
    if (child->theNodeType == TXMLNodeType::ntElement && child != aNode) Node()->DeleteChild(child);
    child = next;
  }
  Node()->AppendChild(aNode);
}

PXMLNode TXMLDocument::CreateElement(const std::u16string& aNodeName) {
  return CreateNode(TXMLNodeType::ntElement, aNodeName, u"");
}

PXMLNode TXMLDocument::CreateElementNS(const std::u16string& aNameSpaceURI, const std::u16string& aQualifiedName) {
  PXMLNode node = CreateElement(aQualifiedName);
  // The URI waits here until AppendNode links the element and DeclareNameSpace decides whether it
  // needs an xmlns attribute.
  if (!aNameSpaceURI.empty()) theTempNameSpaceURIs[node] = AddString(aNameSpaceURI);
  return node;
}

PXMLNode TXMLDocument::CreateAttribute(const std::u16string& aName, const std::u16string& aValue) {
  return CreateNode(TXMLNodeType::ntAttribute, aName, aValue);
}

PXMLNode TXMLDocument::CreateAttributeNS(const std::u16string& aNameSpaceURI, const std::u16string& aQualifiedName,
                                         const std::u16string& aValue) {
  PXMLNode node = CreateAttribute(aQualifiedName, aValue);
  if (!aNameSpaceURI.empty()) theTempNameSpaceURIs[node] = AddString(aNameSpaceURI);
  return node;
}

PXMLNode TXMLDocument::CreateXMLDeclaration() { return CreateNode(TXMLNodeType::ntXMLDeclaration, u"xml", u""); }
PXMLNode TXMLDocument::CreateTextNode(const std::u16string& aText) { return CreateNode(TXMLNodeType::ntText, u"", aText); }
PXMLNode TXMLDocument::CreateCDATASection(const std::u16string& aData) {
  return CreateNode(TXMLNodeType::ntCData, u"", aData);
}
PXMLNode TXMLDocument::CreateComment(const std::u16string& aText) {
  return CreateNode(TXMLNodeType::ntComment, u"", aText);
}
PXMLNode TXMLDocument::CreateDocType(const std::u16string& aDocTypeRawText) {
  return CreateNode(TXMLNodeType::ntDocType, u"", aDocTypeRawText);
}
PXMLNode TXMLDocument::CreateProcessingInstruction(const std::u16string& aTarget, const std::u16string& aContent) {
  return CreateNode(TXMLNodeType::ntProcessingInstruction, aTarget, aContent);
}

PXMLNode TXMLDocument::CreateEntityReference(const std::u16string& aName) {
  const auto value = theReaderSettings.EntityList.Find(aName);
  // Unknown names raise before a node is created.
  if (!value) Raise(Format(WbXmlLng::EntityNameNotFound, aName));
  return CreateNode(TXMLNodeType::ntEntityReference, aName, *value);
}

IXMLNodeList TXMLDocument::DummyNodeList() {
  if (!theDummyNodeList) theDummyNodeList = std::make_shared<TXMLResNodeList>();
  // All callers share this one list, so whatever an earlier caller added to it is removed before
  // it is handed out again.
  theDummyNodeList->Clear();
  return theDummyNodeList;
}

PXMLNode TXMLDocument::DummyNode() {
  if (!theDummyNode) {
    theDummyNode = CreateNode(TXMLNodeType::ntElement, u"", u"");
    // The parent is set without linking, so the node can be asked for its parent while the
    // document's child chain, and with it saving, does not include it.
    theDummyNode->theParentNode = Node();
  }
  // Each request starts with an empty node, whatever was added through earlier ones.
  DeleteChain(theDummyNode, TXMLChildType::ctAttribute, true);
  DeleteChain(theDummyNode, TXMLChildType::ctChild, true);
  return theDummyNode;
}

// ---- declaration properties ----

PXMLNode TXMLDocument::Declaration() const {
  for (PXMLNode child = Node()->FirstChild(); child; child = child->theNextSibling)
    if (child->theNodeType == TXMLNodeType::ntXMLDeclaration) return child;
  return nullptr;
}

void TXMLDocument::SetDeclarationAttribute(const std::u16string& aName, const std::u16string& aValue) {
  PXMLNode declaration = Declaration();
  // XML wants the declaration at the very start, hence before the first child. In an empty
  // document the reference is null and the declaration is appended.
  if (!declaration) declaration = Node()->InsertXMLDeclaration(Node()->FirstChild());
  declaration->AddAttribute(aName, aValue);
}

std::u16string TXMLDocument::Encoding() const {
  const PXMLNode declaration = Declaration();
  return declaration ? declaration->GetAttribute(u"encoding") : u"";
}
void TXMLDocument::SetEncoding(const std::u16string& aValue) { SetDeclarationAttribute(u"encoding", aValue); }
std::u16string TXMLDocument::Version() const {
  const PXMLNode declaration = Declaration();
  return declaration ? declaration->GetAttribute(u"version") : u"";
}
void TXMLDocument::SetVersion(const std::u16string& aValue) { SetDeclarationAttribute(u"version", aValue); }
std::u16string TXMLDocument::StandAlone() const {
  const PXMLNode declaration = Declaration();
  return declaration ? declaration->GetAttribute(u"standalone") : u"";
}
void TXMLDocument::SetStandAlone(const std::u16string& aValue) { SetDeclarationAttribute(u"standalone", aValue); }

uint32_t TXMLDocument::CodePage() const {
  const uint32_t codePage = WbEncoding::CodePageOfName(Encoding());
  // A missing or unknown encoding name counts as UTF-8, the default of XML.
  return codePage == 0 ? 65001 : codePage;
}

void TXMLDocument::SetCodePage(uint32_t aValue) {
  const std::u16string name = WbEncoding::CodePageName(aValue);
  // A page outside the table is stored as its decimal number.
  SetEncoding(name.empty() ? UIntToStr(aValue) : name);
}

// ---- saving ----

void TXMLDocument::SaveWith(TXMLWriter& aWriter) const {
  int64_t counter = 0;
  Node()->SaveToWriter(aWriter, counter);
  // Ends the document on the writer, which the callers create for one document each.
  aWriter.ReleaseDocument();
}

void TXMLDocument::SaveToWriter(TXMLWriter& aWriter) const {
  int64_t counter = 0;
  // The writer belongs to the caller here, so it is not released and can go on writing.
  Node()->SaveToWriter(aWriter, counter);
}

void TXMLDocument::SaveToStream(TStream& aStream) const {
  TXMLWriter writer;
  writer.WriterSettings().Assign(theWriterSettings);
  // The encoding named in the declaration also decides the bytes written, so the two agree.
  writer.SetEncoding(WbEncoding::EncodingOfCodePage(CodePage()));
  writer.InitStream(aStream);
  SaveWith(writer);
}

void TXMLDocument::SaveToFile(const std::u16string& aFileName) const {
  TSafeFileStream file(aFileName);
  SaveToStream(file);
  // Reached only after the whole document is written; an exception before it skips the commit.
  file.Commit();
}

std::vector<uint8_t> TXMLDocument::SaveToBuffer() const {
  TMemoryStream stream;
  SaveToStream(stream);
  return stream.Bytes();
}

std::u16string TXMLDocument::XML(TXMLIndentType aIndentType) {
  TMemoryStream stream;
  TXMLWriter writer;
  writer.WriterSettings().Assign(theWriterSettings);
  // The overrides go to the writer's copy of the settings, so the document's own settings stay as
  // they are.
  writer.WriterSettings().IndentType = aIndentType;
  writer.WriterSettings().LineBreak = TXMLLineBreak::lbCRLF;
  // The result is a string, in which a byte-order mark would be an extra first character.
  writer.SetWriteBOM(false);
  writer.SetEncoding(TEncoding::Unicode());
  writer.InitStream(stream);
  SaveWith(writer);
  return TEncoding::Unicode().GetString(
      std::string_view(reinterpret_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.GetSize())));
}

std::string TXMLDocument::XML_UTF8(TXMLIndentType aIndentType) {
  TMemoryStream stream;
  TXMLWriter writer;
  writer.WriterSettings().Assign(theWriterSettings);
  writer.WriterSettings().IndentType = aIndentType;
  writer.WriterSettings().LineBreak = TXMLLineBreak::lbCRLF;
  // No encoding is set here, as in NodeValue, and the bytes are taken as UTF-8.
  writer.SetWriteBOM(false);
  writer.InitStream(stream);
  SaveWith(writer);
  return std::string(stream.Bytes().begin(), stream.Bytes().end());
}

// ---- loading ----

bool TXMLDocument::LoadFromReader(TXMLReader& aReader, const TXMLReaderToken*& aToken) {
  return Node()->LoadFromReader(aReader, aToken);
}

bool TXMLDocument::LoadWith(TStream& aStream, const TEncoding* aForceEncoding) {
  // The old content is gone even if the load then fails.
  Clear(true);
  TXMLReader reader;
  reader.ReaderSettings().Assign(theReaderSettings);
  // Lets the reader resolve a declared encoding name with the same table that saving uses.
  reader.ReaderSettings().CodePageOfName = [](const std::u16string& aName) { return WbEncoding::CodePageOfName(aName); };
  // A forced encoding is passed by name; an empty name leaves the choice to the reader.
  reader.InitStream(aStream, aForceEncoding ? ReaderEncodingName(*aForceEncoding) : u"", theURL);
  const TXMLReaderToken* token = nullptr;
  const bool ok = LoadFromReader(reader, token);
  // Keeps the reader's entity list, so that AddEntityReference and CreateEntityReference
  // afterwards know the same names. A failed load leaves the list unchanged.
  if (ok) theReaderSettings.EntityList = reader.ReaderSettings().EntityList;
  return ok;
}

bool TXMLDocument::LoadFromStream(TStream& aStream, const TEncoding* aForceEncoding) {
  return LoadWith(aStream, aForceEncoding);
}

bool TXMLDocument::LoadFromFile(const std::u16string& aFileName, const TEncoding* aForceEncoding) {
  // Set first, because LoadWith passes it to the reader; the loading scope clears it again at the
  // end.
  theURL = aFileName;
  TFileStream file(aFileName, TFileMode::fmOpenRead);
  return LoadWith(file, aForceEncoding);
}

bool TXMLDocument::LoadFromXML(const std::u16string& aXML) {
  TVirtualMemoryStream stream{std::u16string_view(aXML)};
  // The string is UTF-16 in memory whatever its declaration says, so that encoding is forced.
  return LoadWith(stream, &TEncoding::Unicode());
}

bool TXMLDocument::LoadFromXML_UTF8(const std::string& aXML) {
  TVirtualMemoryStream stream{std::string_view(aXML)};
  // Forced for the same reason: the bytes are UTF-8 even if the declaration names another
  // encoding.
  return LoadWith(stream, &TEncoding::UTF8());
}

bool TXMLDocument::LoadFromBuffer(const void* aBuffer, size_t aBufferLength, const TEncoding* aForceEncoding) {
  TVirtualMemoryStream stream(aBuffer, aBufferLength);
  return LoadWith(stream, aForceEncoding);
}
