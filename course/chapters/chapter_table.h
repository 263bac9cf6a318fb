// The chapters F1 and F3 to F8 as data: their files, their pages and what each page expects.
// Header-only, so that the course lint checks the shipped files against the same table.
#pragma once

#include <array>
#include <string_view>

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

// LessonIndex entries the chapters use as texts or files.
constexpr int kSimulatorData = 22;
constexpr int kRow6Picture = 24;
constexpr int kTopPicture = 26;
constexpr int kSidePicture = 27;
constexpr int kDateSample = 29;
constexpr int kTimeSample = 30;
constexpr int kTimeError = 31, kTimeCurrent = 32, kTimePrompt = 33;
constexpr int kDateError = 34, kDateCurrent = 35, kDatePrompt = 36;
constexpr int kF3Picture = 37;
constexpr int kF4Picture = 41;
constexpr int kF5FirstLabel = 51, kF5NewName = 52, kF5SecondLabel = 53;
constexpr int kF6Label = 55;
constexpr int kF7Label = 59;
constexpr int kF8Picture = 61;

constexpr std::array<ChapterSpec, 7> kChapters{{
    {59,
     '1',
     34,
     5,
     28,
     5,
     true,
     47,
     {kOpening, DateTime(kDateSample), DateTime(kTimeSample), Text(), Text()}},
    {61, '3', 43, 5, 38, 6, true, 47, {kOpening, Practice(39), Practice(40), Text(), Text()}},
    {62,
     '4',
     16,
     8,
     42,
     3,
     true,
     47,
     {kOpening, PracticeOf("DIR"), Practice(43), Text(), Practice(44), Practice(45), Practice(46),
      Text()}},
    {63, '5', 34, 4, 47, 5, true, 47, {kOpening, Demonstration(48, 49), Practice(50), Text()}},
    {64, '6', 25, 5, 54, 4, true, 47, {kOpening, Practice(56), Practice(57), Text(), Text()}},
    {65, '7', 16, 6, 58, 3, true, 4, {kOpening, Practice(60), Text(), Text(), Text(), Text()}},
    {66, '8', 4, 5, 62, 2, false, 0, {kOpening, Practice(63), Practice(64), Practice(65), Text()}},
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
