/*
 * Looks up catalogue pieces by id, where an id is the piece's position in its list.
 * `FindIdMismatch` checks that rule; the lookups index directly and give a neutral answer for ids
 * out of range.
 */
#include "progression/data_game.hpp"

#include <spdlog/fmt/fmt.h>

namespace hoopduel {

// Reports the first mismatch only: a piece at `Hands[2]` with id 5 would be named, since looking
// up 2 would return a piece that calls itself 5.
std::optional<std::string> DataGame::FindIdMismatch() const {
  const std::pair<const char*, const Head*> lists[] = {{"Heads", &Heads}, {"Hands", &Hands}, {"Leg", &Leg}};
  for (const auto& [name, list] : lists)
    for (std::size_t i = 0; i < list->Heads.size(); ++i)
      if (list->Heads[i].id != static_cast<int>(i))
        return fmt::format("{}[{}] has id {}: an item's id must be its position", name, i, list->Heads[i].id);
  return std::nullopt;
}

std::string DataGame::PictureOf(const Head& list, int id) const {
  // The empty item's -1 takes this path too, and so gets the empty picture.
  if (id < 0 || id >= static_cast<int>(list.Heads.size())) return Sprite_Null;
  return list.Heads[static_cast<std::size_t>(id)].Img;
}

TypeItem DataGame::KindOf(const Head& list, int id) {
  if (id < 0 || id >= static_cast<int>(list.Heads.size())) return TypeItem::Default;
  return list.Heads[static_cast<std::size_t>(id)].type;
}

bool DataGame::Holds(const Head& list, int id, bool itemSlot) {
  // -1 counts as held only in an item slot; a head, hand or leg must be a real position.
  return (itemSlot && id == -1) || (id >= 0 && id < static_cast<int>(list.Heads.size()));
}

engine::TextureId DataGame::Texture(const std::string& picture) const {
  auto it = textures_.find(picture);
  return it == textures_.end() ? engine::kNoTexture : it->second;
}

std::vector<std::string> DataGame::Pictures() const {
  // The empty picture comes first, and pictures used by several pieces are listed repeatedly.
  std::vector<std::string> pictures{Sprite_Null};
  for (const Head* list : {&Heads, static_cast<const Head*>(&Hands), static_cast<const Head*>(&Leg)})
    for (const InforItem& item : list->Heads) pictures.push_back(item.Img);
  return pictures;
}

DataGame CatalogueFile::ToDataGame() const {
  DataGame data;
  data.Sprite_Null = Sprite_Null;
  data.Heads.Heads = Heads;
  data.Hands.Heads = Hands;
  data.Leg.Heads = Leg;
  return data;
}

}  // namespace hoopduel
