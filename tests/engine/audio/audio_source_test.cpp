#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "temp_folder.hpp"

namespace engine {
namespace {

struct AudioSourceTest : ::testing::Test {
  Scene scene;
  Engine engine{scene};
  NullAudioDevice device;
  AudioLibrary library;
  const AudioClip& clip = library.Add({"Song", device.LoadClip("song.wav"), 3.0f});
  AudioSource& source = scene.CreateObject("Player").AddComponent<AudioSource>();

  AudioSourceTest() {
    scene.SetService<AudioDevice>(&device);
    source.SetClip(&clip);
  }
  ~AudioSourceTest() override { scene.Clear(); }
  // Real seconds, in frames of 1/10 s.
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5f); ++i) engine.Frame(0.1f);
  }
  NullAudioDevice::Voice* Voice() { return device.Find(device.Starts()); }
};

TEST_F(AudioSourceTest, PauseKeepsThePositionAndResumeGoesOnFromIt) {
  source.Play();
  Run(1);
  source.Pause();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(source.IsPaused());
  ASSERT_NE(Voice(), nullptr);
  EXPECT_TRUE(Voice()->paused);
  Run(1.5f);
  EXPECT_NEAR(source.PlaybackPosition(), 1.0f, 1e-4);

  source.UnPause();
  Run(0.5f);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.PlaybackPosition(), 1.5f, 1e-4);
  EXPECT_FALSE(Voice()->paused);
  EXPECT_EQ(device.Starts(), 1);  // resumed, never restarted
}

TEST_F(AudioSourceTest, PositionRunsOnRealTimeWhileTheGameIsFrozen) {
  scene.time().timeScale = 0;
  source.Play();
  Run(1);
  EXPECT_NEAR(source.PlaybackPosition(), 1.0f, 1e-4);
}

TEST_F(AudioSourceTest, PlayAlwaysStartsFromTheBeginning) {
  source.Play();
  Run(1);
  source.Pause();
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(source.PlaybackPosition(), 0);
  EXPECT_EQ(device.Starts(), 2);
  EXPECT_EQ(device.Find(1), nullptr);  // the old voice was stopped
}

TEST_F(AudioSourceTest, AOneShotEndsWithItsClipAndALoopWrapsRound) {
  source.Play();
  Run(3.2f);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(Voice(), nullptr);

  source.SetLoop(true);
  source.Play();
  Run(4);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.PlaybackPosition(), 1.0f, 1e-3);
  EXPECT_TRUE(Voice()->loop);
}

TEST_F(AudioSourceTest, MusicWithAnIntroLoopsFromItsLoopPointNotItsStart) {
  const AudioClip& song = library.Add({"Song", device.LoadStream("song.ogg"), 10.0f, 4.0f});
  source.SetClip(&song);
  source.SetLoop(true);
  source.Play();
  Run(10.5f);  // the intro (0-4 s) and the loop (4-10 s) once, then half a second into the loop again
  EXPECT_NEAR(source.PlaybackPosition(), 4.5f, 1e-3);
  Run(6);
  EXPECT_NEAR(source.PlaybackPosition(), 4.5f, 1e-3);
  EXPECT_EQ(device.Starts(), 1);  // the device goes round by itself
  source.Play();                 // played again, it opens with its intro
  EXPECT_EQ(source.PlaybackPosition(), 0);
}

TEST_F(AudioSourceTest, MuteSilencesWithoutStoppingAndVolumeIsKept) {
  source.SetVolume(0.4f);
  source.Play();
  source.SetMute(true);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(Voice()->volume, 0);
  source.SetMute(false);
  EXPECT_FLOAT_EQ(Voice()->volume, 0.4f);
  source.SetVolume(3);
  EXPECT_EQ(source.Volume(), 1);
}

TEST_F(AudioSourceTest, PauseAndResumeDoNothingOutOfTurn) {
  source.Pause();  // not playing: nothing to pause
  EXPECT_FALSE(source.IsPaused());
  source.Play();
  source.UnPause();  // not paused: keeps playing
  EXPECT_TRUE(source.IsPlaying());
  source.gameObject().SetActive(false);  // a source that goes inactive stops
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(Voice(), nullptr);
}

TEST(AudioLibraryTest, ThereIsAClipForEverySoundTheGameAsksFor) {
  NullAudioDevice device;
  AudioLibrary library;
  library.LoadFolder(std::filesystem::path(HOOPDUEL_ASSET_DIR) / "sounds", device);
  for (const char* name : {"BG", "Press", "Ready", "Voice_Jump", "OverTime", "eff", "Shoot", "Goal", "2Point",
                           "3Point", "SlampDunk", "win", "lose", "jump", "swing", "Catch", "Slamp", "ColumnColl",
                           "BallColl", "GetReward", "SpinRoll", "EquipItem", "Lock", "LockBuyItem"}) {
    const AudioClip* clip = library.Find(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_GT(clip->length, 0.02f) << name;
    if (std::string_view(name) != "BG") {
      EXPECT_LT(clip->length, 20.0f) << name;
    }
  }
  // The music: an intro, then a loop of over two minutes, long enough not to tire; streamed, it honours its loop.
  const AudioClip& music = *library.Find("BG");
  EXPECT_NEAR(music.loopStart, 8.0f, 0.01f);
  EXPECT_GE(music.length - music.loopStart, 110.0f);
  EXPECT_TRUE(device.IsStream(music.handle));
  EXPECT_FALSE(device.IsStream(library.Find("Shoot")->handle));
}

TEST(AudioLibraryTest, AFileThatIsNotAWavIsSkippedWithAWarning) {
  // One folder per process: runs from several checkouts at once must not share it.
  const auto folder =
      std::filesystem::temp_directory_path() / ("hoopduel_audio_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "Broken.wav") << "not a wave file";
  NullAudioDevice device;
  AudioLibrary library;
  log::Capture capture;
  EXPECT_EQ(library.LoadFolder(folder, device), 0u);
  EXPECT_EQ(library.Find("Broken"), nullptr);
  EXPECT_TRUE(capture.Contains("Broken.wav"));
  std::filesystem::remove_all(folder);
}

// An Ogg page as an encoder writes it, checksum left at zero (the length does not read it).
std::string OggPage(std::uint64_t samplePosition, const std::string& data) {
  std::string page = "OggS";
  page += '\0';
  page += '\0';
  for (int i = 0; i < 8; ++i) page += static_cast<char>((samplePosition >> (8 * i)) & 0xff);
  page += std::string(12, '\0');
  page += '\1';
  page += static_cast<char>(data.size());
  return page + data;
}

// The identification header: packet type 1, "vorbis", version 0, one channel, 22050 samples a second.
const std::string kMonoIdentification = std::string("\1vorbis") + std::string(4, '\0') + "\1" + "\x22\x56" +
                                        std::string(2, '\0') + std::string(14, '\0');

TEST(AudioLibraryTest, OggVorbisClipsLastTheirLastSamplePositionOverTheirRate) {
  const hoopduel::testing::TempFolder temp;
  const auto& folder = temp.path;
  std::ofstream(folder / "Tune.ogg", std::ios::binary)
      << OggPage(0, kMonoIdentification) << OggPage(11025, "audio") << OggPage(55125, "audio");
  std::ofstream(folder / "NotVorbis.ogg", std::ios::binary) << OggPage(0, "\1opus-ish header");
  NullAudioDevice device;
  AudioLibrary library;
  log::Capture capture;
  EXPECT_EQ(library.LoadFolder(folder, device), 1u);
  ASSERT_NE(library.Find("Tune"), nullptr);
  EXPECT_FLOAT_EQ(library.Find("Tune")->length, 2.5f);
  EXPECT_EQ(library.Find("NotVorbis"), nullptr);
  EXPECT_TRUE(capture.Contains("NotVorbis.ogg"));
}

// A Vorbis comment header: the vendor, then "KEY=value" entries, each after its length.
std::string CommentHeader(const std::vector<std::string>& entries) {
  const auto u32 = [](std::size_t v) {
    std::string out;
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
    return out;
  };
  std::string header = std::string("\3vorbis") + u32(4) + "test" + u32(entries.size());
  for (const std::string& entry : entries) header += u32(entry.size()) + entry;
  return header;
}

TEST(AudioLibraryTest, AnOggFileWithALoopPointIsStreamedMusicThatGoesBackThere) {
  const hoopduel::testing::TempFolder temp;
  const auto& folder = temp.path;
  const auto write = [&](const char* name, const std::vector<std::string>& comments) {
    std::ofstream(folder / name, std::ios::binary)
        << OggPage(0, kMonoIdentification) << OggPage(0, CommentHeader(comments)) << OggPage(220500, "audio");
  };
  // 22050 samples a second, 10 s long: a loop from 2.5 s (any case of the key), or none.
  write("Song.ogg", {"TITLE=Song", "looplength=165375", "loopstart=55125"});
  write("Plain.ogg", {"TITLE=Plain"});
  write("Odd.ogg", {"LOOPSTART=12x"});
  write("Past.ogg", {"LOOPSTART=441000"});  // after the end: no loop point
  NullAudioDevice device;
  AudioLibrary library;
  EXPECT_EQ(library.LoadFolder(folder, device), 4u);
  const AudioClip& song = *library.Find("Song");
  EXPECT_FLOAT_EQ(song.loopStart, 2.5f);
  EXPECT_TRUE(device.IsStream(song.handle));
  for (const char* name : {"Plain", "Odd", "Past"}) {
    EXPECT_EQ(library.Find(name)->loopStart, 0) << name;
    EXPECT_FALSE(device.IsStream(library.Find(name)->handle)) << name;
  }
  EXPECT_FALSE(OggVorbisLoopStart(folder / "Plain.ogg"));
}

}  // namespace
}  // namespace engine
