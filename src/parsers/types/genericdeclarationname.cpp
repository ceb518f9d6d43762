/*
 * Turns names with arity marks into names with parameter lists. The name is first split at its
 * points into segments, then the parameters are dealt out from the last segment back to the first,
 * and the texts are joined again in source order. A name that cannot be matched to the list comes
 * back unchanged, never partly rewritten.
 */
#include "parsers/types/genericdeclarationname.hpp"

#include <cctype>
#include <vector>

#include "parsers/declarations/genericparametersparser.hpp"
#include "parsers/types/nestedtypememberparser.hpp"
#include "parsers/types/typeparameterdefineparser.hpp"
#include "reader/dcuparser.hpp"

namespace unitrev {
namespace {

constexpr char kArityMark = '`';

struct Segment {
  std::string_view name; // without the arity
  std::size_t arity = 0;
};

// The segments of a dotted name with their arities; false when an arity is malformed.
bool splitSegments(std::string_view name, std::vector<Segment> &segments) {
  for (;;) {
    const std::size_t dot = name.find('.');
    std::string_view part = name.substr(0, dot);
    Segment segment{part, 0};
    if (const std::size_t mark = part.find(kArityMark); mark != std::string_view::npos) {
      const std::string_view digits = part.substr(mark + 1);
      // At least one and at most three digits are accepted, which also keeps the arity sum below
      // from overflowing.
      if (digits.empty() || digits.size() > 3)
        return false;
      for (const char c : digits) {
        if (std::isdigit(static_cast<unsigned char>(c)) == 0)
          return false;
        segment.arity = segment.arity * 10 + static_cast<std::size_t>(c - '0');
      }
      segment.name = part.substr(0, mark);
    }
    segments.push_back(segment);
    if (dot == std::string_view::npos)
      return true;
    name.remove_prefix(dot + 1);
  }
}

std::string parameterText(const NestedTypeMemberParser &parameter, bool withConstraint) {
  std::string text(parameter.name);
  if (!withConstraint)
    return text;
  // A parameter whose type is absent or of another kind gives null here and is written by its bare
  // name.
  const auto *type = dynamic_cast<const TypeParameterDefineParser *>(
      parameter.reader().typeAt(parameter.typeIndex));
  if (type != nullptr)
    if (const std::string constraint = type->constraintText(); !constraint.empty())
      text += ": " + constraint;
  return text;
}

// The caller must keep first + count within the list, as the parameters are indexed unchecked.
std::string listText(const GenericParametersParser &list, std::size_t first, std::size_t count,
                     bool withConstraints) {
  std::string text = "<";
  for (std::size_t i = first; i < first + count; ++i) {
    if (i != first)
      text += ", ";
    text += parameterText(*list.parameters[i], withConstraints);
  }
  return text + ">";
}

} // namespace

std::string GenericDeclarationName::parameterList(const GenericParametersParser &list,
                                                  bool withConstraints) {
  return listText(list, 0, list.parameters.size(), withConstraints);
}

std::string GenericDeclarationName::pascalName(std::string_view name,
                                               const GenericParametersParser *list,
                                               bool withConstraints) {
  if (name.find(kArityMark) == std::string_view::npos || list == nullptr)
    return std::string(name);
  std::vector<Segment> segments;
  if (!splitSegments(name, segments))
    return std::string(name);
  // The innermost name takes the last parameters, the one around it those before them.
  std::vector<std::string> texts(segments.size());
  // One past the last parameter not yet given out. For "TOuter`2.TInner`1" with <A, B, C>, TInner
  // takes index 2 and end becomes 2, then TOuter takes 0 and 1, giving "TOuter<A, B>.TInner<C>".
  std::size_t end = list->parameters.size();
  for (std::size_t i = segments.size(); i-- > 0;) {
    const Segment &segment = segments[i];
    texts[i] = std::string(segment.name);
    if (segment.arity == 0)
      continue;
    // Without this test the unsigned subtraction below would wrap round and listText would index
    // outside the list.
    if (segment.arity > end)
      return std::string(name);
    end -= segment.arity;
    texts[i] += listText(*list, end, segment.arity, withConstraints && i + 1 == segments.size());
  }
  std::string text;
  for (std::size_t i = 0; i < texts.size(); ++i)
    text += (i == 0 ? "" : ".") + texts[i];
  return text;
}

} // namespace unitrev
