// What of the vendor stand-ins covers the game: a full-screen test ad or the consent form.
// While one is up it takes every tap, so no touch reaches the game below. The window routes
// its clicks by this rule, and scripted runs refuse their taps by the same rule.
#pragma once

#include <string>

namespace engine {

class Engine;

// What covers the game ("the consent form", "a full-screen rewarded ad"), or empty when
// nothing does. The form lies over an ad, so it is named first.
std::string CoveringServiceScreen(Engine& engine);

}  // namespace engine
