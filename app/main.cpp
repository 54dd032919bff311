// handline: the game's executable.
#include <cstdio>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/program.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParseResult parsed = app::ParseOptions(args);
  if (!parsed) {
    std::fprintf(stderr, "handline: %s\nTry 'handline --help'.\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(app::UsageText().c_str(), stdout);
    return 0;
  }
  return app::RunProgram(parsed.options);
}
