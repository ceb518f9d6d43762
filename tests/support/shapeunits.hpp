// Unit Shapes, of two classes, for the tests of classes of used units: TShape = class(TObject)
// with FColor: Integer at 4 and FOwner: TShape at 8, Draw virtual (slot 0), Changed dynamic
// (index -1), Destroy override (slot -1); TCircle = class(TShape) with FRadius: Integer at 12,
// Draw override, Area virtual (slot 1), Resized dynamic (index -2). Symbols: 1 System,
// 2 TObject, 3 Integer, 4 .TShape, 5 TShape, 6-10 its members, 11 .TCircle, 12 TCircle, 13-16
// its members. Types: 1 TObject, 2 Integer, 3 and 4 TShape, 5 and 6 TCircle.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "reader/unitsource.hpp"

namespace unitrev::test {

inline constexpr std::uint32_t kCircleHash = 0x11;

std::vector<std::uint8_t> shapesUnit();

// The file of unit Shapes: these bytes (shapesUnit() unless others are given).
class ShapesSource : public UnitSource {
public:
  explicit ShapesSource(std::vector<std::uint8_t> bytes = shapesUnit())
      : bytes_(std::move(bytes)) {}
  std::optional<std::vector<std::uint8_t>> read(std::string_view unitName) override;

private:
  std::vector<std::uint8_t> bytes_;
};

} // namespace unitrev::test
