// The lucky spin: free rolls ("Key_Roll_Free", at most one held), the fixed table that draws the prize, the
// wheel that turns from a speed chosen for that prize and slows frame by frame to a stop on it, the blinking
// lights, and the shop piece the item segment offers ("Key_Random_Skin").
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/ui/button.hpp"
#include "progression/wheel_segment.hpp"
#include "progression/stored_records.hpp"
#include "progression/stored_value.hpp"

namespace hoopduel {

class Item;

class LuckySpinController : public engine::Component {
 public:
  static constexpr std::string_view Key_Roll_Free = "Key_Roll_Free";
  static constexpr std::string_view Key_Offered_Piece = "Key_Random_Skin";
  static constexpr int kItemSegment = 5;

  std::vector<WheelSegment*> Segments;  // wheel order: 50, 200, 500, 1000 coins, free spin, item
  float Speed = 1000;                   // degrees per unit of speed and slowing step
  float CurrentSpeed = -1;              // current speed; −1 once stopped
  engine::GameObject* Spin = nullptr;   // the wheel that turns
  bool isRolling = false;
  // Stop settings of segments 0 to 5: x is the starting speed that stops the wheel on that segment.
  engine::Vector2 RollCoin50, RollCoin200, RollCoin500, RollCoin1000, RollSpin, RollItem;
  engine::Vector2 ApplyRoll;
  float slowingStep = 0.02f;
  float speedLoop = 0;
  std::vector<engine::GameObject*> Lights;
  int SelectedSegment = 0;  // the segment the current (or last) turn stops on
  bool StopSpin = true;
  engine::Button* ButtonRoll = nullptr;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void LoadStatus();
  int GetFreeRoll() const;
  void AddFreeRoll();
  void SpendFreeRoll();
  // A video for a free roll.
  void WatchVideoForRoll();
  void Started();
  void StartRolling();
  int GetRandom();
  // The segment a draw of 0 to 100 lands on.
  static int SegmentOfDraw(int r);
  engine::Vector2 StopSetting(int segment) const;

  bool HasOfferedPiece() const;
  SkinSave GetOfferedPiece();
  // Stores a piece the player does not own; with every piece owned, none (the item segment pays coins).
  void DrawOfferedPiece();
  bool isBuy(int i, ShopTab type) const;
  Item* ShopItem(const SkinSave& skin) const;
  engine::TextureId GetSkin();
  void ShowOfferedPiece();
  // Home, once the wheel has stopped: a turning wheel keeps its prize screen coming.
  void BackToHome();

  // Which segment sits under the pointer at the top when the wheel stands at `degrees`.
  int SegmentAt(float degrees) const;

 private:
  engine::KeyValueStore& Store() const { return profile_.Of(scene()); }
  void SetFreeRoll(int count);
  void Refuse();
  void TurnOneFrame();
  void Stop();
  void BlinkLights();
  bool Usable(const SkinSave& skin) const;

  SceneProfile profile_;
};

}  // namespace hoopduel
