#pragma once
// An in-memory XML tree of small node records that the document allocates in blocks of 1024
// and hands out as PXMLNode. Every name and value is interned once in the document's string
// table, so names compare as integers. Children and attributes are two doubly linked chains
// below their parent.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/xml/XmlReader.h"
#include "workbook/lists/WbHashedStrings.h"
#include "workbook/xml/WbXmlWriter.h"

enum class TXMLNodeType : uint8_t {
  ntDocument,
  ntDocType,
  ntXMLDeclaration,
  ntElement,
  ntAttribute,
  ntText,
  ntEntityReference,
  ntCData,
  ntComment,
  ntProcessingInstruction,
};
enum class TXMLChildType : uint8_t { ctChild, ctAttribute };
enum class TXMLPreserveWhiteSpace : uint8_t { pwInherit, pwPreserve, pwDefault };
enum class TXMLWhiteSpaceHandling : uint8_t { wsTrim, wsPreserveAll, wsPreserveInTextOnly, wsAutoTag };

class TXMLDocument;
class TXMLChildNodeList;
class TXMLResNodeList;
struct TXMLNode;
using PXMLNode = TXMLNode*;
using IXMLNodeList = std::shared_ptr<TXMLResNodeList>;
using IXMLDocument = std::shared_ptr<TXMLDocument>;
// Negative, zero or positive as for two nodes.
using TXMLNodeCompare = std::function<int(PXMLNode aNode1, PXMLNode aNode2)>;
// The document, a stage (0 loading, 1 saving), a total and a position.
using TDOMProgressEvent = std::function<void(TXMLDocument& aDocument, int aStage, int64_t aTotal, int64_t aPosition)>;

struct TXMLNode {
  TXMLNodeType theNodeType = TXMLNodeType::ntDocument;
  int32_t theNodeNameId = -1;
  int32_t theNodeValueId = -1;
  PXMLNode theParentNode = nullptr;
  std::array<PXMLNode, 2> theFirstCChild{};
  std::array<PXMLNode, 2> theLastCChild{};
  PXMLNode theNextSibling = nullptr;
  PXMLNode thePreviousSibling = nullptr;
  TXMLPreserveWhiteSpace thePreserveWhiteSpace = TXMLPreserveWhiteSpace::pwInherit;
  TXMLDocument* theOwnerDocument = nullptr;

  TXMLNodeType NodeType() const { return theNodeType; }
  TXMLDocument& OwnerDocument() const { return *theOwnerDocument; }
  PXMLNode ParentNode() const { return theParentNode; }
  PXMLNode FirstChild() const { return theFirstCChild[0]; }
  PXMLNode LastChild() const { return theLastCChild[0]; }
  PXMLNode FirstAttribute() const { return theFirstCChild[1]; }
  PXMLNode LastAttribute() const { return theLastCChild[1]; }
  PXMLNode NextSibling() const { return theNextSibling; }
  PXMLNode PreviousSibling() const { return thePreviousSibling; }
  TXMLPreserveWhiteSpace PreserveWhiteSpace() const { return thePreserveWhiteSpace; }
  // The effective preservation: inherited up to the top, false there.
  bool PreserveSpace() const;

  // ---- values ----
  const std::u16string& NodeName() const;
  std::u16string LocalName() const;
  std::u16string NodeValue() const;
  void SetNodeValue(const std::u16string& aValue);
  std::u16string Text() const;
  void SetText(const std::u16string& aText);

  // ---- adding at the end ----
  PXMLNode AddChild(const std::u16string& aElementName);
  // Null when the white-space rules drop the text.
  PXMLNode AddText(const std::u16string& aText);
  PXMLNode AddCDATASection(const std::u16string& aText);
  PXMLNode AddComment(const std::u16string& aText);
  PXMLNode AddDocType(const std::u16string& aDocTypeRawText);
  PXMLNode AddProcessingInstruction(const std::u16string& aTarget, const std::u16string& aContent);
  PXMLNode AddXMLDeclaration();
  PXMLNode AddEntityReference(const std::u16string& aEntityName);

  // ---- attributes ----
  // Replaces the value of an existing attribute; null for "xml:space" under wsAutoTag.
  PXMLNode AddAttribute(const std::u16string& aAttrName, const std::u16string& aAttrValue);
  // The element itself, so that calls chain.
  PXMLNode SetAttribute(const std::u16string& aName, const std::u16string& aValue);
  PXMLNode SetAttributeNS(const std::u16string& aNameSpaceURI, const std::u16string& aQualifiedName,
                          const std::u16string& aValue);
  std::u16string GetAttribute(const std::u16string& aName) const { return GetAttributeDef(aName, u""); }
  std::u16string GetAttributeDef(const std::u16string& aName, const std::u16string& aDefaultValue) const;
  std::u16string GetAttributeNS(const std::u16string& aNameSpaceURI, const std::u16string& aLocalName) const {
    return GetAttributeNSDef(aNameSpaceURI, aLocalName, u"");
  }
  std::u16string GetAttributeNSDef(const std::u16string& aNameSpaceURI, const std::u16string& aLocalName,
                                   const std::u16string& aDefaultValue) const;
  bool HasAttribute(const std::u16string& aName) const;
  bool HasAttributeNS(const std::u16string& aNameSpaceURI, const std::u16string& aLocalName) const;
  bool HasAttributes() const { return FirstAttribute() != nullptr; }
  bool FindAttribute(const std::u16string& aName, PXMLNode& aAttr) const;
  bool FindAttribute(const std::u16string& aName, std::u16string& aValue) const;
  bool FindAttributeById(int32_t aNameId, PXMLNode& aAttr) const;
  bool FindAttributeNS(const std::u16string& aNameSpaceURI, const std::u16string& aLocalName, PXMLNode& aAttr) const;
  bool FindAttributeNS(const std::u16string& aNameSpaceURI, const std::u16string& aLocalName,
                       std::u16string& aValue) const;
  bool FindAttributeByValue(const std::u16string& aValue, PXMLNode& aAttr) const;
  bool FindAttributeByValue(const std::u16string& aValue, std::u16string& aName) const;
  bool FindAttributeByValueId(int32_t aValueId, PXMLNode& aAttr) const;
  PXMLNode GetAttributeNode(const std::u16string& aAttrName) const;
  // The attribute of the same name it replaces (unlinked), or null.
  PXMLNode SetAttributeNode(PXMLNode aAttr);
  PXMLNode RemoveAttribute(PXMLNode aOldAttribute);
  bool DeleteAttribute(const std::u16string& aName);
  void DeleteAttribute(PXMLNode aAttr);
  bool DeleteAttributeNS(const std::u16string& aNameSpaceURI, const std::u16string& aLocalName);
  void DeleteAttributes(bool aDestroyList = true);
  PXMLNode InsertAttribute(const std::u16string& aAttrName, const std::u16string& aAttrValue, PXMLNode aBeforeAttribute);
  PXMLNode InsertAttribute(const std::u16string& aAttrName, const std::u16string& aAttrValue,
                           const std::u16string& aBeforeAttributeName);

  // ---- children ----
  PXMLNode InsertChild(const std::u16string& aElementName, PXMLNode aBeforeNode);
  PXMLNode InsertText(const std::u16string& aText, PXMLNode aBeforeNode);
  PXMLNode InsertCDATASection(const std::u16string& aText, PXMLNode aBeforeNode);
  PXMLNode InsertComment(const std::u16string& aText, PXMLNode aBeforeNode);
  PXMLNode InsertDocType(const std::u16string& aDocTypeRawText, PXMLNode aBeforeNode);
  PXMLNode InsertProcessingInstruction(const std::u16string& aTarget, const std::u16string& aContent,
                                       PXMLNode aBeforeNode);
  PXMLNode InsertXMLDeclaration(PXMLNode aBeforeNode);
  PXMLNode InsertEntityReference(const std::u16string& aEntityName, PXMLNode aBeforeNode);
  PXMLNode AppendChild(PXMLNode aNewChild);
  PXMLNode InsertBefore(PXMLNode aNewChild, PXMLNode aRefChild);
  // Answers the old child, unlinked.
  PXMLNode ReplaceChild(PXMLNode aNewChild, PXMLNode aOldChild);
  PXMLNode RemoveChild(PXMLNode aOldChild);
  void DeleteChild(PXMLNode aChild);
  void DeleteChildren(bool aDestroyList = true);
  void DeleteSelf();
  void RemoveSelfFromParent();
  void ExchangeWithNode(PXMLNode aNode);

  // ---- reading ----
  TXMLChildNodeList& ChildNodes();
  TXMLChildNodeList& AttributeNodes();
  int32_t ChildCount();
  bool HasChildNodes() const { return FirstChild() != nullptr; }
  bool GetNextChild(PXMLNode& ioChildEnum) const;
  bool GetPreviousChild(PXMLNode& ioChildEnum) const;
  bool GetNextAttribute(PXMLNode& ioAttrEnum) const;
  bool GetPreviousAttribute(PXMLNode& ioAttrEnum) const;

  // ---- lookup ----
  bool FindChild(const std::u16string& aName, PXMLNode& aNode) const;
  bool FindChildById(int32_t aNameId, PXMLNode& aNode) const;
  // ioIndex: a table from name id to child that the caller keeps between calls; it is built
  // once a walk passes more than 256 children.
  bool FindChildWithIndex(const std::u16string& aName, PXMLNode& aNode,
                          std::unique_ptr<std::unordered_map<int32_t, PXMLNode>>& ioIndex) const;
  bool FindChildByIdWithIndex(int32_t aNameId, PXMLNode& aNode,
                              std::unique_ptr<std::unordered_map<int32_t, PXMLNode>>& ioIndex) const;
  bool GetElementsByTagName(const std::u16string& aName, IXMLNodeList& aList, bool aRecursive = false);
  bool GetElementsByTagNameNS(const std::u16string& aNameSpaceURI, const std::u16string& aLocalName,
                              IXMLNodeList& aList, bool aRecursive = false);
  bool SelectNode(const std::u16string& aXPath, PXMLNode& aNode);
  PXMLNode SelectNode(const std::u16string& aXPath);
  PXMLNode SelectNodeCreate(const std::u16string& aNodePath);
  PXMLNode SelectNodeDummy(const std::u16string& aXPath);
  bool SelectNodes(const std::u16string& aXPath, IXMLNodeList& aList, size_t aMaxNodeCount = 0);
  IXMLNodeList SelectNodes(const std::u16string& aXPath, size_t aMaxNodeCount = 0);

  // ---- namespaces ----
  bool FindNameSpaceURIByPrefix(const std::u16string& aNameSpacePrefix, std::u16string& aURI) const;
  void FindNameSpacePrefixesByURI(const std::u16string& aNameSpaceURI, std::vector<std::u16string>& aPrefixes) const;
  bool NameSpaceExists(const std::u16string& aNameSpaceURI, const std::u16string& aNameSpacePrefix) const;

  // ---- others ----
  PXMLNode CloneNode(bool aDeep) const { return CloneNode(aDeep, *theOwnerDocument); }
  PXMLNode CloneNode(bool aDeep, TXMLDocument& aToDocument) const;
  PXMLNode CloneNode(bool aDeep, const IXMLDocument& aToDocument) const;
  void Normalize();
  void SortChildNodes(const TXMLNodeCompare& aCompare, bool aDeep = false);
  void SortAttributeNodes(const TXMLNodeCompare& aCompare);
  void SortChildNodesByName(bool aDeep = false);
  void SortAttributeNodesByName();

  // ---- saving and loading ----
  void SaveToWriter(TXMLWriter& aWriter, int64_t& ioCounter) const;
  // Replaces the children of a document or element node; false on a parse error.
  bool LoadFromReader(TXMLReader& aReader, const TXMLReaderToken*& aToken, PXMLNode aBreakWhenRefNodeReached = nullptr);

private:
  friend class TXMLDocument;
  friend class TXMLChildNodeList;
  PXMLNode AddChildNode(TXMLNodeType aType, const std::u16string& aName, const std::u16string& aValue);
  PXMLNode InsertChildNode(TXMLNodeType aType, const std::u16string& aName, const std::u16string& aValue,
                           PXMLNode aBeforeNode);
  bool FindAttributeNSNode(const std::u16string& aNameSpaceURI, const std::u16string& aLocalName, PXMLNode& aAttr) const;
  void DeclareNameSpace(PXMLNode aNode);
  void CollectByName(int32_t aNameId, const std::u16string* aURI, const std::u16string& aLocalName,
                     TXMLResNodeList& aList, bool aRecursive) const;
  void SaveAttributes(TXMLWriter& aWriter, int64_t& ioCounter) const;
  void SortChain(TXMLChildType aKind, const TXMLNodeCompare& aCompare);
};

// An indexed view of one node's child or attribute chain; counts and the last position are
// cached and kept current by the tree operations.
class TXMLChildNodeList {
public:
  TXMLChildNodeList(PXMLNode aParent, TXMLChildType aChildType);
  int32_t Count();
  // "List index out of range." outside the chain.
  PXMLNode Get(int32_t aIndex);
  PXMLNode operator[](int32_t aIndex) { return Get(aIndex); }
  PXMLNode GetFirst() const { return theParent->theFirstCChild[Kind()]; }
  PXMLNode GetLast() const { return theParent->theLastCChild[Kind()]; }
  bool GetNext(PXMLNode& ioNode) const;
  bool GetPrevious(PXMLNode& ioNode) const;
  int32_t IndexOf(PXMLNode aNode) const;
  PXMLNode FindNode(const std::u16string& aName) const;
  bool FindNode(const std::u16string& aName, PXMLNode& aNode) const;
  // A node linked elsewhere is unlinked first.
  int32_t Add(PXMLNode aNode);
  PXMLNode AddNode(PXMLNode aNode);
  void Insert(int32_t aIndex, PXMLNode aNode);
  void Delete(int32_t aIndex);
  void Delete(PXMLNode aNode);
  void Delete(const std::u16string& aName);
  // Deletes (frees) the node; its former position, or -1.
  int32_t Remove(PXMLNode aNode);
  // Unlinks, without freeing, the first node of that name.
  bool Remove(const std::u16string& aName, PXMLNode& aNode);
  void ExchangeNodes(int32_t aIndex1, int32_t aIndex2);
  void ExchangeNodes(PXMLNode aNode1, PXMLNode aNode2);
  void Clear();

  class TIterator {
  public:
    TIterator(PXMLNode aNode) : theNode(aNode) {}
    PXMLNode operator*() const { return theNode; }
    TIterator& operator++() {
      theNode = theNode->theNextSibling;
      return *this;
    }
    bool operator!=(const TIterator& aOther) const { return theNode != aOther.theNode; }

  private:
    PXMLNode theNode;
  };
  TIterator begin() const { return TIterator(GetFirst()); }
  TIterator end() const { return TIterator(nullptr); }

private:
  friend struct TXMLNode;
  friend class TXMLDocument;
  size_t Kind() const { return static_cast<size_t>(theChildType); }
  void Appended() {
    if (theTempCount >= 0) ++theTempCount;
  }
  void Changed(int aDelta) {
    if (theTempCount >= 0) theTempCount += aDelta;
    ForgetPosition();
  }
  void ForgetPosition() {
    theLastGetNodeIndex = -1;
    theLastGetNode = nullptr;
  }

  PXMLNode theParent;
  TXMLChildType theChildType;
  int32_t theLastGetNodeIndex = -1;
  PXMLNode theLastGetNode = nullptr;
  int32_t theTempCount = -1;
};

// A plain list of node references: the result of searches. The tree is never changed by it.
class TXMLResNodeList {
public:
  int32_t Count() const { return static_cast<int32_t>(theList.size()); }
  int32_t Add(PXMLNode aNode);
  PXMLNode AddNode(PXMLNode aNode);
  void Clear();
  void Delete(int32_t aIndex);
  void Delete(PXMLNode aNode);
  void Delete(const std::u16string& aName);
  // EListError outside the list.
  PXMLNode Get(int32_t aIndex) const;
  PXMLNode operator[](int32_t aIndex) const { return Get(aIndex); }
  PXMLNode FindNode(const std::u16string& aName) const;
  int32_t IndexOf(PXMLNode aNode) const;
  int32_t IndexOf(const std::u16string& aName) const;
  int32_t IndexOf(const std::u16string& aName, PXMLNode& aNode) const;
  void Insert(int32_t aIndex, PXMLNode aNode);
  int32_t Remove(PXMLNode aNode);
  void Exchange(int32_t aIndex1, int32_t aIndex2);
  void Exchange(PXMLNode aNode1, PXMLNode aNode2);
  void Move(int32_t aCurIndex, int32_t aNewIndex);
  PXMLNode GetFirst() const { return theList.empty() ? nullptr : theList.front(); }
  PXMLNode GetLast() const { return theList.empty() ? nullptr : theList.back(); }
  bool GetNext(PXMLNode& ioNodeEnum);
  bool GetPrevious(PXMLNode& ioNodeEnum);
  std::vector<PXMLNode>::const_iterator begin() const { return theList.begin(); }
  std::vector<PXMLNode>::const_iterator end() const { return theList.end(); }

private:
  bool Step(PXMLNode& ioNodeEnum, int aDirection);
  std::vector<PXMLNode> theList;
  int32_t theIteratorCurrent = -1;
};

// The document's one table from attribute name id to attribute, for one element at a time.
class TXMLAttributeIndex {
public:
  PXMLNode ParentElement() const { return theParentElement; }
  void Clear();
  void SetParentElement(PXMLNode aParentElement);
  void ExtAttributeAdded(PXMLNode aAttributeNode);
  void ExtAttributeInserted() { Clear(); }
  void ExtAttributeRemoved() { Clear(); }
  bool FindAttribute(int32_t aNameId, PXMLNode& outAttr) const;

private:
  PXMLNode theParentElement = nullptr;
  std::unordered_map<int32_t, PXMLNode> theIndex;
};

class TXMLDocument {
public:
  static constexpr uint32_t BlockSize = 1024;

  TXMLDocument(const std::u16string& aRootNodeName = u"", bool aAddXMLDeclaration = false);
  virtual ~TXMLDocument();
  TXMLDocument(const TXMLDocument&) = delete;
  TXMLDocument& operator=(const TXMLDocument&) = delete;

  // ---- properties ----
  PXMLNode Node() const { return theBlankDocumentNode; }
  PXMLNode DocumentElement() const;
  void SetDocumentElement(PXMLNode aNode);
  TXMLWhiteSpaceHandling WhiteSpaceHandling() const { return theWhiteSpaceHandling; }
  void SetWhiteSpaceHandling(TXMLWhiteSpaceHandling aValue) { theWhiteSpaceHandling = aValue; }
  TXMLDocumentWriterSettings& WriterSettings() { return theWriterSettings; }
  TXMLReaderSettings& ReaderSettings() { return theReaderSettings; }
  const TDOMProgressEvent& OnProgress() const { return theOnProgress; }
  void SetOnProgress(TDOMProgressEvent aEvent) { theOnProgress = std::move(aEvent); }
  const TXMLParseError* ParseError() const { return theParseError.get(); }
  const std::u16string& URL() const { return theURL; }
  void SetURL(const std::u16string& aValue) { theURL = aValue; }
  std::u16string Encoding() const;
  void SetEncoding(const std::u16string& aValue);
  std::u16string Version() const;
  void SetVersion(const std::u16string& aValue);
  std::u16string StandAlone() const;
  void SetStandAlone(const std::u16string& aValue);
  uint32_t CodePage() const;
  void SetCodePage(uint32_t aValue);
  uint32_t AbsoluteNodeCount() const;
  bool Loading() const { return theLoading; }
  const TXMLAttributeIndex& AttributeIndex() const { return theTempAttributeIndex; }

  int32_t IndexOfString(const std::u16string& aString) { return theDictionary.IndexOf(aString); }
  std::u16string GetString(int32_t aStringId) const;
  int32_t AddString(const std::u16string& aString) { return theDictionary.Add(aString); }
  void Clear(bool aFullClear = true);

  uint32_t GetNodeId(PXMLNode aNode) const;
  PXMLNode GetNodeById(uint32_t aNodeId) const;

  // ---- factories of unlinked nodes ----
  PXMLNode CreateElement(const std::u16string& aNodeName);
  PXMLNode CreateElementNS(const std::u16string& aNameSpaceURI, const std::u16string& aQualifiedName);
  PXMLNode CreateAttribute(const std::u16string& aName, const std::u16string& aValue = u"");
  PXMLNode CreateAttributeNS(const std::u16string& aNameSpaceURI, const std::u16string& aQualifiedName,
                             const std::u16string& aValue = u"");
  PXMLNode CreateXMLDeclaration();
  PXMLNode CreateTextNode(const std::u16string& aText);
  PXMLNode CreateCDATASection(const std::u16string& aData);
  PXMLNode CreateEntityReference(const std::u16string& aName);
  PXMLNode CreateComment(const std::u16string& aText);
  PXMLNode CreateDocType(const std::u16string& aDocTypeRawText);
  PXMLNode CreateProcessingInstruction(const std::u16string& aTarget, const std::u16string& aContent);
  PXMLNode AddChild(const std::u16string& aElementName) { return Node()->AddChild(aElementName); }

  // The shared empty result list, emptied whenever it is handed out.
  IXMLNodeList DummyNodeList();
  // An unnamed element that is never linked below its parent, the document node.
  PXMLNode DummyNode();

  // ---- saving ----
  void SaveToWriter(TXMLWriter& aWriter) const;
  void SaveToStream(TStream& aStream) const;
  // The file is replaced only after an error-free save.
  void SaveToFile(const std::u16string& aFileName) const;
  std::vector<uint8_t> SaveToBuffer() const;
  std::u16string XML() { return XML(theWriterSettings.IndentType); }
  std::u16string XML(TXMLIndentType aIndentType);
  std::string XML_UTF8() { return XML_UTF8(theWriterSettings.IndentType); }
  std::string XML_UTF8(TXMLIndentType aIndentType);

  // ---- loading; false on a parse error, with ParseError set and the tree empty ----
  bool LoadFromReader(TXMLReader& aReader, const TXMLReaderToken*& aToken);
  bool LoadFromStream(TStream& aStream, const TEncoding* aForceEncoding = nullptr);
  bool LoadFromFile(const std::u16string& aFileName, const TEncoding* aForceEncoding = nullptr);
  bool LoadFromXML(const std::u16string& aXML);
  bool LoadFromXML_UTF8(const std::string& aXML);
  bool LoadFromBuffer(const void* aBuffer, size_t aBufferLength, const TEncoding* aForceEncoding = nullptr);

protected:
  virtual void FreeNode(PXMLNode aNode);
  virtual void DoClear(bool aFullClear);

private:
  friend struct TXMLNode;
  friend class TXMLChildNodeList;

  PXMLNode CreateNode(TXMLNodeType aType, const std::u16string& aName, const std::u16string& aValue);
  void GrowNodes();
  TXMLChildNodeList* ListOf(PXMLNode aNode, TXMLChildType aKind) const;
  TXMLChildNodeList& GetChildList(PXMLNode aNode, TXMLChildType aKind);
  void DropList(PXMLNode aNode, TXMLChildType aKind);
  void CheckLink(PXMLNode aParent, PXMLNode aNode, TXMLChildType aKind) const;
  void AppendNode(PXMLNode aParent, PXMLNode aNode, TXMLChildType aKind);
  void InsertNodeBefore(PXMLNode aParent, PXMLNode aNode, PXMLNode aReference, TXMLChildType aKind);
  void UnlinkNode(PXMLNode aParent, PXMLNode aNode, TXMLChildType aKind);
  void DeleteChain(PXMLNode aNode, TXMLChildType aKind, bool aDestroyList);
  PXMLNode Declaration() const;
  void SetDeclarationAttribute(const std::u16string& aName, const std::u16string& aValue);
  void SaveWith(TXMLWriter& aWriter) const;
  bool LoadWith(TStream& aStream, const TEncoding* aForceEncoding);

  bool theLoading = false;
  std::u16string theURL;
  TWbHashedStrings theDictionary;
  std::vector<std::unique_ptr<std::array<TXMLNode, BlockSize>>> theNodes;
  std::vector<PXMLNode> theFreeNodes;
  std::array<std::unordered_map<PXMLNode, std::unique_ptr<TXMLChildNodeList>>, 2> theTempChildNodes;
  std::unordered_map<PXMLNode, int32_t> theTempNameSpaceURIs;
  TXMLAttributeIndex theTempAttributeIndex;
  uint32_t theNextNodeId = 0;
  uint32_t theNodesLength = 0;
  PXMLNode theBlankDocumentNode = nullptr;
  PXMLNode theDummyNode = nullptr;
  IXMLNodeList theDummyNodeList;
  TXMLWhiteSpaceHandling theWhiteSpaceHandling = TXMLWhiteSpaceHandling::wsPreserveInTextOnly;
  TXMLDocumentWriterSettings theWriterSettings;
  TXMLReaderSettings theReaderSettings;
  TDOMProgressEvent theOnProgress;
  std::unique_ptr<TXMLParseError> theParseError;
};

IXMLDocument NewXMLDocument(const std::u16string& aRootNodeName = u"", bool aAddXMLDeclaration = false);
