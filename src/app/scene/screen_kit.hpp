// The look every screen shares, in one place: the palette, big art buttons with a pressed state, shadowed
// titles, card panels, the fighters' rigs, the coin pill, and how a screen joins the game manager's list.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/scene/scene_context.hpp"
#include "engine/skeleton/skeleton_graphic.hpp"
#include "engine/ui/ui_factory.hpp"
#include "shell/game_manager.hpp"
#include "progression/character_preview.hpp"

namespace hoopduel::app::kit {

using engine::Color;
using engine::GameObject;
using engine::UiLayout;
using engine::Vector2;

inline constexpr Color kGold{1.0f, 0.84f, 0.30f, 1};
inline constexpr Color kDim{0.02f, 0.03f, 0.08f, 0.62f};
inline constexpr Color kSoft{0.80f, 0.86f, 1.0f, 1};
inline constexpr Vector2 kTop{0.5f, 0};
inline constexpr Vector2 kCentre{0.5f, 0.5f};
inline constexpr Vector2 kTopLeft{0, 0};

enum class Style { Primary, Secondary, Go, Round, Danger };  // Danger: a button that throws something away

// A screen in the manager's list, hidden until the manager opens it.
template <class ScreenT = GameScreen>
ScreenT& AddScreen(SceneContext& c, ScreenId type) {
  GameObject& root = engine::ui::CreateObject(*c.uiRoot, std::string(TypeScreenName(type)), UiLayout::Fill());
  auto& screen = root.AddComponent<ScreenT>();
  screen.typeScreen = type;
  c.manager->Screens.push_back(&screen);
  root.SetActive(false);
  return screen;
}

engine::Image& Picture(SceneContext& c, GameObject& parent, const std::string& name, const char* art,
                       const UiLayout& layout, Color color = Color::White());
// A label with a soft drop shadow so it reads on any background.
engine::Text& Title(GameObject& parent, const std::string& name, const UiLayout& layout, const std::string& text,
                    int size, Color color = Color::White());
// A big art button; its object is named `name`, which input scripts click by path.
engine::Button& AddButton(SceneContext& c, GameObject& parent, const std::string& name, const std::string& label,
                          Vector2 position, std::function<void()> onClick, Style style = Style::Primary,
                          Vector2 size = {320, 92});
// The menu backdrop: an arena at night.
GameObject& Backdrop(SceneContext& c, GameObject& parent);
// Darkens whatever is behind an overlay and keeps touches from reaching it.
void Dim(GameObject& parent);
// A card panel in the middle of the screen.
GameObject& Card(SceneContext& c, GameObject& parent, Vector2 position, Vector2 size);
// A fighter standing with its feet at `feet` (canvas pixels), idling, facing left or right.
engine::SkeletonGraphic& Fighter(SceneContext& c, GameObject& parent, const std::string& name, Vector2 feet,
                                 float scale, bool facingLeft);
// The coin balance on a pill, counting up as coins arrive.
engine::Text& CoinPill(SceneContext& c, GameObject& parent, const UiLayout& layout);

// The versus, result, shop and tournament screens, each in its own file; they join the list where they are built.
void BuildVersus(SceneContext& c);
void BuildResult(SceneContext& c);
void BuildShop(SceneContext& c);
void BuildTournament(SceneContext& c);
void BuildWinTournament(SceneContext& c);

}  // namespace hoopduel::app::kit
