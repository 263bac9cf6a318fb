// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Every shipped task played on the simulator: its model commands solve it, a typical wrong
// attempt does not, and destroying a protected file is noticed.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "course/tasks/task_file.h"
#include "tests/support/shipped_course.h"
#include "tools/lint/task_replay.h"

namespace kavelo::testing {
namespace {

// A problem in the file fails the calling test but does not stop it; the book is still returned
// with whatever was read.
TaskBook ShippedBook() {
  std::vector<TaskFileProblem> problems;
  TaskBook book = ReadTaskBook(FileLines(KAVELO_DISK_DIR, std::string(kTaskFileName)), problems);
  EXPECT_TRUE(problems.empty());
  return book;
}

// A learner's likely slip for each task, by its title.
const std::map<std::string, std::vector<std::string>> kWrongAttempts = {
    {"Spis dyskietki", {"DIR B:"}},
    {"Spis strona po stronie", {"DIR"}},
    {"Jeden plik", {"DIR *.COM"}},
    {"Same pliki COM", {"DIR *.EXE"}},
    {"Krotkie nazwy", {"DIR ???.*"}},
    {"Zmiana napedu", {"DIR B:"}},
    {"Naped przed nazwa", {"B:", "DIR *.BAS"}},
    {"Kopia jednego pliku", {"COPY LIST.TXT"}},
    {"Kopia pod nowa nazwa", {"COPY NOTATKI.TXT B:"}},
    {"Kilka plikow naraz", {"COPY *.* B:"}},
    {"Z dyskietki B na A", {"COPY GRA.BAS B:"}},
    {"Usuwanie pliku", {"ERASE B:PLAN.*"}},
    {"Usuwanie grupy plikow", {"DEL B:*.TXT"}},
    {"Ostroznie z *.*", {"ERASE *.*"}},
    {"Nowa dyskietka", {"FORMAT B:/S"}},
    {"Dyskietka systemowa", {"FORMAT B:"}},
    {"Kopia calej dyskietki", {"COPY A:*.* B:"}},
    {"Ile miejsca zostalo", {"CHKDSK"}},
    {"Systemowa z tekstami", {"COPY *.TXT B:", "FORMAT B:/S"}},
    {"Zostaja tylko BAS", {"DEL B:*.TXT"}},
    {"Kopia zapasowa", {"DISKCOPY A: B:"}},
};

// Each task is replayed twice from its own start, once with its model commands and once with the
// slip listed above.
TEST(ShippedTasks, ModelCommandsSolveEachTaskAndATypicalSlipDoesNot) {
  const TaskBook book = ShippedBook();
  ASSERT_GE(book.tasks.size(), 18u);
  for (const Task& task : book.tasks) {
    const auto model = lint::ReplayTask(KAVELO_DISK_DIR, task, task.model);
    ASSERT_TRUE(model.started);
    // A goal that already held at the start would count as solved without a command being typed.
    EXPECT_FALSE(model.goalAtStart) << task.title;
    EXPECT_TRUE(model.goalReached) << task.title;
    // lostAt is the number of the command that destroyed a protected file, counted from 1, so 0
    // means none did.
    EXPECT_EQ(model.lostAt, 0) << task.title;
    EXPECT_EQ(model.stuckAt, 0) << task.title;

    // Slips are found by the exact title. A task that is added or renamed needs its entry in the
    // table, or the test stops here.
    const auto wrong = kWrongAttempts.find(task.title);
    ASSERT_NE(wrong, kWrongAttempts.end()) << "no wrong attempt for " << task.title;
    const auto slip = lint::ReplayTask(KAVELO_DISK_DIR, task, wrong->second);
    EXPECT_FALSE(slip.goalReached) << task.title;
  }
}

// The damage is done by the last command of each attempt, so the expected lostAt is the attempt's
// length: 1, 2 and 2. The harmless commands in front show that the loss is reported at the right
// step, not merely at the end.
TEST(ShippedTasks, DestroyingSystemDisketteAIsNoticedWhereverItIsProtected) {
  const TaskBook book = ShippedBook();
  int protectedTasks = 0;
  for (const Task& task : book.tasks) {
    if (task.protect.empty()) continue;
    ++protectedTasks;
    // FORMAT without a drive hits A because "A:" has made it current. The last attempt erases just
    // the COM files, so a shipped task with protection has to cover at least one of those on A.
    for (const std::vector<std::string>& attempt :
         {std::vector<std::string>{"ERASE A:*.*"}, {"A:", "FORMAT"}, {"DIR", "DEL A:*.COM"}}) {
      const auto r = lint::ReplayTask(KAVELO_DISK_DIR, task, attempt);
      EXPECT_EQ(r.lostAt, static_cast<int>(attempt.size())) << task.title << ": " << attempt.back();
    }
    // Copying onto a protected name keeps the file: nothing is lost.
    EXPECT_EQ(lint::ReplayTask(KAVELO_DISK_DIR, task, {"COPY LIST.TXT A:NOTATKI.TXT"}).lostAt, 0)
        << task.title;
  }
  // Keeps the loop from passing emptily if the protection lines were dropped from the task file.
  EXPECT_GT(protectedTasks, 10);
}

}  // namespace
}  // namespace kavelo::testing
