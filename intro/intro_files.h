// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The intro's seven data files, by the names the sequence opens them with. The intro, its
// lint and the tests all take the names from here.
#pragma once

#include <array>

namespace kavelo::intro_files {

inline constexpr const char* kComputer = "ibmpcxt.pic";       // the computer, 17 lines
inline constexpr const char* kKeyboard = "klawi.pic";         // the keyboard below it, 8 lines
inline constexpr const char* kScreenText = "inco.pic";        // runs up the computer's screen
inline constexpr const char* kWelcome = "WITAM.PIC";          // the welcome picture, 7 lines
inline constexpr const char* kSmallPc = "komputer.PIC";       // the small computer, 4 lines
inline constexpr const char* kGreeting = "pandos.PIC";        // the greeting text, 13 lines
inline constexpr const char* kWelcomePages = "witamcie.txt";  // four pages of 8 lines

inline constexpr std::array<const char*, 7> kAll{kComputer, kKeyboard, kScreenText,  kWelcome,
                                                 kSmallPc,  kGreeting, kWelcomePages};

}  // namespace kavelo::intro_files
