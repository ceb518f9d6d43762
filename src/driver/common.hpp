// Pieces shared by every part of the program: the error type for bad unit files, the
// settings read from the command line, local date-times, and the Pascal string literal.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace unitrev {

// The one error type for input that is not a valid unit file. It carries a message only.
class DcuException : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// An argument that is not a valid option, option value or pattern, or an environment
// setting the program cannot use.
class OptionException : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// A text that cannot be encoded (a lone surrogate, an invalid UTF-8 end of a line...).
// Reported apart from unit file errors, but it ends the conversion the same way.
class EncodingException : public DcuException {
public:
  using DcuException::DcuException;
};

// Kind of a subrange type, chosen by its record tag.
enum class RangeType : std::uint32_t { Char = 2, Integer = 3, WideChar = 4 };

// A local date and time as the unit file and the clock give it.
struct LocalDateTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  std::uint32_t fraction = 0; // in units of 100 nanoseconds

  // YYYY-MM-DDTHH:MM:SS, then a point and the fraction in seven digits without trailing
  // zeros when the fraction is not zero.
  std::string toIsoString() const;

  // The local time now, from the system clock and time zone.
  static LocalDateTime now();
  // The time in UTC that many seconds after 1970-01-01T00:00:00 UTC (before it when
  // negative), as SOURCE_DATE_EPOCH gives it.
  static LocalDateTime fromUnixSeconds(std::int64_t seconds);
};

// A DOS date-time word of the unit file: the raw value, and the local time it stands for when
// it is a valid date.
struct DosDateTime {
  std::uint32_t raw = 0;
  std::optional<LocalDateTime> local;

  // The local time as toIsoString writes it, or "unknown ($XXXXXXXX)" for a word that is no date.
  std::string toText() const;
};

// Everything that changes how a unit is written. Set once from the command line and only
// read afterwards; passed explicitly to each conversion, so tests and the fuzzer can use
// their own.
struct Settings {
  bool indent = true;
  bool debug = true;
  bool help = false;
  bool bom = true;
  bool silent = false;
  std::uint32_t codePage = 0; // 0: the platform's ANSI code page (1252 here)
  bool version = false;
  // The run converts every unit it finds, reporting each failure, instead of stopping at
  // the first one.
  bool keepGoing = false;
  // Units converted at a time, each on a thread of its own.
  std::size_t jobs = 1;
  static constexpr std::size_t kMaxJobs = 128;
  // When not empty, the outputs go below this folder instead of beside their units.
  std::string outputDirectory;
  // Folders searched in order for the units that a unit uses.
  std::vector<std::string> unitPath;

  // The time written into the header comment.
  std::function<LocalDateTime()> clock = &LocalDateTime::now;
  // Receives the console lines of the listing ("Out of code block.", "Unknown opcode.").
  std::function<void(std::string_view)> console;
};

// The console line of the listing: through settings.console when set, else to stdout.
void writeConsoleLine(const Settings &settings, std::string_view line);

// "unitrev" and its version number, as the banner and --version show them.
std::string_view programVersion();

// A text for the console with every control byte written as #n, as the Pascal text writes
// it in literals, so that names and paths from files can never drive the terminal.
std::string consoleText(std::string_view text);

// A UTF-8 text as a Pascal string literal: control bytes as #n, the rest quoted, quotes
// doubled; the empty text gives ''.
std::string pascalLiteral(std::string_view text);

} // namespace unitrev
