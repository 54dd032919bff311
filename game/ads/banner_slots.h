// What the two ad managers' banner slots share: the sizes they ask for and the turn-taking
// choice of a banner's ad-unit id.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/mobile_ads.h"

namespace game {

inline constexpr const char* kSampleBannerAdUnitId = "ca-app-pub-3940256099942544/6300978111";

enum class BannerSize {
  Standard,           // 320 x 50
  MediumRectangle,    // 300 x 250
  FullWidthAdaptive,  // anchored adaptive, as wide as the screen
  Adaptive500,        // anchored adaptive, 500 wide
  Smart,              // smart banner
};
const char* BannerSizeName(BannerSize size);

// The SDK size for `size`, in the current screen orientation.
engine::ads::AdSize ToAdSize(BannerSize size);

// The id for the next banner creation. In test mode the sample id, `bannerInc` untouched.
// Otherwise entry `bannerInc`, or the sample id when the index is past the end or the entry
// is empty or absent; the entry's turn is used up either way and `bannerInc` moves on,
// back to 0 at the end of the list.
std::string NextBannerId(bool testMode, const std::vector<std::optional<std::string>>& ids,
                         int32_t& bannerInc);

}  // namespace game
