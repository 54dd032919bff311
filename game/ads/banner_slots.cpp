/*
 * Translates a banner size into a display name or an SDK ad size, and picks the ad-unit id for the
 * next banner from a list used in turn. None of the functions keeps state: the turn lives in the
 * index that the caller passes by reference and must hold on to between calls.
 */
#include "game/ads/banner_slots.h"

namespace game {

namespace ads = engine::ads;

const char* BannerSizeName(BannerSize size) {
  switch (size) {
    case BannerSize::Standard:
      return "standard";
    case BannerSize::MediumRectangle:
      return "medium rectangle";
    case BannerSize::FullWidthAdaptive:
      return "full-width adaptive";
    case BannerSize::Adaptive500:
      return "500-wide adaptive";
    case BannerSize::Smart:
      return "smart";
  }
  return "?";
}

ads::AdSize ToAdSize(BannerSize size) {
  switch (size) {
    case BannerSize::Standard:
      return ads::AdSize::Banner;
    case BannerSize::MediumRectangle:
      return ads::AdSize::MediumRectangle;
    case BannerSize::FullWidthAdaptive:
      return ads::AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(
          ads::AdSize::FullWidth);
    case BannerSize::Adaptive500:
      return ads::AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(500);
    case BannerSize::Smart:
      return ads::AdSize::SmartBanner;
  }
  return ads::AdSize::Banner;
}

std::string NextBannerId(bool testMode, const std::vector<std::optional<std::string>>& ids,
                         int32_t& bannerInc) {
  if (testMode) return kSampleBannerAdUnitId;
  const int32_t i = bannerInc;
  const auto n = static_cast<int32_t>(ids.size());
  std::string id = kSampleBannerAdUnitId;
  if (i >= 0 && i < n && ids[static_cast<size_t>(i)] && !ids[static_cast<size_t>(i)]->empty())
    id = *ids[static_cast<size_t>(i)];
  // With three ids the index runs 0, 1, 2, 0. An index of 5 gives 6 >= 3 and an empty list gives 1
  // >= 0, so both return to 0.
  bannerInc = i + 1 >= n ? 0 : i + 1;
  return id;
}

}  // namespace game
