// Settings of the local test ad network and the consent stand-in: fill, latency, show
// outcomes and injected errors. Read from ads.json in the data directory and from flags.
//
// ads.json (every key optional; a kind's object overrides the top-level values for it):
//   { "fill": true, "latency": 0.5, "loadError": "No fill.",
//     "show": "reward" | "closeEarly" | "failToShow", "showError": "...",
//     "rewardDelay": 5, "closeDelay": 0.5, "paidMicros": 1000, "currency": "USD",
//     "initLatency": 0, "initStatus": true,
//     "interstitial": {...}, "rewarded": {...}, "rewardedInterstitial": {...}, "appOpen": {...},
//     "banner": {...}   (banners use fill, latency and loadError only)
//     "consent": { "required": false, "answer": "accept" | "refuse" | "ask",
//                  "updateError": "", "formError": "" } }
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/ad_types.h"

namespace engine::ads {

enum class ShowOutcome { Reward, CloseEarly, FailToShow };

struct AdKindSettings {
  bool fill = true;      // false: every load fails with loadError
  double latency = 0.5;  // seconds of real time from a load to its answer
  std::string loadError = "No fill.";
  ShowOutcome show = ShowOutcome::Reward;
  std::string showError = "The ad failed to show.";
  double rewardDelay = 5.0;  // seconds of real time from opening to the reward (countdown)
  double closeDelay = 0.5;   // then seconds until the ad closes
  int64_t paidMicros = 1000;
  std::string currency = "USD";
};

enum class ConsentAnswer { Accept, Refuse, Ask };  // Ask: wait for the dialog or a script

struct ConsentSettings {
  bool required = false;
  ConsentAnswer answer = ConsentAnswer::Accept;
  std::string updateError;  // non-empty: the consent information update fails with it
  std::string formError;    // non-empty: loading the form fails with it
};

struct AdsSettings {
  std::array<AdKindSettings, kAdKindCount> kinds{};
  double initLatency = 0;
  bool initStatus = true;  // false: initialisation completes without a status
  ConsentSettings consent;

  AdKindSettings& of(AdKind kind) { return kinds[static_cast<size_t>(kind)]; }
  const AdKindSettings& of(AdKind kind) const { return kinds[static_cast<size_t>(kind)]; }
};

struct AdsSettingsResult {
  AdsSettings settings;
  std::string error;  // empty when the text was good; else names the file and the place
  bool ok() const { return error.empty(); }
};

// A bad text gives the defaults and an error naming `fileName` and the JSON path.
AdsSettingsResult ParseAdsSettings(std::string_view text, std::string_view fileName);
// A missing file gives the defaults without an error.
AdsSettingsResult LoadAdsSettings(const std::filesystem::path& file);

// Flags, applied over the file's settings:
//   --ads-fill=on|off   --ads-latency=SECONDS   --ads-show=reward|close-early|fail-to-show
//   --ads-consent=not-required|accept|refuse|ask
enum class FlagResult { NotOurs, Applied, Error };
FlagResult ApplyAdsFlag(AdsSettings& settings, std::string_view flag, std::string* error);

}  // namespace engine::ads
