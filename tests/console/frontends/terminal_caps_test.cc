// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/frontends/terminal_caps.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "console/frontends/terminal_error.h"

namespace kavelo {
namespace {

// Sets TERM for one test and puts the old value back.
class TermIs {
 public:
  explicit TermIs(const char* value) {
    // The value is copied before TERM changes, since setenv or unsetenv may invalidate the pointer
    // getenv returned.
    if (const char* old = getenv("TERM")) old_ = old;
    if (value == nullptr) {
      unsetenv("TERM");
    } else {
      setenv("TERM", value, 1);
    }
  }
  ~TermIs() {
    if (old_) {
      setenv("TERM", old_->c_str(), 1);
    } else {
      unsetenv("TERM");
    }
  }

 private:
  // Empty when TERM was unset at the start, which the destructor restores by unsetting it, not by
  // setting an empty string.
  std::optional<std::string> old_;
};

// Gives the TerminalError's text, or an empty string when nothing is thrown; a search for a
// message in that finds npos, so the expectation fails.
std::string ErrorFor(const char* term) {
  TermIs t(term);
  try {
    ReadTerminalInfo(STDOUT_FILENO);
  } catch (const TerminalError& e) {
    return e.what();
  }
  return {};
}

TEST(TerminalCapsTest, SaysWhatIsWrongWithTerm) {
  EXPECT_NE(ErrorFor(nullptr).find("TERM is not set"), std::string::npos) << ErrorFor(nullptr);
  EXPECT_NE(ErrorFor("").find("TERM is not set"), std::string::npos);
  EXPECT_NE(ErrorFor("no-such-terminal").find("(TERM=no-such-terminal)"), std::string::npos);
}

}  // namespace
}  // namespace kavelo
