#include "parsers/declarations/symbolparser.hpp"

#include <gtest/gtest.h>

#include "support/conversion.hpp"
#include "support/subrecord.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

using test::UnitWriter;

TEST(SymbolParserTest, ConsumesItsTrailingBytes) {
  const struct {
    const char *what;
    std::vector<std::uint8_t> trailer;
    std::size_t consumed;
  } cases[] = {
      {"none", {}, 0},
      // Any run of 'c', then one 'j'.
      {"c c j", {'c', 'c', 'j'}, 3},
      {"j alone", {'j'}, 1},
      // The trailer run takes 'j' and 'k' in any number and order (a second 'j' too).
      {"j j", {'j', 'j'}, 2},
      {"c k j", {'c', 'k', 'j'}, 3},
      // A 'c' after the 'j' is not part of the record.
      {"j c", {'j', 'c'}, 1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    UnitWriter writer;
    writer.symbol({"System", 0x40, 0, 0, 7}, 300);
    const std::size_t body = writer.size();
    writer.bytes(c.trailer).endOfUnit();
    const Settings settings = test::testSettings();
    DcuParser reader(settings);
    reader.init(writer.data());
    const SymbolParser *symbol = test::readSubRecord<SymbolParser>(reader);
    EXPECT_EQ(reader.position(), body + c.consumed);
    EXPECT_TRUE(symbol->exported());
    EXPECT_EQ(symbol->hash(), 7u);
    EXPECT_TRUE(symbol->text().empty());
  }
}

} // namespace
} // namespace unitrev
