// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/frontends/platform.h"

#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "console/frontends/terminal.h"
#ifdef KAVELO_HAVE_SDL2
#include "console/frontends/sdl_speaker.h"
#endif

namespace kavelo {

namespace {

// Said by --version, as by the launcher's.
constexpr const char* kLicenceText =
    "Copyright 2026 the KAVELO authors\n"
    "Licencja / licence: GNU GPL 3 lub pozniejsza / or later "
    "<https://www.gnu.org/licenses/gpl.html>\n";

void PrintUsage(std::FILE* to, const std::string& program) {
  std::fprintf(to,
               "Uzycie: %s [--mute]\n"
               "Kurs obslugi komputera PC i systemu DOS w terminalu\n"
               "(co najmniej 80 kolumn i 25 wierszy).\n"
               "Pliki kursu czyta z biezacego katalogu.\n"
               "\n"
               "  --mute      bez dzwieku\n"
               "  --help      ten opis\n"
               "  --version   wersja programu\n"
               "\n"
               "Dzwiek (glosnik PC i silniki napedow) wymaga biblioteki SDL2 (libSDL2-2.0.so.0)\n"
               "i dzialajacego urzadzenia audio (PipeWire, PulseAudio, ALSA...); sterownik\n"
               "wybiera zmienna SDL_AUDIODRIVER. Bez nich kurs dziala bez dzwieku i mowi o tym\n"
               "jedna linijka na koniec.\n",
               program.c_str());
}

constexpr std::string_view kSizeBeforeOption = "--window-was=";

// COLSxROWS.
bool ParseSize(std::string_view text, WindowSize& size) {
  int cols = 0, rows = 0;
  char end = 0;
  const std::string s(text);
  if (std::sscanf(s.c_str(), "%dx%d%c", &cols, &rows, &end) != 2) return false;
  if (cols < 1 || rows < 1 || cols > 9999 || rows > 9999) return false;
  size = {rows, cols};
  return true;
}

}  // namespace

std::string MessageName(const std::string& programName) {
  const char* command = std::getenv("KAVELO_COMMAND");
  return command != nullptr && *command != '\0' ? command : programName;
}

int RunOnPlatform(int argc, char** argv, const std::string& ownName,
                  const std::function<void(Pc&, const PlatformOptions&)>& program) {
  const std::string programName = MessageName(ownName);
  // Only the character set: numbers must keep reading the same whatever the locale.
  std::setlocale(LC_CTYPE, "");
  PlatformOptions options;
  WindowSize sizeBefore;
  // The name the program was started by (KAVELO.PIC for the tutor), for the usage line.
  std::string invokedAs = argc > 0 ? argv[0] : programName;
  invokedAs = invokedAs.substr(invokedAs.find_last_of('/') + 1);
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help") {
      PrintUsage(stdout, invokedAs);
      return 0;
    }
    if (arg == "--version") {
      std::printf("%s (KAVELO) %s\n%s", programName.c_str(), KAVELO_VERSION, kLicenceText);
      return 0;
    }
    if (arg == "--mute") {
      options.mute = true;
      options.args.emplace_back(arg);
      continue;
    }
    // Not for users: how a program that handed over to this one found the window.
    if (arg.rfind(kSizeBeforeOption, 0) == 0 &&
        ParseSize(arg.substr(kSizeBeforeOption.size()), sizeBefore)) {
      options.args.emplace_back(arg);
      continue;
    }
    std::fprintf(stderr, "%s: nieznana opcja '%s' / unknown option\n", programName.c_str(),
                 argv[i]);
    PrintUsage(stderr, invokedAs);
    return 2;
  }

  SystemClock clock;
  std::unique_ptr<TerminalFrontend> frontend;
  try {
    frontend = std::make_unique<TerminalFrontend>(clock, sizeBefore);
  } catch (const TerminalError& e) {
    std::fprintf(stderr, "%s: %s\n", programName.c_str(), e.what());
    return 1;
  }
  // Why there is no sound though it was wanted; the speaker may set it late, so it outlives it.
  std::string soundFailure;
  std::unique_ptr<Speaker> speaker;
  if (!options.mute) {
#ifdef KAVELO_HAVE_SDL2
    speaker = OpenSdlSpeaker(clock, soundFailure);
#else
    soundFailure = "kurs dzialal bez dzwieku: program zbudowano bez SDL2";
#endif
  }
  if (!speaker) speaker = std::make_unique<NullSpeaker>();
  // Said once the terminal is back, where the user reads it.
  const auto finish = [&] {
    frontend->Finish();
    if (!soundFailure.empty())
      std::fprintf(stderr, "%s: %s\n", programName.c_str(), soundFailure.c_str());
  };

  // The window was asked to grow: the program handed over to gives the old size back.
  if (const WindowSize s = frontend->SizeBefore(); s.rows > 0 && sizeBefore.rows == 0) {
    options.args.push_back(std::string(kSizeBeforeOption) + std::to_string(s.cols) + "x" +
                           std::to_string(s.rows));
  }
  int status = 0;
  {
    Pc pc(clock, *frontend, *speaker, ".");  // it tells the frontend and speaker of the motors
    try {
      status = pc.Run([&] { program(pc, options); });
    } catch (const EndRequested& e) {
      // A signal or a hang-up: the program ends as any program ends, with the usual status.
      pc.End();
      status = 128 + e.signal();
    } catch (const PlatformExit& e) {
      finish();
      if (*e.what() != '\0') std::fprintf(stderr, "%s\n", e.what());
      return e.status();
    } catch (const std::exception& e) {
      pc.End();
      finish();
      std::fprintf(stderr, "%s: %s\n", programName.c_str(), e.what());
      return 70;
    }
  }
  finish();
  return status;
}

}  // namespace kavelo
