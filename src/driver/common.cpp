/*
 * Turns times and texts into the forms the program prints. The system clock in local time and a
 * count of Unix seconds in UTC pass through one conversion from the C library's broken-down time,
 * and toText builds on toIsoString. The text functions escape bytes below 32 and leave those from
 * 128 up unchanged, so UTF-8 sequences stay whole.
 */
#include "driver/common.hpp"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fmt/format.h>

namespace unitrev {

std::string LocalDateTime::toIsoString() const {
  std::string text =
      fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", year, month, day, hour, minute, second);
  if (fraction != 0) {
    // Padding to seven digits keeps the leading zeros that give the fraction its place: 1200000
    // ends as ".12", while 500 becomes "0000500" and ends as ".00005". The fraction is not zero
    // here, so a digit to keep is always found.
    std::string digits = fmt::format("{:07}", fraction);
    digits.erase(digits.find_last_not_of('0') + 1);
    text += '.';
    text += digits;
  }
  return text;
}

std::string DosDateTime::toText() const {
  return local ? local->toIsoString() : fmt::format("unknown (${:08X})", raw);
}

namespace {

// The fields of a broken-down time of the C library.
LocalDateTime fromCalendar(const std::tm &time) {
  LocalDateTime result;
  result.year = time.tm_year + 1900;
  result.month = time.tm_mon + 1;
  result.day = time.tm_mday;
  result.hour = time.tm_hour;
  result.minute = time.tm_min;
  result.second = time.tm_sec;
  return result;
}

} // namespace

LocalDateTime LocalDateTime::now() {
  using namespace std::chrono;
  const auto stamp = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(stamp);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto sinceSecond =
      stamp.time_since_epoch() - duration_cast<std::chrono::seconds>(stamp.time_since_epoch());
  LocalDateTime result = fromCalendar(local);
  // What is left of the second is below 1000000000 nanoseconds, so dividing by 100 gives at most
  // 9999999, which fits the seven digits of toIsoString.
  result.fraction =
      static_cast<std::uint32_t>(duration_cast<nanoseconds>(sinceSecond).count() / 100);
  return result;
}

LocalDateTime LocalDateTime::fromUnixSeconds(std::int64_t seconds) {
  const auto stamp = static_cast<std::time_t>(seconds);
  std::tm utc{};
  if (gmtime_r(&stamp, &utc) == nullptr)
    throw OptionException(fmt::format("{} seconds since 1970 is no date.", seconds));
  return fromCalendar(utc);
}

std::string_view programVersion() { return "unitrev " UNITREV_VERSION; }

std::string consoleText(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < 32)
      result += fmt::format("#{}", static_cast<unsigned>(static_cast<unsigned char>(c)));
    else
      result += c;
  }
  return result;
}

void writeConsoleLine(const Settings &settings, std::string_view line) {
  if (settings.console) {
    settings.console(line);
    return;
  }
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
}

std::string pascalLiteral(std::string_view text) {
  if (text.empty())
    return "''";
  std::string result;
  result.reserve(text.size() + 2);
  // Whether a quoted run is open. A control byte has to close it first: a, byte 10, b becomes
  // 'a'#10'b'.
  bool quoted = false;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32) {
      if (quoted) {
        result += '\'';
        quoted = false;
      }
      result += '#';
      result += std::to_string(byte);
      continue;
    }
    if (!quoted) {
      result += '\'';
      quoted = true;
    }
    result += c;
    if (c == '\'')
      result += '\'';
  }
  if (quoted)
    result += '\'';
  return result;
}

} // namespace unitrev
