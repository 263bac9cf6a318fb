// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The tutor's key input: every wait loop polls through PollKey, which gives Esc and F10
// their meaning everywhere.
#pragma once

#include "course/shell/tutor.h"

namespace kavelo {

void PollKey(Tutor& t);
void FlushKeys(Tutor& t);
void WaitAnyKey(Tutor& t);
void WaitEnterOrExtended(Tutor& t);
void EditLine(Tutor& t);
void ResumeEditLine(Tutor& t);
void UpperCaseInput(Tutor& t);

}  // namespace kavelo
