#include "text/codepage.hpp"

#include <array>
#include <cerrno>
#include <fmt/format.h>
#include <iconv.h>

#include "driver/common.hpp"

namespace unitrev {
namespace {

const iconv_t kNoDescriptor = reinterpret_cast<iconv_t>(-1);
constexpr std::size_t kFailed = static_cast<std::size_t>(-1);

// The Windows code page numbers whose iconv names are not "CP<n>".
struct CodePageName {
  std::uint32_t codePage;
  const char *name;
};
constexpr CodePageName kCodePageNames[] = {
    {CodePage::kUtf8, "UTF-8"}, {CodePage::kUtf16Le, "UTF-16LE"},
    {1201, "UTF-16BE"},         {20127, "ASCII"},
    {20866, "KOI8-R"},          {21866, "KOI8-U"},
};
// 28591 to 28606 are ISO-8859-1 to ISO-8859-16; iconv refuses the ones that do not exist.
constexpr std::uint32_t kIsoFirst = 28591;
constexpr std::uint32_t kIsoLast = 28606;

std::string iconvName(std::uint32_t codePage) {
  for (const CodePageName &entry : kCodePageNames)
    if (entry.codePage == codePage)
      return entry.name;
  if (codePage >= kIsoFirst && codePage <= kIsoLast)
    return fmt::format("ISO-8859-{}", codePage - kIsoFirst + 1);
  return fmt::format("CP{}", codePage);
}

std::uint32_t resolve(std::uint32_t codePage) {
  return codePage == 0 ? CodePage::kDefaultAnsi : codePage;
}

// Windows maps the five bytes that code page 1252 leaves undefined to the control characters
// of the same number; iconv refuses them.
bool isUndefinedIn1252(unsigned char byte) {
  return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

// The two descriptors of one conversion: the source code page to UTF-16 and UTF-16 to the
// target, as the platform converts through UTF-16.
struct Converter {
  std::uint32_t from = 0;
  std::uint32_t to = 0;
  iconv_t decoder = kNoDescriptor;
  iconv_t encoder = kNoDescriptor;
};

// Opening a descriptor costs far more than a short conversion, so the last few pairs stay
// open for the thread's lifetime.
class ConverterCache {
public:
  ConverterCache() = default;
  ConverterCache(const ConverterCache &) = delete;
  ConverterCache &operator=(const ConverterCache &) = delete;
  ~ConverterCache() {
    for (Converter &entry : entries_)
      close(entry);
  }

  // The open converter for the pair with both descriptors in their initial state, or nullptr
  // when iconv knows one of the code pages not.
  Converter *find(std::uint32_t from, std::uint32_t to) {
    for (Converter &entry : entries_)
      if (entry.decoder != kNoDescriptor && entry.from == from && entry.to == to)
        return reset(entry);
    const iconv_t decoder = iconv_open("UTF-16LE", iconvName(from).c_str());
    if (decoder == kNoDescriptor)
      return nullptr;
    const iconv_t encoder = iconv_open(iconvName(to).c_str(), "UTF-16LE");
    if (encoder == kNoDescriptor) {
      iconv_close(decoder);
      return nullptr;
    }
    Converter &slot = entries_[next_];
    next_ = (next_ + 1) % entries_.size();
    close(slot);
    slot = Converter{from, to, decoder, encoder};
    return &slot;
  }

private:
  static Converter *reset(Converter &entry) {
    // A conversion that failed may have left a shift state behind.
    iconv(entry.decoder, nullptr, nullptr, nullptr, nullptr);
    iconv(entry.encoder, nullptr, nullptr, nullptr, nullptr);
    return &entry;
  }
  static void close(Converter &entry) {
    if (entry.decoder != kNoDescriptor) {
      iconv_close(entry.decoder);
      iconv_close(entry.encoder);
    }
    entry = Converter{};
  }

  std::array<Converter, 8> entries_{};
  std::size_t next_ = 0;
};

thread_local ConverterCache converters;

// UTF-16 room of the conversion: every code page gives at most one unit per byte, so inputs
// of up to this many bytes pass in one go; longer ones pass through the same buffer in turns.
constexpr std::size_t kUnitRoom = 2000;

class Conversion {
public:
  Conversion(const Converter &converter, std::uint32_t from, std::uint32_t to)
      : converter_(converter), from_(from), to_(to) {}

  std::string run(std::string_view bytes) {
    // iconv takes the input as char ** but does not write through it.
    char *in = const_cast<char *>(bytes.data());
    std::size_t inLeft = bytes.size();
    bool flushing = false;
    for (;;) {
      char *units = units_ + filled_;
      std::size_t room = sizeof units_ - filled_;
      const std::size_t result = flushing
                                     ? iconv(converter_.decoder, nullptr, nullptr, &units, &room)
                                     : iconv(converter_.decoder, &in, &inLeft, &units, &room);
      const int error = result == kFailed ? errno : 0;
      filled_ = static_cast<std::size_t>(units - units_);
      if (error == E2BIG) {
        encode(false);
        continue;
      }
      if (error == EILSEQ && !flushing && converter_.from == CodePage::kDefaultAnsi &&
          isUndefinedIn1252(static_cast<unsigned char>(*in))) {
        if (room < 2) {
          encode(false);
          continue;
        }
        units_[filled_++] = *in;
        units_[filled_++] = 0;
        ++in;
        --inLeft;
        continue;
      }
      if (error != 0)
        throw failure();
      if (flushing)
        break;
      flushing = true;
    }
    encode(true);
    return std::move(out_);
  }

private:
  DcuException failure() const {
    return DcuException(fmt::format("CodePage.convert from: {} to {}", from_, to_));
  }

  // Moves the UTF-16 units into the output and empties the buffer. iconv writes whole
  // characters, so the units never end inside a surrogate pair.
  void encode(bool last) {
    char *units = units_;
    std::size_t unitsLeft = filled_;
    // Two bytes of output per byte of UTF-16 hold any UTF-8 text; other targets, and the
    // shift sequence that ends a stateful one, take more room in turns.
    std::size_t spare = 16;
    bool flushing = false;
    for (;;) {
      const std::size_t used = out_.size();
      const std::size_t room = unitsLeft * 2 + spare;
      out_.resize(used + room);
      char *target = out_.data() + used;
      std::size_t targetLeft = room;
      const std::size_t result =
          flushing ? iconv(converter_.encoder, nullptr, nullptr, &target, &targetLeft)
                   : iconv(converter_.encoder, &units, &unitsLeft, &target, &targetLeft);
      const int error = result == kFailed ? errno : 0;
      out_.resize(static_cast<std::size_t>(target - out_.data()));
      if (error == E2BIG) {
        spare *= 2;
        continue;
      }
      if (error != 0)
        throw failure();
      if (!last || flushing)
        break;
      flushing = true;
    }
    filled_ = 0;
  }

  const Converter &converter_;
  const std::uint32_t from_;
  const std::uint32_t to_;
  char units_[kUnitRoom * 2];
  std::size_t filled_ = 0;
  std::string out_;
};

} // namespace

std::string CodePage::convert(std::uint32_t from, std::uint32_t to, std::string_view bytes) {
  if (bytes.empty())
    return {};
  const Converter *converter = converters.find(resolve(from), resolve(to));
  if (converter == nullptr)
    throw DcuException(fmt::format("CodePage.convert from: {} to {}", from, to));
  return Conversion(*converter, from, to).run(bytes);
}

void appendUtf8(std::string &out, char32_t codePoint) {
  const auto value = static_cast<std::uint32_t>(codePoint);
  if ((value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF)
    throw EncodingException(fmt::format("Cannot encode U+{:04X} as UTF-8.", value));
  if (value < 0x80) {
    out += static_cast<char>(value);
  } else if (value < 0x800) {
    out += static_cast<char>(0xC0 | (value >> 6));
    out += static_cast<char>(0x80 | (value & 0x3F));
  } else if (value < 0x10000) {
    out += static_cast<char>(0xE0 | (value >> 12));
    out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (value & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (value >> 18));
    out += static_cast<char>(0x80 | ((value >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (value & 0x3F));
  }
}

std::string utf16ToUtf8(std::string_view littleEndianBytes) {
  if (littleEndianBytes.size() % 2 != 0)
    throw EncodingException(
        fmt::format("UTF-16 text has an odd byte count: {}.", littleEndianBytes.size()));
  const auto unitAt = [&](std::size_t index) -> char32_t {
    return static_cast<unsigned char>(littleEndianBytes[2 * index]) |
           static_cast<unsigned char>(littleEndianBytes[2 * index + 1]) << 8;
  };
  const std::size_t count = littleEndianBytes.size() / 2;
  std::string out;
  out.reserve(littleEndianBytes.size());
  for (std::size_t index = 0; index < count; ++index) {
    const char32_t unit = unitAt(index);
    const bool high = unit >= 0xD800 && unit <= 0xDBFF;
    const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
    if (!high && !low) {
      appendUtf8(out, unit);
      continue;
    }
    const char32_t next = high && index + 1 < count ? unitAt(index + 1) : 0;
    if (next < 0xDC00 || next > 0xDFFF)
      throw EncodingException(
          fmt::format("Unpaired UTF-16 surrogate ${:04X} at byte {} of the text.",
                      static_cast<std::uint32_t>(unit), 2 * index));
    appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
    ++index;
  }
  return out;
}

} // namespace unitrev
