#include "progression/mission_screen.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "progression/misson_ctrl.hpp"
#include "shell/game_mananger.hpp"

namespace hoopduel {

void MissionScreen::EventOpen() {
  if (Content) Content->SetContentPosition({0, 0});
  if (GameMananger* manager = scene().Service<GameMananger>()) {
    manager->ShowMenuPieces(true, false);
    manager->ShowDemoCharacter(false);
  }
  if (auto* missions = scene().Service<MissonCtrl>()) missions->Sort();
}

void MissionScreen::LateUpdate() {
  const MissonCtrl* missions = scene().Service<MissonCtrl>();
  if (!missions) return;
  float top = 0;
  for (ItemMission* row : missions->ScreenOrder) {
    if (!row->OnShow()) continue;
    if (auto* rect = row->GetComponent<engine::RectTransform>()) rect->anchoredPosition.y = top;
    top += RowPitch;
  }
}

}  // namespace hoopduel
