// The tournament screen: the bracket drawn as a bracket, side A on the left and side B on the right with the
// final in the middle, each place a card with a dressed fighter; the lines each winner's character walks along;
// the player's places in gold with his tag; the final's prize; and the screen that crowns the champion.
#include <array>

#include "app/scene/screen_kit.hpp"
#include "progression/tournament_controller.hpp"
#include "progression/match_reward.hpp"
#include "shell/tournament_screen.hpp"

namespace hoopduel::app::kit {
namespace {

namespace ui = engine::ui;

constexpr Vector2 kCard{100, 108};
constexpr float kLine = 8;
constexpr float kFighterScale = 0.34f;
constexpr float kLineSpeed = 3;  // segments a second: a line takes one second
constexpr Color kTrack{0.10f, 0.13f, 0.25f, 1};

// One side's places, centre-relative, for side A (x < 0); side B mirrors them.
struct PlaceSpot {
  const char* key;      // side A's key; side B prefixes "B_"
  const char* rival;
  const char* next;
  Vector2 at;
  bool onPlayersWay = false;  // a place the player stands in on his way to the final (side A only)
};
constexpr std::array<PlaceSpot, 7> kSideA{{
    {"V_1", "V_1_0", "V_2_0", {-545, -170}, true},
    {"V_1_0", "V_1", "V_2_0", {-545, -50}},
    {"V_1_3", "V_1_4", "V_2_1", {-545, 90}},
    {"V_1_4", "V_1_3", "V_2_1", {-545, 210}},
    {"V_2_0", "V_2_1", "V_3", {-340, -110}, true},
    {"V_2_1", "V_2_0", "V_3", {-340, 150}},
    {"V_3", "B_V_3", "", {-135, 20}, true},
}};
// Side B's first-round keys run 0 to 3 where side A's are 1, 0, 3, 4.
constexpr std::array<const char*, 7> kSideB{"B_V_1_0", "B_V_1_1", "B_V_1_2", "B_V_1_3", "B_V_2_0", "B_V_2_1", "B_V_3"};

// A bar from `from` to `to` (canvas centre-relative, one of x or y shared) as a track with a fill on top that
// grows from `from`.
engine::Image& Segment(GameObject& parent, const std::string& name, Vector2 from, Vector2 to) {
  const bool across = from.y == to.y;
  const Vector2 centre{(from.x + to.x) / 2, (from.y + to.y) / 2};
  const Vector2 size = across ? Vector2{std::abs(to.x - from.x) + kLine, kLine} : Vector2{kLine, std::abs(to.y - from.y) + kLine};
  ui::CreateImage(parent, name + "Track", UiLayout::At(kCentre, centre, size), kTrack).raycastTarget = false;
  engine::Image& fill = ui::CreateImage(parent, name, UiLayout::At(kCentre, centre, size), kGold);
  fill.raycastTarget = false;
  fill.fillAmount = 0;
  fill.fillMethod = across ? engine::FillMethod::Horizontal : engine::FillMethod::Vertical;
  // Horizontal fills grow from the left, vertical ones from the bottom, unless turned round.
  fill.fillOrigin = across ? (to.x < from.x ? 1 : 0) : (to.y < from.y ? 0 : 1);
  return fill;
}

// The three segments from a place's card to the next place's card: out, along to its height, and in.
std::vector<engine::Image*> Line(GameObject& parent, const std::string& key, Vector2 from, Vector2 to) {
  const float side = to.x > from.x ? 1.0f : -1.0f;
  const Vector2 out{from.x + side * kCard.x / 2, from.y};
  const float bend = (out.x + to.x - side * kCard.x / 2) / 2;
  const Vector2 corner{bend, from.y};
  const Vector2 turn{bend, to.y};
  const Vector2 in{to.x - side * kCard.x / 2, to.y};
  return {&Segment(parent, key + "_Line0", out, corner), &Segment(parent, key + "_Line1", corner, turn),
          &Segment(parent, key + "_Line2", turn, in)};
}

BracketPlace& Place(SceneContext& c, GameObject& board, const std::string& key, Vector2 at, bool player,
                    bool facingLeft) {
  // The player's places stand in a gold frame.
  if (player)
    ui::CreateImage(board, key + "Frame", UiLayout::At(kCentre, at, kCard + Vector2{8, 8}), kGold).raycastTarget = false;
  GameObject& card = Picture(c, board, key, "ui_slot.svg", UiLayout::At(kCentre, at, kCard)).gameObject();
  auto& place = card.AddComponent<BracketPlace>();
  place.PlaceKey = key;
  GameObject& holder = ui::CreateObject(card, "TransSkin", UiLayout::Fill());
  const Vector2 feet{640 + at.x, 360 + at.y + kCard.y / 2 - 10};
  place.TargetGraphic =
      &AddPreview(c, Fighter(c, holder, "Fighter", feet, kFighterScale, facingLeft), player ? Kit::Home : Kit::Away);
  place.CharacterStand = &holder;
  return place;
}

void BuildSide(SceneContext& c, GameObject& board, TournamentController& tournament, bool sideB) {
  const auto keyOf = [sideB](std::size_t k, const char* a) { return std::string(sideB ? kSideB[k] : a); };
  const auto spot = [sideB](Vector2 at) { return sideB ? Vector2{-at.x, at.y} : at; };
  const auto indexOf = [](const char* key) {
    for (std::size_t k = 0; k < kSideA.size(); ++k)
      if (std::string_view(kSideA[k].key) == key) return k;
    return kSideA.size();
  };
  for (std::size_t k = 0; k < kSideA.size(); ++k) {
    const PlaceSpot& s = kSideA[k];
    BracketPlace& place = Place(c, board, keyOf(k, s.key), spot(s.at), !sideB && s.onPlayersWay, sideB);
    const std::size_t rival = indexOf(s.rival);
    place.OpponentPlace = rival < kSideA.size() ? keyOf(rival, s.rival) : (sideB ? "V_3" : "B_V_3");
    const std::size_t next = indexOf(s.next);
    if (next < kSideA.size()) {
      place.KeyNextRound = keyOf(next, s.next);
      place.ProgressLine = Line(board, place.PlaceKey, spot(s.at), spot(kSideA[next].at));
    }
    place.IsFirstRound = place.PlaceKey.rfind(sideB ? "B_V_1" : "V_1", 0) == 0;
    place.isNext = !place.KeyNextRound.empty();  // the two final places start undecided
    place.mayDrawLine = place.IsFirstRound;
    place.speed = kLineSpeed;
    tournament.Places.push_back(&place);
  }
}

}  // namespace

void BuildTournament(SceneContext& c) {
  auto& screen = AddScreen<TournamentScreen>(c, ScreenId::Tournament);
  GameObject& root = screen.gameObject();
  auto* tournament = c.scene.FindObjectOfType<TournamentController>();
  Backdrop(c, root);
  Title(root, "Title", UiLayout::At(kTop, {0, 24}, {700, 70}), "TOURNAMENT", 54, kGold);
  screen.TextRound = &Title(root, "TextRound", UiLayout::At(kTop, {0, 100}, {700, 36}), "QUARTER-FINALS", 28, kSoft);
  // Back sits in the top corner over side B, as in the shop, leaving the bottom row to PLAY and the bracket.
  AddButton(c, root, "Back", "BACK", {540, -300}, [&screen] { screen.BackHome(); }, Style::Secondary, {180, 80});
  AddButton(c, root, "Play", "PLAY", {0, 300}, [&screen] { screen.Play(); }, Style::Primary, {300, 92});
  if (!tournament) return;

  GameObject& board = ui::CreateObject(root, "Board", UiLayout::Fill());
  BuildSide(c, board, *tournament, false);
  BuildSide(c, board, *tournament, true);
  GameObject& badge = Picture(c, board, "VsBadge", "vs_badge.svg", UiLayout::At(kCentre, {0, 20}, {110, 110})).gameObject();
  Title(badge, "Label", UiLayout::At(kCentre, {0, -2}, {100, 60}), "VS", 40, kGold);

  GameObject& prize = Picture(c, board, "Rewrard", "ui_pill.svg", UiLayout::At(kCentre, {0, -125}, {230, 64})).gameObject();
  Picture(c, prize, "Coin", "coin.svg", UiLayout::At({0, 0.5f}, {34, 0}, {46, 46}));
  Title(prize, "Amount", UiLayout::At(kCentre, {22, 0}, {170, 50}), std::to_string(MatchReward::kTournamentWin), 36,
        kGold);
  Title(prize, "Caption", UiLayout::At(kCentre, {0, -52}, {260, 36}), "FINAL PRIZE", 24, kSoft);
  tournament->Prize = &prize;
  prize.SetActive(false);

  GameObject& tag = Picture(c, board, "PlayerTag", "marker_you.svg", UiLayout::At(kCentre, {}, {44, 32})).gameObject();
  Title(tag, "Label", UiLayout::At(kCentre, {0, -30}, {100, 30}), "YOU", 22, kGold);
  screen.PlayerTag = tag.GetComponent<engine::RectTransform>();
}

namespace {

void BuildWinTournamentContent(SceneContext& c, TournamentWinScreen& screen) {
  GameObject& root = screen.gameObject();
  Dim(root);
  GameObject& card = Card(c, root, {0, 10}, {620, 600});
  Picture(c, card, "Glow", "glow_win.svg", UiLayout::At(kCentre, {0, -120}, {520, 420}));
  GameObject& banner = Picture(c, card, "Banner", "banner_win.svg", UiLayout::At(kCentre, {0, -240}, {540, 120})).gameObject();
  Title(banner, "Label", UiLayout::At(kCentre, {0, -10}, {460, 90}), "CHAMPION!", 60);
  screen.TargetGraphic = &AddPreview(c, Fighter(c, card, "Champion", {640, 500}, 0.9f, false));
  GameObject& prize = Picture(c, card, "Prize", "ui_pill.svg", UiLayout::At(kCentre, {0, 170}, {260, 70})).gameObject();
  Picture(c, prize, "Coin", "coin.svg", UiLayout::At({0, 0.5f}, {38, 0}, {50, 50}));
  Title(prize, "Amount", UiLayout::At(kCentre, {24, 0}, {180, 56}), "+" + std::to_string(MatchReward::kTournamentWin),
        40, kGold);
  AddButton(c, card, "Continue", "CONTINUE", {0, 250}, [&screen] { screen.Continue(); }, Style::Primary, {300, 88});
}

}  // namespace

void BuildWinTournament(SceneContext& c) {
  auto& screen = AddScreen<TournamentWinScreen>(c, ScreenId::TournamentWin);
  screen.gameObject().BuildBeforeShown([&c, &screen] { BuildWinTournamentContent(c, screen); });
}

}  // namespace hoopduel::app::kit
