// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of the lessons' files: the lesson texts, the computer and keyboard pictures, the key
// labels and lesson F's texts in the index, and the road game's file. The keys each lesson
// lights are looked up with the lessons' own HighlightKeys search.
#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "console/run_time_error.h"
#include "course/lessons/key_highlight.h"
#include "course/lessons/lesson_player.h"
#include "course/shell/lesson_index.h"
#include "course/shell/number_reading.h"
#include "tools/lint/layout.h"
#include "tools/lint/lint.h"
#include "tools/lint/spell.h"

namespace kavelo::lint {
namespace {

using entry::kLessonTexts;
constexpr int kComputer1 = entry::kComputerPicture1, kComputer2 = entry::kComputerPicture2;
constexpr int kKeyboard = entry::kKeyboardPicture, kGame = entry::kGameData;
constexpr int kPrompt = entry::kLessonFPrompt, kRight = entry::kLessonFRight;
constexpr int kAgain = entry::kLessonFAgain, kHint = entry::kLessonFHint;
constexpr int kLessons = 21, kLessonLines = 7;
// The lesson text stands from column 4; the typing field ends where the tutor's right margin
// (column 78) lets it.
constexpr int kTextColumn = 4, kLessonMargin = 78, kMinTypingField = 20;

std::string Letter(int lesson) {
  return std::string(1, static_cast<char>('A' + lesson - 1));
}

// The key boxes of the shipped keyboard picture (LineStore lines, string positions).
struct Key {
  const char* name;
  KeyBox box;
};
constexpr Key kEnter{"Enter", {6, 10, 54, 58}}, kEsc{"Esc", {3, 4, 13, 15}},
    kBack{"Backspace", {3, 4, 53, 58}}, kLeftShift{"left Shift", {12, 13, 13, 16}},
    kRightShift{"right Shift", {12, 13, 51, 54}}, kCtrl{"Ctrl", {9, 10, 13, 16}},
    kAlt{"Alt", {15, 16, 13, 19}}, kCaps{"Caps Lock", {15, 16, 51, 58}},
    kNum{"Num Lock", {3, 4, 60, 66}}, kScroll{"Scroll Lock", {3, 4, 68, 74}},
    kPrtSc{"PrtSc", {12, 13, 56, 58}}, kPad7{"keypad 7", {6, 7, 60, 62}},
    kPad8{"keypad 8", {6, 7, 64, 66}}, kPad9{"keypad 9", {6, 7, 68, 70}},
    kPad4{"keypad 4", {9, 10, 60, 62}}, kPad6{"keypad 6", {9, 10, 68, 70}},
    kPad1{"keypad 1", {12, 13, 60, 62}}, kPad2{"keypad 2", {12, 13, 64, 66}},
    kPad3{"keypad 3", {12, 13, 68, 70}}, kPad0{"keypad 0", {15, 16, 60, 66}},
    kPadDel{"keypad Del", {15, 16, 68, 70}};

std::vector<Key> FunctionKeys() {
  std::vector<Key> keys;
  static const char* const kNames[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10"};
  for (int i = 0; i < 10; ++i) {
    const int top = 3 + 3 * (i / 2), left = i % 2 == 0 ? 3 : 7;
    keys.push_back({kNames[i], {top, top + 1, left, left + 2}});
  }
  return keys;
}

// Lesson -> the keys it must light, and nothing else.
const std::map<int, std::vector<Key>>& LitKeys() {
  static const std::map<int, std::vector<Key>> keys = {
      {4, {kEnter}},
      {6, {kEnter}},
      {7, {kEsc}},
      {8, {kBack}},
      {9, {kLeftShift, kRightShift}},
      {10, {kCtrl}},
      {11, FunctionKeys()},
      {12, {kAlt}},
      {13, {kCaps}},
      {14, {kNum}},
      {15, {kPad8, kPad4, kPad6, kPad2}},
      {16, {kPad7, kPad1, kPad9, kPad3}},
      {17, {kPad0}},
      {18, {kPadDel}},
      {19, {kPrtSc}},
      {20, {kScroll}},
      {21, {kCtrl, kAlt, kPadDel}},
  };
  return keys;
}

// A box as the picture file's author sees it: the file's lines, the string positions.
std::string Describe(const KeyBox& b) {
  return "lines " + std::to_string(b.top - 1) + "-" + std::to_string(b.bottom - 1) +
         ", positions " + std::to_string(b.left) + "-" + std::to_string(b.right);
}

std::string Describe(const Key& k) {
  return std::string(k.name) + " (" + Describe(k.box) + ")";
}

auto BoxKey(const KeyBox& b) {
  return std::array{b.top, b.bottom, b.left, b.right};
}

void CheckLessonTexts(const Course& course, Report& report) {
  if (course.Index().empty()) return;
  CheckLineCount(course, report, kLessonTexts, kLessons * kLessonLines);
  const auto* lines = FileOfEntry(course, kLessonTexts);
  if (!lines) return;
  // Rows 18-24 or 2-8, from column 4: the page window and the lesson text window end in
  // column 78, so a longer line would stay behind when the page moves.
  for (int n = 1; n <= kLessons; ++n) {
    CheckPlacedLines(course, report, kLessonTexts, 7 * n - 6, 7 * n, 18, 4, 78);
  }
  // The typing practices open their field three columns after the seventh line: past
  // column 75 it would not fit at all. Typing stops two columns before the margin, and the
  // learner needs room for the exercise.
  for (int n : {5, 8, 9, 10}) {
    CheckPlacedLines(course, report, kLessonTexts, 7 * n, 7 * n, 24, 4, 75);
    const std::size_t seventh = 7 * n - 1;
    if (lines->size() <= seventh) continue;
    const int field = kTextColumn + static_cast<int>((*lines)[seventh].size()) + 3;
    const int width = kLessonMargin - 2 - field + 1;
    if (width < kMinTypingField) {
      const int longest = kLessonMargin - 2 - kMinTypingField + 1 - 3 - kTextColumn;
      report.Add(course.Index()[kLessonTexts], static_cast<int>(seventh) + 1,
                 "lesson " + Letter(n) + "'s typing field is " +
                     std::to_string(std::max(width, 0)) + " columns wide; it needs " +
                     std::to_string(kMinTypingField) + ", so the line may hold at most " +
                     std::to_string(longest) + " characters");
    }
  }
  // Lesson F: its prompt covers the sixth line, its messages stand from column 35 of the
  // seventh.
  const std::string& name = course.Index()[kLessonTexts];
  const auto& index = course.Index();
  const std::size_t sixth = 7 * 6 - 2;
  if (lines->size() > sixth && (*lines)[sixth].size() > index[kPrompt].size() + 50) {
    report.Add(name, static_cast<int>(sixth) + 1,
               "lesson F's prompt and its 50 blanks do not cover this line");
  }
  CheckPlacedLines(course, report, kLessonTexts, 7 * 6, 7 * 6, 24, 4, 34);
}

void CheckComputerPicture(const Course& course, Report& report) {
  if (course.Index().empty()) return;
  CheckLineCount(course, report, kComputer1, 11);
  CheckPlacedLines(course, report, kComputer1, 1, 11, 4, 6, 78);
  // Rows 6-13: the second part's left columns stand from column 26.
  CheckPlacedLines(course, report, kComputer1, 3, 10, 6, 6, 25);
  CheckLineCount(course, report, kComputer2, 8);
  CheckPlacedLines(course, report, kComputer2, 1, 8, 6, 28, 78);
}

void CheckKeyboardPicture(const Course& course, Report& report) {
  if (course.Index().empty()) return;
  CheckLineCount(course, report, kKeyboard, 16);
  // Rows 2-17 or 9-24 from column 4, inside the page window.
  CheckPlacedLines(course, report, kKeyboard, 1, 16, 2, 4, 78);
  const auto* lines = FileOfEntry(course, kKeyboard);
  if (!lines || lines->empty()) return;
  const std::string& name = course.Index()[kKeyboard];
  LineStoreTable store{};
  for (int k = kPictureFirstLine; k <= kPictureLastLine; ++k) {
    store[k] = (*lines)[std::min<std::size_t>(k - 2, lines->size() - 1)];
  }
  try {
    WriteKeypadArrows(store);
  } catch (const RunTimeError&) {
    report.Add(name, 0,
               "line 9 needs at least 69 characters and line 12 at least 65: the keypad's arrows "
               "are written there");
    return;
  }
  LessonIndexTable index{};
  std::copy_n(course.Index().begin(), index.size(), index.begin());
  for (const auto& [lesson, keys] : LitKeys()) {
    const auto light = LessonKeyLight(index, lesson);
    if (!light) continue;
    const std::string what = "lesson " + Letter(lesson) + " (\"" + light->labels +
                             "\", positions " + std::to_string(light->first) + "-" +
                             std::to_string(light->last) + ")";
    std::set<std::array<int, 4>> lit, want;
    for (const KeyBox& b : FindKeyBoxes(store, light->labels, light->first, light->last)) {
      if (!b.paint) {
        report.Add(name, b.top - 1, what + " finds a box wider than eight cells at " + Describe(b));
      } else {
        lit.insert(BoxKey(b));
      }
    }
    for (const Key& k : keys) {
      want.insert(BoxKey(k.box));
      if (!lit.count(BoxKey(k.box)))
        report.Add(name, k.box.top - 1, what + " does not light " + Describe(k));
    }
    for (const auto& b : lit) {
      if (!want.count(b)) {
        report.Add(name, b[0] - 1,
                   what + " also lights " + Describe(KeyBox{b[0], b[1], b[2], b[3]}));
      }
    }
  }
}

void CheckLessonIndexTexts(const Course& course, Report& report) {
  const auto& index = course.Index();
  if (index.empty()) return;
  for (int n : entry::kLabelEntries) {
    const std::string& l = index[static_cast<std::size_t>(n)];
    if (l.empty() || l.front() == ' ' || l.back() == ' ' || l.find("  ") != std::string::npos) {
      report.AddEntry(n,
                      "key labels must be separated by single blanks, none at either end "
                      "(an empty label lights every line)");
    }
  }
  const std::string& prompt = index[kPrompt];
  if (prompt.size() < 18 || prompt[17] != 'X') {
    report.AddEntry(kPrompt, "lesson F's prompt must show its \"X\" at position 18 (column 21)");
  }
  // The prompt and the hint are printed from column 4 followed by 50 blanks: on row 23 they
  // must end by column 78, before the frame.
  for (int n : {kPrompt, kHint}) {
    if (index[static_cast<std::size_t>(n)].size() > 25) {
      report.AddEntry(n, "with its 50 blanks it runs into the frame; at most 25 characters");
    }
  }
  for (int n : {kRight, kAgain}) {
    if (index[static_cast<std::size_t>(n)].size() > 44) {
      report.AddEntry(n, "shown from column 35, it must end by column 78; at most 44 characters");
    }
  }
  if (index[kRight].size() < index[kAgain].size()) {
    report.AddEntry(kRight, "must be at least as long as entry " + std::to_string(kAgain) +
                                ", which it replaces on the screen");
  }
}

// The road game's screen as its start draws it: playfield, then the instructions.
using Grid = std::array<std::array<unsigned char, 81>, 26>;

bool Wall(int c) {
  return c == 176 || c == 178;
}
bool Object(int c) {
  return c > 178;
}

void CheckGameFile(const Course& course, Report& report) {
  if (course.Index().empty()) return;
  CheckLineCount(course, report, kGame, 50);
  const auto* lines = FileOfEntry(course, kGame);
  if (!lines || lines->size() < 50) return;
  const std::string& name = course.Index()[kGame];
  auto line = [&](int n) -> const std::string& {
    return (*lines)[static_cast<std::size_t>(n - 1)];
  };

  const std::string& object = line(1);
  if (object.size() != 6 || !std::all_of(object.begin(), object.end(), [](char c) {
        return Object(static_cast<unsigned char>(c));
      })) {
    report.Add(name, 1, "the object must be 6 characters, each coded above 178");
  }
  for (int n = 2; n <= 13; ++n) {
    const double c = ReadWholeNumber(line(n));
    if (c < 14 || c > 60) report.Add(name, n, "a lane's start column must be 14 to 60");
  }
  Grid g{};
  for (auto& row : g) row.fill(' ');
  for (int r = 1; r <= 25; ++r) {
    const std::string& l = line(13 + r);
    if (l.size() > 79) report.Add(name, 13 + r, "a playfield row must end by column 79");
    for (std::size_t i = 0; i < l.size() && i < 80; ++i)
      g[r][i + 1] = static_cast<unsigned char>(l[i]);
  }
  // The texts stand in the playfield's text box: each must end before the first cell the
  // picture draws to the right of column 4 on its row (the box's border), else by column 79.
  const int textRow[] = {20, 21, 22, 23, 24, 20, 21, 21, 21, 22, 23, 24};
  for (int n = 39; n <= 50; ++n) {
    const int r = textRow[n - 39];
    int border = 80;
    for (int c = 4; c <= 80; ++c) {
      if (g[r][c] != ' ') {
        border = c;
        break;
      }
    }
    const int last = border <= 79 ? border - 1 : 79;
    const int end = 4 + static_cast<int>(line(n).size()) - 1;
    if (end > last) {
      report.Add(name, n,
                 "shown at row " + std::to_string(r) + " from column 4, it ends in column " +
                     std::to_string(end) + "; it must end by column " + std::to_string(last) +
                     (border <= 79 ? ", before the text box's border" : ""));
    }
  }
  for (int r = 20; r <= 24; ++r) {
    const std::string& l = line(19 + r);
    for (std::size_t i = 0; i < l.size() && i + 4 <= 80; ++i)
      g[r][i + 4] = static_cast<unsigned char>(l[i]);
  }
  // The closing texts are printed over the instructions without clearing them.
  const int closingOver[] = {39, 40, 40, 40, 41, 42, 43};
  for (int n = 44; n <= 50; ++n) {
    if (line(n).size() < line(closingOver[n - 44]).size()) {
      report.Add(name, n,
                 "shorter than line " + std::to_string(closingOver[n - 44]) +
                     ", which stays visible beyond it");
    }
  }

  // Where the marker can go from its start: a row up or down, two columns aside.
  if (Wall(g[18][27]) || Object(g[18][27]))
    report.Add(name, 13 + 18, "the start (column 27) is not free");
  std::set<std::pair<int, int>> seen{{18, 27}}, escapes;
  std::vector<std::pair<int, int>> todo{{18, 27}};
  bool goal = false;
  while (!todo.empty()) {
    const auto [r, c] = todo.back();
    todo.pop_back();
    if (r == 7 && g[r][c] < '|') {
      goal = true;
      continue;
    }
    for (const auto& [dr, dc] : {std::pair{-1, 0}, {1, 0}, {0, -2}, {0, 2}}) {
      const int nr = r + dr, nc = c + dc;
      if (nr < 1 || nr > 25 || nc < 1 || nc > 80) {
        escapes.insert({r, c});
        continue;
      }
      if (Wall(g[nr][nc]) || Object(g[nr][nc]) || !seen.insert({nr, nc}).second) continue;
      todo.push_back({nr, nc});
    }
  }
  if (!escapes.empty()) {
    const auto [r, c] = *escapes.begin();
    report.Add(name, 13 + r,
               "no wall keeps the marker on the screen at column " + std::to_string(c));
  }
  if (!goal) report.Add(name, 13 + 7, "the marker cannot reach a free cell of row 7");
  for (const auto& [r, c] : seen) {
    if (r >= 8 && r <= 13 && (c < 20 || c > 60)) {
      report.Add(
          name, 13 + r,
          "the marker can pass the road outside its columns 20-60, at column " + std::to_string(c));
      break;
    }
  }
  // The counters: blank cells out of the marker's reach, a label in the row above.
  for (const auto& [r, c] : {std::pair{8, 5}, {8, 70}, {14, 5}, {14, 70}}) {
    bool clear = true, reached = false;
    for (int cc = c; cc <= c + 6; ++cc) {
      clear = clear && g[r][cc] == ' ';
      reached = reached || seen.count({r, cc});
    }
    int letters = 0;
    for (int cc = std::max(1, c - 3); cc <= std::min(80, c + 8); ++cc) {
      letters += std::isalpha(g[r - 1][cc]) ? 1 : 0;
    }
    const std::string where =
        "the counter at row " + std::to_string(r) + ", column " + std::to_string(c);
    if (!clear) report.Add(name, 13 + r, where + " needs seven blank cells");
    if (reached) report.Add(name, 13 + r, where + " lies within the marker's reach");
    if (letters < 3) report.Add(name, 13 + r - 1, where + " has no label above it");
  }
  SpellCheckFile(course, report, kGame, 14, 50);
}

}  // namespace

KAVELO_LINT_CHECK(CheckLessonTexts);
KAVELO_LINT_CHECK(CheckComputerPicture);
KAVELO_LINT_CHECK(CheckKeyboardPicture);
KAVELO_LINT_CHECK(CheckLessonIndexTexts);
KAVELO_LINT_CHECK(CheckGameFile);

}  // namespace kavelo::lint
