// The names of the unit's own generic declarations as the source writes them. The compiler
// names a generic by its arity ("TList`1", "TDictionary`2.TPairEnumerator"); the parameters
// come from the generic parameter list the type is declared with, whose last parameters
// belong to the innermost generic name.
#pragma once

#include <string>
#include <string_view>

namespace unitrev {

class GenericParametersParser;

class GenericDeclarationName {
public:
  // "<T>", "<TKey, TValue>"; with constraints "<T: class>".
  static std::string parameterList(const GenericParametersParser &list, bool withConstraints);
  // The name with each "`n" replaced by the list of n parameters: "TList`1.TEnumerator" gives
  // "TList<T>.TEnumerator". Constraints, when asked, are written for the last segment only.
  // A name whose arities the list does not cover is returned as it is.
  static std::string pascalName(std::string_view name, const GenericParametersParser *list,
                                bool withConstraints);
};

} // namespace unitrev
