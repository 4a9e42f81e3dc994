/*
 * Builds the whole scene in dependency order: controllers first, since the court dereferences the
 * match controller, and looks after the CPU levels, which put the opponent they dress on court.
 */
#include "app/scene/scene_context.hpp"

namespace hoopduel::app {

void BuildGameScene(SceneContext& context) {
  engine::Scene::Batch batch(context.scene);
  context.scene.SetService<engine::PictureSizes>(&context.pictureSizes);
  BuildControllers(context);
  BuildCourt(context);
  BuildPlayer(context);
  BuildBall(context);
  BuildCpuLevels(context);
  BuildLooks(context);
  BuildSlamDunks(context);
  BuildScreens(context);
  BuildSettingsPanel(context);
  BuildTouchControls(context);
  BuildSecondPlayer(context);
  BuildCouchTouchControls(context);
}

}  // namespace hoopduel::app
