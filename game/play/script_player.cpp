/*
 * Carries out scheduled script events on a running engine. Frame is called once per frame, in
 * rising order and before the engine steps; it applies what is due and returns the touches that
 * the tracker has gathered. Touch commands and taps go through that tracker, while pausing, ads,
 * network and consent act on the engine's services at once. A command that cannot be carried out
 * is logged with its script line and the run goes on.
 */
#include "game/play/script_player.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/text.h"
#include "engine/platform/device_services.h"
#include "engine/render/camera.h"
#include "engine/services/ads_settings.h"
#include "engine/services/consent.h"
#include "engine/services/covering_screen.h"
#include "engine/services/test_ad_network.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_input.h"

namespace game {

namespace {

// Taps use a finger of their own, so they never mix with the script's fingers.
constexpr int kTapFinger = 99;
using Kind = ScriptCommand::Kind;

}  // namespace

Result<ScriptPlayer> ScriptPlayer::Make(const Script& script, double frameTime) {
  auto schedule = ScriptSchedule::Make(script, frameTime);
  if (!schedule) return schedule.error();
  ScriptPlayer player(std::move(schedule.value()));
  player.file_ = script.file;
  return player;
}

void ScriptPlayer::Apply(engine::Engine& engine, const Event& e) {
  auto where = [&] { return file_ + ": line " + std::to_string(e.line) + ": "; };
  // The conversion happens when the event is due, so the same world point can give different
  // pixels once the camera has moved. World points lie at z = 0. On false, a down or move is
  // dropped.
  auto toScreen = [&](engine::Vector2 world, engine::Vector2& screen) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) {
      engine.log().Error(where() + "no main camera to place the touch");
      return false;
    }
    auto s = cam->WorldToScreenPoint({world.x, world.y, 0});
    screen = {s.x, s.y};
    return true;
  };
  engine::Vector2 screen;
  switch (e.kind) {
    case Kind::Down:
      if (toScreen(e.world, screen)) tracker_.Down(e.finger, screen);
      break;
    case Kind::Move:
      if (toScreen(e.world, screen)) tracker_.Move(e.finger, screen);
      break;
    case Kind::Up:
    case Kind::Cancel: {
      bool placed = e.hasPosition && toScreen(e.world, screen);
      if (e.kind == Kind::Cancel) {
        // Cancel itself takes no position, so a given one is applied as a move first.
        if (placed) tracker_.Move(e.finger, screen);
        tracker_.Cancel(e.finger);
        break;
      }
      // Also reached when a position was given but there is no camera, so the finger still comes
      // up.
      if (!placed) {
        // Lifted where it is: the tracker keeps the finger's latest position.
        for (const auto& t : lastTouches_)
          if (t.fingerId == e.finger) screen = t.position;
      }
      tracker_.Up(e.finger, screen);
      break;
    }
    case Kind::Tap: {
      // A player's tap lands on what covers the game, never on a button below it.
      if (std::string cover = engine::CoveringServiceScreen(engine); !cover.empty()) {
        engine.log().Error(where() + "the tap on \"" + e.name + "\" is refused: " + cover +
                           " covers the game");
        break;
      }
      engine::GameObject* go = engine::FindActiveButtonObject(engine, e.name);
      auto* rect = go ? go->GetComponent<engine::RectTransform2D>() : nullptr;
      auto* canvas = rect ? rect->canvas() : nullptr;
      // A missing object, rect or canvas all end here, as null is passed down the chain.
      if (!canvas) {
        engine.log().Error(where() + "no active button named \"" + engine::Excerpt(e.name) +
                           "\" to tap");
        break;
      }
      // Canvas units times the scale give screen pixels: a centre of (200, 100) at scale 1.5 is
      // touched at (300, 150).
      engine::Vector2 at = rect->CanvasRect().center() * canvas->scaleFactor();
      tracker_.Down(kTapFinger, at);
      pendingTapUps_.push_back(at);
      break;
    }
    case Kind::Pause:
      engine.QueueApplicationPause(true);
      break;
    case Kind::Resume:
      engine.QueueApplicationPause(false);
      break;
    case Kind::Ads: {
      auto& network = engine.Subsystem<engine::ads::TestAdNetwork>();
      // Changes a copy of the current settings, so earlier "ads" commands stay in force and a flag
      // that fails changes nothing.
      engine::ads::AdsSettings settings = network.settings();
      std::string why;
      if (engine::ads::ApplyAdsFlag(settings, e.name, &why) != engine::ads::FlagResult::Applied) {
        engine.log().Error(where() + why);
        break;
      }
      network.SetSettings(settings);
      engine.Subsystem<engine::consent::ConsentService>().SetSettings(settings.consent);
      break;
    }
    case Kind::Shot:
      shots_.push_back(e.name);
      break;
    case Kind::Network:
      engine::DeviceServices::Of(engine).forcedReachability =
          e.online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                   : engine::NetworkReachability::NotReachable;
      break;
    case Kind::Consent:
      if (!engine.Subsystem<engine::consent::ConsentService>().AnswerForm(e.name == "accept"))
        engine.log().Error(where() + "no consent form is showing to answer");
      break;
    // Nothing to do: RunLevel reads the end through endFrame(), and the schedule delivers drags as
    // Move events.
    case Kind::End:
    case Kind::Drag:
      break;
  }
}

std::vector<engine::Touch> ScriptPlayer::Frame(engine::Engine& engine, int frame) {
  // A tap's finger comes up in the frame after it went down.
  for (auto at : pendingTapUps_) tracker_.Up(kTapFinger, at);
  // Cleared before the due events run, because a tap among them queues its own lift for the next
  // frame.
  pendingTapUps_.clear();
  for (const Event& e : schedule_.Due(frame)) Apply(engine, e);
  // Kept as well as returned, so that an "up" without a position can find its finger in the next
  // frame.
  lastTouches_ = tracker_.NextFrame();
  return lastTouches_;
}

}  // namespace game

namespace game {

std::vector<std::string> ScriptPlayer::TakeShots() {
  return std::exchange(shots_, {});
}

}  // namespace game
