#include "reader/classconstantowners.hpp"

#include "parsers/declarations/constvariabledeclareparser.hpp"
#include "parsers/types/classvarmemberparser.hpp"
#include "parsers/types/structureddefineparser.hpp"
#include "reader/dcuparser.hpp"

namespace unitrev {

void ClassConstantOwners::run(DcuParser &unit) {
  for (BaseParser *type : unit.types) {
    auto *owner = dynamic_cast<StructuredDefineParser *>(type);
    if (owner == nullptr)
      continue;
    for (MemberParser *member : owner->members) {
      auto *classVar = dynamic_cast<ClassVarMemberParser *>(member);
      if (classVar == nullptr || classVar->value2 == 0 || classVar->value2 > unit.symbols.size())
        continue;
      auto *constant =
          dynamic_cast<ConstVariableDeclareParser *>(unit.symbols[classVar->value2 - 1]);
      if (constant == nullptr || constant->classMember != nullptr)
        continue;
      classVar->constant = constant;
      constant->classMember = classVar;
    }
  }
}

} // namespace unitrev
