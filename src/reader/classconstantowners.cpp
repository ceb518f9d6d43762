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
      if (classVar == nullptr)
        continue;
      auto *constant = dynamic_cast<ConstVariableDeclareParser *>(unit.symbols.find(classVar->value2));
      if (constant == nullptr || constant->classMember != nullptr)
        continue;
      classVar->constant = constant;
      constant->classMember = classVar;
    }
  }
}

} // namespace unitrev
