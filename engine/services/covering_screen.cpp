#include "engine/services/covering_screen.h"

#include "engine/core/engine.h"
#include "engine/services/consent.h"
#include "engine/services/test_ad_network.h"

namespace engine {

std::string CoveringServiceScreen(Engine& engine) {
  if (auto* consent = engine.FindSubsystem<consent::ConsentService>();
      consent && consent->formShowing())
    return "the consent form";
  if (auto* network = engine.FindSubsystem<ads::TestAdNetwork>()) {
    if (auto ad = network->showing())
      return std::string("a full-screen ") + ads::AdKindName(ad->kind) + " ad";
  }
  return {};
}

}  // namespace engine
