// The records of a unit by their symbol numbers (from 1). Numbers come from the file: the
// numbering record 0x9E may jump far ahead, so a run of holes is only stored where the
// records already read pay for it, and numbers past that are kept apart, one entry each.
// The memory taken stays proportional to the records, whatever the numbers say.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace unitrev {

class BaseParser;

class SymbolTable {
public:
  // The record with the number, nullptr when no record took it (0 never resolves).
  // Inline for the dense part, which holds nearly every number that a text looks up.
  BaseParser *find(std::uint64_t number) const {
    return number != 0 && number <= dense_.size() ? dense_[number - 1] : findSparse(number);
  }
  // Gives the record the number; false (and nothing changed) when the number is taken.
  bool insert(std::uint64_t number, BaseParser *record);
  // The highest number taken, 0 when none is.
  std::uint64_t highest() const;
  std::size_t count() const { return count_; }
  bool empty() const { return count_ == 0; }

  // Calls visit(number, record) for every record, in ascending order of the numbers.
  template <class Visit> void forEach(Visit &&visit) const {
    for (std::size_t i = 0; i < dense_.size(); ++i)
      if (dense_[i] != nullptr)
        visit(static_cast<std::uint64_t>(i) + 1, dense_[i]);
    for (const auto &[number, record] : sparse_)
      visit(number, record);
  }

private:
  BaseParser *findSparse(std::uint64_t number) const;

  // Holes that the dense part may hold beyond one per record, for the first records of a
  // unit, which are numbered after the imports of used units the file does not list.
  static constexpr std::uint64_t kFreeHoles = 4096;

  // Numbers 1 .. dense_.size(), holes as nullptr; never more than two slots per record
  // plus kFreeHoles.
  std::vector<BaseParser *> dense_;
  // Numbers above dense_.size().
  std::map<std::uint64_t, BaseParser *> sparse_;
  std::size_t count_ = 0;
};

} // namespace unitrev
