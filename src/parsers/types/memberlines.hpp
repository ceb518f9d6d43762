// The lines of one member's declaration, written into its type's builder as they come. The
// visibility keyword or `var` that the type puts before a member is held until the member's
// first line: a member that declares nothing leaves no keyword of its own, and no member
// needs a builder of its own to find that out.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "text/dcustringarray.hpp"

namespace unitrev {

class MemberLines {
public:
  // The member's lines go to target, indent levels in.
  MemberLines(DcuStringArray &target, int indent) : target_(target), indent_(indent) {}

  // A line written to the target at level before the member's first line, if there is one.
  void holdHeading(std::string_view text, int level);
  // One line of the member, indent levels below the member's own.
  void addLine(std::string_view text, int indent = 0);
  // The lines of other, indent levels below the member's own.
  void addLines(const DcuStringArray &other, int indent = 0);
  // True while the member has written nothing.
  bool empty() const { return !started_; }

private:
  struct Heading {
    std::string_view text;
    int level = 0;
  };

  // Writes the held headings before the first line.
  void start();

  DcuStringArray &target_;
  int indent_;
  // A visibility keyword and `var` at most.
  std::array<Heading, 2> held_{};
  std::size_t heldCount_ = 0;
  bool started_ = false;
};

} // namespace unitrev
