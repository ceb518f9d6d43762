#include "reader/codeblockplacement.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "parsers/code/fixupsparser.hpp"
#include "parsers/declarations/baseparser.hpp"
#include "reader/dcuparser.hpp"

namespace unitrev {
namespace {

constexpr std::uint8_t kStartFlag = 0;

// The block owners' symbol numbers in ascending order, each with the offset of the first
// start fixup that names it: looked up for every start fixup and every owner, so sorted
// once instead of hashed at each look-up.
class OwnerSymbols {
public:
  OwnerSymbols() = default;
  explicit OwnerSymbols(const std::vector<BaseParser *> &owners) {
    for (const BaseParser *owner : owners)
      if (const std::uint64_t symbol = owner->codeBlockSymbol(); symbol != 0)
        symbols_.push_back(symbol);
    std::sort(symbols_.begin(), symbols_.end());
    symbols_.erase(std::unique(symbols_.begin(), symbols_.end()), symbols_.end());
    starts_.resize(symbols_.size());
  }
  bool contains(std::uint64_t symbol) const { return indexOf(symbol) != kNone; }
  // Notes the start of the symbol's piece; false (and the first start kept) when one was
  // noted before. The symbol is an owner's.
  std::pair<const std::uint64_t *, bool> emplace(std::uint64_t symbol, std::uint64_t start) {
    std::optional<std::uint64_t> &noted = starts_[indexOf(symbol)];
    const bool first = !noted.has_value();
    if (first)
      noted = start;
    return {&*noted, first};
  }
  // The start noted for the symbol, or nullptr.
  const std::uint64_t *startOf(std::uint64_t symbol) const {
    const std::size_t index = indexOf(symbol);
    return index != kNone && starts_[index].has_value() ? &*starts_[index] : nullptr;
  }

private:
  static constexpr std::size_t kNone = SIZE_MAX;
  std::size_t indexOf(std::uint64_t symbol) const {
    const auto found = std::lower_bound(symbols_.begin(), symbols_.end(), symbol);
    return found != symbols_.end() && *found == symbol
               ? static_cast<std::size_t>(found - symbols_.begin())
               : kNone;
  }

  std::vector<std::uint64_t> symbols_;
  std::vector<std::optional<std::uint64_t>> starts_;
};

// The offsets of the start fixups that name a block owner, by the owner's symbol number (the
// first fixup of a number counts), and all of them in ascending order.
struct StartFixups {
  OwnerSymbols bySymbol;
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
  starts.bySymbol = OwnerSymbols(unit.blockOwners);
  const OwnerSymbols &ownerSymbols = starts.bySymbol;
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
  return symbol == 0 ? nullptr : starts.bySymbol.startOf(symbol);
}

} // namespace

void CodeBlockPlacement::run(DcuParser &unit) {
  const StartFixups starts = findStartFixups(unit);
  const std::uint64_t blockSize = unit.codeBlock.size();
  // The owners that a start fixup names first: a type declaration named so takes its
  // definition's data before an alias declared earlier could.
  // By the owner's position in blockOwners.
  std::vector<std::optional<std::uint64_t>> placedEnds(unit.blockOwners.size());
  for (std::size_t i = 0; i < unit.blockOwners.size(); ++i)
    if (const std::uint64_t *start = placedStart(starts, unit.blockOwners[i]))
      placedEnds[i] =
          unit.blockOwners[i]->placeCodeBlock(*start, starts.nextAfter(*start, blockSize) - *start);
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
  for (std::size_t i = 0; i < unit.blockOwners.size(); ++i) {
    if (placedEnds[i].has_value())
      offset = *placedEnds[i];
    else
      unit.blockOwners[i]->claimCodeBlock(offset);
  }
}

} // namespace unitrev
