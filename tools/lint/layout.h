// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Layout rules shared by the checks: where the frame leaves room, row 25, line counts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/lint/lint.h"

namespace kavelo::lint {

// The last column a text may reach on `row` without touching the frame: its sides stand
// in columns 1 and 80 on rows 4-22, but in 2 and 79 on rows 1-3 and 23-25.
int LastColumnInsideFrame(int row);

// The lines of the file that index entry `entry` names, or null (no index, no such file).
const std::vector<std::string>* FileOfEntry(const Course& course, int entry);

// The file must hold exactly `count` lines. A missing file is reported by the index check.
void CheckLineCount(const Course& course, Report& report, int entry, int count);

// Lines first..last of the file of `entry`, line `first` shown at `row`, column `col`, each
// on the next row: each must end by the frame's last free column of its row, or by
// `lastCol` when that is smaller.
void CheckPlacedLines(const Course& course, Report& report, int entry, int first, int last, int row,
                      int col, int lastCol = 80);

// A directory line as the simulator lists it: positions 1-12 a name (capitals and DOS's signs,
// left-aligned, filled with blanks), a blank and an extension; positions 13-24 the size in
// bytes, digits with only blanks around them.
bool DirectoryNameLaidOut(const std::string& line);
bool DirectorySizeLaidOut(const std::string& line);

// One piece of a text printed on row 25: an index entry, or `fixed` characters of the
// program's own (frame lines, the Enter drawing).
struct Row25Piece {
  int entry = -1;
  int fixed = 0;
};

// A character in column 80 of row 25 scrolls the whole screen: the pieces printed one after
// another from `col` must end by column 79. Reported at the first entry.
void CheckRow25(const Course& course, Report& report, std::string_view what, int col,
                const std::vector<Row25Piece>& pieces);

}  // namespace kavelo::lint
