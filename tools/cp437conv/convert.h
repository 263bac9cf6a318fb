// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Turning the UTF-8 sources of the course files into the CP437 files the programs read.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavelo::tools {

struct ConvertResult {
  std::string bytes;                // CP437 lines, each ended by CR LF, then a Ctrl-Z
  std::vector<std::string> errors;  // "line: problem", one per faulty line
};

// Converts one source. `bytes` is meaningful only when `errors` is empty.
ConvertResult ConvertToCp437(std::string_view utf8);

// Reads a source file whole into `text`; on failure the reason (a folder, a missing or
// unreadable file) and nothing in `text`.
std::optional<std::string> ReadSource(const std::string& path, std::string& text);

// Why `name` cannot be a file name on the course diskette (8 + 3 characters); none when it can.
std::optional<std::string> BadDiskName(std::string_view name);

}  // namespace kavelo::tools
