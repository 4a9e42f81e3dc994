// The home screen: it brings back the shared menu bar, the settings panel and the home character, and starts
// a quick match against a randomly drawn CPU level, or opens the shop or the tournament.
#pragma once

#include "shell/screens.hpp"

namespace hoopduel {

class ScreenHome : public Screens {
 public:
  void EventOpen() override;
  // Quick match: a new random opponent, then the match itself.
  void PlayQuickMatch();
  void OpenShop();
  void OpenTournament();
};

}  // namespace hoopduel
