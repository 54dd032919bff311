#include "game/controller/sprite_outline_toggle.h"

#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"

namespace game {

void SpriteOutlineToggle::OnEnable() {
  sr = GetComponent<engine::SpriteRenderer>();
  mpb = engine::MaterialPropertyBlock();
}

void SpriteOutlineToggle::Update() {
  if (!sr) return;
  sr->GetPropertyBlock(mpb);
  if (outlineActive) {
    sr->material().EnableKeyword("OUTLINE_ON");
    mpb.SetColor("_OutlineColor", color);
    mpb.SetFloat("_OutlineSize", thickness);
  } else {
    // The block keeps its last colour and size; only the keyword goes.
    sr->material().DisableKeyword("OUTLINE_ON");
  }
  sr->SetPropertyBlock(mpb);
}

}  // namespace game
