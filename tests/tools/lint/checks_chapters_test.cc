// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The course lint on the chapters' files and index entries: a copy of the shipped course with
// one fault put in, and the check that must report it.
#include <functional>
#include <string>
#include <utility>

#include "course/shell/lesson_index.h"
#include "tests/support/course_lint.h"

namespace kavelo::testing {
namespace {

using Fault = LintFault;

// Index entry n stands on line n + 1 of "I".
std::function<void(const ScratchDir&)> SetEntry(int n, std::string text) {
  return [n, text = std::move(text)](const ScratchDir& d) { SetLine(d, "I", n + 1, text); };
}
std::function<void(const ScratchDir&)> SetFileLine(const char* file, int n, std::string text) {
  return [file, n, text = std::move(text)](const ScratchDir& d) { SetLine(d, file, n, text); };
}
std::function<void(const ScratchDir&)> DropLast(const char* file) {
  return [file](const ScratchDir& d) { DropLastLine(d, file); };
}

class ChaptersLintTest : public LintFaultTest {};

TEST_P(ChaptersLintTest, IsReported) {
  ExpectReported();
}

const std::string k38(38, 'x');

INSTANTIATE_TEST_SUITE_P(
    Faults, ChaptersLintTest,
    ::testing::Values(
        // The chapter files: their length, the header, the stages and the right pane.
        Fault{"ChapterFileShort", DropLast("ROZDZ1.TXT"), "ROZDZ1.TXT", 0,
              "has 103 lines; the screen reads 104"},
        Fault{"HeaderIntoTheFrame", SetFileLine("ROZDZ1.TXT", 1, std::string(34, 'x')),
              "ROZDZ1.TXT", 1, "from column 47, it ends in column 80; it must end by column 79"},
        Fault{"F7HeaderIntoItsPicture", SetFileLine("ROZDZ7.TXT", 1, std::string(27, 'x')),
              "ROZDZ7.TXT", 1, "it ends in column 30; it must end by column 29"},
        Fault{"StageLinePastTheWindow", SetFileLine("ROZDZ1.TXT", 4, std::string(76, 'x')),
              "ROZDZ1.TXT", 4, "shown at row 16 from column 4, it ends in column 79"},
        Fault{"F8StageLinePastTheWindow", SetFileLine("ROZDZ8.TXT", 1, std::string(63, 'x')),
              "ROZDZ8.TXT", 1, "shown at row 15 from column 17, it ends in column 79"},
        Fault{"ExplanationWiderThanThePane", SetFileLine("ROZDZ1.TXT", 49, k38), "ROZDZ1.TXT", 49,
              "an explanation line has 38 characters; the right pane shows 37"},
        // The pictures.
        Fault{"DiagramPictureShort", DropLast("SCHEMAT1.PIC"), "SCHEMAT1.PIC", 0,
              "has 3 lines; the screen reads 4"},
        Fault{"F8PictureIntoTheStageText", SetFileLine("ROZDZ8.PIC", 13, std::string(14, 'x')),
              "ROZDZ8.PIC", 13, "it ends in column 17; it must end by column 16"},
        // The expected and demonstrated commands.
        Fault{"CommandInSmallLetters", SetEntry(entry::kF3Command1, "b:"), "I",
              entry::kF3Command1 + 1, "an expected command is compared in capitals"},
        Fault{"CommandWithTwoBlanks", SetEntry(entry::kF3Command2, "DIR  A:*.DAT"), "I",
              entry::kF3Command2 + 1, "needs single blanks and none before or after it"},
        Fault{"CommandWithALeadingBlank", SetEntry(entry::kF8Command1, " DISKCOPY A: B:"), "I",
              entry::kF8Command1 + 1, "needs single blanks and none before or after it"},
        Fault{"CommandPastThePromptLine", SetEntry(entry::kF6Command1, "ERASE B:" + k38), "I",
              entry::kF6Command1 + 1, "an expected command must fit the prompt line"},
        Fault{"DemonstrationWithoutABlank", SetEntry(entry::kF5Demonstration, "COPYA:LIST.TXT"),
              "I", entry::kF5Demonstration + 1,
              "the demonstrated command needs a blank after its command word"},
        // The date and time dialog.
        Fault{"SampleDateFailsItsCheck", SetEntry(entry::kDateSample, "13-15-87"), "I",
              entry::kDateSample + 1, "the sample date fails the date check"},
        Fault{"SampleTimeFailsItsCheck", SetEntry(entry::kTimeSample, "25:00"), "I",
              entry::kTimeSample + 1, "the sample time fails the time check"},
        Fault{"SamplesAlike", SetEntry(entry::kTimeSample, "3-15-87"), "I", entry::kTimeSample + 1,
              "the samples must differ"},
        Fault{"DialogLineWiderThanThePane", SetEntry(entry::kDateError, std::string(40, 'x')), "I",
              entry::kDateError + 1, "a dialog line must fit the left pane"},
        Fault{"PromptLeavesNoRoom", SetEntry(entry::kTimePrompt, std::string(34, 'x')), "I",
              entry::kTimePrompt + 1, "the prompt leaves no room to type the sample answer"},
        // The diagram labels.
        Fault{"DiagramLabelTooLong", SetEntry(entry::kF5FirstLabel, std::string(13, 'X')), "I",
              entry::kF5FirstLabel + 1, "a diagram label shows 12 characters"}),
    [](const ::testing::TestParamInfo<Fault>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace kavelo::testing
