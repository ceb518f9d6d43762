#include "parsers/declarations/additionalinfoparser.hpp"

#include <algorithm>
#include <fmt/compile.h>
#include <fmt/format.h>

#include "driver/common.hpp"

namespace unitrev {
namespace {

constexpr std::uint8_t kListEnd = 0xFF;

constexpr std::uint64_t kHasOwner = 0x800000;
constexpr std::uint64_t kDeprecated = 0x1;
constexpr std::uint64_t kInlineRoutine = 0x40000;

constexpr std::uint8_t kMemberInfo = 0x01;
constexpr std::uint8_t kOneValue09 = 0x09;
constexpr std::uint8_t kTwoValues10 = 0x10;
constexpr std::uint8_t kOneValue12 = 0x12;
constexpr std::uint8_t kCppNames = 0x13;
constexpr int kCppNameCount = 3;
constexpr std::uint8_t kFieldPath = 0x14;

// The packed values of an inline routine body between its fixed parts (see readInlineRoutine).
constexpr int kInlineHeadValues = 2;  // 0 and 7 in every body seen
constexpr int kNodeSummaryValues = 6; // after the nodes; the last is 1 in every body seen
constexpr int kEntryValues = 5;       // after the symbol number of a table entry
// The fourth of them counts further values of the entry (1 in the entries of generic
// instances that a generic routine's body names, e.g. its TComparer<T>).
constexpr int kEntryMoreIndex = 3;

// The items after an inline body's symbol table: pu k, then k items, each a pu kind and the
// values of its kind. Kind 1 is (symbol, 0), a routine that the body calls before its
// declaration (a generic's TEnumerator.Create in its GetEnumerator), whose number is
// reserved as the table's are; kind 3 holds another item. The values of the other kinds are
// not known; reading stops at an unknown kind, and the values up to the list's end follow.
constexpr std::uint64_t kForwardCallKind = 1;
constexpr std::uint64_t kNestedItemKind = 3;
constexpr int kReferenceValues[] = {-1, 2, 1, 0, 2, 4, 1}; // by kind; -1: unknown

void readBodyReferences(ByteReader &reader, AdditionalInfoItem &item) {
  const std::uint64_t count = reader.readPackedUInt();
  for (std::uint64_t i = 0; i < count; ++i) {
    std::uint64_t kind = kNestedItemKind;
    while (kind == kNestedItemKind) {
      if (reader.peekUInt8() == kListEnd)
        return;
      kind = reader.readPackedUInt();
    }
    if (kind >= std::size(kReferenceValues) || kReferenceValues[kind] < 0)
      return;
    for (int j = 0; j < kReferenceValues[kind]; ++j) {
      if (reader.peekUInt8() == kListEnd)
        return;
      const std::uint64_t value = reader.readPackedUInt();
      if (kind == kForwardCallKind && j == 0)
        item.bodySymbols.push_back(value);
    }
  }
}

std::uint32_t clampedSize(std::uint64_t count) {
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(count, UINT32_MAX));
}

// pu L and L bytes of text.
std::string_view readText(ByteReader &reader) {
  const ByteView text = reader.readBytes(clampedSize(reader.readPackedUInt()));
  return {reinterpret_cast<const char *>(text.data()), text.size()};
}

} // namespace

void AdditionalInfoItem::clear() {
  kind = 0;
  hasOwner = false;
  deprecated = false;
  symbol = 0;
  flags = 0;
  ownerType = 0;
  deprecation = {};
  values.clear();
  texts.clear();
  body = {};
  bodySymbols.clear();
}

template <class Visit> void AdditionalInfoParser::readItems(ByteReader &reader, Visit &&visit) {
  // One item per thread, read into again and again, so that its lists keep their room from
  // record to record; no visitor reads items itself.
  thread_local AdditionalInfoItem item;
  while (reader.peekUInt8() != kListEnd) {
    item.clear();
    readItem(reader, item);
    visit(item);
  }
}

template <class Visit> void AdditionalInfoParser::forEachItem(Visit &&visit) const {
  ByteReader bytes(reader().bytes(), itemsAt_);
  readItems(bytes, visit);
}

void AdditionalInfoParser::parse(DcuParser &reader) {
  BaseParser::parse(reader);
  itemsAt_ = reader.position();
  readItems(reader, [&](const AdditionalInfoItem &item) {
    if (!item.bodySymbols.empty())
      reader.reserveSymbols(item.bodySymbols);
  });
  reader.readUInt8();
  trailers = readTrailers(reader);
}

std::vector<AdditionalInfoItem> AdditionalInfoParser::items() const {
  std::vector<AdditionalInfoItem> items;
  forEachItem([&](const AdditionalInfoItem &item) { items.push_back(item); });
  return items;
}

AdditionalInfoParser *AdditionalInfoParser::read(DcuParser &reader) {
  auto *record = reader.create<AdditionalInfoParser>();
  record->parse(reader);
  return record;
}

void AdditionalInfoParser::readItem(ByteReader &reader, AdditionalInfoItem &item) {
  const std::uint32_t at = reader.position();
  item.kind = reader.readUInt8();
  item.symbol = reader.readPackedUInt();
  switch (item.kind) {
  case kMemberInfo:
    item.flags = reader.readPackedUInt();
    if ((item.flags & kHasOwner) != 0) {
      item.hasOwner = true;
      item.ownerType = reader.readPackedUInt();
    }
    // A routine both deprecated and inline keeps its text before its body.
    if ((item.flags & kDeprecated) != 0) {
      item.deprecated = true;
      item.deprecation = readText(reader);
    }
    if ((item.flags & kInlineRoutine) != 0)
      readInlineRoutine(reader, item);
    break;
  case kOneValue09:
  case kOneValue12:
    item.values.push_back(reader.readPackedUInt());
    break;
  case kCppNames:
    item.values.push_back(reader.readPackedUInt());
    item.values.push_back(reader.readPackedUInt());
    for (int i = 0; i < kCppNameCount; ++i)
      item.texts.push_back(readText(reader));
    break;
  case kFieldPath:
    item.values.push_back(reader.readPackedUInt());
    reader.readCounted([&] {
      for (int i = 0; i < 3; ++i)
        item.values.push_back(reader.readPackedUInt());
      item.texts.push_back(readText(reader));
    });
    break;
  case kTwoValues10:
    item.values.push_back(reader.readPackedUInt());
    item.values.push_back(reader.readPackedUInt());
    break;
  default:
    throw DcuException(fmt::format(
        FMT_COMPILE("Unknown additional information kind: ${:02X}@${:X}"), item.kind, at));
  }
}

// Layout: pu 0, pu 7, pu S and the S bytes of the routine's operation nodes (they hold u32
// constants and strings, so they are passed over whole); six pu; pu n, the count of the
// symbol table; pu (the routine's source line), pu, pu m and m x u32 (line values, which may
// hold FF bytes); the n entries of the symbol table, each the symbol number, five pu and as
// many more pu as the fourth of the five says; the items that follow the table
// (readBodyReferences); then packed values up to the closing 0xFF, the last a 32-bit value (a 0F
// form or a 4-byte form).
void AdditionalInfoParser::readInlineRoutine(ByteReader &reader, AdditionalInfoItem &item) {
  const std::uint32_t start = reader.position();
  for (int i = 0; i < kInlineHeadValues; ++i)
    reader.readPackedUInt();
  reader.skip(clampedSize(reader.readPackedUInt()));
  for (int i = 0; i < kNodeSummaryValues; ++i)
    reader.readPackedUInt();
  const std::uint64_t entries = reader.readPackedUInt();
  reader.readPackedUInt();
  reader.readPackedUInt();
  const std::uint64_t lineValues = reader.readPackedUInt();
  reader.skip(clampedSize(std::min<std::uint64_t>(lineValues, UINT32_MAX / 4) * 4));
  for (std::uint64_t i = 0; i < entries; ++i) {
    item.bodySymbols.push_back(reader.readPackedUInt());
    std::uint64_t more = 0;
    for (int j = 0; j < kEntryValues; ++j) {
      const std::uint64_t value = reader.readPackedUInt();
      if (j == kEntryMoreIndex)
        more = value;
    }
    for (std::uint64_t j = 0; j < more; ++j)
      reader.readPackedUInt();
  }
  readBodyReferences(reader, item);
  while (reader.peekUInt8() != kListEnd)
    reader.readPackedUInt();
  item.body = reader.bytes().subspan(start, reader.position() - start);
}

std::string AdditionalInfoParser::deprecationText() const {
  std::string text;
  forEachItem([&](const AdditionalInfoItem &item) {
    if (!item.deprecated || !text.empty())
      return;
    text = item.deprecation.empty()
               ? std::string(" deprecated;")
               : fmt::format(FMT_COMPILE(" deprecated {};"), pascalLiteral(item.deprecation));
  });
  return text;
}

std::string AdditionalInfoParser::debugText() const {
  fmt::memory_buffer text;
  const auto out = std::back_inserter(text);
  fmt::format_to(out, FMT_COMPILE("additional info:"));
  forEachItem([&](const AdditionalInfoItem &item) {
    fmt::format_to(out, FMT_COMPILE(" [kind ${:X} symbol {}"), item.kind, item.symbol);
    if (item.kind == kMemberInfo)
      fmt::format_to(out, FMT_COMPILE(" flags ${:X}"), item.flags);
    if (item.hasOwner)
      fmt::format_to(out, FMT_COMPILE(" owner type {}"), item.ownerType);
    if (item.deprecated)
      fmt::format_to(out, FMT_COMPILE(" deprecated {}"), pascalLiteral(item.deprecation));
    for (const std::uint64_t value : item.values)
      fmt::format_to(out, FMT_COMPILE(" {}"), value);
    if (item.kind == kCppNames)
      fmt::format_to(out, FMT_COMPILE(" C++ names {} {} {}"), pascalLiteral(item.texts[0]),
                     pascalLiteral(item.texts[1]), pascalLiteral(item.texts[2]));
    else
      for (const std::string_view field : item.texts)
        fmt::format_to(out, FMT_COMPILE(" {}"), field);
    if (!item.body.empty())
      fmt::format_to(out, FMT_COMPILE(" inline body of {} bytes"), item.body.size());
    if (!item.bodySymbols.empty())
      fmt::format_to(out, FMT_COMPILE(" symbols {}"), fmt::join(item.bodySymbols, " "));
    text.push_back(']');
  });
  if (!trailers.empty())
    fmt::format_to(out, FMT_COMPILE(" {}"), trailers.debugText());
  return fmt::to_string(text);
}

DcuStringArray AdditionalInfoParser::text() const {
  DcuStringArray lines;
  if (reader().settings().debug)
    lines.addLineComment(debugText());
  return lines;
}

} // namespace unitrev
