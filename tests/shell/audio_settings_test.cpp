// The sound player and the two settings over a profile on disk: first-run defaults, the music that follows
// its switch only while sound is on, restarts, pause and resume, and the switches kept across a restart.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/store/sqlite_store.hpp"
#include "engine/ui/button.hpp"
#include "shell/audio_controller.hpp"
#include "shell/settings_controller.hpp"

namespace hoopduel {
namespace {

// One run of the game as far as sound goes: the profile, the device, the two controllers and their buttons.
struct GameRun {
  // The engine is built on a reference to the scene, so the scene has to be declared first.
  // Members are destroyed in reverse order, which puts the store's end before the scene's; the
  // destructor therefore empties the scene itself.
  engine::Scene scene;
  engine::Engine engine{scene};
  std::unique_ptr<engine::SqliteStore> store;
  // In each pair, index 0 is the button shown while the switch is on and index 1 the one shown
  // while it is off.
  std::array<engine::Button*, 2> sound{}, music{};
  SettingsController* settings = nullptr;
  AudioController* audio = nullptr;

  // The services are registered before either controller is created. The batch stays open until
  // the constructor returns, so the button arrays and the clip list are filled in before it
  // closes.
  GameRun(const std::filesystem::path& profile, engine::AudioDevice& device, const engine::AudioLibrary& clips) {
    store = engine::SqliteStore::Open(profile);
    scene.SetService<engine::KeyValueStore>(store.get());
    scene.SetService<engine::AudioDevice>(&device);
    engine::Scene::Batch batch(scene);
    settings = &scene.CreateObject("SettingCtrl").AddComponent<SettingsController>();
    for (auto* pair : {&sound, &music})
      for (auto*& button : *pair) button = &scene.CreateObject("Toggle").AddComponent<engine::Button>();
    settings->ButtonSound = sound;
    settings->ButtonMusic = music;
    audio = &scene.CreateObject("AudioCtrl").AddComponent<AudioController>();
    // Only the addresses of the clips are kept, so the library must outlive the run.
    for (const engine::AudioClip& clip : clips.Clips()) audio->Clips.push_back(&clip);
  }
  // Clears the scene while the store is still open, since members are destroyed only after this
  // body ends.
  ~GameRun() { scene.Clear(); }

  // Steps the engine in frames of a tenth of a second. The added 0.5 rounds to the nearest frame:
  // 3 gives 30 frames and 0.1 gives one, even if the product lands just under a whole number.
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 10 + 0.5f); ++i) engine.Frame(0.1f);
  }
  // Returns the first source whose clip has this name, so "Shoot", which two clips share, yields
  // just one of them. An unknown name fails the test but still returns a valid reference, which
  // needs at least one source to exist.
  engine::AudioSource& Source(std::string_view name) {
    for (engine::AudioSource* s : audio->Sounds)
      if (s->Clip()->name == name) return *s;
    ADD_FAILURE() << "no source for " << name;
    return *audio->Sounds.front();
  }
  bool Shown(const std::array<engine::Button*, 2>& pair, int i) const { return pair[i]->gameObject().ActiveSelf(); }
};

class AudioSettingsTest : public ::testing::Test {
 protected:
  // The profile path, the device and the clips last for the whole test, while a GameRun can be
  // dropped and built again over them. That is how the tests play a restart.
  std::filesystem::path profile;
  engine::NullAudioDevice device;
  engine::AudioLibrary clips;

  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Named per process: another checkout's tests may run at the same moment.
    profile = std::filesystem::temp_directory_path() /
              (std::string("hoopduel_audio_") + info->name() + "_" + std::to_string(::getpid()) + ".db");
    // Removes a file left under the same name, because the first run in a test must find no stored
    // settings.
    std::filesystem::remove(profile);
    clips.Add({"BG", device.LoadClip("BG.wav"), 20});
    // Two clips share this name on purpose: playing by name has to reach both.
    clips.Add({"Shoot", device.LoadClip("Shoot.wav"), 0.5f});
    clips.Add({"Shoot", device.LoadClip("Shoot2.wav"), 0.5f});
    clips.Add({"Press", device.LoadClip("Press.wav"), 0.2f});
  }
  void TearDown() override { std::filesystem::remove(profile); }
  std::unique_ptr<GameRun> Start() {
    auto run = std::make_unique<GameRun>(profile, device, clips);
    // One frame passes before a test sees the run.
    run->Seconds(0.1f);
    return run;
  }
};

TEST_F(AudioSettingsTest, FirstRunStoresBothSwitchesOnAndLoopsTheMusic) {
  auto run = Start();
  // The fallback of -1 tells a missing key from a stored 0, so this proves the value was written.
  EXPECT_EQ(run->store->GetInt("Sound", -1), 1);
  EXPECT_EQ(run->store->GetInt("Music", -1), 1);
  ASSERT_EQ(run->audio->Sounds.size(), 4u) << "one source per clip";
  engine::AudioSource& bg = run->Source("BG");
  EXPECT_TRUE(bg.IsPlaying());
  EXPECT_TRUE(bg.Loop());
  EXPECT_FALSE(run->Source("Shoot").Loop());
  EXPECT_TRUE(run->Shown(run->sound, 0) && !run->Shown(run->sound, 1));
  EXPECT_TRUE(run->Shown(run->music, 0) && !run->Shown(run->music, 1));
}

TEST_F(AudioSettingsTest, SameNamedClipsPlayTogetherAndUnknownNamesAreIgnored) {
  auto run = Start();
  engine::PlaySound(run->scene, "Shoot");
  engine::PlaySound(run->scene, "NoSuchClip");
  int playing = 0;
  // Each match adds one, so 2 means both clips of that name are playing and the unknown name added
  // nothing.
  for (engine::AudioSource* s : run->audio->Sounds) playing += s->Clip()->name == "Shoot" && s->IsPlaying();
  EXPECT_EQ(playing, 2);
}

// The inner block ends the first run, and with it closes its store, before the same file is opened
// again.
TEST_F(AudioSettingsTest, SoundOffKeepsMusicOnPaperButStartsNothingAtTheNextRun) {
  {
    auto run = Start();
    run->settings->ChangeSound();
    EXPECT_TRUE(run->Source("BG").IsPlaying()) << "turning sound off leaves playing music alone";
    engine::PlaySound(run->scene, "Shoot");
    EXPECT_FALSE(run->Source("Shoot").IsPlaying());
  }
  auto run = Start();  // the profile is reopened from disk
  EXPECT_FALSE(run->settings->isSound());
  EXPECT_TRUE(run->settings->isMusic());
  EXPECT_FALSE(run->Source("BG").IsPlaying()) << "with sound off the music does not start";
  EXPECT_TRUE(run->Shown(run->music, 0)) << "the music switch still shows on";
  EXPECT_TRUE(run->Shown(run->sound, 1));
  // Music switched off and on again while sound is off: the buttons follow, nothing plays.
  run->settings->ChangeMusic();
  // The stored music switch was on, so two flips bring it back to on and button 0 shows again.
  run->settings->ChangeMusic();
  EXPECT_TRUE(run->Shown(run->music, 0));
  EXPECT_TRUE(run->Source("BG").IsMuted()) << "switched off it was muted; switched on, Play was refused";
}

TEST_F(AudioSettingsTest, MusicOffSilencesAndOnAgainRestartsFromTheBeginning) {
  auto run = Start();
  engine::AudioSource& bg = run->Source("BG");
  // Three seconds take the music well past its start, so the final check below 0.2 can pass only
  // if it began again.
  run->Seconds(3);
  ASSERT_GT(bg.PlaybackPosition(), 2.5f);
  run->settings->ChangeMusic();
  EXPECT_TRUE(bg.IsMuted());
  EXPECT_TRUE(run->Shown(run->music, 1) && !run->Shown(run->music, 0));
  run->Seconds(1);
  run->settings->ChangeMusic();
  EXPECT_FALSE(bg.IsMuted());
  EXPECT_LT(bg.PlaybackPosition(), 0.2f);
}

TEST_F(AudioSettingsTest, MusicOffPersistsAcrossARestart) {
  {
    auto first = Start();
    first->settings->ChangeMusic();
  }
  auto run = Start();
  EXPECT_FALSE(run->settings->isMusic());
  // Either form of silence will do: a source that was started muted or one that was never started.
  EXPECT_TRUE(run->Source("BG").IsMuted() || !run->Source("BG").IsPlaying());
  EXPECT_TRUE(run->Shown(run->music, 1));
}

TEST_F(AudioSettingsTest, PauseAndContinueResumeWhereTheMusicStopped) {
  auto run = Start();
  engine::AudioSource& bg = run->Source("BG");
  run->Seconds(2);
  run->audio->Pause("BG");
  // Read after the pause. Had the music run on through the next second, it would be about one
  // second further than this.
  const float stopped = bg.PlaybackPosition();
  run->Seconds(1);
  run->audio->Resume("BG");
  EXPECT_TRUE(bg.IsPlaying());
  EXPECT_NEAR(bg.PlaybackPosition(), stopped, 1e-4f);
}

// Nothing has played "Shoot" before, so SetVolume itself must have started it. Mute then silences
// the source without stopping it.
TEST_F(AudioSettingsTest, SetVolumeSetsAndReplaysMuteRunsSilently) {
  auto run = Start();
  engine::AudioSource& shoot = run->Source("Shoot");
  run->audio->SetVolume("Shoot", 0.25f);
  EXPECT_FLOAT_EQ(shoot.Volume(), 0.25f);
  EXPECT_TRUE(shoot.IsPlaying());
  run->audio->Mute("Shoot");
  EXPECT_TRUE(shoot.IsMuted());
  EXPECT_TRUE(shoot.IsPlaying());
}

TEST_F(AudioSettingsTest, VolumesAreKeptApartFromTheSwitchesAndScaleWhatIsHeard) {
  {
    auto run = Start();
    EXPECT_FLOAT_EQ(run->settings->MusicVolume(), 1) << "absent: full volume";
    run->settings->SetMusicVolume(0.4f);
    EXPECT_FLOAT_EQ(device.HeardVolume(run->Source("BG").Clip()->handle), 0.4f) << "the playing music follows";
    run->settings->SetSoundVolume(0.5f);
    run->audio->SetVolume("Shoot", 0.5f);  // the game's own volume stacks on the player's
    // The two volumes multiply: 0.5 from the game times 0.5 from the player gives 0.25.
    EXPECT_FLOAT_EQ(device.HeardVolume(run->Source("Shoot").Clip()->handle), 0.25f);
    EXPECT_EQ(run->store->GetInt("Music", -1), 1) << "the switches keep their meaning";
    EXPECT_EQ(run->store->GetInt("Sound", -1), 1);
  }
  auto run = Start();
  EXPECT_FLOAT_EQ(device.HeardVolume(run->Source("BG").Clip()->handle), 0.4f) << "kept across a restart";
  // Values below, above and outside the number range must all read back within 0 to 1. NaN fails
  // both comparisons, so passing it through unchanged would fail here.
  for (const float damaged : {-3.0f, 7.0f, std::nanf("")}) {
    run->store->SetFloat(SettingsController::Key_VolumeSound, damaged);
    const float read = run->settings->SoundVolume();
    EXPECT_TRUE(read >= 0 && read <= 1) << damaged;
  }
}

TEST_F(AudioSettingsTest, ASoundButtonClicksWithPress) {
  auto run = Start();
  engine::GameObject& object = run->scene.CreateObject("Button");
  auto& button = object.AddComponent<engine::Button>();
  object.AddComponent<SoundButton>();
  run->Seconds(0.1f);
  // Press and click are both sent, so the test does not fix which of them starts the sound.
  button.OnPointerDown();
  button.OnPointerClick();
  EXPECT_TRUE(run->Source("Press").IsPlaying());
}

}  // namespace
}  // namespace hoopduel
