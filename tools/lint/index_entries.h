// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// What each entry of the index file "I" is, so that checks know which entries
// name files, which are texts the learner reads, and which are labels or commands.
#pragma once

#include <string_view>

namespace kavelo::lint {

enum class EntryKind {
  kFile,     // the name of another course file
  kText,     // a text the learner reads (spell-checked)
  kLabel,    // key labels looked up in the keyboard picture
  kCommand,  // a command line the simulator runs or expects
  kSample,   // a sample answer of the date or time dialog
  kUnshown,  // read at start-up and never shown
};

struct EntryInfo {
  EntryKind kind = EntryKind::kUnshown;
  std::string_view role{};
};

// Entry n (0 to kIndexEntries - 1) of the index.
const EntryInfo& IndexEntry(int n);

}  // namespace kavelo::lint
