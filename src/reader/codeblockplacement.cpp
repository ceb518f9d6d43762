#include "reader/codeblockplacement.hpp"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "parsers/code/fixupsparser.hpp"
#include "parsers/declarations/baseparser.hpp"
#include "reader/dcuparser.hpp"

namespace unitrev {
namespace {

constexpr std::uint8_t kStartFlag = 0;

// The offsets of the start fixups that name a block owner, by the owner's symbol number (the
// first fixup of a number counts), and all of them in ascending order.
struct StartFixups {
  std::unordered_map<std::uint64_t, std::uint64_t> bySymbol;
  std::vector<std::uint64_t> offsets;

  // Where the piece that starts at start ends: the next start after it, or the block's end.
  std::uint64_t nextAfter(std::uint64_t start, std::uint64_t blockSize) const {
    const auto next = std::upper_bound(offsets.begin(), offsets.end(), start);
    return next == offsets.end() ? blockSize : *next;
  }
};

StartFixups findStartFixups(const DcuParser &unit) {
  StartFixups starts;
  if (unit.fixups == nullptr)
    return starts;
  std::unordered_set<std::uint64_t> ownerSymbols;
  for (const BaseParser *owner : unit.blockOwners)
    if (const std::uint64_t symbol = owner->codeBlockSymbol(); symbol != 0)
      ownerSymbols.insert(symbol);
  // Fixups of the other records (a '6' record's extra data, say) start no owner's piece.
  for (const FixupItem &item : unit.fixups->items)
    if (item.flag == kStartFlag && item.codeOffset <= unit.codeBlock.size() &&
        ownerSymbols.contains(item.symbolIndex) &&
        starts.bySymbol.emplace(item.symbolIndex, item.codeOffset).second)
      starts.offsets.push_back(item.codeOffset);
  std::sort(starts.offsets.begin(), starts.offsets.end());
  return starts;
}

// The start that a start fixup gives the owner, or nothing.
const std::uint64_t *placedStart(const StartFixups &starts, const BaseParser *owner) {
  const std::uint64_t symbol = owner->codeBlockSymbol();
  if (symbol == 0)
    return nullptr;
  const auto found = starts.bySymbol.find(symbol);
  return found == starts.bySymbol.end() ? nullptr : &found->second;
}

} // namespace

void CodeBlockPlacement::run(DcuParser &unit) {
  const StartFixups starts = findStartFixups(unit);
  const std::uint64_t blockSize = unit.codeBlock.size();
  // The owners that a start fixup names first: a type declaration named so takes its
  // definition's data before an alias declared earlier could.
  std::unordered_map<const BaseParser *, std::uint64_t> placedEnds;
  for (BaseParser *owner : unit.blockOwners)
    if (const std::uint64_t *start = placedStart(starts, owner))
      placedEnds.emplace(
          owner, owner->placeCodeBlock(*start, starts.nextAfter(*start, blockSize) - *start));
  // Back from the end of the block, so that a typed constant whose type tells no size knows
  // where the pieces after it begin; a placed piece is such a beginning.
  std::uint64_t end = blockSize;
  for (auto owner = unit.blockOwners.rbegin(); owner != unit.blockOwners.rend(); ++owner) {
    if (const std::uint64_t *start = placedStart(starts, *owner))
      end = *start;
    else
      (*owner)->measureCodeBlock(end);
  }
  // The others follow the piece before them.
  std::uint64_t offset = 0;
  for (BaseParser *owner : unit.blockOwners) {
    if (const auto placed = placedEnds.find(owner); placed != placedEnds.end())
      offset = placed->second;
    else
      owner->claimCodeBlock(offset);
  }
}

} // namespace unitrev
