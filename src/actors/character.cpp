#include "actors/character.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/physics_world.hpp"
#include "match/ctrl_game_play.hpp"
#include "match/match_host.hpp"

namespace hoopduel {
namespace {
constexpr float kMeasureLength = 20;
}

Character::~Character() {
  if (!Attached()) return;
  if (CtrlGamePlay* match = scene().Service<CtrlGamePlay>())
    for (Character** actor : {&match->Player, &match->AI, &match->Ball})
      if (*actor == this) *actor = nullptr;
}

void Character::Start() {
  StatusCurr = CharacterState::idle;
  Body = GetComponent<engine::Rigidbody2D>();
  float distance = 0;
  if (ProbeGround(kMeasureLength, &distance)) HighWithGround = distance;
  if (AnimationHandle) AnimStatus = &AnimationHandle->GetAnimationState();
}

bool Character::ProbeGround(float length, float* distance) const {
  auto* world = scene().Service<engine::PhysicsWorld>();
  if (!world) return false;
  const engine::Vector2 origin = transform().Position();
  const auto hit = world->Raycast(origin, {0, -1}, length, LayerGround);
  if (!hit) return false;
  if (distance) *distance = origin.y - hit->point.y;
  return true;
}

namespace {
bool WaitingForStart(const engine::Scene& scene) {
  const CtrlGamePlay* match = scene.Service<CtrlGamePlay>();
  return match && match->isWattingStart;
}
}  // namespace

bool Character::MatchRunning() const { return !MatchFrozen(scene()) && !WaitingForStart(scene()); }

void Character::FixedUpdate() {
  if (MatchFrozen(scene())) {
    if (Body) Body->SetSimulated(false);
    return;
  }
  if (WaitingForStart(scene())) return;
  GetStatus();
  InputPlayer();
  CaculateStatus();
  Move();
  SetUpAnimation();
}

void Character::GetStatus() {
  isGround = ProbeGround(High, nullptr);
  float distance = 0;
  if (ProbeGround(kMeasureLength, &distance)) high = distance - HighWithGround;
}

void Character::InputPlayer() {
  const bool notFalling = Body == nullptr || Body->Velocity().y >= 0;
  KeyInput.clear();
  for (bool flag : {notFalling, isMoveRight, isMoveLeft, isBall}) KeyInput += flag ? '1' : '0';
}

void Character::CaculateStatus() {
  const CtrlGamePlay* match = scene().Service<CtrlGamePlay>();
  const float width = match ? match->WidthScreen : 0;
  const float x = transform().Position().x;
  if (x < -width / 2) GroundCurr = Ground::Ground_2;
  else GroundCurr = x <= 0 ? Ground::Ground_1 : Ground::Ground_2;
}

void Character::SetUpAnimation() {
  if (StatusCurr == PerviousStatus) return;
  PlayAnimation();
  PerviousStatus = StatusCurr;
}

void Character::PlayAnimation() {
  if (!AnimStatus) return;
  AnimStatus->ClearTracks();
  AnimStatus->SetAnimation(0, std::string(AnimationName(StatusCurr)), LoopsAnimation(StatusCurr));
}

void Character::OnComplete(engine::TrackEntry& entry) {
  if (entry.Name() == "swing") {
    isActiveHand = false;
    canHurt = false;
  } else if (entry.Name() == "throw1") {
    isJumpGround = false;
  }
}

void Character::CutShort(const engine::TrackEntry& entry) {
  if (entry.Name() == "swing") {
    isActiveHand = false;
    if (BoxHurt) BoxHurt->SetActive(false);
    canHurt = false;
  } else if (entry.Name() == "throw1") {
    isJumpGround = false;
  }
}

void Character::OnInterrupt(engine::TrackEntry& entry) { CutShort(entry); }
void Character::OnDispose(engine::TrackEntry& entry) { CutShort(entry); }

void Character::Force_Back() {
  if (Body) Body->AddForce({10, 0}, engine::ForceMode2D::Force);
}

void Character::SetUpTypeScore() { type = CurrPos > 4 ? TypeScore::Point_3 : TypeScore::Point_2; }

void Character::SetUpTypeScoreJump() {
  const CtrlGamePlay* match = scene().Service<CtrlGamePlay>();
  const Character* ball = match ? match->Ball : nullptr;
  type = ball && ball->CurrPos > 4 ? TypeScore::Point_3 : TypeScore::Point_2;
}

void Character::Destroy() {
  if (gameObject().Name() != "Ball") scene().Destroy(gameObject());
}

}  // namespace hoopduel
