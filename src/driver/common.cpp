#include "driver/common.hpp"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <system_error>

namespace unitrev {

std::string LocalDateTime::toIsoString() const {
  std::string text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", year, month, day, hour,
                                 minute, second);
  if (fraction != 0) {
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

LocalDateTime LocalDateTime::now() {
  using namespace std::chrono;
  const auto stamp = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(stamp);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto sinceSecond = stamp.time_since_epoch() - duration_cast<std::chrono::seconds>(stamp.time_since_epoch());
  LocalDateTime result;
  result.year = local.tm_year + 1900;
  result.month = local.tm_mon + 1;
  result.day = local.tm_mday;
  result.hour = local.tm_hour;
  result.minute = local.tm_min;
  result.second = local.tm_sec;
  result.fraction = static_cast<std::uint32_t>(duration_cast<nanoseconds>(sinceSecond).count() / 100);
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

namespace unitrev {

std::vector<std::uint8_t> readWholeFile(const std::string &fileName) {
  // file_size refuses what is not a regular file (a folder that matched a pattern).
  std::error_code error;
  const std::uintmax_t length = std::filesystem::file_size(fileName, error);
  if (error)
    throw std::filesystem::filesystem_error("Cannot read the file", fileName, error);
  std::ifstream in(fileName, std::ios::binary);
  if (!in)
    throw std::filesystem::filesystem_error("Cannot open the file", fileName,
                                            std::error_code(errno, std::generic_category()));
  if (length > 0xFFFFFFFFu)
    throw DcuException("The unit file is larger than 4 GiB.");
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
  in.read(reinterpret_cast<char *>(bytes.data()), static_cast<std::streamsize>(length));
  if (static_cast<std::uintmax_t>(in.gcount()) != length)
    throw std::filesystem::filesystem_error("Cannot read the file", fileName,
                                            std::error_code(EIO, std::generic_category()));
  return bytes;
}

} // namespace unitrev
