/*
 * Keeps records by symbol number in a vector indexed by number minus one, with a map for numbers
 * too far ahead. Insertion picks the part and moves map entries over when the vector grows past
 * them.
 */
#include "reader/symboltable.hpp"

namespace unitrev {

BaseParser *SymbolTable::findSparse(std::uint64_t number) const {
  const auto found = sparse_.find(number);
  return found == sparse_.end() ? nullptr : found->second;
}

bool SymbolTable::insert(std::uint64_t number, BaseParser *record) {
  if (number == 0)
    return false;
  // For an empty table this is 2 * 1 + 4096 = 4098, so number 4098 still extends the vector and
  // 4099 goes to the map.
  const std::uint64_t affordable = 2 * (static_cast<std::uint64_t>(count_) + 1) + kFreeHoles;
  if (number > dense_.size() && number <= affordable) {
    // The dense part grows over the number and takes the entries kept apart below it.
    dense_.resize(number, nullptr);
    // The bound takes in the number itself: if the map already held it, it now fills its slot and
    // the insertion fails below.
    const auto end = sparse_.upper_bound(number);
    for (auto entry = sparse_.begin(); entry != end; ++entry)
      dense_[entry->first - 1] = entry->second;
    sparse_.erase(sparse_.begin(), end);
  }
  if (number <= dense_.size()) {
    if (dense_[number - 1] != nullptr)
      return false;
    dense_[number - 1] = record;
  } else if (!sparse_.emplace(number, record).second) {
    return false;
  }
  ++count_;
  return true;
}

std::uint64_t SymbolTable::highest() const {
  if (!sparse_.empty())
    return sparse_.rbegin()->first;
  for (std::size_t i = dense_.size(); i > 0; --i)
    if (dense_[i - 1] != nullptr)
      return i;
  return 0;
}

} // namespace unitrev
