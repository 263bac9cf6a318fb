// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/lint/index_entries.h"

#include <array>

#include "course/shell/lesson_index.h"

namespace kavelo::lint {
namespace {

using K = EntryKind;

// Every entry by its name; the check below makes sure none is left out.
constexpr std::array<EntryInfo, kIndexEntries> Entries() {
  std::array<EntryInfo, kIndexEntries> e{};
  e[entry::kTitleTexts] = {K::kFile, "title texts"};
  e[entry::kTitlePrompt] = {K::kText, "title prompt"};
  e[entry::kMainMenu] = {K::kFile, "main menu"};
  e[entry::kLessonTexts] = {K::kFile, "lesson texts"};
  e[entry::kFarewellFirst] = {K::kFile, "farewell, first block"};
  e[entry::kFarewellSecond] = {K::kFile, "farewell, second block"};
  e[entry::kComputerPicture1] = {K::kFile, "computer picture, first part"};
  e[entry::kComputerPicture2] = {K::kFile, "computer picture, second part"};
  e[entry::kKeyboardPicture] = {K::kFile, "keyboard picture"};
  e[entry::kLessonHLabels] = {K::kLabel, "key labels of lesson H"};
  e[entry::kLessonFPrompt] = {K::kText, "lesson F exercise prompt"};
  e[entry::kLessonFRight] = {K::kText, "lesson F exercise: right"};
  e[entry::kLessonFAgain] = {K::kText, "lesson F exercise: try again"};
  e[entry::kLessonFHint] = {K::kText, "lesson F exercise: hint"};
  e[entry::kLessonJLabels] = {K::kLabel, "key labels of lesson J"};
  e[entry::kLessonKLabels] = {K::kLabel, "key labels of lesson K"};
  e[entry::kLessonLLabels] = {K::kLabel, "key labels of lesson L"};
  e[entry::kLessonMLabels] = {K::kLabel, "key labels of lesson M"};
  e[entry::kLessonOLabels] = {K::kLabel, "key labels of lesson O"};
  e[entry::kLessonPLabels] = {K::kLabel, "key labels of lesson P"};
  e[entry::kLessonTLabels] = {K::kLabel, "key labels of lesson T"};
  e[entry::kLessonULabels] = {K::kLabel, "key labels of lesson U"};
  e[entry::kSimulatorData] = {K::kFile, "simulator data"};
  e[entry::kTitlePicture] = {K::kFile, "title picture"};
  e[entry::kF7Picture] = {K::kFile, "picture of chapter F7"};
  e[entry::kPracticeHeading] = {K::kText, "practice heading"};
  e[entry::kTopPicture] = {K::kFile, "diagram picture 1"};
  e[entry::kSidePicture] = {K::kFile, "diagram picture 2"};
  e[entry::kF1Text] = {K::kFile, "chapter F1 text"};
  e[entry::kDateSample] = {K::kSample, "sample date"};
  e[entry::kTimeSample] = {K::kSample, "sample time"};
  e[entry::kTimeError] = {K::kText, "time dialog: error"};
  e[entry::kTimeCurrent] = {K::kText, "time dialog: current time"};
  e[entry::kTimePrompt] = {K::kText, "time dialog: prompt"};
  e[entry::kDateError] = {K::kText, "date dialog: error"};
  e[entry::kDateCurrent] = {K::kText, "date dialog: current date"};
  e[entry::kDatePrompt] = {K::kText, "date dialog: prompt"};
  e[entry::kF3Picture] = {K::kFile, "picture of chapter F3"};
  e[entry::kF3Text] = {K::kFile, "chapter F3 text"};
  e[entry::kF3Command1] = {K::kCommand, "chapter F3 command 1"};
  e[entry::kF3Command2] = {K::kCommand, "chapter F3 command 2"};
  e[entry::kF4Picture] = {K::kFile, "picture of chapter F4"};
  e[entry::kF4Text] = {K::kFile, "chapter F4 text"};
  e[entry::kF4Command1] = {K::kCommand, "chapter F4 command 1"};
  e[entry::kF4Command2] = {K::kCommand, "chapter F4 command 2"};
  e[entry::kF4Command3] = {K::kCommand, "chapter F4 command 3"};
  e[entry::kF4Command4] = {K::kCommand, "chapter F4 command 4"};
  e[entry::kF5Text] = {K::kFile, "chapter F5 text"};
  e[entry::kF5Demonstration] = {K::kCommand, "chapter F5 demonstration"};
  e[entry::kF5Command1] = {K::kCommand, "chapter F5 command 1"};
  e[entry::kF5Command2] = {K::kCommand, "chapter F5 command 2"};
  e[entry::kF5FirstLabel] = {K::kText, "chapter F5 diagram label 1"};
  e[entry::kF5NewName] = {K::kText, "chapter F5 diagram label 2"};
  e[entry::kF5SecondLabel] = {K::kText, "chapter F5 diagram label 3"};
  e[entry::kF6Text] = {K::kFile, "chapter F6 text"};
  e[entry::kF6Label] = {K::kText, "chapter F6 diagram label"};
  e[entry::kF6Command1] = {K::kCommand, "chapter F6 command 1"};
  e[entry::kF6Command2] = {K::kCommand, "chapter F6 command 2"};
  e[entry::kF7Text] = {K::kFile, "chapter F7 text"};
  e[entry::kF7Label] = {K::kText, "chapter F7 diagram label"};
  e[entry::kF7Command] = {K::kCommand, "chapter F7 command"};
  e[entry::kF8Picture] = {K::kFile, "picture of chapter F8"};
  e[entry::kF8Text] = {K::kFile, "chapter F8 text"};
  e[entry::kF8Command1] = {K::kCommand, "chapter F8 command 1"};
  e[entry::kF8Command2] = {K::kCommand, "chapter F8 command 2"};
  e[entry::kF8Command3] = {K::kCommand, "chapter F8 command 3"};
  e[entry::kFooter1] = {K::kText, "split-screen footer, piece 1"};
  e[entry::kFooter2] = {K::kText, "split-screen footer, piece 2"};
  e[entry::kFooter3] = {K::kText, "split-screen footer, piece 3"};
  e[entry::kSimulatorIntro] = {K::kFile, "simulator introduction"};
  e[entry::kKeyHelp1] = {K::kText, "key help line, piece 1"};
  e[entry::kKeyHelp2] = {K::kText, "key help line, piece 2"};
  e[entry::kKeyHelp3] = {K::kText, "key help line, piece 3"};
  e[entry::kKeyHelp4] = {K::kText, "key help line, piece 4"};
  e[entry::kLessonRequest] = {K::kText, "blinking request of lessons A-C"};
  e[entry::kGameData] = {K::kFile, "road game data"};
  e[entry::kUnshown1] = {K::kUnshown, "not shown"};
  e[entry::kUnshown2] = {K::kUnshown, "not shown"};
  return e;
}

constexpr std::array<EntryInfo, kIndexEntries> kEntries = Entries();

constexpr bool EveryEntryDescribed() {
  for (const auto& e : kEntries) {
    if (e.role.empty()) return false;
  }
  return true;
}
static_assert(EveryEntryDescribed());

}  // namespace

const EntryInfo& IndexEntry(int n) {
  return kEntries.at(static_cast<std::size_t>(n));
}

}  // namespace kavelo::lint
