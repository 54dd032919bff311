// handline: the game's executable.
#include <cstdio>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/output_files.h"
#include "app/program.h"
#include "app/targets.h"

namespace {

int BadCommandLine(const std::string& problem) {
  std::fprintf(stderr, "handline: %s\nTry 'handline --help'.\n", problem.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParseResult parsed = app::ParseOptions(args);
  if (!parsed) return BadCommandLine(parsed.error);
  if (parsed.options.help) {
    std::fputs(app::UsageText().c_str(), stdout);
    return 0;
  }
  // The one place where the files and folders the flags name are checked, before the run
  // makes any of them.
  if (std::string problem = app::TargetsProblem(parsed.options); !problem.empty())
    return BadCommandLine(problem);
  // A file the run cannot write for its caller is no usage mistake: it is named without the
  // hint at --help.
  if (std::string problem = app::OutputTargetsProblem(parsed.options); !problem.empty()) {
    std::fprintf(stderr, "handline: %s\n", problem.c_str());
    return 2;
  }
  return app::RunProgram(parsed.options);
}
