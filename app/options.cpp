/*
 * Turns the command line into Options. ParseOptions walks the arguments once, splits
 * "--name=value", hands --ads-* flags to the ads parser and looks the others up in a table whose
 * entries check and store their own values. It stops at the first bad argument; the rules between
 * flags are tested after the loop, since they depend on the whole line. The list of names seen
 * serves both the repeat check and those rules. Table and help text are separate, so a new flag
 * needs an entry in each.
 */
#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string_view>
#include <utility>

#include "engine/core/text.h"
#include "engine/services/ads_settings.h"
#include "game/play/level_run.h"

namespace app {

namespace {

// Frames longer than this are clamped by the engine, so game time would fall behind.
constexpr double kMaxFrameTime = 0.333;

// The whole text must be the number: "12x" stops at the x and is refused, as are a leading space
// or "+" and a value too large for int. On false, out may still have changed ("12x" leaves 12), so
// callers must not use it.
bool ParseInt(const std::string& text, int& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// from_chars also reads "inf" and "nan", so the finite test is needed to keep them out. Exponents
// such as 1e-2 are accepted.
bool ParseDouble(const std::string& text, double& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

// One command-line flag. The name includes its dashes and is compared after any "=value" has been
// cut off; apply gets an empty value when the flag takes none.
struct Flag {
  const char* name;
  // Decides whether the parser uses up the next argument, so a wrong setting would shift the
  // reading of everything after the flag.
  bool takesValue;
  // Stores the value; returns what is wrong with it, or empty.
  std::function<std::string(Options&, const std::string&)> apply;
};

// The text is written to follow the flag's name, as in "--json needs a non-empty path";
// ParseOptions adds the name and the value given.
std::string NeedPath(const std::string& v) {
  return v.empty() ? "needs a non-empty path" : "";
}

const std::vector<Flag>& Flags() {
  // Built on the first call and kept, so pointers to its entries stay valid while parsing.
  static const std::vector<Flag> flags = {
      {"--help", false,
       [](Options& o, const std::string&) {
         o.help = true;
         return std::string();
       }},
      {"--headless", false,
       [](Options& o, const std::string&) {
         o.headless = true;
         return std::string();
       }},
      {"--offline", false,
       [](Options& o, const std::string&) {
         o.offline = true;
         return std::string();
       }},
      {"--online", false,
       [](Options& o, const std::string&) {
         o.online = true;
         return std::string();
       }},
      {"--check-levels", false,
       [](Options& o, const std::string&) {
         o.checkLevels = true;
         return std::string();
       }},
      {"--quick", false,
       [](Options& o, const std::string&) {
         o.quickMeasure = true;
         return std::string();
       }},
      {"--json", true,
       [](Options& o, const std::string& v) {
         o.json = v;
         return NeedPath(v);
       }},
      {"--data-dir", true,
       [](Options& o, const std::string& v) {
         o.dataDir = v;
         return NeedPath(v);
       }},
      {"--seconds", true,
       [](Options& o, const std::string& v) -> std::string {
         double s = 0;
         if (!ParseDouble(v, s) || s <= 0) return "needs a number of seconds above 0";
         o.seconds = s;
         return "";
       }},
      {"--frames", true,
       [](Options& o, const std::string& v) -> std::string {
         int n = 0;
         if (!ParseInt(v, n) || n <= 0) return "needs a whole number of frames above 0";
         o.frames = n;
         return "";
       }},
      {"--dt", true,
       [](Options& o, const std::string& v) -> std::string {
         // Read and compared as double, so 0.333 itself passes, and narrowed to float only after
         // both tests.
         double d = 0;
         // The engine steps in float: a value that is 0 (or no normal number) there is no
         // frame time.
         if (!ParseDouble(v, d) || d <= 0 || d > kMaxFrameTime)
           return "needs a frame time in seconds above 0 and at most 0.333";
         // 1e-50 is above 0 as a double but becomes 0 as a float, so the first test lets it
         // through and this one stops it.
         if (!std::isnormal(static_cast<float>(d)))
           return "needs a frame time the engine's float holds (1e-38 s or more)";
         o.dt = static_cast<float>(d);
         return "";
       }},
      {"--level", true,
       [](Options& o, const std::string& v) -> std::string {
         int n = 0;
         // Only the lower bound can be tested here; the number of levels is known once the content
         // is loaded, and LevelIndexInRange does the rest.
         if (!ParseInt(v, n) || n < 0) return "needs a level index, 0 or more";
         o.level = n;
         return "";
       }},
      {"--script", true,
       [](Options& o, const std::string& v) {
         o.script = v;
         return NeedPath(v);
       }},
      {"--report", true,
       [](Options& o, const std::string& v) {
         o.report = v;
         return NeedPath(v);
       }},
      {"--screenshot", true,
       [](Options& o, const std::string& v) {
         o.screenshotDir = v;
         return NeedPath(v);
       }},
      {"--screenshot-every", true,
       [](Options& o, const std::string& v) -> std::string {
         int n = 0;
         if (!ParseInt(v, n) || n < 1) return "needs a whole number of frames, 1 or more";
         o.screenshotEvery = n;
         return "";
       }},
  };
  return flags;
}

// A run's frames are counted in int; times that would need more frames are refused rather
// than left to overflow.
constexpr double kMaxRunFrames = 1e9;

// Tests --seconds, --frames and --dt against the frame limit. It runs after all flags are read,
// because --dt may come after --seconds on the line.
std::string FrameCountProblem(const Options& o) {
  // Without --dt the run's default frame time counts. A given one cannot be 0, since the flag
  // refuses that, so the divisions below are sound.
  const double dt = o.dt ? *o.dt : game::RunOptions{}.frameTime;
  // %g keeps small values readable: 1e-07 stays 1e-07, where std::to_string would show 0.000000.
  auto shown = [](double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return std::string(buf);
  };
  // Compared as double before anything is made an int, so even a huge quotient is caught. For
  // example, --seconds 1e8 with --dt 0.05 needs about 2e9 frames and is refused.
  if (o.seconds && std::ceil(*o.seconds / dt) > kMaxRunFrames)
    return "--seconds " + shown(*o.seconds) + " is " + shown(std::ceil(*o.seconds / dt)) +
           " frames of " + shown(dt) + " s; at most " + shown(kMaxRunFrames) + " frames";
  if (o.frames && *o.frames > kMaxRunFrames)
    return "--frames " + std::to_string(*o.frames) + " is more than " + shown(kMaxRunFrames);
  // A tiny --dt is refused even without --seconds, because the settling time after a script is
  // counted in frames as well.
  if (o.dt && std::ceil(game::kSettleSeconds / dt) > kMaxRunFrames)
    return "--dt " + shown(dt) + " makes the " + shown(game::kSettleSeconds) +
           " s after a script's last command " + shown(std::ceil(game::kSettleSeconds / dt)) +
           " frames; at most " + shown(kMaxRunFrames);
  return "";
}

// Pairs of flags that say opposite things: which one would win is nobody's guess.
constexpr std::pair<const char*, const char*> kContradicting[] = {
    {"--offline", "--online"},
    {"--seconds", "--frames"},
};

// What the level check uses: every other flag would be ignored by it, so it is refused.
constexpr const char* kWithCheckLevels[] = {"--check-levels", "--json",  "--dt",
                                            "--headless",     "--quick", "--help"};

// The rules between flags, given in command-line order (`given`); an --ads-* flag counts by its
// name ("--ads-fill"). Empty when they hold.
std::string CombinationProblem(const Options& o, const std::vector<std::string>& given) {
  // Looks for bare names; values were cut off before the names were stored, so "--ads-fill=on" is
  // found as "--ads-fill".
  auto has = [&](std::string_view name) {
    return std::find(given.begin(), given.end(), name) != given.end();
  };
  // The first rule broken is the one reported, and the frame limits come first.
  if (std::string problem = FrameCountProblem(o); !problem.empty()) return problem;
  for (const auto& [a, b] : kContradicting)
    if (has(a) && has(b)) return std::string(a) + " and " + b + " contradict each other";
  // Goes through the flags in the order typed, so the message names the first one that does not
  // fit.
  if (o.checkLevels)
    for (const std::string& name : given)
      if (std::find_if(std::begin(kWithCheckLevels), std::end(kWithCheckLevels),
                       [&](const char* used) { return name == used; }) ==
          std::end(kWithCheckLevels))
        return name + " does not go with --check-levels";
  // Comes before the --headless rule, so --screenshot-every alone is told about the missing folder
  // first.
  if (o.screenshotEvery && !o.screenshotDir) return "--screenshot-every needs --screenshot DIR";
  if (o.screenshotDir && !o.headless)
    return "--screenshot writes the frames of a headless run; add --headless";
  if (o.json && !o.checkLevels) return "--json writes the level check's table; add --check-levels";
  if (o.quickMeasure && !o.checkLevels)
    return "--quick lightens the level check's measure; add --check-levels";
  return "";
}

}  // namespace

// After an error the options hold whatever was read before it, so a caller must test the result
// before using them, as main does.
ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult result;
  std::vector<std::string> given;  // each flag's name, once, in the order given
  // Records a flag's name, or sets the error and returns false when it is already there; the
  // caller then only has to return the result.
  auto once = [&](const std::string& name) {
    if (std::find(given.begin(), given.end(), name) != given.end()) {
      result.error = name + " is given more than once";
      return false;
    }
    given.push_back(name);
    return true;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    // Made the long name before anything else, so "-h --help" counts as the same flag given twice.
    if (arg == "-h") arg = "--help";
    std::optional<std::string> inlineValue;
    if (arg.rfind("--", 0) == 0) {
      // Splits at the first "=" only, so --report=a=b.json keeps "a=b.json" as its path. Arguments
      // without the two dashes are not split.
      if (auto eq = arg.find('='); eq != std::string::npos) {
        inlineValue = arg.substr(eq + 1);
        arg = arg.substr(0, eq);
      }
    }
    if (arg.rfind("--ads-", 0) == 0) {
      // Checked here so that a bad one is a command-line error; applied over ads.json later.
      engine::ads::AdsSettings scratch;
      std::string problem;
      std::string full = inlineValue ? arg + "=" + *inlineValue : arg;
      // The scratch settings are thrown away; what is kept is the flag's full text, for the run to
      // apply.
      if (engine::ads::ApplyAdsFlag(scratch, full, &problem) == engine::ads::FlagResult::Applied) {
        // Counted by name without the value, so --ads-fill=on followed by --ads-fill=off is
        // refused as a repeat.
        if (!once(arg)) return result;
        result.options.adsFlags.push_back(full);
        continue;
      }
      // A flag that was not applied and has no problem text falls through to the table. No name
      // there starts with --ads-, so it ends as an unknown option.
      if (!problem.empty()) {
        result.error = problem + ", not '" + engine::Excerpt(args[i]) + "'";
        return result;
      }
    }
    const Flag* flag = nullptr;
    for (const Flag& f : Flags())
      if (arg == f.name) flag = &f;
    if (!flag) {
      // A leading dash decides the wording: "-x" is an unknown option, "level.txt" an unexpected
      // argument. Both show the argument as typed, before any split.
      result.error = arg.rfind("-", 0) == 0
                         ? "unknown option '" + engine::Excerpt(args[i]) + "'"
                         : "unexpected argument '" + engine::Excerpt(args[i]) + "'";
      return result;
    }
    if (!once(flag->name)) return result;
    std::string value;
    if (flag->takesValue) {
      if (inlineValue) {
        value = *inlineValue;
      } else if (i + 1 < args.size()) {
        // The next argument is taken as it stands, even with a leading dash, so "--level -1"
        // reaches the flag's own check and gets its message. Advancing i keeps the value from
        // being read as a flag.
        value = args[++i];
      } else {
        result.error = std::string(flag->name) + " needs a value";
        return result;
      }
    } else if (inlineValue) {
      // Even "--headless=" is refused, because an empty value after the "=" still counts as given.
      result.error = std::string(flag->name) + " takes no value";
      return result;
    }
    // A non-empty answer is the problem, and parsing stops there, so later arguments are not
    // looked at.
    std::string problem = flag->apply(result.options, value);
    if (!problem.empty()) {
      result.error =
          std::string(flag->name) + " " + problem + ", not '" + engine::Excerpt(value) + "'";
      return result;
    }
  }
  // Combinations that would otherwise be ignored without a word, or contradict each other.
  result.error = CombinationProblem(result.options, given);
  return result;
}

// Printed as it stands. Limits and defaults such as 0.333 are plain text here, so a change to
// kMaxFrameTime has to be repeated in this text and in the --dt message.
std::string UsageText() {
  return R"(Usage: handline [options]

handline is a touch-driven 2D puzzle game: drag the hand, bend the arm around pegs, grab the
target and let go to pull it home.

Options:
  --help, -h          show this help and exit
  --headless          run without a window, with a fixed frame time; alone, the demo:
                      from the first scene through the splash and the menu to the
                      first level, played by its stored solution, and back to the
                      menu, level selection and the shop (it keeps the player's files
                      out of it unless --data-dir is given)
  --data-dir DIR      keep settings and other player files in DIR (default:
                      $HANDLINE_DATA_DIR, else $XDG_DATA_HOME/handline, else
                      ~/.local/share/handline)
  --seconds S         stop after S seconds (headless: frames x frame time)
  --frames N          stop after N frames (not with --seconds)
  --dt S              frame time of headless runs in seconds (default 1/60, at most 0.333)
  --offline           behave as if no network were reachable (the game waits behind its
                      "No internet" panel)
  --online            in the window, behave as if the network were reachable whatever
                      the machine's interfaces say (headless runs always do, unless
                      --offline or their script says otherwise)
  --level N           start at level index N, the gameplay scene's LevelNo (0 is the
                      first level, labelled "Level :1"); in the window, else headless;
                      without it the game starts at its first scene (the splash, then
                      the menu), in the window and headless
  --script FILE       drive a headless run by a script of touches, taps, pauses
                      (content/README.md)
  --report FILE       write the headless run's JSON report to FILE (default: standard
                      output)
  --screenshot DIR    write PNG frames of a headless run to DIR (frame-00030.png, ...),
                      and NAME.png for each "shot NAME" of its script
  --screenshot-every N
                      every Nth frame, and the last one (default 30)
  --check-levels      load every level and replay its solution; exit 0 when all win;
                      then a table of each level's measured difficulty (takes only
                      --dt, --json, --quick and --headless)
  --json FILE         with --check-levels: also write that table to FILE as JSON
  --quick             with --check-levels: measure with fewer drags (rougher shares)
  --ads-fill=on|off   whether the local test ad network fills ad requests
  --ads-latency=S     seconds the test ad network takes to answer a load
  --ads-show=reward|close-early|fail-to-show
                      how test ads play when shown
  --ads-consent=not-required|accept|refuse|ask
                      whether consent is asked for, and the answer
                      (in the window; ads.json in the data directory holds the same
                      and more, for headless runs too)

Each flag is given at most once. A folder the flags name (--data-dir, --screenshot) is
made when missing; a file in its place is a bad command line.

Exit codes: 0 done, 1 failed, 2 bad command line.
)";
}

// Tells the user itself, so callers only return their code. With 3 levels, 0 to 2 pass and 3
// prints "there are 3 levels (0 to 2)".
bool LevelIndexInRange(int level, int count) {
  if (level >= 0 && level < count) return true;
  std::fprintf(stderr, "handline: --level %d: there are %d levels (0 to %d)\n", level, count,
               count - 1);
  return false;
}

}  // namespace app
