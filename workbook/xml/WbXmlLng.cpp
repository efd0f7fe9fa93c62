/*
 * Defines the message texts that the XML code passes to its exceptions, partly through Format. A
 * replacement text has to keep the number and the order of the "%s" places, because the arguments
 * are handed over by position.
 */
#include "workbook/xml/WbXmlLng.h"

namespace WbXmlLng {

std::u16string InvalidCData = u"\"%s\" is not a valid CData text.";
std::u16string InvalidText = u"\"%s\" is not a valid text.";
std::u16string InvalidComment = u"\"%s\" is not a valid comment text.";
std::u16string InvalidPITarget = u"\"%s\" is not a valid processing instruction target.";
std::u16string InvalidPIContent = u"\"%s\" is not a valid processing instruction content.";
std::u16string InvalidAttributeName = u"\"%s\" is not a valid attribute name.";
std::u16string InvalidElementName = u"\"%s\" is not a valid element name.";
std::u16string InvalidEntity = u"\"%s\" is not a valid entity.";
// Raised when an entity reference is created or inserted under a name that the reader settings'
// entity list does not hold.
std::u16string EntityNameNotFound = u"The entity name \"%s\" was not found.";
// The predicate fills the first place and the whole path the second.
std::u16string XPathPredicateNotSupported = u"XPath predicate \"%s\" is not supported.\r\nXPath: %s";
std::u16string XPathPredicateNotValid = u"XPath predicate \"%s\" is not valid.\r\nXPath: %s";
// Takes the path alone, as it also serves errors that concern no predicate.
std::u16string XPathNotSupported = u"XPath is not supported.\r\nXPath: %s";
std::u16string AppendFromDifferentDocument = u"You can't append a node from a different XML document.";
std::u16string InsertFromDifferentDocument = u"You can't insert a node from a different XML document.";
std::u16string ExchangeFromDifferentDocument = u"You can't exchange nodes from different XML documents.";
std::u16string InsertEqualNodes = u"Node to insert and reference node can't be equal.";
// Raised by SetAttributeNode for an attribute that still belongs to an element.
std::u16string ParentNodeMustBeNil = u"Parent node must be nil.";
std::u16string DeleteNotChildNode = u"You can't delete a node that is not a child of current node.";
std::u16string InsertBeforeNotChildNode = u"You can't insert node before a node that is not a child of current node.";
std::u16string NodeMustBeDOMDocumentOrElement = u"Node must be a DOMDocument or an element.";
std::u16string CannotSetText = u"You can't set the text property of this node. Use NodeValue instead.";
std::u16string NodeNotFound = u"Node not found.";
// TXMLChildNodeList raises this as EXMLDOMException, TXMLResNodeList and GetNodeById as
// EListError.
std::u16string ListIndexOutOfRange = u"List index out of range.";
std::u16string AttributeAfterHeaderFinished =
    u"You can't add an attribute %s=\"%s\" when the element header (\"%s\") has been finished.";
std::u16string IndentLevelAfterWrite =
    u"You can't set the IndentLevel after something has been already written to the document.";
// Raised by SelectNodeCreate for an empty step, as in "a//b", and for a lone "@".
std::u16string NodeNameCannotBeEmpty = u"Node name cannot be empty.";
std::u16string XPathCannotBeEmpty = u"XPath cannot be empty.";
std::u16string PathCannotBeEmpty = u"Path cannot be empty.";
std::u16string CannotWriteToVirtualMemoryStream = u"You cannot write to a TVirtualMemoryStream.";
std::u16string InsertIntoItself = u"You can't insert a node into itself or one of its descendants.";
// Covers both a parent that takes no such nodes and a node that does not fit the chain it is meant
// for.
std::u16string CannotHoldNodeKind = u"This node cannot hold a node of that kind.";

}  // namespace WbXmlLng
