// The game's rig in a bare scene with a canvas for previews, the hooks and preview slots of its five wearable
// families, a picture reader that makes a small picture of its own colour for every file, and a renderer that
// counts freed textures.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "actors/appearance/equip_hook.hpp"
#include "progression/character_preview.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/null_renderer.hpp"
#include "engine/render/picture_loader.hpp"
#include "engine/skeleton/skeleton_json.hpp"
#include "engine/skeleton/skeleton_render_system.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/pointer_feed.hpp"
#include "engine/ui/ui_system.hpp"

namespace hoopduel::testing_appearance {

class ColourPictures final : public engine::PictureLoader {
 public:
  std::optional<engine::Pixels> Load(const std::string& path) const override {
    // Nothing is read from disk, so a path with no file behind it loads too. The hash makes the
    // same path give the same pixels within a run, and the OR sets the lowest byte to 0xff
    // whatever the hash was.
    return engine::Pixels(6, 6, static_cast<std::uint32_t>(std::hash<std::string>{}(path)) | 0xff);
  }
};

// Hands every call on to a NullRenderer except the freeing of textures, which it keeps for the
// tests to inspect.
class FreeingRenderer final : public engine::Renderer {
 public:
  engine::TextureId CreateTexture(const engine::Pixels& p) override { return inner.CreateTexture(p); }
  engine::TextureId LoadTexture(const std::string& path) override { return inner.LoadTexture(path); }
  engine::Vector2 TextureSize(engine::TextureId t) const override { return inner.TextureSize(t); }
  // The id is noted but not passed to inner, so the list keeps the order of the calls and shows a
  // texture freed twice as two entries.
  void DestroyTexture(engine::TextureId t) override { destroyed.push_back(t); }
  void SetCamera(const engine::Camera& c) override { inner.SetCamera(c); }
  void Draw(const engine::TriangleBatch& b) override { inner.Draw(b); }
  engine::NullRenderer inner;
  std::vector<engine::TextureId> destroyed;
};

// A failed read is a non-fatal expectation: the error is printed, but the test runs on with
// whatever data the load holds.
inline std::shared_ptr<const engine::SkeletonData> LoadRig() {
  engine::SkeletonLoad load = engine::SkeletonJson::ReadFile(std::string(HOOPDUEL_ASSET_DIR) + "/skeleton/character.json");
  EXPECT_TRUE(load) << load.error;
  return load.data;
}

// Each call builds a new list, so a test may change its own. The leg item has to stay last,
// because a test takes its hook away with pop_back.
inline std::vector<EquipHook> RigHooks() {
  return {{EquipType::Head, "head", "base", "KeyHead"},     {EquipType::Hand, "hand", "base", "gun"},
          {EquipType::ItemHand, "itemHand", "base", "ItemHand"}, {EquipType::Leg, "leg", "base", "Leg"},
          {EquipType::ItemLeg, "itemLeg", "base", "ItemLeg"}};
}

// The slot names match those in RigHooks, so a preview and an equipped character dress the same
// slots of the rig.
inline void SetRigSlots(CharacterPreview& preview) {
  preview.HeadSlot = "head";
  preview.handSlot = "hand";
  preview.ItemHandSlot = "itemHand";
  preview.ItemLegSlot = "itemLeg";
  preview.LegSlot = "leg";
  preview.artRoot = std::string(HOOPDUEL_ASSET_DIR) + "/art";
}

struct AppearanceTest : testing::Test {
  std::shared_ptr<const engine::SkeletonData> rig = LoadRig();
  // The order of these members matters: the engine is built on the scene, the skeleton system on
  // the renderer and the UI on the pointer feed, so each must be declared after what it takes.
  engine::Scene scene;
  engine::Engine engine{scene};
  FreeingRenderer renderer;
  ColourPictures pictures;
  engine::SkeletonRenderSystem skeletons{renderer, "art"};
  engine::PointerFeed pointer;
  engine::UiSystem ui{pointer};
  engine::GameObject* canvas = nullptr;
  void SetUp() override {
    engine.AddSystem(skeletons);
    engine.AddSystem(ui);
    // Registered under their base types, so code that asks the scene for a renderer or a picture
    // loader gets the test's own.
    scene.SetService<engine::Renderer>(&renderer);
    scene.SetService<engine::PictureLoader>(&pictures);
    scene.SetService<engine::SkeletonRenderSystem>(&skeletons);
    canvas = &scene.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
  }
};

}  // namespace hoopduel::testing_appearance
