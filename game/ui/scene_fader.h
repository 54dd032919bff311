// A full-screen fade: the image starts opaque and fades to transparent when the scene begins;
// `StartFadeOut` (a button binding) fades it back to opaque. Both fades run on game time, so
// a frozen game clock holds them. Each call starts one more fade; nothing stops a fade.
//
// Without a fade image the fader does nothing but say so once. An image that is disabled (or
// on an inactive object) still has its alpha kept, so it shows the right alpha when enabled.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"

namespace game {

class SceneFader : public engine::Component {
 public:
  engine::Ref<engine::Image> fadeImage;
  float fadeDuration = 1;  // seconds of game time per fade

  void Start() override;
  void StartFadeOut();

 private:
  engine::Routine FadeIn();
  engine::Routine FadeOut();
  // The image's colour with `alpha`; false when the image is gone.
  bool SetAlpha(float alpha);
  bool HasImage();

  bool reportedMissing_ = false;
};

}  // namespace game
