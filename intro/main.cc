// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// intro, the opening sequence; at its end the tutor's program file takes over the process.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "console/frontends/platform.h"
#include "intro/intro.h"

namespace {

// The intro has already ended (screen, file and sound) when this runs, so a failure is told
// on stderr once the terminal is given back.
class ExecStarter final : public kavelo::ProgramStarter {
 public:
  void ReplaceProgram(const std::string& path, const std::vector<std::string>& args) override {
    std::vector<std::string> owned{path};
    owned.insert(owned.end(), args.begin(), args.end());
    std::vector<char*> argv;
    argv.reserve(owned.size() + 1);
    for (auto& a : owned) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(path.c_str(), argv.data());
    throw kavelo::PlatformExit(
        1, kavelo::MessageName("intro") + ": " + path + ": " + std::strerror(errno));
  }
};

}  // namespace

int main(int argc, char** argv) {
  ExecStarter starter;
  return kavelo::RunOnPlatform(argc, argv, "intro",
                               [&](kavelo::Pc& pc, const kavelo::PlatformOptions& options) {
                                 kavelo::Intro intro(pc, starter, options.args);
                                 kavelo::RunIntro(intro);
                               });
}
