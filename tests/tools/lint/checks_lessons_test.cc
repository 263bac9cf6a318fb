// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The course lint on the lessons' files: a copy of the shipped course with one fault put in.
#include <functional>

#include "tests/course/lessons/lesson_fixture.h"
#include "tests/support/course_lint.h"

namespace kavelo::testing {
namespace {

using Fault = LintFault;

class LessonsLintTest : public LintFaultTest {};

TEST_P(LessonsLintTest, IsReported) {
  ExpectReported();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, LessonsLintTest,
    ::testing::Values(
        Fault{"LabelNotOnThePicture",
              [](const ScratchDir& d) {
                EditLine(d, "KLAWIAT.PIC", 2, [](std::string& l) { l.replace(12, 3, "Ecs"); });
              },
              "KLAWIAT.PIC", 2, "lesson G (\"Esc\", positions 1-30) does not light Esc"},
        Fault{"BorderMissing",
              [](const ScratchDir& d) {
                EditLine(d, "KLAWIAT.PIC", 2, [](std::string& l) { l[15] = ' '; });
              },
              "KLAWIAT.PIC", 2,
              "lesson G (\"Esc\", positions 1-30) also lights lines 2-3, positions 13-18"},
        Fault{"LineTooShortForTheArrows",
              [](const ScratchDir& d) {
                EditLine(d, "KLAWIAT.PIC", 12, [](std::string& l) { l.resize(64); });
              },
              "KLAWIAT.PIC", 0, "the keypad's arrows"},
        Fault{"TypingFieldPastColumn78",
              [](const ScratchDir& d) { SetLine(d, "LEKCJE.TXT", 35, std::string(73, 'x')); },
              "LEKCJE.TXT", 35, "it must end by column 75"},
        Fault{"LessonLineIntoTheFrame",
              [](const ScratchDir& d) { SetLine(d, "LEKCJE.TXT", 100, std::string(76, 'x')); },
              "LEKCJE.TXT", 100, "it must end by column 78"},
        Fault{"PromptWithoutItsX", [](const ScratchDir& d) { SetLine(d, "I", 11, "Odpowiedz: X"); },
              "I", 11, "\"X\" at position 18"},
        Fault{"DoubleBlankInLabels", [](const ScratchDir& d) { SetLine(d, "I", 16, "F1  F2"); },
              "I", 16, "single blanks"},
        Fault{"ObjectOfFiveCharacters",
              [](const ScratchDir& d) {
                EditLine(d, "GRA.DAT", 1, [](std::string& l) { l.resize(5); });
              },
              "GRA.DAT", 1, "6 characters"},
        Fault{"LaneOffTheRoad", [](const ScratchDir& d) { SetLine(d, "GRA.DAT", 5, "61"); },
              "GRA.DAT", 5, "14 to 60"},
        Fault{"GapInTheRoadsWall",
              [](const ScratchDir& d) {
                EditLine(d, "GRA.DAT", 13 + 11, [](std::string& l) { l[17] = l[18] = ' '; });
              },
              "GRA.DAT", 13 + 8, "outside its columns 20-60"},
        Fault{"NoWallAtTheSide",
              [](const ScratchDir& d) {
                for (int r = 14; r <= 18; ++r) {
                  EditLine(d, "GRA.DAT", 13 + r,
                           [](std::string& l) { l.replace(0, 20, std::string(20, ' ')); });
                }
              },
              "GRA.DAT", 13 + 8, "no wall keeps the marker on the screen"},
        Fault{"RemarkOverTheTextBoxBorder",
              [](const ScratchDir& d) { SetLine(d, "GRA.DAT", 46, std::string(75, 'x')); },
              "GRA.DAT", 46, "it must end by column 77, before the text box's border"},
        Fault{"InstructionOverTheTextBoxBorder",
              [](const ScratchDir& d) {
                EditLine(d, "GRA.DAT", 13 + 22, [](std::string& l) { l.replace(40, 1, "\xb3"); });
              },
              "GRA.DAT", 41, "it must end by column 40, before the text box's border"},
        Fault{"ClosingTextShorterThanTheInstructions",
              [](const ScratchDir& d) { SetLine(d, "GRA.DAT", 49, "Jeszcze raz?"); }, "GRA.DAT", 49,
              "shorter than line 42"}),
    [](const ::testing::TestParamInfo<Fault>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace kavelo::testing
