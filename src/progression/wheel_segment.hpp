// The segments of the lucky-spin wheel and the prize each gives: coins, one free roll, or the shop piece the
// wheel offers (one the player does not own yet).
#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace hoopduel {

enum class RewardKind { Coin = 0, Skin = 1, Spin = 2 };

// A coin segment; the other prizes derive from it.
class WheelSegment : public engine::Component {
 public:
  int id = 0;
  RewardKind type = RewardKind::Coin;
  int reward = 0;        // coins
  engine::Image* Skin = nullptr;

  virtual void ApplyReward();
};

class FreeRollSegment : public WheelSegment {
 public:
  FreeRollSegment() { type = RewardKind::Spin; }
  void ApplyReward() override;
};

// When every piece is owned there is nothing left to offer: the segment pays its `reward` in coins instead.
class PieceSegment : public WheelSegment {
 public:
  engine::TextureId CoinPicture = engine::kNoTexture;  // shown when there is no piece left to offer
  engine::Text* Label = nullptr;

  PieceSegment() { type = RewardKind::Skin; }
  void ApplyReward() override;
  bool OffersPiece() const;
  // The offered piece's picture on the segment, or the coins it pays when no piece is offered.
  void ShowOffer(engine::TextureId piece);
};

}  // namespace hoopduel
