/*
 * Runs short effects by counting their time down with the scene's delta time, then ends them by
 * destroying or hiding objects.
 */
#include "shell/effects.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"

namespace hoopduel {
namespace {

void Collect(engine::GameObject& object, std::vector<engine::GameObject*>& out) {
  out.push_back(&object);
  for (engine::Transform* child : object.transform().Children()) Collect(child->gameObject(), out);
}

}  // namespace

void SelfRemover::Destroy() { scene().Destroy(gameObject()); }

void TimedRemover::Update() {
  // The test comes before the subtraction, so the end falls on the update after time has run out.
  // EndTime is virtual, so a derived class can end differently.
  if (time <= 0) EndTime();
  else time -= scene().time().deltaTime;
}

void CleanShotFlash::Play() {
  gameObject().SetActive(true);
  time = 1;
}

void CleanShotFlash::Update() {
  if (time <= 0) EndTime();
  else time -= scene().time().deltaTime;
}

void CleanShotFlash::EndTime() { gameObject().SetActive(false); }

void SlamDunkBurst::Start() {
  // The object and all its descendants are gathered once, parent first; children added later are
  // not shown or hidden with the burst.
  trans.clear();
  Collect(gameObject(), trans);
  Show(false);
}

void SlamDunkBurst::Play() {
  play = true;
  time = delay;
  Show(true);
}

void SlamDunkBurst::Update() {
  // Once play is false the burst does nothing until Play sets the flag and refills time from
  // delay.
  if (!play) return;
  if (time > 0) {
    time -= scene().time().deltaTime;
    return;
  }
  Show(false);
  play = false;
}

void SlamDunkBurst::Show(bool shown) {
  for (engine::GameObject* object : trans) object->SetActive(shown);
}

}  // namespace hoopduel
