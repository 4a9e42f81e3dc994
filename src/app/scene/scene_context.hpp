// What the scene builders share while they put the game together: the scene, the configuration, the renderer
// for pictures, the rig, and the objects one builder makes for another to wire.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/config/game_config.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/renderer.hpp"
#include "engine/skeleton/picture_file.hpp"
#include "engine/skeleton/skeleton_data.hpp"

namespace engine {
class SkeletonAnimation;
class SkeletonGraphic;
}  // namespace engine

namespace hoopduel {
class Character;
class Player;
class ProfileData;
class ItemCatalogue;
struct WearablePieces;
class EquipmentSkin;
class CharacterPreview;
struct EquipHook;
class MatchController;
class GameManager;
}  // namespace hoopduel

namespace hoopduel::app {

struct SceneContext {
  engine::Scene& scene;
  const GameConfig& config;
  engine::Renderer& renderer;
  std::filesystem::path assets;
  std::shared_ptr<const engine::SkeletonData> rig;

  // Made by the builders, in this order: controllers, court, screens.
  GameManager* manager = nullptr;
  MatchController* match = nullptr;
  ProfileData* data = nullptr;
  engine::GameObject* uiRoot = nullptr;   // the game's canvas
  engine::GameObject* playScreen = nullptr;

  // Each picture's size is read once however many pieces and previews name it (a scene service).
  engine::PictureSizes pictureSizes{assets / "art"};

  // Each picture is read once however many widgets show it.
  engine::TextureId Picture(const std::string& name) {
    auto [it, added] = pictures.try_emplace(name, engine::kNoTexture);
    if (added) it->second = renderer.LoadTexture((assets / "art" / name).string());
    return it->second;
  }
  std::map<std::string, engine::TextureId> pictures{};
};

// The pieces of the game scene, each in its own file.
void BuildControllers(SceneContext& context);
void BuildCourt(SceneContext& context);
void BuildPlayer(SceneContext& context);
void BuildBall(SceneContext& context);
void BuildCpuLevels(SceneContext& context);
void BuildSlamDunks(SceneContext& context);
// The second player's template (the match controller makes him only for a two-player match, so that a
// single-player match is the same object for object), and his slam-dunk zones, made with him.
void BuildSecondPlayer(SceneContext& context);
void AddSecondPlayerSlamDunks(SceneContext& context, Player& second);
// Each player's four on-screen buttons on his half, shown instead of the single player's in a couch match.
void BuildCouchTouchControls(SceneContext& context);
// The tag of the second player's hand point (the slam-dunk zones tell the two hands apart by it).
inline constexpr const char* kSecondHandTag = "Hand2";
void BuildScreens(SceneContext& context);
// After the screens: it adds its opening buttons to the home panel and the pause screen.
void BuildSettingsPanel(SceneContext& context);
// The player's on-screen buttons and possession icon, on the in-game screen.
void BuildTouchControls(SceneContext& context);

inline engine::Vector2 ToVector(Point p) { return {p.x, p.y}; }

// A trigger box on the probe-exempt layer (ground probes and the ball's prediction pass it by), placed at
// `offset` in its parent's space.
engine::GameObject& TriggerZone(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                                engine::Vector2 offset, engine::Vector2 size);

// A small trigger at a character's hand point, which the slam-dunk zones watch for.
void AddHandTrigger(const SceneContext& context, engine::GameObject& hand);

// The two kits: the player wears the home colours of the rig's base skin, the CPU the away skin over it.
enum class Kit { Home, Away };
// Gives a character its body, its tuning and the rig (mirrored when it faces left).
void SetUpCharacter(const SceneContext& context, engine::GameObject& object, Character& actor,
                    const CharacterConfig& config, bool facingLeft, Kit kit);

// Where each family of pieces goes on the rig, read from its template skin.
std::vector<EquipHook> RigHooks(const engine::SkeletonData& rig);
// The catalogue's pieces as the in-match skeletons wear them, each sized from its picture.
WearablePieces MakeWearablePieces(const ItemCatalogue& catalogue, engine::PictureSizes& sizes);
// The equip system of the data store's equipper, and the two characters it dresses.
void BuildLooks(SceneContext& context);
// The equipment skin a character rig wears its pieces (and its kit) in.
EquipmentSkin& AddEquipmentSkin(engine::SkeletonAnimation& skeleton, Kit kit);
// Makes a menu fighter a preview that can show any look. Every dressed fighter of the menus is made so:
//   CharacterPreview& p = AddPreview(c, kit::Fighter(c, parent, "Name", feet, scale, facingLeft));
//   p.ApplySkin({head, hand, handItem or -1, leg, legItem or -1});  // catalogue ids, as a stored look
// or p.SetHeadPicture(picture) ... then p.Apply() to put single pictures on (a piece tried on in the shop).
// An id the catalogue does not hold leaves that piece as it was.
CharacterPreview& AddPreview(const SceneContext& context, engine::SkeletonGraphic& fighter, Kit kit = Kit::Home);

// The whole game scene, in the order the pieces depend on each other.
void BuildGameScene(SceneContext& context);

}  // namespace hoopduel::app
