#include "shell/court_host.hpp"

#include "engine/core/scene_service.hpp"
#include "progression/ctrl_data_game.hpp"
#include "shell/game_mananger.hpp"

namespace hoopduel {

void CourtHost::Awake() {
  if (scene().Service<MatchHost>() == nullptr) scene().SetService<MatchHost>(this);
}

void CourtHost::OnDestroy() {
  if (scene().Service<MatchHost>() == this) scene().SetService<MatchHost>(nullptr);
}

bool CourtHost::MatchFrozen() const {
  const GameMananger* manager = scene().Service<GameMananger>();
  return manager && manager->MatchFrozen();
}

void CourtHost::MatchOver(MatchScore) {
  if (GameMananger* manager = scene().Service<GameMananger>()) manager->OpenSingle(TypeScreen::ResultWindown);
}

void CourtHost::MatchRestarting() {
  GameMananger* manager = scene().Service<GameMananger>();
  if (!manager) return;
  manager->CloseSingle(TypeScreen::ResultWindown);
  manager->isGameOver = false;
  manager->isGamePause = false;
}

void CourtHost::OpponentRefused(const std::string& fault) {
  GameMananger* manager = scene().Service<GameMananger>();
  if (!manager) return;
  manager->OpenScreen(TypeScreen::Home);
  manager->ShowStatus("This opponent can't play: " + fault);
}

void CourtHost::OpponentCreated(EquipsVisualsComponentExample* outfit) {
  if (CtrlDataGame* data = scene().Service<CtrlDataGame>()) data->SkinCPU = outfit;
}

}  // namespace hoopduel
