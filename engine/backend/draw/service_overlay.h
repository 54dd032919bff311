// The vendor stand-ins' own screens, drawn by the backend over the game (game code never sees
// them): banners on the screen as labelled test strips at their anchors, a full-screen test
// ad with its kind, ad-unit id, reward countdown and a close control over them, and the
// consent dialog with Accept and Refuse over everything. Nothing shows in the engine unless
// the test ad network or the consent stand-in says so. Banners take no taps.
#pragma once

#include "engine/core/math.h"
#include "engine/services/mobile_ads.h"

namespace engine {
class Engine;
}

namespace engine::backend {

// True while a test ad or the consent form is on the screen; it takes every tap then
// (CoveringServiceScreen, the rule that scripted taps follow too).
bool ServiceOverlayShowing(Engine& engine);

// A tap at a point of the logical screen (pixels, origin bottom-left). Presses the close
// control of the ad or a button of the dialog when it lands on one. True when the overlay
// was showing (the tap is its own, wherever it landed).
bool TapServiceOverlay(Engine& engine, Vector2 screen);

// Where a banner of `size` at `position` sits on a logical screen of `width` x `height`
// (pixels, y down): centred on its edge or at its corner, or in the middle.
struct BannerRect {
  double x = 0, y = 0, w = 0, h = 0;
};
BannerRect PlaceBanner(const ads::AdSize& size, ads::AdPosition position, int width, int height);

}  // namespace engine::backend
