#include "game/play/script_player.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/core/engine.h"
#include "engine/platform/device_services.h"
#include "engine/render/camera.h"
#include "engine/services/ads_settings.h"
#include "engine/services/consent.h"
#include "engine/services/test_ad_network.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace game {

namespace {

// Taps use a finger of their own, so they never mix with the script's fingers.
constexpr int kTapFinger = 99;
// One move per frame is stored for a drag; this bounds what one line can ask for.
constexpr int kMaxDragFrames = 1000000;

using Kind = ScriptCommand::Kind;

bool IsTouch(Kind k) {
  return k == Kind::Down || k == Kind::Move || k == Kind::Up || k == Kind::Cancel;
}

engine::GameObject* FindButtonObject(engine::Engine& engine, const std::string& name) {
  std::vector<engine::Transform*> stack;
  for (auto* root : engine.RootObjects()) stack.push_back(&root->transform());
  while (!stack.empty()) {
    engine::Transform* t = stack.back();
    stack.pop_back();
    auto& go = t->gameObject();
    if (!go.activeInHierarchy()) continue;
    if (go.name() == name && go.GetComponent<engine::Button>()) return &go;
    for (int i = t->childCount() - 1; i >= 0; --i) stack.push_back(t->GetChild(i));
  }
  return nullptr;
}

}  // namespace

Result<ScriptPlayer> ScriptPlayer::Make(const Script& script, double frameTime) {
  ScriptPlayer player;
  player.file_ = script.file;
  long order = 0;
  for (const auto& c : script.commands) {
    Event e;
    e.kind = c.kind;
    e.finger = c.finger;
    e.hasPosition = c.hasPosition;
    e.world = c.to;
    e.name = c.name;
    e.online = c.online;
    e.line = c.line;
    e.frame = c.at.FrameFor(frameTime);
    if (c.kind == Kind::Drag) {
      int f0 = e.frame, f1 = c.until.FrameFor(frameTime);
      e.kind = Kind::Move;
      if (f1 <= f0) {
        e.order = order++;
        e.frame = f1;
        player.events_.push_back(e);
        continue;
      }
      if (f1 - f0 > kMaxDragFrames)
        return ContentError{script.file, "line " + std::to_string(c.line),
                            "the drag lasts " + std::to_string(f1 - f0) + " frames; at most " +
                                std::to_string(kMaxDragFrames)};
      for (int f = f0 + 1; f <= f1; ++f) {
        float u = 1;
        if (f < f1) {
          if (c.at.isFrame) {
            u = static_cast<float>(f - f0) / static_cast<float>(f1 - f0);
          } else {
            double span = c.until.seconds - c.at.seconds;
            u = span > 0 ? static_cast<float>(
                               std::clamp((f * frameTime - c.at.seconds) / span, 0.0, 1.0))
                         : 1.0f;
          }
        }
        e.frame = f;
        e.order = order++;
        e.world = engine::Vector2::Lerp(c.from, c.to, u);
        player.events_.push_back(e);
      }
      continue;
    }
    if (c.kind == Kind::End && player.endFrame_ == 0) player.endFrame_ = e.frame;
    e.order = order++;
    player.events_.push_back(e);
  }
  std::stable_sort(player.events_.begin(), player.events_.end(),
                   [](const Event& a, const Event& b) {
                     return a.frame != b.frame ? a.frame < b.frame : a.order < b.order;
                   });

  // One event per finger per frame; check that each finger's events make sense in order.
  struct FingerState {
    bool down = false;
    int lastFrame = 0;
  };
  std::map<int, FingerState> fingers;
  for (auto& e : player.events_) {
    if (e.kind == Kind::Tap) {
      auto& tap = fingers[kTapFinger];
      e.frame = std::max(e.frame, tap.lastFrame + 1);
      tap.lastFrame = e.frame + 1;  // down in this frame, up in the next
      continue;
    }
    if (!IsTouch(e.kind)) continue;
    auto& f = fingers[e.finger];
    auto fail = [&](const std::string& what) -> Result<ScriptPlayer> {
      return ContentError{script.file, "line " + std::to_string(e.line),
                          "finger " + std::to_string(e.finger) + what};
    };
    if (e.kind == Kind::Down && f.down) return fail(" is already down");
    if (e.kind != Kind::Down && !f.down) return fail(" is not down");
    f.down = e.kind == Kind::Down || e.kind == Kind::Move;
    e.frame = std::max(e.frame, f.lastFrame + 1);
    f.lastFrame = e.frame;
  }
  std::stable_sort(player.events_.begin(), player.events_.end(),
                   [](const Event& a, const Event& b) {
                     return a.frame != b.frame ? a.frame < b.frame : a.order < b.order;
                   });
  for (const auto& e : player.events_)
    player.lastFrame_ = std::max(player.lastFrame_, e.kind == Kind::Tap ? e.frame + 1 : e.frame);
  return player;
}

void ScriptPlayer::Apply(engine::Engine& engine, const Event& e) {
  auto where = [&] { return file_ + ": line " + std::to_string(e.line) + ": "; };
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
        if (placed) tracker_.Move(e.finger, screen);
        tracker_.Cancel(e.finger);
        break;
      }
      if (!placed) {
        // Lifted where it is: the tracker keeps the finger's latest position.
        for (const auto& t : lastTouches_)
          if (t.fingerId == e.finger) screen = t.position;
      }
      tracker_.Up(e.finger, screen);
      break;
    }
    case Kind::Tap: {
      engine::GameObject* go = FindButtonObject(engine, e.name);
      auto* rect = go ? go->GetComponent<engine::RectTransform2D>() : nullptr;
      auto* canvas = rect ? rect->canvas() : nullptr;
      if (!canvas) {
        engine.log().Error(where() + "no active button named \"" + e.name + "\" to tap");
        break;
      }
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
    case Kind::End:
    case Kind::Drag:
      break;
  }
}

std::vector<engine::Touch> ScriptPlayer::Frame(engine::Engine& engine, int frame) {
  // A tap's finger comes up in the frame after it went down.
  for (auto at : pendingTapUps_) tracker_.Up(kTapFinger, at);
  pendingTapUps_.clear();
  while (next_ < events_.size() && events_[next_].frame <= frame) Apply(engine, events_[next_++]);
  lastTouches_ = tracker_.NextFrame();
  return lastTouches_;
}

}  // namespace game

namespace game {

std::vector<std::string> ScriptPlayer::TakeShots() {
  return std::exchange(shots_, {});
}

}  // namespace game
