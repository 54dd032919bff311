/*
 * Turns the text of ads.json and the command-line flags into checked ad settings. ParseAdsSettings
 * rejects unknown keys first, reads the top-level values into one base, copies that base into each
 * kind and then lets the kind's own object overwrite what it names. A Reader runs through all
 * these steps and holds the first error, which stops the rest. Settings reach the caller only when
 * the whole document is good. ApplyAdsFlag then edits finished settings in place, so it has to run
 * after loading.
 */
#include "engine/services/ads_settings.h"

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/json_reader.h"
#include "engine/core/text.h"
#include "engine/platform/small_file.h"

namespace engine::ads {

namespace {

using nlohmann::json;

// Same order as AdKind, since AdKindName indexes this table with the enum value and the parser
// stores the object under key i in kinds[i]. A new kind needs its entry at the matching position.
const char* const kKindKeys[kAdKindCount] = {"interstitial", "rewarded", "rewardedInterstitial",
                                             "appOpen", "banner"};

bool KnownKey(const std::string& key, std::initializer_list<const char*> known) {
  for (const char* k : known)
    if (key == k) return true;
  return false;
}

// The keys a kind's object may hold: the per-kind values, not the network-wide ones.
bool KnownKindKey(const std::string& key) {
  return KnownKey(key, {"fill", "latency", "loadError", "show", "showError", "rewardDelay",
                        "closeDelay", "paidMicros", "currency"});
}

bool KnownConsentKey(const std::string& key) {
  return KnownKey(key, {"required", "answer", "updateError", "formError"});
}

// Its methods return false on failure, so calls chain with && and stop at the first problem. A key
// that is absent counts as success and leaves the output as it was, which is how defaults and
// inherited values survive.
struct Reader {
  std::string file;
  std::string error;

  // Returns false in every case, so a caller can report and leave in one statement. Only the first
  // error is kept.
  bool Fail(const std::string& path, const std::string& what) {
    if (error.empty()) error = file + ": " + path + ": " + what;
    return false;
  }
  bool Bool(const json& o, const char* key, const std::string& at, bool& out) {
    auto it = o.find(key);
    if (it == o.end()) return true;
    if (!it->is_boolean()) return Fail(at + "/" + key, "expected true or false");
    out = it->get<bool>();
    return true;
  }
  bool Seconds(const json& o, const char* key, const std::string& at, double& out) {
    auto it = o.find(key);
    if (it == o.end()) return true;
    // The type test has to come first, because get<double>() throws on a string or an object. Both
    // 0 and 3600 are accepted.
    if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0 ||
        it->get<double>() > 3600)
      return Fail(at + "/" + key, "expected a number of seconds from 0 to 3600");
    out = it->get<double>();
    return true;
  }
  bool Text(const json& o, const char* key, const std::string& at, std::string& out) {
    auto it = o.find(key);
    if (it == o.end()) return true;
    if (!it->is_string()) return Fail(at + "/" + key, "expected a string");
    // Each of these texts ends up quoted in log lines.
    out = Excerpt(it->get_ref<const std::string&>());
    return true;
  }
  // `k` comes in holding the values to inherit, and only keys present in `o` replace them. After a
  // failure `k` may be half updated, so the caller must drop it.
  bool Kind(const json& o, const std::string& at, AdKindSettings& k) {
    if (!Bool(o, "fill", at, k.fill) || !Seconds(o, "latency", at, k.latency) ||
        !Text(o, "loadError", at, k.loadError) || !Text(o, "showError", at, k.showError) ||
        !Seconds(o, "rewardDelay", at, k.rewardDelay) ||
        !Seconds(o, "closeDelay", at, k.closeDelay) || !Text(o, "currency", at, k.currency))
      return false;
    if (auto it = o.find("paidMicros"); it != o.end()) {
      // Integers too big for int64_t are refused as well: those from 2^63 up to 2^64 - 1 turn
      // negative in the conversion, and still larger ones are parsed as floating point.
      if (!it->is_number_integer() || it->get<int64_t>() < 0)
        return Fail(at + "/paidMicros", "expected a whole number of 0 or more");
      k.paidMicros = it->get<int64_t>();
    }
    if (auto it = o.find("show"); it != o.end()) {
      std::string s = it->is_string() ? it->get<std::string>() : "";
      if (s == "reward") {
        k.show = ShowOutcome::Reward;
      } else if (s == "closeEarly") {
        k.show = ShowOutcome::CloseEarly;
      } else if (s == "failToShow") {
        k.show = ShowOutcome::FailToShow;
      } else {
        return Fail(at + "/show", "expected \"reward\", \"closeEarly\" or \"failToShow\"");
      }
    }
    return true;
  }
  bool Consent(const json& o, ConsentSettings& c) {
    const std::string at = "/consent";
    if (!o.is_object()) return Fail(at, "expected an object");
    // Keys are checked before any value is read, so a misspelt key is an error and does not
    // quietly leave a default in force.
    for (auto it = o.begin(); it != o.end(); ++it)
      if (!KnownConsentKey(it.key())) return Fail(at + "/" + Excerpt(it.key()), "unknown key");
    if (!Bool(o, "required", at, c.required) || !Text(o, "updateError", at, c.updateError) ||
        !Text(o, "formError", at, c.formError))
      return false;
    if (auto it = o.find("answer"); it != o.end()) {
      std::string s = it->is_string() ? it->get<std::string>() : "";
      if (s == "accept") {
        c.answer = ConsentAnswer::Accept;
      } else if (s == "refuse") {
        c.answer = ConsentAnswer::Refuse;
      } else if (s == "ask") {
        c.answer = ConsentAnswer::Ask;
      } else {
        return Fail(at + "/answer", "expected \"accept\", \"refuse\" or \"ask\"");
      }
    }
    return true;
  }
};

// The per-kind keys are allowed at the top level too, where they set the value for all kinds at
// once.
bool KnownTopKey(const std::string& key) {
  if (KnownKindKey(key) || KnownKey(key, {"initLatency", "initStatus", "consent"})) return true;
  for (const char* k : kKindKeys)
    if (key == k) return true;
  return false;
}

}  // namespace

const char* AdKindName(AdKind kind) {
  return kKindKeys[static_cast<int>(kind)];
}

std::string ResponseInfo::ToString() const {
  return "{ ResponseId: " + responseId + ", Adapter: " + adapter + " }";
}

AdsSettingsResult ParseAdsSettings(std::string_view text, std::string_view fileName) {
  AdsSettingsResult result;
  Reader r{std::string(fileName), {}};
  auto parsed = ParseJsonText(text, r.file);
  if (!parsed) {
    result.error = parsed.error().text();
    return result;
  }
  const json& doc = parsed.value();
  if (!doc.is_object()) {
    result.error = r.file + ": /: expected an object";
    return result;
  }
  AdsSettings s;
  bool good = true;
  for (auto it = doc.begin(); good && it != doc.end(); ++it)
    if (!KnownTopKey(it.key())) good = r.Fail("/" + Excerpt(it.key()), "unknown key");
  // Starts from the struct's defaults and takes the top-level values. With "latency": 2 at the top
  // and "rewarded": {"fill": false}, rewarded ends with latency 2 and no fill, while the other
  // kinds get latency 2 and keep fill on.
  AdKindSettings base;
  good = good && r.Kind(doc, "", base) && r.Seconds(doc, "initLatency", "", s.initLatency) &&
         r.Bool(doc, "initStatus", "", s.initStatus);
  for (int i = 0; good && i < kAdKindCount; ++i) {
    // Copied before the lookup, so a kind without an object of its own still gets the top-level
    // values.
    s.kinds[static_cast<size_t>(i)] = base;
    auto it = doc.find(kKindKeys[i]);
    if (it == doc.end()) continue;
    std::string at = std::string("/") + kKindKeys[i];
    if (!it->is_object()) {
      good = r.Fail(at, "expected an object");
      break;
    }
    for (auto key = it->begin(); good && key != it->end(); ++key)
      if (!KnownKindKey(key.key())) good = r.Fail(at + "/" + Excerpt(key.key()), "unknown key");
    good = good && r.Kind(*it, at, s.kinds[static_cast<size_t>(i)]);
  }
  if (good)
    if (auto it = doc.find("consent"); it != doc.end()) good = r.Consent(*it, s.consent);
  if (!good) {
    result.error = r.error;
    return result;
  }
  // The only place where parsed values enter the result; every error return above leaves it with
  // plain defaults.
  result.settings = s;
  return result;
}

AdsSettingsResult LoadAdsSettings(const std::filesystem::path& file) {
  SmallFile read = ReadSmallFile(file);
  // An absent file is a normal case: defaults with an empty error, so ok() is true. A file that
  // exists but cannot be read also gives defaults, but with an error.
  if (read.status == SmallFile::Status::Missing) return {};
  if (read.status == SmallFile::Status::Refused)
    return {AdsSettings{}, file.string() + ": cannot be read (" + read.error + ")"};
  return ParseAdsSettings(read.text, file.string());
}

// Each branch checks its value before it writes, so an Error result leaves the settings unchanged.
// `error` may be null.
FlagResult ApplyAdsFlag(AdsSettings& settings, std::string_view flag, std::string* error) {
  auto eq = flag.find('=');
  // "--ads-latency=2.5" splits into "--ads-latency" and "2.5". Without a '=' the whole flag is the
  // name and the value is empty, which each known flag refuses.
  std::string_view name = flag.substr(0, eq);
  std::string_view value = eq == std::string_view::npos ? std::string_view() : flag.substr(eq + 1);
  auto fail = [&](const std::string& what) {
    if (error) *error = "flag " + std::string(name) + ": " + what;
    return FlagResult::Error;
  };
  if (name == "--ads-fill") {
    if (value != "on" && value != "off") return fail("expected on or off");
    for (auto& k : settings.kinds) k.fill = value == "on";
  } else if (name == "--ads-latency") {
    // strtod needs a terminated string, which a string_view does not promise.
    std::string v(value);
    char* end = nullptr;
    double seconds = v.empty() ? -1 : std::strtod(v.c_str(), &end);
    // The parse must end at the terminator, so "5s" is refused. strtod also accepts "inf" and
    // "nan", which the finite test catches.
    if (v.empty() || *end != '\0' || !std::isfinite(seconds) || seconds < 0 || seconds > 3600)
      return fail("expected a number of seconds from 0 to 3600");
    for (auto& k : settings.kinds) k.latency = seconds;
  } else if (name == "--ads-show") {
    ShowOutcome outcome;
    if (value == "reward") {
      outcome = ShowOutcome::Reward;
    } else if (value == "close-early") {
      outcome = ShowOutcome::CloseEarly;
    } else if (value == "fail-to-show") {
      outcome = ShowOutcome::FailToShow;
    } else {
      return fail("expected reward, close-early or fail-to-show");
    }
    // Replaces the outcome of every kind, including one that ads.json set for a single kind.
    for (auto& k : settings.kinds) k.show = outcome;
  } else if (name == "--ads-consent") {
    auto& c = settings.consent;
    if (value == "not-required") {
      // The answer is left alone here, while the other three values switch the requirement on and
      // set the answer together.
      c.required = false;
    } else if (value == "accept" || value == "refuse" || value == "ask") {
      c.required = true;
      c.answer = value == "accept"   ? ConsentAnswer::Accept
                 : value == "refuse" ? ConsentAnswer::Refuse
                                     : ConsentAnswer::Ask;
    } else {
      return fail("expected not-required, accept, refuse or ask");
    }
  } else {
    return FlagResult::NotOurs;
  }
  return FlagResult::Applied;
}

}  // namespace engine::ads
