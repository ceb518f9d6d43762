// The routines that have code of their own, by where it lies in the code block: which routine
// a place in the code belongs to.
#pragma once

#include <cstdint>
#include <vector>

namespace unitrev {

class DcuParser;
class FunctionDefineParser;

class CodeRoutines {
public:
  // The unit's routines with code, leaving out the methods of generic instances, which are
  // written without a body.
  explicit CodeRoutines(const DcuParser &unit);

  // The routine whose code holds offset, or nullptr.
  FunctionDefineParser *at(std::uint64_t offset) const;
  bool empty() const { return routines_.empty(); }

private:
  // Sorted by their code offsets, and those offsets beside them: every fixup asks, and a
  // search of the offsets alone reads no routine but the one it finds.
  std::vector<FunctionDefineParser *> routines_;
  std::vector<std::uint64_t> offsets_;
};

} // namespace unitrev
