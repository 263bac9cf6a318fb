// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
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
  // `detail` (the file being read) is written after the message, so the user knows what to
  // look for; `note` (the system's reason, where the name came from) after that.
  explicit RunTimeError(int code, std::string detail = {}, std::string note = {})
      : std::runtime_error(ErrorMessage(code)),
        code_(code),
        detail_(std::move(detail)),
        note_(std::move(note)) {}
  int code() const { return code_; }
  const std::string& detail() const { return detail_; }
  const std::string& note() const { return note_; }
  // The same error with a further note: "first; second".
  RunTimeError WithNote(const std::string& more) const {
    return RunTimeError(code_, detail_, note_.empty() ? more : note_ + "; " + more);
  }
  // The line the program ends with: the message, then the file's name (cut when long, "" when
  // empty) and the note in brackets.
  std::string Line() const;

 private:
  int code_;
  std::string detail_;
  std::string note_;
};

}  // namespace kavelo
