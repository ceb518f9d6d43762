#include "parsers/declarations/additionalinfoparser.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <optional>

#include "driver/common.hpp"

namespace unitrev {
namespace {

constexpr std::uint8_t kListEnd = 0xFF;
constexpr std::uint8_t kStringNode = 0xB0;
constexpr std::uint32_t kStringNodeMark = 0xFFFFFFFF; // the node's reference count

constexpr std::uint64_t kHasOwner = 0x800000;
constexpr std::uint64_t kDeprecated = 0x1;
constexpr std::uint64_t kInlineBody = 0x2E0000;

constexpr std::uint8_t kMemberInfo = 0x01;
constexpr std::uint8_t kOneValue09 = 0x09;
constexpr std::uint8_t kGenericBody = 0x10;
constexpr std::uint8_t kOneValue12 = 0x12;
constexpr std::uint8_t kValueBytes = 0x13;
constexpr std::uint8_t kFieldPath = 0x14;

constexpr std::size_t kTableValues = 6;  // per entry: the symbol number and five values
// Bytes before the 00 bytes where the count may stand (13 in the generic inline methods of
// AsyncCalls.dcu).
constexpr std::size_t kCountReach = 16;
// The table is recognised by its count 2n in one byte before it, so it has at most 127
// entries; longer runs are not looked at, which keeps the search linear in the body.
constexpr std::size_t kMaxEntries = 127;

// Entries read from start; the number of entries when they end exactly before a tail.
std::optional<std::vector<std::uint64_t>> tableAt(ByteView body, std::size_t start) {
  std::vector<std::uint64_t> numbers;
  std::size_t at = start;
  for (;;) {
    if (!numbers.empty() && at + 3 < body.size() && body[at + 1] == 4 && body[at + 2] == 0 &&
        body[at + 3] == 4)
      return numbers;
    if (numbers.size() == kMaxEntries)
      return std::nullopt;
    std::uint64_t values[kTableValues];
    for (std::uint64_t &value : values)
      if (!DcuParser::packedUIntAt(body, at, value))
        return std::nullopt;
    numbers.push_back(values[0]);
  }
}

} // namespace

std::vector<std::uint64_t> inlineBodySymbols(ByteView body) {
  std::optional<std::vector<std::uint64_t>> nearby;
  for (std::size_t zeros = 1; zeros + 3 <= body.size(); ++zeros) {
    if (body[zeros] != 0 || body[zeros + 1] != 0 || body[zeros + 2] != 0)
      continue;
    std::optional<std::vector<std::uint64_t>> table = tableAt(body, zeros + 3);
    if (!table)
      continue;
    const std::size_t countByte = 2 * table->size();
    if (body[zeros - 1] == countByte)
      return *table;
    const std::size_t from = zeros > kCountReach ? zeros - kCountReach : 0;
    if (!nearby && std::find(body.begin() + from, body.begin() + zeros, countByte) !=
                       body.begin() + zeros)
      nearby = std::move(table);
  }
  return nearby.value_or(std::vector<std::uint64_t>());
}

void AdditionalInfoParser::parse(DcuParser &reader) {
  BaseParser::parse(reader);
  while (reader.peekUInt8() != kListEnd) {
    AdditionalInfoItem item;
    readItem(reader, item);
    items.push_back(std::move(item));
  }
  reader.readUInt8();
  for (const AdditionalInfoItem &item : items)
    if (!item.bodySymbols.empty())
      reader.reserveSymbols(item.bodySymbols);
  trailers = readTrailers(reader);
}

AdditionalInfoParser *AdditionalInfoParser::read(DcuParser &reader) {
  auto *record = reader.create<AdditionalInfoParser>();
  record->parse(reader);
  return record;
}

void AdditionalInfoParser::readItem(DcuParser &reader, AdditionalInfoItem &item) {
  const std::uint32_t at = reader.position();
  item.kind = reader.readUInt8();
  item.symbol = reader.readPackedUInt();
  switch (item.kind) {
  case kMemberInfo:
    item.flags = reader.readPackedUInt();
    if ((item.flags & kInlineBody) != 0) {
      item.body = readBody(reader);
      item.bodySymbols = inlineBodySymbols(item.body);
      break;
    }
    if ((item.flags & kHasOwner) != 0) {
      item.hasOwner = true;
      item.ownerType = reader.readPackedUInt();
    }
    if ((item.flags & kDeprecated) != 0) {
      item.deprecated = true;
      const std::uint64_t length = reader.readPackedUInt();
      const ByteView text =
          reader.readBytes(static_cast<std::uint32_t>(std::min<std::uint64_t>(length, UINT32_MAX)));
      item.deprecation = {reinterpret_cast<const char *>(text.data()), text.size()};
    }
    break;
  case kOneValue09:
  case kOneValue12:
    item.values.push_back(reader.readPackedUInt());
    break;
  case kValueBytes: {
    const std::uint64_t count = reader.readPackedUInt();
    item.valueBytes =
        reader.readBytes(static_cast<std::uint32_t>(std::min<std::uint64_t>(count, UINT32_MAX)));
    break;
  }
  case kFieldPath:
    item.values.push_back(reader.readPackedUInt());
    reader.readCounted([&] {
      for (int i = 0; i < 3; ++i)
        item.values.push_back(reader.readPackedUInt());
      const std::uint64_t length = reader.readPackedUInt();
      const ByteView name =
          reader.readBytes(static_cast<std::uint32_t>(std::min<std::uint64_t>(length, UINT32_MAX)));
      item.fieldPath.emplace_back(reinterpret_cast<const char *>(name.data()), name.size());
    });
    break;
  case kGenericBody:
    item.body = readBody(reader);
    break;
  default:
    throw DcuException(
        fmt::format("Unknown additional information kind: ${:02X}@${:X}", item.kind, at));
  }
}

ByteView AdditionalInfoParser::readBody(DcuParser &reader) {
  const std::uint32_t start = reader.position();
  while (reader.peekUInt8() != kListEnd) {
    if (reader.peekUInt8() == kStringNode) {
      // 0xB0, three bytes, u32 -1, u32 n, n UTF-16 units, 00 00.
      const ByteView head = reader.peekBytes(8);
      const std::uint32_t mark = static_cast<std::uint32_t>(head[4]) | head[5] << 8 |
                                 head[6] << 16 | static_cast<std::uint32_t>(head[7]) << 24;
      if (mark == kStringNodeMark) {
        reader.skip(8);
        const std::uint32_t units = reader.readUInt32();
        if (units > UINT32_MAX / 2)
          throw DcuException(fmt::format("String node of {} characters at ${:X}.", units,
                                         reader.position() - 4));
        reader.skip(units * 2);
        reader.skip(2);
        continue;
      }
    }
    reader.readPackedUInt();
  }
  return ByteView(reader.data().data() + start, reader.position() - start);
}

std::string AdditionalInfoParser::deprecationText() const {
  for (const AdditionalInfoItem &item : items) {
    if (!item.deprecated)
      continue;
    return item.deprecation.empty()
               ? std::string(" deprecated;")
               : fmt::format(" deprecated {};", pascalLiteral(item.deprecation));
  }
  return {};
}

std::string AdditionalInfoParser::debugText() const {
  std::string text = "additional info:";
  for (const AdditionalInfoItem &item : items) {
    fmt::format_to(std::back_inserter(text), " [kind ${:X} symbol {}", item.kind, item.symbol);
    if (item.kind == kMemberInfo)
      fmt::format_to(std::back_inserter(text), " flags ${:X}", item.flags);
    if (item.hasOwner)
      fmt::format_to(std::back_inserter(text), " owner type {}", item.ownerType);
    if (item.deprecated)
      fmt::format_to(std::back_inserter(text), " deprecated {}", pascalLiteral(item.deprecation));
    for (const std::uint64_t value : item.values)
      fmt::format_to(std::back_inserter(text), " {}", value);
    for (const std::uint8_t byte : item.valueBytes)
      fmt::format_to(std::back_inserter(text), " {:02X}", byte);
    for (const std::string_view field : item.fieldPath)
      fmt::format_to(std::back_inserter(text), " {}", field);
    if (!item.body.empty())
      fmt::format_to(std::back_inserter(text), " inline body of {} bytes", item.body.size());
    if (!item.bodySymbols.empty())
      fmt::format_to(std::back_inserter(text), " symbols {}", fmt::join(item.bodySymbols, " "));
    text += ']';
  }
  if (!trailers.empty())
    fmt::format_to(std::back_inserter(text), " {}", trailers.debugText());
  return text;
}

DcuStringArray AdditionalInfoParser::text() const {
  DcuStringArray lines;
  if (reader().settings().debug)
    lines.addLineComment(debugText());
  return lines;
}

} // namespace unitrev
