#include "parsers/types/memberlines.hpp"

namespace unitrev {

void MemberLines::holdHeading(std::string_view text, int level) {
  held_.at(heldCount_++) = {text, level};
}

void MemberLines::start() {
  started_ = true;
  for (std::size_t i = 0; i < heldCount_; ++i)
    target_.addLine(held_[i].text, held_[i].level);
}

void MemberLines::addLine(std::string_view text, int indent) {
  // As in a builder of its own, the member's lines do not start with a blank one.
  if (!started_ && rightTrim(text).empty())
    return;
  if (!started_)
    start();
  target_.addLine(text, indent_ + indent);
}

void MemberLines::addLines(const DcuStringArray &other, int indent) {
  if (other.empty())
    return;
  if (!started_)
    start();
  target_.addLines(other, indent_ + indent);
}

} // namespace unitrev
