/*
 * Keeps next_ one item ahead so that a run of equal offsets collapses into one item.
 */
#include "parsers/code/fixupsinrange.hpp"

namespace unitrev {

FixupsInRange::const_iterator::const_iterator(FixupItems::const_iterator first, std::uint64_t end)
    : next_(first), end_(end), done_(false) {
  advance();
}

void FixupsInRange::const_iterator::advance() {
  const FixupItems::const_iterator last;
  if (next_ == last || next_->codeOffset >= end_) {
    done_ = true;
    return;
  }
  item_ = *next_;
  // With offsets 8, 8, 12 this keeps the second 8 and leaves next_ on 12.
  for (++next_; next_ != last && next_->codeOffset == item_.codeOffset; ++next_)
    item_ = *next_;
}

} // namespace unitrev
