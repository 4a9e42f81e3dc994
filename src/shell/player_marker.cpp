/*
 * Shows an arrow over the player's character for a while after each round reset. Awake subscribes
 * Show to the match's event, Show refills the timer, and Update runs it down, moves the arrow with
 * the character and hides it at zero.
 */
#include "shell/player_marker.hpp"

#include "actors/character.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "match/match_controller.hpp"

namespace hoopduel {

void PlayerMarker::Awake() {
  MatchController* match = scene().Service<MatchController>();
  if (!match || listening_) return;
  match->eventRoundReset.Add(this, &PlayerMarker::Show);
  listening_ = true;
  if (Arrow) Arrow->SetActive(false);
}

void PlayerMarker::OnDestroy() {
  // Only a marker that subscribed in Awake has a handler to remove.
  if (!listening_) return;
  if (auto* match = scene().Service<MatchController>()) match->eventRoundReset.Remove(this, &PlayerMarker::Show);
}

void PlayerMarker::Show() {
  left_ = showSeconds;
  if (Arrow) Arrow->SetActive(true);
}

void PlayerMarker::Update() {
  if (left_ <= 0) return;
  // Unscaled time keeps the arrow's stay the same whatever the game's time scale.
  left_ -= time().unscaledDeltaTime;
  const MatchController* match = scene().Service<MatchController>();
  const auto* camera = scene().Service<engine::Camera>();
  if (Arrow && match && match->Player && camera) {
    const engine::Vector2 world = match->Player->transform().Position() + overHead;
    if (auto* rect = Arrow->GetComponent<engine::RectTransform>())
      rect->anchoredPosition = camera->WorldToScreen(world, engine::kCanvasSize);
  }
  if (left_ <= 0 && Arrow) Arrow->SetActive(false);
}

}  // namespace hoopduel
