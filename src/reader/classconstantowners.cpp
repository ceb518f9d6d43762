/*
 * Walks the members of each structured type and joins its class variable members to the data
 * records their second values number, found through the unit's symbol table. A record that already
 * has a member keeps it, so the first member to name a record wins.
 */
#include "reader/classconstantowners.hpp"

#include "parsers/declarations/constvariabledeclareparser.hpp"
#include "parsers/declarations/threadvardeclareparser.hpp"
#include "parsers/types/classthreadvarmemberparser.hpp"
#include "parsers/types/structureddefineparser.hpp"
#include "reader/dcuparser.hpp"

namespace unitrev {

void ClassConstantOwners::run(DcuParser &unit) {
  for (BaseParser *type : unit.types) {
    const StructuredDefineParser *owner = type->asStructured();
    if (owner == nullptr)
      continue;
    for (MemberParser *member : owner->members) {
      auto *classVar = writable(member->asClassVar());
      if (classVar == nullptr)
        continue;
      // The look-up may give null, which both branches below allow for: dynamic_cast of a null
      // pointer is null again.
      BaseParser *data = unit.symbols.find(classVar->value2);
      if (auto *constant = data != nullptr ? writable(data->asTypedConstant()) : nullptr) {
        if (constant->classMember != nullptr)
          continue;
        classVar->constant = constant;
        constant->classMember = classVar;
      } else if (auto *threadVar = dynamic_cast<ThreadVarDeclareParser *>(data);
                 threadVar != nullptr && threadVar->classMember == nullptr &&
                 dynamic_cast<ClassThreadVarMemberParser *>(classVar) != nullptr) {
        threadVar->classMember = classVar;
      }
    }
  }
}

} // namespace unitrev
