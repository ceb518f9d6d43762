#include "parsers/code/linebuffer.hpp"

#include <gtest/gtest.h>

#include <string>

namespace unitrev {
namespace {

// The buffer grows while pieces go in: each kind of append must keep what is there and put
// exactly its own characters after it, a block copy only its first characters, whether the
// room ends right behind the piece or the buffer has to grow for it.
TEST(LineBufferTest, PiecesKeepTheirOrderAcrossGrowth) {
  const char block[8] = "mov ";
  for (const std::size_t reserved : {0, 1, 4, 7, 8, 9, 64}) {
    LineBuffer buffer;
    buffer.reserve(reserved);
    std::string expected;
    for (int round = 0; round < 40; ++round) {
      buffer.appendBlock(block, 4);
      buffer += "eax";
      buffer += ',';
      buffer.append(2, ' ');
      char *digits = buffer.writable(3);
      digits[0] = '1';
      digits[1] = 'h';
      buffer.wrote(2);
      buffer.push_back(';');
      expected += "mov eax,  1h;";
    }
    EXPECT_EQ(buffer.view(), expected) << "reserved " << reserved;
    EXPECT_EQ(buffer.view(4, 7), "eax");
    buffer.clear();
    buffer += "db ";
    EXPECT_EQ(buffer.view(), "db ");
  }
}

} // namespace
} // namespace unitrev
