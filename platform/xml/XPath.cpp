/*
 * Turns a location path into a list of steps and walks them over the tree behind a TXPathAdapter.
 * XPathSelect lets TParser read the whole path first, so a path outside the syntax raises
 * EXPathException before a step is evaluated. It then starts from one node, the root or the
 * context, and passes the node list through TEvaluator::Apply once per step, with each result as
 * the input of the next step. The steps own copies of their names and values, while the parser
 * merely views the path text.
 */
#include "platform/xml/XPath.h"

#include <algorithm>
#include <optional>

namespace {

using TNode = TXPathAdapter::TNode;

enum class TStepKind { skSelf, skParent, skElement, skAnyElement, skAttribute, skAnyAttribute, skText };

struct TPredicate {
  size_t Position = 0;  // 1-based; 0 for an attribute test
  std::u16string Attribute;
  // No value means a bare presence test such as [@a]; an empty string is a real value to compare
  // with, as in [@a=''].
  std::optional<std::u16string> Value;
};

struct TStep {
  TStepKind Kind = TStepKind::skSelf;
  std::u16string Name;
  std::vector<TPredicate> Predicates;
};

bool IsNameChar(char16_t c) {
  // Surrogates lie in the range from 0xC0 up, so a character outside the BMP passes as two
  // accepted units.
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
         c == u':' || c == u'-' || c == u'.' || c == 0xB7 || (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}

bool IsName(std::u16string_view aText) {
  return !aText.empty() && !(aText[0] >= u'0' && aText[0] <= u'9') && aText[0] != u'-' && aText[0] != u'.' &&
         std::all_of(aText.begin(), aText.end(), IsNameChar);
}

class TParser {
public:
  explicit TParser(std::u16string_view aPath) : thePath(aPath) {}

  std::vector<TStep> Steps(bool& aAbsolute) {
    std::u16string_view rest = thePath;
    // A lone "/" gives no steps and so selects the root. An empty path, a trailing "/" and a "//"
    // each leave an empty step, which Base rejects.
    aAbsolute = !rest.empty() && rest[0] == u'/';
    if (aAbsolute) rest.remove_prefix(1);
    std::vector<TStep> steps;
    if (rest.empty() && aAbsolute) return steps;
    while (true) {
      const size_t end = StepEnd(rest);
      steps.push_back(Step(rest.substr(0, end)));
      if (end == rest.size()) return steps;
      rest.remove_prefix(end + 1);
    }
  }

private:
  [[noreturn]] void Fail(TXPathErrorKind aKind, std::u16string_view aPredicate = {}) const {
    throw EXPathException(aKind, std::u16string(aPredicate), std::u16string(thePath));
  }

  // Where the step ends: the next "/" outside predicates and quotes.
  size_t StepEnd(std::u16string_view aText) const {
    // In a[@b='x/y']/c the slash at index 7 is passed over because a quote is open, and the one at
    // index 11 ends the step because the bracket is closed again.
    char16_t quote = 0;
    int depth = 0;
    for (size_t i = 0; i < aText.size(); ++i) {
      const char16_t c = aText[i];
      if (quote) {
        if (c == quote) quote = 0;
      } else if (depth > 0 && (c == u'\'' || c == u'"')) {
        quote = c;
      } else if (c == u'[') {
        ++depth;
      } else if (c == u']') {
        --depth;
      } else if (c == u'/' && depth == 0) {
        return i;
      }
    }
    return aText.size();
  }

  TStep Step(std::u16string_view aText) const {
    // For b[@x][2] the base is "b" and the loop takes one bracket pair per turn. Text after a
    // pair, as in b[1]x, is not supported.
    const size_t open = aText.find(u'[');
    TStep step = Base(aText.substr(0, open));
    for (size_t at = open; at != std::u16string_view::npos && at < aText.size();) {
      if (aText[at] != u'[') Fail(TXPathErrorKind::xeNotSupported);
      const size_t close = PredicateEnd(aText, at);
      if (close == std::u16string_view::npos) Fail(TXPathErrorKind::xePredicateNotValid, aText.substr(at));
      step.Predicates.push_back(Predicate(aText.substr(at + 1, close - at - 1)));
      at = close + 1;
    }
    return step;
  }

  static size_t PredicateEnd(std::u16string_view aText, size_t aOpen) {
    // A "]" inside a quoted literal does not close the predicate, so [@a=']'] is read whole.
    char16_t quote = 0;
    for (size_t i = aOpen + 1; i < aText.size(); ++i) {
      if (quote) {
        if (aText[i] == quote) quote = 0;
      } else if (aText[i] == u'\'' || aText[i] == u'"') {
        quote = aText[i];
      } else if (aText[i] == u']') {
        return i;
      }
    }
    return std::u16string_view::npos;
  }

  TStep Base(std::u16string_view aText) const {
    TStep step;
    if (aText == u".") step.Kind = TStepKind::skSelf;
    else if (aText == u"..") step.Kind = TStepKind::skParent;
    else if (aText == u"*") step.Kind = TStepKind::skAnyElement;
    else if (aText == u"@*") step.Kind = TStepKind::skAnyAttribute;
    else if (aText == u"text()") step.Kind = TStepKind::skText;
    else if (aText.size() > 1 && aText[0] == u'@' && IsName(aText.substr(1))) step = {TStepKind::skAttribute, std::u16string(aText.substr(1)), {}};
    else if (IsName(aText)) step = {TStepKind::skElement, std::u16string(aText), {}};
    else Fail(TXPathErrorKind::xeNotSupported);
    return step;
  }

  TPredicate Predicate(std::u16string_view aText) const {
    TPredicate predicate;
    if (!aText.empty() && std::all_of(aText.begin(), aText.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; })) {
      // The cap keeps a long run of digits from wrapping round to a small position: SIZE_MAX / 20
      // times 10 plus 9 still fits in size_t. A capped position is simply past the end of the list
      // in Filter.
      for (char16_t c : aText) predicate.Position = std::min<size_t>(predicate.Position * 10 + (c - u'0'), SIZE_MAX / 20);
      if (predicate.Position == 0) Fail(TXPathErrorKind::xePredicateNotValid, aText);
      return predicate;
    }
    if (aText.empty() || aText == u"@") Fail(TXPathErrorKind::xePredicateNotValid, aText);
    if (aText[0] != u'@') Fail(TXPathErrorKind::xePredicateNotSupported, aText);
    // For @a='v' the "=" is at index 2, the name is "a" and the literal is 'v' with its quotes.
    // Spaces are not skipped, so @a = 'v' fails the name check.
    const size_t equals = aText.find(u'=');
    const auto name = aText.substr(1, equals == std::u16string_view::npos ? std::u16string_view::npos : equals - 1);
    if (!IsName(name)) Fail(TXPathErrorKind::xePredicateNotSupported, aText);
    predicate.Attribute = name;
    if (equals == std::u16string_view::npos) return predicate;
    const auto literal = aText.substr(equals + 1);
    // The length check stops a single quote mark from serving as both ends of the literal. The
    // same mark inside the literal is refused too; the other kind is allowed.
    if (literal.size() < 2 || (literal[0] != u'\'' && literal[0] != u'"') || literal.back() != literal[0] ||
        literal.substr(1, literal.size() - 2).find(literal[0]) != std::u16string_view::npos)
      Fail(TXPathErrorKind::xePredicateNotValid, aText);
    predicate.Value = std::u16string(literal.substr(1, literal.size() - 2));
    return predicate;
  }

  std::u16string_view thePath;
};

class TEvaluator {
public:
  explicit TEvaluator(const TXPathAdapter& aAdapter) : theAdapter(aAdapter) {}

  std::vector<TNode> Apply(const std::vector<TNode>& aNodes, const TStep& aStep) const {
    std::vector<TNode> result;
    for (TNode node : aNodes) {
      std::vector<TNode> candidates = Candidates(node, aStep);
      // Filtering is done per context node, so a/b[1] keeps the first b of each a. Predicates run
      // left to right on what the one before kept: b[@x][2] is the second b that has x, while
      // b[2][@x] is the second b if it has x.
      for (const auto& predicate : aStep.Predicates) candidates = Filter(candidates, predicate);
      // Siblings share a parent, so ".." can yield the same node repeatedly. A step moves the
      // whole list by the same number of levels and keeps document order, which puts duplicates
      // side by side; comparing with the last result is enough.
      for (TNode candidate : candidates)
        if (result.empty() || result.back() != candidate) result.push_back(candidate);
    }
    return result;
  }

private:
  std::vector<TNode> Candidates(TNode aNode, const TStep& aStep) const {
    std::vector<TNode> nodes;
    switch (aStep.Kind) {
      case TStepKind::skSelf: nodes.push_back(aNode); break;
      case TStepKind::skParent:
        if (TNode parent = theAdapter.Parent(aNode)) nodes.push_back(parent);
        break;
      case TStepKind::skAttribute:
      case TStepKind::skAnyAttribute:
        if (!theAdapter.IsElement(aNode)) break;
        for (TNode a = theAdapter.FirstAttribute(aNode); a; a = theAdapter.NextSibling(a))
          if (aStep.Kind == TStepKind::skAnyAttribute || theAdapter.Name(a) == aStep.Name) nodes.push_back(a);
        break;
      // Named elements, "*" and "text()" walk the same child chain and leave the choice to
      // Matches.
      default:
        for (TNode c = theAdapter.FirstChild(aNode); c; c = theAdapter.NextSibling(c))
          if (Matches(c, aStep)) nodes.push_back(c);
    }
    return nodes;
  }

  bool Matches(TNode aNode, const TStep& aStep) const {
    if (aStep.Kind == TStepKind::skText) return theAdapter.IsText(aNode);
    if (!theAdapter.IsElement(aNode)) return false;
    return aStep.Kind == TStepKind::skAnyElement || theAdapter.Name(aNode) == aStep.Name;
  }

  std::vector<TNode> Filter(const std::vector<TNode>& aNodes, const TPredicate& aPredicate) const {
    if (aPredicate.Position > 0) {
      // A position past the end selects nothing and is not an error.
      if (aPredicate.Position > aNodes.size()) return {};
      return {aNodes[aPredicate.Position - 1]};
    }
    std::vector<TNode> kept;
    for (TNode node : aNodes)
      if (HasAttribute(node, aPredicate)) kept.push_back(node);
    return kept;
  }

  bool HasAttribute(TNode aNode, const TPredicate& aPredicate) const {
    // Other node kinds fail the test, so text()[@a] selects nothing.
    if (!theAdapter.IsElement(aNode)) return false;
    for (TNode a = theAdapter.FirstAttribute(aNode); a; a = theAdapter.NextSibling(a))
      if (theAdapter.Name(a) == aPredicate.Attribute) return !aPredicate.Value || theAdapter.Value(a) == *aPredicate.Value;
    return false;
  }

  const TXPathAdapter& theAdapter;
};

std::u16string MessageOf(TXPathErrorKind aKind, const std::u16string& aPredicate, const std::u16string& aPath) {
  switch (aKind) {
    case TXPathErrorKind::xePredicateNotSupported:
      return u"XPath predicate \"" + aPredicate + u"\" is not supported.\r\nXPath: " + aPath;
    case TXPathErrorKind::xePredicateNotValid:
      return u"XPath predicate \"" + aPredicate + u"\" is not valid.\r\nXPath: " + aPath;
    default: return u"XPath is not supported.\r\nXPath: " + aPath;
  }
}

}  // namespace

// The base class is initialised before the members, so MessageOf reads both strings before they
// are moved from.
EXPathException::EXPathException(TXPathErrorKind aKind, std::u16string aPredicate, std::u16string aPath)
    : Exception(MessageOf(aKind, aPredicate, aPath)), theKind(aKind), thePredicate(std::move(aPredicate)),
      thePath(std::move(aPath)) {}

std::vector<TNode> XPathSelect(const TXPathAdapter& aAdapter, TNode aContext, std::u16string_view aPath,
                               size_t aMaxCount) {
  bool absolute = false;
  const auto steps = TParser(aPath).Steps(absolute);
  std::vector<TNode> nodes = {absolute ? aAdapter.Root(aContext) : aContext};
  const TEvaluator evaluator(aAdapter);
  for (const auto& step : steps) nodes = evaluator.Apply(nodes, step);
  // The limit trims the finished list; it does not shorten the evaluation.
  if (aMaxCount > 0 && nodes.size() > aMaxCount) nodes.resize(aMaxCount);
  return nodes;
}
