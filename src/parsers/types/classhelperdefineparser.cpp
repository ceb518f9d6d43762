/*
 * Reads the two extra values of a helper body and builds its declaration text. The inherited class
 * body parse calls readBeforeInterfaces at their place in the record; the text is built later,
 * since it looks at the members and their linked routines.
 */
#include "parsers/types/classhelperdefineparser.hpp"

#include <fmt/format.h>

#include "parsers/code/functiondefineparser.hpp"
#include "parsers/declarations/varparamdeclareparser.hpp"
#include "parsers/types/methodmemberparser.hpp"
#include "parsers/types/recorddefineparser.hpp"

namespace unitrev {

void ClassHelperDefineParser::readBeforeInterfaces(DcuParser &reader) {
  helpedType = reader.readPackedUInt();
  value11 = reader.readPackedUInt();
}

namespace {

// The compiler's parent of helpers that extend no other helper.
constexpr std::string_view kHelperRoot = "TClassHelperBase";
constexpr std::string_view kSelfName = "Self";

} // namespace

// The first method that has an implementation whose first parameter is Self decides; other members
// are passed over. A Self held as a var parameter gives "record", any other Self "class". If no
// method decides, the helped type's own record does.
std::string_view ClassHelperDefineParser::helpedKind() const {
  for (const MemberParser *member : members)
    if (const MethodMemberParser *method = member->asMethodMember())
      if (const FunctionDefineParser *routine = method->implementation();
          routine != nullptr && !routine->params.empty() &&
          routine->params.front()->name == kSelfName)
        return dynamic_cast<const VarParamDeclareParser *>(routine->params.front()) != nullptr
                   ? "record"
                   : "class";
  return dynamic_cast<const RecordDefineParser *>(reader().typeAt(helpedType)) != nullptr ? "record"
                                                                                          : "class";
}

std::string ClassHelperDefineParser::definitionText() const {
  std::string parent = parentName();
  // The parent may come qualified by its unit. The point in the suffix test keeps a longer name,
  // such as TMyTClassHelperBase, from matching.
  if (parent == kHelperRoot || parent.ends_with(fmt::format(".{}", kHelperRoot)))
    parent.clear();
  return fmt::format("{} helper{} for {}", helpedKind(),
                     parent.empty() ? "" : fmt::format("({})", parent), nestedTypeName(helpedType));
}

std::string ClassHelperDefineParser::headerFields() const {
  return fmt::format("{}, helped type: {}, value11: {}", ClassBodyDefineParser::headerFields(),
                     helpedType, value11);
}

} // namespace unitrev
