// The connectivity guard: a persistent service that checks the network every frame. When the
// network goes away it shows its panel and freezes the game clock (scale 0), keeping the
// scale it replaced; when the network comes back it hides the panel and restores that scale.
// Waits on game time hold while the panel is up; real-time waits go on.
//
// The panel's retry restores the saved scale at once and clears the guard's flag at the end
// of the frame; while the network is still away the next check freezes the clock again (the
// game runs about one frame). If the network came back in between, that check hides the
// panel the retry left up. The Wi-Fi button opens the device's Wi-Fi settings through the
// Android bridge; a failure is one info line.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace game {

class InternetChecking : public engine::Component {
 public:
  static engine::Ref<InternetChecking> instance;
  // Must survive scene loads with the guard (a child of its object) and start inactive.
  engine::Ref<engine::GameObject> InternetPanel;

  // The activity holder class of the engine's Android player.
  static constexpr const char* kPlayerClass = "org.handline.engine.PlayerActivity";

  void Awake() override;
  void Update() override;
  void RetryConnection();
  void TurnOnData();

 private:
  engine::Routine retryConnectionDelay();
  void SetPanel(bool shown);

  float currentTimeScale = 0;
  bool isInternetPanelActive = false;
  // A retry cleared the flag and left the panel up; the next check decides about it.
  bool panelLeftByRetry_ = false;
};

}  // namespace game
