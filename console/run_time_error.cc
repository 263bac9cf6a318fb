// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/run_time_error.h"

namespace kavelo {

std::string ErrorMessage(int code) {
  switch (code) {
    case kBreak:
      return "*Break";
    case kIllegalFunctionCall:
      return "Illegal function call";
    case kOutOfMemory:
      return "Out of memory";
    case kOutOfStringSpace:
      return "Out of string space";
    case kBadFileNumber:
      return "Bad file number";
    case kFileNotFound:
      return "File not found";
    case kFileAlreadyOpen:
      return "File already open";
    case kInputPastEnd:
      return "Input past end";
    case kDiskNotReady:
      return "Disk not Ready";
    case kDiskMediaError:
      return "Disk Media Error";
    default:
      return "Unprintable error";
  }
}

namespace {

// A control code in a bad name would act when printed.
std::string Printable(const std::string& s) {
  std::string out;
  for (const char c : s) out += static_cast<unsigned char>(c) < 32 ? '?' : c;
  return out;
}

}  // namespace

std::string RunTimeError::Line() const {
  std::string line = what();
  if (detail_.empty() && note_.empty()) return line;
  // A name read from a broken file can be a whole line of it: its start is enough.
  constexpr std::size_t kLongestName = 24;
  std::string name =
      detail_.size() > kLongestName ? detail_.substr(0, kLongestName - 3) + "..." : detail_;
  line += ": " + (name.empty() ? std::string("\"\"") : Printable(name));
  if (!note_.empty()) line += " (" + Printable(note_) + ")";
  return line;
}

}  // namespace kavelo
