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

void DestroyGameObj::Destroy() { scene().Destroy(gameObject()); }

void DestroyWithTime::Update() {
  if (time <= 0) EndTime();
  else time -= scene().time().deltaTime;
}

void UnActive::Play() {
  gameObject().SetActive(true);
  time = 1;
}

void UnActive::Update() {
  if (time <= 0) EndTime();
  else time -= scene().time().deltaTime;
}

void UnActive::EndTime() { gameObject().SetActive(false); }

void Eff_SlapmDunk::Start() {
  trans.clear();
  Collect(gameObject(), trans);
  Show(false);
}

void Eff_SlapmDunk::Play() {
  play = true;
  time = delay;
  Show(true);
}

void Eff_SlapmDunk::Update() {
  if (!play) return;
  if (time > 0) {
    time -= scene().time().deltaTime;
    return;
  }
  Show(false);
  play = false;
}

void Eff_SlapmDunk::Show(bool shown) {
  for (engine::GameObject* object : trans) object->SetActive(shown);
}

}  // namespace hoopduel
