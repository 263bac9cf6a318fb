// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The chapters F1 and F3 to F8 as data: their files, their pages and what each page expects.
// Header-only, so that the course lint checks the shipped files against the same table.
#pragma once

#include <array>
#include <string_view>

#include "course/shell/lesson_index.h"

namespace kavelo::chapters {

enum class PageKind {
  kOpening,        // page 1: header, stages, diagrams and animations
  kPractice,       // the learner types one expected command
  kDemonstration,  // chapter F5: a command run without a prompt, then a practice
  kDateTime,       // chapter F1: the date or the time dialog
  kText,           // text only; Enter goes on
};

// A page after the first. `entry` is the LessonIndex entry of the expected command or sample
// answer; -1 where `literal` gives the command itself. A demonstration page runs the command
// of `demoEntry` first.
struct PageSpec {
  PageKind kind = PageKind::kText;
  int entry = -1;
  std::string_view literal{};
  int demoEntry = -1;
};

constexpr PageSpec Practice(int entry) {
  return {PageKind::kPractice, entry, {}, -1};
}
constexpr PageSpec PracticeOf(std::string_view command) {
  return {PageKind::kPractice, -1, command, -1};
}
constexpr PageSpec Demonstration(int demo, int entry) {
  return {PageKind::kDemonstration, entry, {}, demo};
}
constexpr PageSpec DateTime(int entry) {
  return {PageKind::kDateTime, entry, {}, -1};
}
constexpr PageSpec Text() {
  return {};
}

constexpr int kPageLines = 14;   // every page after the first
constexpr int kStageLines = 9;   // every stage of an opening page
constexpr int kHeaderLines = 3;  // rows 4 to 6 of the opening page
constexpr int kMaxPages = 8;

struct ChapterSpec {
  int key;     // scan code of its function key
  char name;   // the digit after "F"
  int offset;  // K: the lines before page 2's text, less 14
  int pages;
  int fileEntry;  // LessonIndex entry of the chapter file
  int stages;     // of the opening page
  bool header;    // the opening page shows three header lines (all but F8)
  int headerColumn;
  std::array<PageSpec, kMaxPages> page;  // page[0] is the opening page (kind only)

  // Lines of the opening page, and of the whole file.
  constexpr int FirstPageLines() const { return offset + kPageLines; }
  constexpr int FileLines() const { return FirstPageLines() + kPageLines * (pages - 1); }
};

constexpr PageSpec kOpening{PageKind::kOpening, -1, {}, -1};

constexpr std::array<ChapterSpec, 7> kChapters{{
    {59,
     '1',
     34,
     5,
     entry::kF1Text,
     5,
     true,
     47,
     {kOpening, DateTime(entry::kDateSample), DateTime(entry::kTimeSample), Text(), Text()}},
    {61,
     '3',
     43,
     5,
     entry::kF3Text,
     6,
     true,
     47,
     {kOpening, Practice(entry::kF3Command1), Practice(entry::kF3Command2), Text(), Text()}},
    {62,
     '4',
     16,
     8,
     entry::kF4Text,
     3,
     true,
     47,
     {kOpening, PracticeOf("DIR"), Practice(entry::kF4Command1), Text(),
      Practice(entry::kF4Command2), Practice(entry::kF4Command3), Practice(entry::kF4Command4),
      Text()}},
    {63,
     '5',
     34,
     4,
     entry::kF5Text,
     5,
     true,
     47,
     {kOpening, Demonstration(entry::kF5Demonstration, entry::kF5Command1),
      Practice(entry::kF5Command2), Text()}},
    {64,
     '6',
     25,
     5,
     entry::kF6Text,
     4,
     true,
     47,
     {kOpening, Practice(entry::kF6Command1), Practice(entry::kF6Command2), Text(), Text()}},
    {65,
     '7',
     16,
     6,
     entry::kF7Text,
     3,
     true,
     4,
     {kOpening, Practice(entry::kF7Command), Text(), Text(), Text(), Text()}},
    {66,
     '8',
     4,
     5,
     entry::kF8Text,
     2,
     false,
     0,
     {kOpening, Practice(entry::kF8Command1), Practice(entry::kF8Command2),
      Practice(entry::kF8Command3), Text()}},
}};

// The chapters in the order of the tour from the title screen: the topics build on each other.
constexpr std::array<int, 7> kTourOrder{59, 62, 61, 64, 63, 65, 66};

// The opening page reads exactly its header and its stages.
constexpr bool OpeningLinesAgree() {
  for (const auto& c : kChapters) {
    if ((c.header ? kHeaderLines : 0) + kStageLines * c.stages != c.FirstPageLines()) return false;
  }
  return true;
}
static_assert(OpeningLinesAgree());

constexpr const ChapterSpec* FindChapter(int key) {
  for (const auto& c : kChapters) {
    if (c.key == key) return &c;
  }
  return nullptr;
}

}  // namespace kavelo::chapters
