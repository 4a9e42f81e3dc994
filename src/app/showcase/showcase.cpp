/*
 * Fills a scene with samples of the engine at work: a bouncing ball, buttons, bars, a scrolling
 * list, a sliding panel, sounds, adverts and a skeleton playing its clips. Build makes one
 * ShowcaseDriver first and hands it to the builders, which store in it references to the objects
 * that move or change. From then on the driver's Update animates those objects each frame, while
 * RigParade runs on its own timer. Button handlers look up services and the driver's references
 * when clicked, not when built, so they also reach the panel and music that Build creates after
 * the buttons.
 */
#include "app/showcase/showcase.hpp"

#include <cmath>

#include "engine/ads/advertising.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/animator.hpp"
#include "engine/ui/shine.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/ui/ui_factory.hpp"
#include "engine/core/trig.hpp"

namespace hoopduel::app::showcase {
namespace {

using namespace engine;

constexpr Color kPanel{0.13f, 0.15f, 0.22f, 0.92f};
constexpr Color kBlue{0.2f, 0.45f, 0.9f, 1};
constexpr Color kOrange{0.95f, 0.5f, 0.15f, 1};
constexpr Color kGreen{0.2f, 0.7f, 0.4f, 1};
constexpr Color kGold{0.98f, 0.78f, 0.2f, 1};
constexpr Color kSoft{0.85f, 0.88f, 0.95f, 1};

// A basketball drawn in code: an orange disc with dark seams and a soft rim.
Pixels BallPixels(int size) {
  Pixels pixels(size, size);
  const float r = size * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Samples at pixel centres, scaled so the disc has radius 1. With size 128, r is 64, so x =
      // 0 gives -0.992 and x = 127 gives 0.992, which keeps the ball symmetric.
      const float dx = (x + 0.5f - r) / r, dy = (y + 0.5f - r) / r;
      const float d = std::sqrt(dx * dx + dy * dy);
      // Corners outside the disc keep the value the Pixels constructor gave them.
      if (d > 1) continue;
      // Seams are a cross through the centre plus two arcs. The arcs belong to circles of radius
      // 0.75 centred at 1.1 either side, so they cross the middle line at dx = 0.35 and -0.35.
      const bool seam = std::fabs(dx) < 0.04f || std::fabs(dy) < 0.04f ||
                        std::fabs(std::sqrt((dx - 1.1f) * (dx - 1.1f) + dy * dy) - 0.75f) < 0.04f ||
                        std::fabs(std::sqrt((dx + 1.1f) * (dx + 1.1f) + dy * dy) - 0.75f) < 0.04f;
      // Falls from 1 at the centre to 0.65 at the rim; seams keep one flat colour.
      const float shade = 1 - 0.35f * d * d;
      // Clamping before the scale to 255 keeps each channel within its byte; a larger value would
      // spill into its neighbour when shifted. At the centre, red is 0.95 * 255, cut to 242.
      const auto c = [&](float v) { return static_cast<std::uint32_t>(mathf::Clamp01(v * shade) * 255); };
      pixels.At(x, y) = seam ? 0x2a1608ffu : (c(0.95f) << 24 | c(0.48f) << 16 | c(0.14f) << 8 | 0xffu);
    }
  return pixels;
}

// Plays a named clip on a source of its own object.
AudioSource& AddSound(GameObject& object, std::string_view name) {
  auto& source = object.AddComponent<AudioSource>();
  // With no AudioLibrary the source is still returned, just without a clip, so callers need no
  // check of their own.
  if (auto* sounds = object.scene().Service<AudioLibrary>()) source.SetClip(sounds->Find(name));
  return source;
}

// Everything that moves by itself in the showcase, each frame.
class ShowcaseDriver : public Component {
 public:
  // The builders fill these in. Update tests each before use, because some may stay empty: ball,
  // for one, is set only when the scene has a PhysicsWorld.
  Ref<Image> bar;
  Ref<Text> barLabel;
  Ref<Image> gauge;
  Ref<Shine> shine;
  Ref<Text> musicLabel;
  Ref<AudioSource> music;
  Ref<Animator> panel;
  Ref<Rigidbody2D> ball;

  void Update() override {
    const float t = static_cast<float>(time().time);
    // Runs to 1.2 rather than 1 so that the full bar rests a moment: it fills in 4 seconds, stays
    // clamped at 100% for 0.8 more, then starts again. At t = 2 it shows 50%.
    const float fill = std::fmod(t * 0.25f, 1.2f);
    if (bar) bar->fillAmount = mathf::Clamp01(fill);
    if (barLabel) barLabel->text = fmt::format("Loading {:3d}%", static_cast<int>(mathf::Clamp01(fill) * 100));
    // Moves the sine's -1 to 1 into the 0 to 1 that fillAmount shows.
    if (gauge) gauge->fillAmount = 0.5f + 0.5f * engine::trig::Sin(t * 1.5f);
    // One pass from before the badge to past it every two seconds, like the home screen's buttons.
    if (shine)
      shine->sweep =
          shine->sweep >= Shine::kEnd ? Shine::kStart : mathf::MoveTowards(shine->sweep, Shine::kEnd, time().deltaTime);
    if (musicLabel && music)
      musicLabel->text = fmt::format("Music \"BG\": {} at {:.1f} s",
                                     music->IsPlaying()  ? "playing"
                                     : music->IsPaused() ? "paused"
                                                         : "stopped",
                                     music->PlaybackPosition());
    // The floor is 18 wide and centred on x = 0, so the ball leaves it past x = 9 and drops. Below
    // -6 it goes back to the start that BuildWorld gave it. The velocity must be set as well, or
    // it would keep its falling speed.
    if (ball && ball->transform().Position().y < -6) {
      ball->transform().SetPosition({-4, 3});
      ball->SetVelocity({3, 0});
    }
    // muted_ flips only when there is an AudioDevice to apply it to, so the flag stays in step
    // with what was last sent.
    if (auto* input = scene().Service<Input>(); input && input->GetKeyDown(KeyCode::M))
      if (auto* device = scene().Service<AudioDevice>()) device->SetMasterMute(muted_ = !muted_);
  }

 private:
  bool muted_ = false;
};

void BuildWorld(Scene& scene, ShowcaseDriver& driver) {
  auto* renderer = scene.Service<Renderer>();
  const TextureId ballTexture = renderer ? renderer->CreateTexture(BallPixels(128)) : kNoTexture;
  // A small white texture takes on whatever colour and size the sprite sets, so the floor needs no
  // picture.
  const TextureId plain = renderer ? renderer->CreateTexture(Pixels(4, 4, 0xffffffffu)) : kNoTexture;

  GameObject& floor = scene.CreateObject("Floor");
  floor.transform().SetPosition({0, -4.5f});
  auto& floorSprite = floor.AddComponent<SpriteRenderer>();
  floorSprite.sprite = plain;
  floorSprite.size = {18, 1};
  floorSprite.color = {0.55f, 0.36f, 0.22f, 1};
  floor.AddComponent<BoxCollider2D>().SetSize({18, 1});
  // Static, so the ball's hits don't move the floor.
  floor.AddComponent<Rigidbody2D>().SetType(BodyType::Static);

  GameObject& ball = scene.CreateObject("Ball");
  ball.transform().SetPosition({-4, 3});
  auto& sprite = ball.AddComponent<SpriteRenderer>();
  sprite.sprite = ballTexture;
  sprite.size = {1.2f, 1.2f};
  sprite.sortingOrder = 1;
  auto& collider = ball.AddComponent<CircleCollider2D>();
  // Half the sprite's 1.2, so the ball bounces where its drawn edge touches.
  collider.SetRadius(0.6f);
  collider.SetBounciness(0.8f);
  auto& body = ball.AddComponent<Rigidbody2D>();
  body.SetVelocity({3, 0});
  driver.ball = &body;
}

// y is measured downwards from the top of the parent.
Button& MenuButton(GameObject& parent, const char* name, float y, const char* label, Color color) {
  return ui::CreateButton(parent, name, UiLayout::At({0.5f, 0}, {0, y}, {300, 64}), color, label, 26);
}

void BuildMenu(GameObject& canvas, ShowcaseDriver& driver) {
  Scene& scene = canvas.scene();
  // Anchored along the whole left edge, so the height of -120 is relative: the column is 120
  // shorter than the canvas at any height.
  GameObject& column =
      ui::CreateImage(canvas, "Menu", {{0, 0}, {0, 1}, {0, 0.5f}, {30, 30}, {340, -120}}, kPanel).gameObject();
  ui::CreateText(column, "Heading", UiLayout::At({0.5f, 0}, {0, 32}, {300, 40}), "Widgets", 30, kGold).bold = true;

  Button& sound = MenuButton(column, "SoundButton", 70, "Play a sound", kBlue);
  AudioSource& press = AddSound(sound.gameObject(), "Press");
  AudioSource& goal = AddSound(sound.gameObject(), "Goal");
  // Capturing the sources by reference works because they sit on the button's own object. Two
  // sources let both sounds play together.
  sound.onClick.Add(&sound, [&press, &goal] {
    press.Play();
    goal.Play();
  });

  Text& videoResult =
      ui::CreateText(column, "VideoResult", UiLayout::At({0.5f, 0}, {0, 208}, {300, 24}), "", 18, kSoft);
  Button& video = MenuButton(column, "VideoButton", 142, "Rewarded video", kGreen);
  // The advert's answer may come after the label is gone, so the callback holds a Ref and tests
  // it.
  Ref<Text> result = &videoResult;
  video.onClick.Add(&video, [&scene, result] {
    auto* ads = scene.Service<Advertising>();
    if (!ads) return;
    ads->ShowRewardedVideo([result](bool watched) {
      if (result) result->text = watched ? "Video watched: reward given" : "Video closed early: no reward";
    });
  });

  Button& banner = MenuButton(column, "BannerButton", 232, "Banner on / off", kBlue);
  // The lambda keeps its own shown flag between clicks, hence mutable. The first click shows the
  // banner and the next hides it; without an advertising service the flag doesn't change.
  banner.onClick.Add(&banner, [&scene, shown = false]() mutable {
    if (auto* ads = scene.Service<Advertising>()) (shown = !shown) ? ads->ShowBanner() : ads->HideBanner();
  });
  Button& full = MenuButton(column, "FullScreenButton", 304, "Full-screen advert", kBlue);
  full.onClick.Add(&full, [&scene] {
    if (auto* ads = scene.Service<Advertising>()) ads->ShowFullScreen();
  });

  Button& settings = MenuButton(column, "SettingsButton", 376, "Settings panel", kOrange);
  // Build sets driver.panel only after this menu is made, so the handler reads it at the click.
  // The driver is captured by reference and must outlive the button.
  settings.onClick.Add(&settings, [&driver] {
    if (Animator* a = driver.panel.Get()) a->SetBool("Open", !a->GetBool("Open"));
  });

  Button& hold = MenuButton(column, "HoldButton", 448, "Hold me", kBlue);
  // Relies on the button having a child named "Label" with a Text on it; the result is used
  // unchecked, so that name has to match.
  Text& holdLabel = *hold.gameObject().transform().Find("Label")->gameObject().GetComponent<Text>();
  hold.onPointerDown.Add(&hold, [&holdLabel] { holdLabel.text = "Held down..."; });
  hold.onPointerUp.Add(&hold, [&holdLabel] { holdLabel.text = "Hold me"; });

  Button& off = MenuButton(column, "DisabledButton", 520, "Not interactable", kBlue);
  off.SetInteractable(false);
}

void BuildCentre(GameObject& canvas, ShowcaseDriver& driver) {
  ui::CreateText(canvas, "Title", UiLayout::At({0.5f, 0}, {0, 40}, {1200, 60}), "Hoop Duel · engine test scene", 40,
                 Color::White())
      .bold = true;

  GameObject& bars =
      ui::CreateImage(canvas, "Bars", UiLayout::At({0.5f, 0}, {40, 130}, {560, 110}), kPanel).gameObject();
  ui::CreateImage(bars, "BarBack", UiLayout::At({0.5f, 0.5f}, {-30, 0}, {440, 36}), {0.25f, 0.27f, 0.35f, 1});
  // Same layout as BarBack and created after it, so the back shows through only where the bar
  // isn't filled.
  driver.bar = &ui::CreateImage(bars, "Bar", UiLayout::At({0.5f, 0.5f}, {-30, 0}, {440, 36}), kGreen);
  driver.barLabel = &ui::CreateText(bars, "BarLabel", UiLayout::At({0.5f, 0.5f}, {-30, 0}, {440, 36}), "", 22);
  ui::CreateImage(bars, "GaugeBack", UiLayout::At({1, 0.5f}, {-50, 0}, {40, 86}), {0.25f, 0.27f, 0.35f, 1});
  Image& gauge = ui::CreateImage(bars, "Gauge", UiLayout::At({1, 0.5f}, {-50, 0}, {40, 86}), kOrange);
  gauge.fillMethod = FillMethod::Vertical;
  driver.gauge = &gauge;

  Button& badge =
      ui::CreateButton(canvas, "ShinyBadge", UiLayout::At({0.5f, 0}, {40, 280}, {340, 110}), kGold, "PLAY", 52);
  driver.shine = &badge.gameObject().AddComponent<Shine>();
  AudioSource& whoosh = AddSound(badge.gameObject(), "eff");
  badge.onClick.Add(&badge, [&whoosh] { whoosh.Play(); });

  Text& music = ui::CreateText(canvas, "MusicLabel", UiLayout::At({0.5f, 0}, {40, 410}, {560, 30}), "", 22, kSoft);
  driver.musicLabel = &music;
  Button& pause = ui::CreateButton(canvas, "MusicButton", UiLayout::At({0.5f, 0}, {40, 460}, {340, 60}), kBlue,
                                   "Pause / resume music", 24);
  // Three states need three calls: UnPause carries on from where a paused track stopped, while
  // Play starts a stopped one. driver.music is still empty at this point and is read at the click.
  pause.onClick.Add(&pause, [&driver] {
    AudioSource* bg = driver.music.Get();
    if (!bg) return;
    if (bg->IsPlaying())
      bg->Pause();
    else if (bg->IsPaused())
      bg->UnPause();
    else
      bg->Play();
  });
  ui::CreateText(canvas, "Hint", UiLayout::At({0.5f, 1}, {40, -100}, {560, 30}),
                 "Drag the list · F11 or Alt+Enter: fullscreen · M: mute", 20, {0.7f, 0.74f, 0.82f, 1});
}

void BuildList(GameObject& canvas) {
  // The content is 730 high in a view of 440, so there is something to drag. The 12 here and in
  // the loop below must change together.
  ScrollView& list = ui::CreateScrollView(canvas, "List", {{1, 0}, {1, 0}, {1, 0}, {-30, 80}, {260, 440}}, kPanel,
                                          {260, 12 * 60 + 10});
  GameObject& content = list.content->gameObject();
  for (int i = 0; i < 12; ++i) {
    Button& entry =
        ui::CreateButton(content, fmt::format("Entry{}", i), UiLayout::At({0.5f, 0}, {0, 40.0f + i * 60.0f}, {230, 50}),
                         i % 2 ? kBlue : Color{0.3f, 0.35f, 0.5f, 1}, fmt::format("List entry {}", i + 1), 22);
    // i is captured by value, since the loop variable is gone by the time of a click.
    entry.onClick.Add(&entry, [i] { log::Info("showcase: list entry {} clicked", i + 1); });
  }
}

Animator& BuildSlidingPanel(GameObject& canvas) {
  Image& panel =
      ui::CreateImage(canvas, "SettingsPanel", {{1, 1}, {1, 1}, {1, 1}, {}, {420, 170}}, {0.1f, 0.1f, 0.14f, 0.96f});
  ui::CreateText(panel.gameObject(), "Text", UiLayout::Fill(), "Settings panel\n(Animator bool \"Open\")", 26, kSoft);
  auto& animator = panel.gameObject().AddComponent<Animator>();
  // Closed, the 420 wide panel is shifted 440 right from the corner it is anchored to, which puts
  // it wholly off screen; open, it sits 20 in from both edges. "Open" must match the name the
  // settings button toggles.
  animator.AddTween({"Open", TweenProperty::Position, {440, -20}, {-20, -20}, 0.35f});
  return animator;
}

// The character rig playing each of its animations in turn, its name underneath.
class RigParade : public Component {
 public:
  static constexpr float kSecondsEach = 2.5f;
  Ref<SkeletonAnimation> rig;
  Ref<Text> label;

  void Start() override { Show(0); }
  void Update() override {
    elapsed_ += time().deltaTime;
    if (elapsed_ < kSecondsEach) return;
    // Starts from zero instead of carrying the remainder over, so a long frame moves on by one
    // clip and skips none. Twelve clips make a round of about 30 seconds.
    elapsed_ = 0;
    Show((shown_ + 1) % names_.size());
  }

 private:
  // index must be below names_.size(); Update's modulo sees to that and wraps from the last name
  // to the first.
  void Show(std::size_t index) {
    shown_ = index;
    if (SkeletonAnimation* r = rig.Get()) r->GetAnimationState().SetAnimation(0, names_[index], true);
    if (Text* t = label.Get()) t->text = names_[index];
  }
  // These are looked up in the skeleton by name, so they must be spelled exactly as its data has
  // them, "jumb1" included. They also serve as the label's text.
  std::vector<std::string> names_{"idle", "move2", "move1", "jumb1", "jumb2", "jumb3", "jumb2_slamdunk",
                                  "throw1", "swing", "stun", "test", "None"};
  std::size_t shown_ = 0;
  float elapsed_ = 0;
};

void BuildRigParade(Scene& scene, GameObject& canvas, std::shared_ptr<const SkeletonData> data) {
  GameObject& holder = scene.CreateObject("RigParade");
  holder.transform().SetPosition({7.3f, -4});
  holder.transform().SetLocalScale({0.8f, 0.8f});
  auto& parade = holder.AddComponent<RigParade>();
  auto& rig = holder.AddComponent<SkeletonAnimation>(std::move(data));
  rig.sortingOrder = 5;
  // Start shows the first clip through rig and label, so both must be set before it runs.
  parade.rig = &rig;
  parade.label = &ui::CreateText(canvas, "RigName", UiLayout::At({1, 1}, {0, -24}, {230, 36}), "", 26, kGold);
}

}  // namespace

void Build(Scene& scene, std::shared_ptr<const SkeletonData> rig) {
  Scene::Batch batch(scene);
  scene.time().targetFrameRate = 60;
  GameObject& root = scene.CreateObject("Showcase");
  auto& driver = root.AddComponent<ShowcaseDriver>();
  // Without physics there is no floor or ball, and the driver's ball stays empty.
  if (scene.Service<PhysicsWorld>()) BuildWorld(scene, driver);

  GameObject& canvas = ui::CreateCanvas(scene, "Canvas").gameObject();
  BuildMenu(canvas, driver);
  BuildCentre(canvas, driver);
  BuildList(canvas);
  driver.panel = &BuildSlidingPanel(canvas);
  // A null rig leaves out the parade and its name label; the rest of the scene is built as usual.
  if (rig) BuildRigParade(scene, canvas, std::move(rig));

  AudioSource& music = AddSound(root, "BG");
  music.SetLoop(true);
  music.SetVolume(0.6f);
  driver.music = &music;
  music.Play();
}

}  // namespace hoopduel::app::showcase
