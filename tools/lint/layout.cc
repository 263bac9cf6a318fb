// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/lint/layout.h"

#include <algorithm>

namespace kavelo::lint {

namespace {

bool NameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
         std::string_view("$&#@!%'()-{}_^~`").find(c) != std::string_view::npos;
}

// Characters of DOS names, in capitals, then only the blanks that fill the part.
bool LeftAligned(const std::string& part) {
  const auto end = part.find(' ');
  if (end != std::string::npos && part.find_first_not_of(' ', end) != std::string::npos) {
    return false;
  }
  return std::all_of(part.begin(), part.end(), NameCharacter);
}

}  // namespace

bool DirectoryNameLaidOut(const std::string& line) {
  if (line.size() <= 8 || line[0] == ' ' || line[8] != ' ') return false;
  return LeftAligned(line.substr(0, 8)) && LeftAligned(line.substr(9, 3));
}

bool DirectorySizeLaidOut(const std::string& line) {
  const std::string size = line.size() > 12 ? line.substr(12, 12) : std::string();
  const auto first = size.find_first_not_of(' '), last = size.find_last_not_of(' ');
  return first != std::string::npos &&
         std::all_of(size.begin() + static_cast<long>(first),
                     size.begin() + static_cast<long>(last) + 1,
                     [](char c) { return c >= '0' && c <= '9'; }) &&
         (line.size() <= 24 || line[23] == ' ');
}

int LastColumnInsideFrame(int row) {
  return row >= 4 && row <= 22 ? 79 : 78;
}

const std::vector<std::string>* FileOfEntry(const Course& course, int entry) {
  const auto& index = course.Index();
  if (index.empty()) return nullptr;
  return course.Lines(index[static_cast<std::size_t>(entry)]);
}

void CheckLineCount(const Course& course, Report& report, int entry, int count) {
  const auto* lines = FileOfEntry(course, entry);
  if (!lines || static_cast<int>(lines->size()) == count) return;
  report.Add(
      course.Index()[static_cast<std::size_t>(entry)], 0,
      "has " + std::to_string(lines->size()) + " lines; the screen reads " + std::to_string(count));
}

void CheckPlacedLines(const Course& course, Report& report, int entry, int first, int last, int row,
                      int col, int lastCol) {
  const auto* lines = FileOfEntry(course, entry);
  if (!lines) return;
  const std::string& name = course.Index()[static_cast<std::size_t>(entry)];
  for (int n = first; n <= last && n <= static_cast<int>(lines->size()); ++n) {
    const int r = row + n - first;
    const int limit = std::min(lastCol, LastColumnInsideFrame(r));
    const int end = col + static_cast<int>((*lines)[static_cast<std::size_t>(n - 1)].size()) - 1;
    if (end > limit) {
      report.Add(name, n,
                 "shown at row " + std::to_string(r) + " from column " + std::to_string(col) +
                     ", it ends in column " + std::to_string(end) + "; it must end by column " +
                     std::to_string(limit));
    }
  }
}

void CheckRow25(const Course& course, Report& report, std::string_view what, int col,
                const std::vector<Row25Piece>& pieces) {
  const auto& index = course.Index();
  if (index.empty()) return;
  int length = 0, fixed = 0;
  int first = -1;
  std::string entries;
  for (const auto& p : pieces) {
    if (p.entry >= course.IndexLinesInFile()) return;  // a short index is reported as such
    if (p.entry >= 0) {
      length += static_cast<int>(index[static_cast<std::size_t>(p.entry)].size());
      if (first < 0) first = p.entry;
      entries += (entries.empty() ? "" : ", ") + std::to_string(p.entry);
    } else {
      fixed += p.fixed;
    }
  }
  length += fixed;
  std::string parts =
      (first >= 0 && entries.find(',') != std::string::npos ? "entries " : "entry ") + entries;
  if (fixed > 0) parts += " and " + std::to_string(fixed) + " characters of the program's";
  const int end = col + length - 1;
  if (end > 79 && first >= 0) {
    report.AddEntry(first, std::string(what) + " (" + parts + ") from column " +
                               std::to_string(col) + " of row 25 ends in column " +
                               std::to_string(end) + "; it must end by column 79");
  }
}

}  // namespace kavelo::lint
