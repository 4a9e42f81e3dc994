// The base of every screen (shown exactly while its object is active, switched only by the game manager) and
// `ShopPage`, the plain show/hide panel the shop's item pages use.
#pragma once

#include "engine/core/component.hpp"
#include "progression/shop_tab.hpp"
#include "shell/screen_id.hpp"

namespace hoopduel {

class GameScreen : public engine::Component {
 public:
  ScreenId typeScreen = ScreenId::Home;

  // Activates the object, then EventOpen: a hidden screen runs OnEnableScreen first.
  virtual void Open();
  // EventClose, then deactivates the object. Runs on hidden screens too, so EventClose must be harmless there.
  virtual void Close();
  virtual void EventClose() {}
  virtual void EventOpen() {}
  virtual void OnEnableScreen() {}
  virtual void OnDisableScreen() {}

  // The engine's became-active and became-inactive notifications, routed to the screen hooks.
  void OnEnable() override { OnEnableScreen(); }
  void OnDisable() override { OnDisableScreen(); }

  bool IsShown() const;
};

class ShopPage : public engine::Component {
 public:
  ShopTab type = ShopTab::Shop_Hand;
  void Open();
  void Close();
};

}  // namespace hoopduel
