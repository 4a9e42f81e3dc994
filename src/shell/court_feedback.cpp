/*
 * Turns what happens in the match into show: sparks, a camera shake, a swinging net, growing
 * digits, crowd sounds and a red clock. Nothing calls in to report a basket; LateUpdate compares
 * the match's points with those of the frame before, and a rise goes to Reward, which only sets
 * timers and starting values. The Move, Swish and Pop steps then run those timers down, all on one
 * time step that is zero while a dunk holds the picture.
 */
#include "shell/court_feedback.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/sound_player.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/text.hpp"
#include "match/hoop_sensor.hpp"
#include "match/match_controller.hpp"
#include "shell/effects.hpp"
#include "shell/settings_controller.hpp"
#include "engine/core/trig.hpp"

namespace hoopduel {
namespace {

constexpr int kSparkPool = 48;
constexpr float kSparkGravity = -9;
constexpr float kSparkSeconds = 0.9f;
constexpr float kSparkSize = 0.3f;
constexpr float kPopSeconds = 0.45f;
constexpr float kPopGrowth = 0.6f;  // the digits grow by this much at the pop's height
constexpr float kMissSeconds = 1.2f;  // a ball off the rim that has not dropped by then is a miss
constexpr float kDunkFreezeSeconds = 0.18f;  // the picture stands still on a dunk (a hit-stop)
constexpr engine::Color kRed{1, 0.25f, 0.2f, 1};
constexpr std::array<engine::Color, 4> kSparkColours{{{1, 0.85f, 0.3f, 1}, {1, 1, 1, 1}, {1, 0.55f, 0.15f, 1},
                                                      {0.4f, 0.8f, 1, 1}}};

}  // namespace

// The shadow stays on the floor under its target, and shrinks and fades as the target rises. At
// half of fadeHeight it has 0.75 of its size and an alpha of 0.5; from fadeHeight upwards it is
// invisible at half size.
void FloorShadow::LateUpdate() {
  auto* sprite = GetComponent<engine::SpriteRenderer>();
  if (!target || !sprite) return;
  const engine::Vector2 above = target->Position();
  const float height = std::clamp((above.y - floorY) / fadeHeight, 0.0f, 1.0f);
  transform().SetPosition({above.x, floorY});
  sprite->size = size * (1 - 0.5f * height);
  sprite->color.a = 1 - height;
}

BasketReward RewardOf(RewardKind kind) {
  switch (kind) {
    case RewardKind::Two: return {14, 0.06f, 0.35f};
    case RewardKind::Three: return {26, 0.1f, 0.45f};
    case RewardKind::Clean: return {32, 0.12f, 0.5f};
    case RewardKind::Dunk: return {44, 0.2f, 0.6f, 0.08f};
  }
  return {};
}

void CourtFeedback::Start() {
  match_ = scene().Service<MatchController>();
  // The camera's resting place is kept before any shake, so that each frame's offset is taken from
  // it and the offsets never add up.
  if (const auto* camera = scene().Service<engine::Camera>()) {
    cameraHome_ = camera->center;
    cameraHeight_ = camera->worldHeight;
  }
  // All sparks are made once and hidden; a burst wakes idle ones instead of creating objects
  // during play.
  for (int i = 0; i < kSparkPool; ++i) {
    engine::GameObject& object = scene().CreateObject("Spark", &transform());
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = spark;
    sprite.size = {kSparkSize, kSparkSize};
    sprite.sortingOrder = 45;
    object.SetActive(false);
    sparks_.push_back({&object});
  }
}

void CourtFeedback::OnDestroy() {
  auto* camera = scene().Service<engine::Camera>();
  // Comes before the early return, so a held picture is let go even when there is no camera or no
  // shake running.
  Freeze(false);
  // Without a running shake the camera already stands at home, as MoveCamera's last step puts it
  // there.
  if (!camera || punchLeft_ <= 0) return;
  camera->center = cameraHome_;
  camera->worldHeight = cameraHeight_;
  ShowCamera(*camera);
}

// The renderer keeps its own copy of the camera.
void CourtFeedback::ShowCamera(const engine::Camera& camera) {
  if (auto* renderer = scene().Service<engine::Renderer>()) renderer->SetCamera(camera);
}

void CourtFeedback::LateUpdate() {
  if (!match_) return;
  // Baskets on the CPU's hoop are the player's points, and the other way round.
  const std::array<int, 2> now{match_->CpuPoints, match_->PlayerPoints};
  const std::array<engine::Text*, 2> digits{match_->CpuScoreText, match_->PlayerScoreText};
  for (int hoop = 0; hoop < 2; ++hoop) {
    if (now[hoop] > points_[hoop]) Reward(hoop, now[hoop] - points_[hoop], digits[hoop]);
    // Follows the score downwards too, so a reset to zero brings no reward and the next basket
    // counts from there.
    points_[hoop] = now[hoop];
  }
  ShowFlashes(!Calm());
  const float frame = scene().time().unscaledDeltaTime;
  // Gets the real frame time, not the held one, so the wait for a miss runs on while the picture
  // stands still.
  Listen(frame);
  // While the picture stands still the reward waits with it, and plays out from its start when it goes on.
  freezeLeft_ = std::max(0.0f, freezeLeft_ - frame);
  Freeze(freezeLeft_ > 0);
  const float dt = frozen_ ? 0 : frame;
  MoveSparks(dt);
  MoveCamera(dt);
  Swish(dt);
  Pop(dt);
  Clock();
}

void CourtFeedback::Reward(int hoop, int points, engine::Text* digits) {
  const Hoop& h = hoops[static_cast<std::size_t>(hoop)];
  const bool dunk = h.dunk && h.dunk->play && h.dunk->time > 0;  // the burst is showing
  const bool clean = h.clean && h.clean->gameObject().ActiveSelf();
  // The order decides when several hold: a dunk beats a clean basket, and both beat the points. A
  // clean three is rewarded as Clean, with 32 sparks instead of 26.
  const RewardKind kind = dunk ? RewardKind::Dunk
                          : clean ? RewardKind::Clean
                          : points >= 3 ? RewardKind::Three
                                        : RewardKind::Two;
  const BasketReward reward = RewardOf(kind);
  Throw(h, reward.sparks);
  swish_[static_cast<std::size_t>(hoop)] = reward.seconds;
  // Reduced motion leaves out the shake, the zoom and the freeze; sparks, net, digits and cheer
  // remain.
  if (!Calm()) {
    const float angle = std::uniform_real_distribution<float>(0, 6.2831853f)(random_);
    punchDirection_ = {engine::trig::Cos(angle), engine::trig::Sin(angle)};
    punch_ = reward.punch;
    zoom_ = reward.zoom;
    // Both are set together: punchLeft_ runs down, while punchSeconds_ stays as the divisor for
    // the fade.
    punchLeft_ = punchSeconds_ = reward.seconds;
    // Counted from the next frame: this one is the frame the picture holds.
    if (kind == RewardKind::Dunk) freezeLeft_ = kDunkFreezeSeconds + scene().time().unscaledDeltaTime;
  }
  // Digits still growing from an earlier basket go back to their own size first. Otherwise the
  // enlarged size would be read below as the normal one, and they would stay too big.
  if (popping_) popping_->fontSize = popSize_;
  popping_ = digits;
  popSize_ = digits ? digits->fontSize : 0;
  popLeft_ = kPopSeconds;
  // The ball went in after touching the rim, so the pending groan is called off.
  missWait_[static_cast<std::size_t>(hoop)] = 0;
  Play("Crowd_Cheer");
}

// The sounds of the crowd and the buzzer go straight to the player: they are not the match's, so they are
// left out of the trace.
void CourtFeedback::Play(const char* sound) {
  if (auto* player = scene().Service<engine::SoundPlayer>()) player->Play(sound);
}

void CourtFeedback::Listen(float dt) {
  for (std::size_t i = 0; i < hoops.size(); ++i) {
    const HoopSensor* sensor = hoops[i].sensor;
    if (!sensor) continue;
    const auto key = sensor->ZoneKeys.find(HoopSensor::Key_Rim_Touch);
    const bool touched = key != sensor->ZoneKeys.end() && key->second == 1;
    // Only the change from untouched to touched starts the wait, so a flag that stays set does not
    // keep pushing the groan back. A new touch starts the full wait again.
    if (touched && !rimTouched_[i] && match_->isPlaying) missWait_[i] = kMissSeconds;
    rimTouched_[i] = touched;
    if (missWait_[i] <= 0) continue;
    missWait_[i] -= dt;
    if (missWait_[i] <= 0) Play("Crowd_Groan");
  }
  // Sounds once, on the frame the time left passes from above zero to zero or below.
  if (clockBefore_ > 0 && match_->timeLeft <= 0) Play("Buzzer");
  clockBefore_ = match_->timeLeft;
}

bool CourtFeedback::Calm() const {
  const auto* settings = scene().Service<SettingsController>();
  return reduceMotion || (settings && settings->ReduceMotion());
}

void CourtFeedback::Freeze(bool frozen) {
  // The renderer is told only of changes, though LateUpdate calls this every frame.
  if (frozen == frozen_) return;
  frozen_ = frozen;
  if (auto* renderer = scene().Service<engine::Renderer>()) renderer->HoldPicture(frozen);
}

// Hides the flashes by alpha and leaves the objects active, because Reward reads their state to
// tell a dunk or a clean basket; switching them off would lose that under reduced motion.
void CourtFeedback::ShowFlashes(bool shown) {
  for (const Hoop& hoop : hoops) {
    for (engine::Component* flash : std::array<engine::Component*, 2>{hoop.clean, hoop.dunk}) {
      auto* sprite = flash ? flash->GetComponent<engine::SpriteRenderer>() : nullptr;
      if (sprite) sprite->color.a = shown ? 1 : 0;
    }
  }
}

void CourtFeedback::Throw(const Hoop& hoop, int count) {
  if (!hoop.ring) return;
  std::uniform_real_distribution<float> spread(-1, 1);
  std::uniform_int_distribution<std::size_t> colour(0, kSparkColours.size() - 1);
  for (Spark& spark : sparks_) {
    if (count == 0) break;
    // Sparks in flight are not taken back, so a burst gets only what is free: 44 asked for while
    // 26 still fly gives 22 of the 48.
    if (spark.life > 0) continue;
    --count;
    // Between 0.36 and 0.9 seconds, so the burst thins out instead of ending all at once.
    spark.life = kSparkSeconds * (0.7f + 0.3f * spread(random_));
    spark.velocity = {3.5f * spread(random_), 4 + 3 * spread(random_)};
    spark.object->transform().SetPosition(hoop.ring->Position());
    spark.object->GetComponent<engine::SpriteRenderer>()->color = kSparkColours[colour(random_)];
    spark.object->SetActive(true);
  }
}

void CourtFeedback::MoveSparks(float dt) {
  for (Spark& spark : sparks_) {
    if (spark.life <= 0) continue;
    spark.life -= dt;
    if (spark.life <= 0) {
      spark.object->SetActive(false);
      continue;
    }
    spark.velocity.y += kSparkGravity * dt;
    engine::Transform& t = spark.object->transform();
    t.SetPosition(t.Position() + spark.velocity * dt);
    t.SetRotation(t.Rotation() + 360 * dt);
    // Full colour until the last 0.3 seconds, then a straight fade: 0.15 seconds left gives an
    // alpha of 0.5.
    spark.object->GetComponent<engine::SpriteRenderer>()->color.a = std::min(1.0f, spark.life / 0.3f);
  }
}

// A short shake that dies away: the camera swings about its place along the drawn direction.
void CourtFeedback::MoveCamera(float dt) {
  auto* camera = scene().Service<engine::Camera>();
  if (!camera || punchLeft_ <= 0) return;
  punchLeft_ = std::max(0.0f, punchLeft_ - dt);
  const float fade = punchLeft_ / punchSeconds_;
  // Three full swings over the shake. The fade reaches zero at the end, which puts the camera
  // exactly back at its home and height.
  const float swing = engine::trig::Sin((1 - fade) * 6.2831853f * 3);
  camera->center = cameraHome_ + punchDirection_ * (punch_ * fade * swing);
  // Less world height means a closer view: a zoom of 0.08 starts at 92 percent of the height and
  // eases back.
  camera->worldHeight = cameraHeight_ * (1 - zoom_ * fade);
  ShowCamera(*camera);
}

// The net stretches down as the ball goes through and springs back.
void CourtFeedback::Swish(float dt) {
  for (std::size_t i = 0; i < hoops.size(); ++i) {
    if (!hoops[i].net || swish_[i] <= 0) continue;
    swish_[i] = std::max(0.0f, swish_[i] - dt);
    // The time left is both the strength and the phase, so at zero the net is back at a scale of
    // exactly 1. With 0.6 seconds the stretch stays below 0.18.
    const float stretch = 0.3f * swish_[i] * engine::trig::Sin(swish_[i] * 30);
    engine::Transform& net = hoops[i].net->transform();
    net.SetLocalScale({net.LocalScale().x, 1 + std::abs(stretch)});
  }
}

void CourtFeedback::Pop(float dt) {
  if (!popping_ || popLeft_ <= 0) return;
  popLeft_ = std::max(0.0f, popLeft_ - dt);
  const float t = 1 - popLeft_ / kPopSeconds;
  // Half a sine wave, up and back: digits of size 40 reach 64 halfway and end at 40 again. It is
  // worked out from popSize_ each time, so rounding does not build up.
  popping_->fontSize = static_cast<int>(std::lround(popSize_ * (1 + kPopGrowth * engine::trig::Sin(t * 3.1415926f))));
}

void CourtFeedback::Clock() {
  engine::Text* clock = match_->TextTime;
  if (!clock) return;
  // Needs a running match, so the clock is white again once play stops, even with no time left.
  const bool last = match_->isPlaying && match_->timeLeft <= redClockFrom;
  clock->color = last ? kRed : engine::Color::White();
}

}  // namespace hoopduel
