// The shop as the rest of the game asks it today: the kind of a hand or leg piece by id, read from the item
// catalogue. The shop's buttons, tabs and stored ownership records build on this.
#pragma once

#include "engine/core/component.hpp"
#include "progression/data_game.hpp"

namespace hoopduel {

class ShopCtrl : public engine::Component {
 public:
  static ShopCtrl* Ins;

  void Awake() override;
  void OnDestroy() override;

  TypeItem GetTypeHandByID(int id) const;
  TypeItem GetTypeLegByID(int id) const;

  // The same questions when the shop may not exist (a plain piece then).
  static TypeItem HandKind(int id) { return Ins ? Ins->GetTypeHandByID(id) : TypeItem::Default; }
  static TypeItem LegKind(int id) { return Ins ? Ins->GetTypeLegByID(id) : TypeItem::Default; }
};

}  // namespace hoopduel
