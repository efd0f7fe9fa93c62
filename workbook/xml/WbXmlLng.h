#pragma once
// Messages of the XML writer, the document model and the path engine. They are variables so
// that an application can replace them; "%s" and "%d" are filled by Format.

#include <string>

namespace WbXmlLng {

extern std::u16string InvalidCData;
extern std::u16string InvalidText;
extern std::u16string InvalidComment;
extern std::u16string InvalidPITarget;
extern std::u16string InvalidPIContent;
extern std::u16string InvalidAttributeName;
extern std::u16string InvalidElementName;
extern std::u16string InvalidEntity;
extern std::u16string EntityNameNotFound;
extern std::u16string XPathPredicateNotSupported;
extern std::u16string XPathPredicateNotValid;
extern std::u16string XPathNotSupported;
extern std::u16string AppendFromDifferentDocument;
extern std::u16string InsertFromDifferentDocument;
extern std::u16string ExchangeFromDifferentDocument;
extern std::u16string InsertEqualNodes;
extern std::u16string ParentNodeMustBeNil;
extern std::u16string DeleteNotChildNode;
extern std::u16string InsertBeforeNotChildNode;
extern std::u16string NodeMustBeDOMDocumentOrElement;
extern std::u16string CannotSetText;
extern std::u16string NodeNotFound;
extern std::u16string ListIndexOutOfRange;
extern std::u16string AttributeAfterHeaderFinished;
extern std::u16string IndentLevelAfterWrite;
extern std::u16string NodeNameCannotBeEmpty;
extern std::u16string XPathCannotBeEmpty;
extern std::u16string PathCannotBeEmpty;
extern std::u16string CannotWriteToVirtualMemoryStream;
extern std::u16string InsertIntoItself;
extern std::u16string CannotHoldNodeKind;

}  // namespace WbXmlLng
