// The one line that reports an error: the kind of error (option, file system, unit file,
// text encoding) and its message.
#pragma once

#include <exception>
#include <string>

namespace unitrev {

class ErrorReport {
public:
  // "Unit file error: Unknown Delphi unit version." and the like, for any error.
  static std::string line(const std::exception_ptr &error);
};

} // namespace unitrev
