// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// KAVELO, the tutor (delivered as KAVELO.PIC beside its course files).
#include <memory>

#include "console/frontends/platform.h"
#include "course/activities.h"
#include "course/shell/tutor.h"

int main(int argc, char** argv) {
  return kavelo::RunOnPlatform(
      argc, argv, "KAVELO", [](kavelo::Pc& pc, const kavelo::PlatformOptions&) {
        auto tutor = std::make_unique<kavelo::Tutor>(pc, kavelo::CourseActivities());
        kavelo::RunTutor(*tutor);
      });
}
