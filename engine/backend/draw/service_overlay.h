// The vendor stand-ins' own screens, drawn by the backend over the game (game code never sees
// them): a full-screen test ad with its kind, ad-unit id, reward countdown and a close
// control, and the consent dialog with Accept and Refuse. Nothing shows in the engine
// unless the test ad network or the consent stand-in says so.
#pragma once

#include "engine/core/math.h"

namespace engine {
class Engine;
}

namespace engine::backend {

// True while a test ad or the consent form is on the screen; it takes every tap then.
bool ServiceOverlayShowing(Engine& engine);

// A tap at a point of the logical screen (pixels, origin bottom-left). Presses the close
// control of the ad or a button of the dialog when it lands on one. True when the overlay
// was showing (the tap is its own, wherever it landed).
bool TapServiceOverlay(Engine& engine, Vector2 screen);

}  // namespace engine::backend
