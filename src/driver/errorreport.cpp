/*
 * Turns a held exception into one line of text by throwing it again and letting the catch clauses
 * choose the prefix.
 */
#include "driver/errorreport.hpp"

#include <filesystem>
#include <fmt/format.h>
#include <string_view>

#include "driver/common.hpp"

namespace unitrev {
namespace {

// The standard library puts its own "filesystem error: " before the message; the report
// names the kind already.
std::string_view fileSystemMessage(const std::filesystem::filesystem_error &error) {
  constexpr std::string_view kLibraryPrefix = "filesystem error: ";
  std::string_view message = error.what();
  if (message.starts_with(kLibraryPrefix))
    message.remove_prefix(kLibraryPrefix.size());
  return message;
}

} // namespace

std::string ErrorReport::line(const std::exception_ptr &error) {
  // The order of the clauses matters: EncodingException derives from DcuException, and the named
  // types all derive from std::exception. A base class placed earlier would take the errors of its
  // derived types and report them as the wrong kind.
  try {
    std::rethrow_exception(error);
  } catch (const OptionException &e) {
    return fmt::format("Option error: {}", e.what());
  } catch (const std::filesystem::filesystem_error &e) {
    return fmt::format("File system error: {}", fileSystemMessage(e));
  } catch (const EncodingException &e) {
    return fmt::format("Text encoding error: {}", e.what());
  } catch (const DcuException &e) {
    return fmt::format("Unit file error: {}", e.what());
  } catch (const std::exception &e) {
    return fmt::format("Error: {}", e.what());
  } catch (...) {
    return "Error: an exception of unknown type";
  }
}

} // namespace unitrev
