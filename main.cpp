// The program: parses the command line, sets the engine up and runs the game.
#include <SDL.h>

#include <cstdio>
#include <string>

#include "app/AppDelegate.h"
#include "app/DesktopHost.h"
#include "engine/automation/Runner.h"
#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "play/AutoPlayer.h"

int main(int argc, char** argv) {
  engine::RunOptions options;
  std::string error;
  if (!engine::parseRunOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "match3: %s\n%s", error.c_str(), engine::runOptionsUsage().c_str());
    return 2;
  }
  if (options.help) {
    std::printf("%s", engine::runOptionsUsage().c_str());
    return 0;
  }
  if (options.headless) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
  } else if (std::string why; !engine::View::findDisplay(why)) {
    // A window nobody sees would run until killed: say so and stop instead.
    std::fprintf(stderr,
                 "match3: no display found (%s).\n"
                 "To play without a window, run it headless: match3 --headless [--seconds S] "
                 "[--screenshot FILE] [--script FILE] (see docs/automation.md)\n",
                 why.c_str());
    SDL_Quit();
    return 1;
  }
  if (!engine::applyRunOptions(options)) return 1;
  AddAutoPlayScriptCommand();  // a test aid of scripts, before the script is read

  StartDesktopHost(options);  // without a JDK the game runs without a host
  int code = 0;
  {
    AppDelegate app;
    app.SetStartLevel(static_cast<int>(options.level));
    code = engine::runApplication(app, options);
  }
  StopDesktopHost();
  engine::Director::reset();
  SDL_Quit();
  return code;
}
