// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal cannot be used: thrown while the terminal frontend sets up (its capabilities
// read, the terminal taken over), caught by the platform's start.
#pragma once

#include <stdexcept>

namespace kavelo {

// The terminal cannot be used (unknown type, no cursor addressing).
class TerminalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace kavelo
