// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The index file "I" by name: what each of its 78 entries holds, and the sizes of the two
// string tables of TutorState. The programs and the course lint both read the index through
// these names, so that an entry's number is written here only.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace kavelo {

constexpr std::string_view kIndexFileName = "I";
constexpr int kIndexEntries = 78;    // lines of "I" the start-up reads
constexpr int kLineStoreLines = 56;  // entries 0 to 55 of LineStore

using LessonIndexTable = std::array<std::string, kIndexEntries>;
using LineStoreTable = std::array<std::string, kLineStoreLines>;

// Entry n is line n + 1 of "I": the name of another course file, or a text used directly.
namespace entry {

// The tutor shell: title screen, main menu, farewell.
constexpr int kTitleTexts = 0;      // file: 9 lines
constexpr int kTitlePrompt = 1;     // text on row 25
constexpr int kMainMenu = 2;        // file: 20 lines
constexpr int kFarewellFirst = 4;   // file: 12 lines
constexpr int kFarewellSecond = 5;  // file: 7 lines
constexpr int kTitlePicture = 23;   // file: 12 lines, also above the chapters' openings

// The lessons.
constexpr int kLessonTexts = 3;       // file: 7 lines a lesson, lessons A to U
constexpr int kComputerPicture1 = 6;  // file: 11 lines
constexpr int kComputerPicture2 = 7;  // file: 8 lines
constexpr int kKeyboardPicture = 8;   // file: 16 lines
constexpr int kLessonHLabels = 9;     // key labels lit in lesson H
constexpr int kLessonFPrompt = 10;    // lesson F's exercise
constexpr int kLessonFRight = 11;
constexpr int kLessonFAgain = 12;
constexpr int kLessonFHint = 13;
constexpr int kLessonJLabels = 14;  // key labels lit in lessons J, K, L, M, O, P, T, U
constexpr int kLessonKLabels = 15;
constexpr int kLessonLLabels = 16;
constexpr int kLessonMLabels = 17;
constexpr int kLessonOLabels = 18;
constexpr int kLessonPLabels = 19;
constexpr int kLessonTLabels = 20;
constexpr int kLessonULabels = 21;
constexpr int kLessonRequest = 74;  // the blinking request at the end of lessons A to C
constexpr std::array<int, 9> kLabelEntries{kLessonHLabels, kLessonJLabels, kLessonKLabels,
                                           kLessonLLabels, kLessonMLabels, kLessonOLabels,
                                           kLessonPLabels, kLessonTLabels, kLessonULabels};

// The DOS simulator.
constexpr int kSimulatorData = 22;    // file: the simulator data file
constexpr int kPracticeHeading = 25;  // above the expected command of a guided practice
constexpr int kSimulatorIntro = 69;   // file: 17 lines beside the free simulator

// The chapters.
constexpr int kF7Picture = 24;    // file: chapter F7's opening page
constexpr int kTopPicture = 26;   // file: the diagram's top picture
constexpr int kSidePicture = 27;  // file: the diagram's side pictures, also on F3's opening
constexpr int kF1Text = 28;
constexpr int kDateSample = 29, kTimeSample = 30;
constexpr int kTimeError = 31, kTimeCurrent = 32, kTimePrompt = 33;
constexpr int kDateError = 34, kDateCurrent = 35, kDatePrompt = 36;
constexpr int kF3Picture = 37, kF3Text = 38, kF3Command1 = 39, kF3Command2 = 40;
constexpr int kF4Picture = 41, kF4Text = 42;
constexpr int kF4Command1 = 43, kF4Command2 = 44, kF4Command3 = 45, kF4Command4 = 46;
constexpr int kF5Text = 47, kF5Demonstration = 48, kF5Command1 = 49, kF5Command2 = 50;
constexpr int kF5FirstLabel = 51, kF5NewName = 52, kF5SecondLabel = 53;
constexpr int kF6Text = 54, kF6Label = 55, kF6Command1 = 56, kF6Command2 = 57;
constexpr int kF7Text = 58, kF7Label = 59, kF7Command = 60;
constexpr int kF8Picture = 61, kF8Text = 62;
constexpr int kF8Command1 = 63, kF8Command2 = 64, kF8Command3 = 65;

// Row 25: the split screen's footer and the key help line.
constexpr int kFooter1 = 66, kFooter2 = 67, kFooter3 = 68;
constexpr int kKeyHelp1 = 70, kKeyHelp2 = 71, kKeyHelp3 = 72, kKeyHelp4 = 73;

// The road game.
constexpr int kGameData = 75;  // file: 50 lines

// Read at start-up and shown nowhere.
constexpr int kUnshown1 = 76, kUnshown2 = 77;

}  // namespace entry

// LineStore is borrowed by one activity at a time, and the ranges overlap: whoever draws
// next loads what it needs again.
//   2-17   keyboard picture (entry::kKeyboardPicture), lessons D to U
//   18-25  computer picture, second part (entry::kComputerPicture2), lessons A to C
//   26-36  computer picture, first part (entry::kComputerPicture1), lessons A to C
//   3-14   title picture (entry::kTitlePicture), title screen and chapters' openings
//   3-14   chapter F3's picture, 15-23 the side picture; chapter F4's picture 4-13
//   3-6    diagram's top picture, 7-15 its side picture (chapters' openings)
//   20-24  the trail's five shades (chapters' animations)
//   28-54  the simulator's 27 explanation lines (LoadSimulatorData)

}  // namespace kavelo
