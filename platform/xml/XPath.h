#pragma once
// Stand-in for the XML pack's path engine: location paths over any tree that an adapter
// describes. Supported: an optional "/", then steps separated by "/" (a name, "*", "@name",
// "@*", ".", "..", "text()"), each with predicates "[n]", "[@a]" or "[@a='v']". Results come
// in document order.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/SysUtils.h"

class TXPathAdapter {
public:
  using TNode = const void*;
  virtual ~TXPathAdapter() = default;
  // The document node of aNode's tree.
  virtual TNode Root(TNode aNode) const = 0;
  // The element of an attribute; null for the document node.
  virtual TNode Parent(TNode aNode) const = 0;
  virtual TNode FirstChild(TNode aNode) const = 0;
  virtual TNode FirstAttribute(TNode aNode) const = 0;
  // The next node of the chain that holds aNode (children or attributes).
  virtual TNode NextSibling(TNode aNode) const = 0;
  virtual bool IsElement(TNode aNode) const = 0;
  // Text and CDATA nodes.
  virtual bool IsText(TNode aNode) const = 0;
  virtual std::u16string Name(TNode aNode) const = 0;
  virtual std::u16string Value(TNode aNode) const = 0;
};

enum class TXPathErrorKind { xeNotSupported, xePredicateNotSupported, xePredicateNotValid };

class EXPathException : public Exception {
public:
  EXPathException(TXPathErrorKind aKind, std::u16string aPredicate, std::u16string aPath);
  TXPathErrorKind Kind() const { return theKind; }
  const std::u16string& Predicate() const { return thePredicate; }
  const std::u16string& Path() const { return thePath; }
  const char* ClassName() const noexcept override { return "EXPathException"; }

private:
  TXPathErrorKind theKind;
  std::u16string thePredicate;
  std::u16string thePath;
};

// At most aMaxCount nodes (0: all). Raises EXPathException for a path outside the syntax.
std::vector<TXPathAdapter::TNode> XPathSelect(const TXPathAdapter& aAdapter, TXPathAdapter::TNode aContext,
                                              std::u16string_view aPath, size_t aMaxCount);
