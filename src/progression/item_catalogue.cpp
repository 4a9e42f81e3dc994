/*
 * Answers lookups in the three piece lists by using an id directly as a position, which holds only
 * while FindIdMismatch finds nothing. Ids outside a list get a harmless default instead of an
 * error. Textures are kept apart by picture name and are filled in later, so a fresh catalogue
 * knows names but no textures.
 */
#include "progression/item_catalogue.hpp"

#include <spdlog/fmt/fmt.h>

namespace hoopduel {

// Stops at the first mismatch, searching heads, then hands, then legs.
std::optional<std::string> ItemCatalogue::FindIdMismatch() const {
  const std::pair<const char*, const PieceList*> lists[] = {{"Heads", &Heads}, {"Hands", &Hands}, {"Leg", &Leg}};
  for (const auto& [name, list] : lists)
    for (std::size_t i = 0; i < list->Heads.size(); ++i)
      if (list->Heads[i].id != static_cast<int>(i))
        return fmt::format("{}[{}] has id {}: an item's id must be its position", name, i, list->Heads[i].id);
  return std::nullopt;
}

std::string ItemCatalogue::PictureOf(const PieceList& list, int id) const {
  if (id < 0 || id >= static_cast<int>(list.Heads.size())) return EmptyPicture;
  return list.Heads[static_cast<std::size_t>(id)].Img;
}

ItemKind ItemCatalogue::KindOf(const PieceList& list, int id) {
  if (id < 0 || id >= static_cast<int>(list.Heads.size())) return ItemKind::Default;
  return list.Heads[static_cast<std::size_t>(id)].type;
}

// With ten entries, ids 0 to 9 are held and 10 is not; −1 passes only for an item slot.
bool ItemCatalogue::Holds(const PieceList& list, int id, bool itemSlot) {
  return (itemSlot && id == -1) || (id >= 0 && id < static_cast<int>(list.Heads.size()));
}

// A worn item is looked up in the same list as its limb, so look[1] and look[2] both index Hands.
bool ItemCatalogue::HoldsLook(const std::array<int, 5>& look) const {
  return Holds(Heads, look[0], false) && Holds(Hands, look[1], false) && Holds(Hands, look[2], true) &&
         Holds(Leg, look[3], false) && Holds(Leg, look[4], true);
}

// Uses find because operator[] would add an empty entry, and cannot be called on a const map.
engine::TextureId ItemCatalogue::Texture(const std::string& picture) const {
  auto it = textures_.find(picture);
  return it == textures_.end() ? engine::kNoTexture : it->second;
}

// Duplicates stay in: two pieces sharing a picture list it twice.
std::vector<std::string> ItemCatalogue::Pictures() const {
  std::vector<std::string> pictures{EmptyPicture};
  // The casts give the braced list a single pointer type; without them its type could not be
  // deduced.
  for (const PieceList* list : {&Heads, static_cast<const PieceList*>(&Hands), static_cast<const PieceList*>(&Leg)})
    for (const ItemInfo& item : list->Heads) pictures.push_back(item.Img);
  return pictures;
}

ItemCatalogue CatalogueFile::ToCatalogue() const {
  ItemCatalogue data;
  data.EmptyPicture = EmptyPicture;
  data.Heads.Heads = Heads;
  data.Hands.Heads = Hands;
  data.Leg.Heads = Leg;
  return data;
}

}  // namespace hoopduel
