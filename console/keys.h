// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Key texts as the PC keyboard service reports them.
#pragma once

#include <string>

namespace kavelo {

enum ScanCode : int {
  kScanAltR = 19,
  kScanAltS = 31,
  kScanF1 = 59,
  kScanF2 = 60,
  kScanF3 = 61,
  kScanF4 = 62,
  kScanF5 = 63,
  kScanF6 = 64,
  kScanF7 = 65,
  kScanF8 = 66,
  kScanF9 = 67,
  kScanF10 = 68,
  kScanHome = 71,
  kScanUp = 72,
  kScanPgUp = 73,
  kScanLeft = 75,
  kScanRight = 77,
  kScanEnd = 79,
  kScanDown = 80,
  kScanPgDn = 81,
  kScanIns = 82,
  kScanDel = 83,
};

// The two-character text of a key without a character code: 0, then the scan code.
inline std::string ExtendedKey(int scan) {
  return std::string(1, '\0') + static_cast<char>(scan);
}

constexpr char kKeyEnter = 13;
constexpr char kKeyEsc = 27;
constexpr char kKeyBackspace = 8;
constexpr char kKeyTab = 9;
constexpr char kKeyBreak = 3;

}  // namespace kavelo
