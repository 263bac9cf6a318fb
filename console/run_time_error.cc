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

std::string RunTimeError::Line() const {
  std::string line = what();
  if (detail_.empty()) return line;
  line += ": ";
  // A control code in a bad name would act when printed.
  for (const char c : detail_) line += static_cast<unsigned char>(c) < 32 ? '?' : c;
  return line;
}

}  // namespace kavelo
