/*
 * Sorts the mission rows when the screen opens and lays out the visible ones every frame from the
 * order MissionController keeps.
 */
#include "progression/mission_screen.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "progression/mission_controller.hpp"
#include "shell/game_manager.hpp"

namespace hoopduel {

void MissionScreen::EventOpen() {
  if (Content) Content->SetContentPosition({0, 0});
  if (GameManager* manager = scene().Service<GameManager>()) {
    manager->ShowMenuPieces(true, false);
    manager->ShowDemoCharacter(false);
  }
  if (auto* missions = scene().Service<MissionController>()) missions->Sort();
}

void MissionScreen::LateUpdate() {
  const MissionController* missions = scene().Service<MissionController>();
  if (!missions) return;
  float top = 0;
  for (MissionRow* row : missions->ScreenOrder) {
    // Hidden rows take no slot: with the default pitch, three shown rows land at 0, 110 and 220.
    if (!row->OnShow()) continue;
    if (auto* rect = row->GetComponent<engine::RectTransform>()) rect->anchoredPosition.y = top;
    top += RowPitch;
  }
}

}  // namespace hoopduel
