// A run-time error ends the program with its one-line message, as the PC's runtime did.
#pragma once

#include <stdexcept>
#include <string>

namespace kavelo {

enum ErrorCode : int {
  kBreak = -1,  // Ctrl-Break while waiting for the tone queue: "*Break"
  kIllegalFunctionCall = 5,
  kOutOfMemory = 7,
  kOutOfStringSpace = 14,
  kBadFileNumber = 52,
  kFileNotFound = 53,
  kFileAlreadyOpen = 55,
  kInputPastEnd = 62,
  kDiskNotReady = 71,
  kDiskMediaError = 72,
};

// The message of a code; "Unprintable error" for a code without one.
std::string ErrorMessage(int code);

class RunTimeError : public std::runtime_error {
 public:
  // `detail` (a file name) is written after the message, so the user knows what to look for.
  explicit RunTimeError(int code, std::string detail = {})
      : std::runtime_error(ErrorMessage(code)), code_(code), detail_(std::move(detail)) {}
  int code() const { return code_; }
  const std::string& detail() const { return detail_; }
  // The line the program ends with: the message, and the detail after it.
  std::string Line() const;

 private:
  int code_;
  std::string detail_;
};

}  // namespace kavelo
