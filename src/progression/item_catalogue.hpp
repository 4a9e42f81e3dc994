// The item catalogue: every head, hand and leg piece (hand and leg items live in the hand and leg lists) with
// its kind, id, picture and price, and the empty picture shown where nothing is worn.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/record.hpp"
#include "engine/render/renderer.hpp"

namespace hoopduel {

// A plain hand or leg, an item worn on top of one, or a piece that takes the place of both.
enum class ItemKind { Default = 0, Item = 1, FullItem = 2 };

struct ItemInfo {
  ItemKind type = ItemKind::Default;
  int id = 0;
  std::string Img;  // the picture's file under the art folder
  int cost = 0;
  JSON_RECORD(type, id, Img, cost)
};

// One kind's list; hands and legs add nothing, so every kind's list is called `Heads`.
struct PieceList {
  std::vector<ItemInfo> Heads;
};
struct Hand : PieceList {};
struct Leg : PieceList {};

class ItemCatalogue {
 public:
  PieceList Heads;
  Hand Hands;
  hoopduel::Leg Leg;
  std::string EmptyPicture;  // the empty picture

  // Kept for the catalogue asset's shape; the catalogue needs no work of its own.
  void Init() {}

  // Picture of entry `id` of a list; the empty picture for −1 (nothing worn) or an id the list lacks.
  std::string PictureOf(const PieceList& list, int id) const;
  // Kind of entry `id` of a list; a plain piece for an id the list lacks.
  static ItemKind KindOf(const PieceList& list, int id);
  // Whether `id` names an entry of the list; for an item slot, −1 (nothing worn) counts too.
  static bool Holds(const PieceList& list, int id, bool itemSlot);
  // Whether a look's five ids (head, hand, hand item, leg, leg item; −1 where no item is worn) are all entries of
  // their lists.
  bool HoldsLook(const std::array<int, 5>& look) const;

  // The first entry whose position is not its id, as "Hands[3] has id 4"; nothing when every list agrees.
  std::optional<std::string> FindIdMismatch() const;

  // Pictures become textures once, when the scene is built; a picture never loaded draws as a plain box.
  void SetTexture(const std::string& picture, engine::TextureId texture) { textures_[picture] = texture; }
  engine::TextureId Texture(const std::string& picture) const;
  // Every picture the catalogue names, the empty one included.
  std::vector<std::string> Pictures() const;

 private:
  std::map<std::string, engine::TextureId> textures_;
};

// The catalogue as its file holds it: {"Sprite_Null": ..., "Heads": [...], "Hands": [...], "Leg": [...]}.
struct CatalogueFile {
  std::string EmptyPicture;
  std::vector<ItemInfo> Heads;
  std::vector<ItemInfo> Hands;
  std::vector<ItemInfo> Leg;
  JSON_RECORD_NAMED("Sprite_Null", EmptyPicture, "Heads", Heads, "Hands", Hands, "Leg", Leg)

  ItemCatalogue ToCatalogue() const;
};

}  // namespace hoopduel
