// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The web edition: the intro and the tutor in one module. The intro's hand-over starts the
// tutor's entry in place of the process it would replace on the PC; the tutor's end leaves
// its last screen and the page offers to start again.
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "console/frontends/web/web_clock.h"
#include "console/frontends/web/web_frontend.h"
#include "console/frontends/web/web_page.h"
#include "console/frontends/web/web_speaker.h"
#include "console/pc.h"
#include "course/activities.h"
#include "course/shell/tutor.h"
#include "intro/intro.h"

namespace {

// Where the course files lie in the module's file system.
constexpr const char* kDiskDir = "/disk";

// The hand-over only notes that the tutor is to follow: it starts once the intro is unwound.
// The options need not travel: the tutor runs on the same page, speaker and all.
class TutorStarter final : public kavelo::ProgramStarter {
 public:
  void ReplaceProgram(const std::string& /*path*/,
                      const std::vector<std::string>& /*args*/) override {
    started = true;
  }
  bool started = false;
};

// Runs one program on a fresh PC; returns the message of a failure that is no run-time error
// (those the program shows itself), empty otherwise.
template <typename Body>
std::string RunProgram(kavelo::Pc& pc, Body body) {
  std::string fault;
  try {
    pc.Run([&] { body(); });
  } catch (const kavelo::IntroHandedOver&) {
    // The intro has ended; the tutor follows.
  } catch (const std::exception& e) {
    pc.End();
    fault = e.what();
  }
  return fault;
}

}  // namespace

int main() {
  kavelo::WebClock clock;
  kavelo::WebFrontend frontend(clock);
  kavelo::WebSpeaker speaker;
  std::vector<std::string> options;
  if (kavelo::web::StartsMuted()) options.emplace_back("--mute");
  kavelo::web::WaitForStart();
  for (;;) {
    TutorStarter starter;
    std::string fault;
    {
      kavelo::Pc pc(clock, frontend, speaker, kDiskDir);
      kavelo::Intro intro(pc, starter, options);
      fault = RunProgram(pc, [&] { kavelo::RunIntro(intro); });
    }
    if (fault.empty() && starter.started) {
      kavelo::Pc pc(clock, frontend, speaker, kDiskDir);
      auto tutor = std::make_unique<kavelo::Tutor>(pc, kavelo::CourseActivities());
      fault = RunProgram(pc, [&] { kavelo::RunTutor(*tutor); });
    }
    kavelo::web::WaitForRestart(fault);
  }
}
