/*
 * Shows and hides screens and shop pages by switching their game objects on and off, tracing a
 * screen's opening and closing around its event hooks.
 */
#include "shell/game_screen.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/trace.hpp"

namespace hoopduel {

void GameScreen::Open() {
  gameObject().SetActive(true);
  engine::TraceEvent(scene(), "screen_open", {{"screen", TypeScreenName(typeScreen)}});
  EventOpen();
}

void GameScreen::Close() {
  // Read before the object goes inactive: closing a hidden screen still runs EventClose but traces
  // nothing.
  const bool wasShown = IsShown();
  EventClose();
  gameObject().SetActive(false);
  if (wasShown) engine::TraceEvent(scene(), "screen_close", {{"screen", TypeScreenName(typeScreen)}});
}

bool GameScreen::IsShown() const { return gameObject().ActiveSelf(); }

void ShopPage::Open() { gameObject().SetActive(true); }
void ShopPage::Close() { gameObject().SetActive(false); }

}  // namespace hoopduel
