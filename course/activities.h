// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The course's activities in the slots of the title screen and the main menu: the one place
// that knows every subsystem's entry point.
#pragma once

#include "course/shell/tutor.h"

namespace kavelo {

Activities CourseActivities();

}  // namespace kavelo
