#include "app/application.hpp"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>

#include "app/data_folder.hpp"
#include "app/window_memory.hpp"
#include "app/config/cpu_scripts.hpp"
#include "app/tools/option_checks.hpp"
#include "engine/ads/simulated_advertising.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/render/null_renderer.hpp"
#include "engine/sdl/sdl_audio_device.hpp"
#include "engine/sdl/sdl_font_rasterizer.hpp"
#include "engine/store/queued_store.hpp"
#include "engine/store/sqlite_store.hpp"
#include "engine/ui/widget_path.hpp"
#include "shell/game_manager.hpp"
#ifdef __EMSCRIPTEN__
#include "engine/store/synced_store.hpp"
#include "engine/web/browser_page.hpp"
#endif

namespace hoopduel::app {
namespace {
constexpr int kDefaultFrameRate = 60;
constexpr float kNoticeSeconds = 12;  // long enough to read a sentence about the profile
}

Application::Application(Options options)
    : options_(std::move(options)), profilePath_(engine::ProfileDirectory(options_.profileDir) / "profile.db") {
  engine::log::SetLevel(options_.verbose ? engine::log::Level::Info : engine::log::Level::Warning);
}

Application::~Application() {
  if (sceneLeftToProcessEnd_) (void)host_.release();
  else host_.reset();
}

bool Application::OpenProfile() {
  // A replay plays on the profile it was recorded with, kept in memory: the saved one is not touched.
  if (replay_.Replaying()) {
    store_ = replay_.RecordedProfile();
    return true;
  }
  engine::StoreOpenFailure failure;
#ifdef __EMSCRIPTEN__
  constexpr auto startCopy = engine::StartCopy::AtOpen;
#else
  constexpr auto startCopy = engine::StartCopy::Later;  // the writer thread's first job, not the first frame's
#endif
  if (auto opened = engine::SqliteStore::Open(profilePath_, &failure, {}, startCopy)) {
    profileNotice_ = opened->Notice();
#ifdef __EMSCRIPTEN__
    // The browser keeps the profile folder only once it is copied into its storage: after every write.
    store_ = std::make_unique<engine::SyncedStore>(std::move(opened), engine::web::SyncProfile);
#else
    // The disk, and any program holding the file, is the writer thread's to wait for, never a frame's.
    store_ = std::make_unique<engine::QueuedStore>(std::move(opened));
#endif
    return true;
  }
  // Two copies writing one profile would undo each other's coins: the second one does not start.
  if (failure.reason == engine::StoreOpenFailure::Reason::InUse) {
    std::fprintf(stderr, "hoopduel: %s; close it first\n", failure.message.c_str());
    return false;
  }
  // A profile that reads is played as it is; either way the player is told that nothing will be kept.
  store_ = std::make_unique<engine::MemoryStore>(failure.readOnly.value_or(engine::KeyValueStore::Entries{}));
  profileNotice_ = failure.message + ". This session will not be saved.";
  engine::log::Warn("{}", profileNotice_);
  return true;
}

void Application::ShowProfileNotice() {
  if (profileNotice_.empty()) return;
  std::fprintf(stderr, "hoopduel: %s\n", profileNotice_.c_str());
  if (auto* manager = host_->scene().Service<GameManager>()) manager->ShowStatus(profileNotice_, kNoticeSeconds);
}

bool Application::OpenBackends() {
  if (!options_.headless) {
    engine::WindowPlacement placement = LoadWindowPlacement(*store_);
    placement.fullscreen |= options_.fullscreen;
    engine::WindowFailure failure = engine::WindowFailure::None;
    window_ = engine::SdlWindow::Open("Hoop Duel", placement, &failure);
    if (failure == engine::WindowFailure::NoDisplay)
      std::fprintf(stderr, "hoopduel: there is no display to open the game's window on; "
                           "run it with --headless to play without one\n");
    if (!window_) return false;
    renderer_ = &window_->renderer();
    audio_ = engine::SdlAudioDevice::Open();
  } else if (!options_.screenshot.empty()) {
    offscreen_ = engine::SdlOffscreen::Create(static_cast<int>(engine::kCanvasSize.x),
                                              static_cast<int>(engine::kCanvasSize.y));
    if (!offscreen_) return false;
    renderer_ = &offscreen_->renderer();
  } else {
    nullRenderer_ = std::make_unique<engine::NullRenderer>();
    renderer_ = nullRenderer_.get();
  }
  // Text is only worth rasterizing when something will be seen.
  if (!nullRenderer_) fonts_ = std::make_unique<engine::SdlFontRasterizer>();
  if (!audio_) audio_ = std::make_unique<engine::NullAudioDevice>();
  audio_->SetMasterMute(options_.mute);
  if (options_.ads) ads_ = std::make_unique<engine::SimulatedAdvertising>(host_->scene());
  else ads_ = std::make_unique<engine::AdvertsOff>();
  return true;
}

bool Application::OpenInputScript() {
  if (options_.inputScript.empty()) return true;
  script_ = engine::InputScript::Load(options_.inputScript);
  if (!script_) return false;
  script_->Play(host_->scene().time());
  // Widget lines tap whatever the game shows at their path when they are due, scrolling a list to it first.
  script_->LocateWidgets([this](std::string_view path, std::string& error) {
    return engine::RevealWidget(host_->scene(), path, &error);
  });
  host_->input().AddSource(*script_);
  return true;
}

int Application::Run() {
  const DataFolderSearch data = FindDataFolder(options_.configDir);
  if (!data.found) {
    std::fprintf(stderr, "hoopduel: %s\n", DescribeMissingData(data).c_str());
    return 2;
  }
  const std::string profile = options_.replay.empty() ? profilePath_.string() : "as recorded in " + options_.replay;
  std::printf("hoopduel %s: data %s, profile %s\n", HOOPDUEL_VERSION, data.found->c_str(), profile.c_str());
  std::fflush(stdout);
  try {
    host_ = std::make_unique<GameHost>(*data.found);
    CheckCpuScripts(host_->config(), *data.found);
    replay_.Prepare(options_, *data.found);
  } catch (const std::runtime_error& e) {  // ConfigError, ReplayError
    std::fprintf(stderr, "hoopduel: %s\n", e.what());
    return 2;
  }
  if (!OpenProfile()) return 1;
  // Without --seed every session draws anew; the seed is logged and recorded, so the run can still be replayed.
  if (!options_.seedGiven) options_.seed = engine::Random::DrawSeed();
  host_->scene().random().Seed(options_.seed);
  if (!replay_.Replaying()) engine::log::Info("random seed {}{}", options_.seed, options_.seedGiven ? "" : " (drawn)");
  if (const auto today = ParseCalendarDay(options_.today)) host_->scene().clock().Pin(*today);
  host_->input().SetDevShortcuts(options_.dev);
  try {
    replay_.Begin(*host_, options_, *store_);
  } catch (const ReplayError& e) {
    std::fprintf(stderr, "hoopduel: %s\n", e.what());
    return 2;
  }
  if (!OpenBackends() || !OpenInputScript()) return 1;
  if (window_) {
    host_->input().AddSource(replay_.WindowInput(*window_));
    host_->scene().SetService<engine::WindowMode>(window_.get());
  }
#ifdef __EMSCRIPTEN__
  OfferPageServices();
#endif
  // Pictures, like text, are only read and drawn for a run that shows something.
  host_->Install({*renderer_, *audio_, *ads_, *store_, fonts_.get(), nullRenderer_ ? nullptr : &pictures_});
  OfferOnlinePlay();
  if (!options_.trace.empty()) host_->TraceTo(options_.trace);
  if (replay_.TakesFingerprints()) host_->scene().BuildDeferredAtOnce();
  host_->Build(options_.showcase);
  ShowProfileNotice();
#ifdef __EMSCRIPTEN__
  if (!options_.headless) return RunInBrowser();
#endif
  const int status = options_.headless ? RunHeadless() : RunWindow();
  if (!host_->FinishTrace()) {
    std::fprintf(stderr, "hoopduel: could not write the trace to %s\n", options_.trace.c_str());
    return 1;
  }
  return status;
}

void Application::OfferOnlinePlay() {
  // A replay plays what was recorded, and a recording could not hold what came over the network.
  if (replay_.Replaying() || !options_.record.empty()) return;
#ifdef __EMSCRIPTEN__
  // A page cannot wait on the network: only its animation frames move a session along, and a headless run has none.
  if (options_.headless) return;
#endif
  std::optional<MatchWindow> shown;
  if (window_) shown.emplace(MatchWindow{*renderer_, *audio_, *fonts_, pictures_});
#ifdef __EMSCRIPTEN__
  const std::string serverHost = engine::web::PageHost();  // by default the rooms are where the page came from
#else
  const std::string serverHost = "127.0.0.1";
#endif
  online_ = std::make_unique<OnlineLobby>(OnlineLobby::Setup{host_->data(), *store_, options_.network.server,
                                                             serverHost, options_.network.ticks, host_->scene(),
                                                             window_.get(), shown, std::cout});
  host_->scene().SetService<OnlinePlay>(online_.get());
}

bool Application::PlayOnlineFrame(float delta) {
  if (!online_) return false;
  if (!online_->InMatch()) {
    online_->Poll();
    return false;
  }
  // The menu is the game's own interface, drawn over the match: its frame runs undrawn, then its canvases.
  online_->PlayFrame([this, delta] {
    host_->ShowFrames(false);
    Step(delta);
    host_->ShowFrames(true);
    if (auto* ui = host_->scene().Service<engine::UiSystem>()) ui->Render(host_->scene());
  });
  return true;
}

bool Application::OnlineSessionLive() const { return online_ && online_->Status().Live(); }

// Nobody sees the frames of a headless run: only the last one is drawn, and only for a screenshot (and the frame
// a freeze of the picture holds, which the screenshot shows while the freeze lasts).
int Application::RunHeadless() {
  host_->ShowFrames(false);
  for (int i = 0; i < options_.frames && !host_->input().QuitRequested(); ++i) {
    Step(FixedFrameSeconds());
    // The frames of a headless run follow no clock: an online session is played out before the next one.
    if (online_) online_->PlayOut();
    if (offscreen_ && renderer_->WantsPicture()) DrawFrame();
  }
  if (!offscreen_) return 0;
  DrawFrame();
  return offscreen_->SavePng(options_.screenshot) ? 0 : 1;
}

void Application::DrawFrame() {
  renderer_->BeginFrame();
  host_->engine().Draw();
  renderer_->EndFrame();
}

// A frame of a run that does not follow the clock: as long as the game's frame-rate cap asks for.
float Application::FixedFrameSeconds() const {
  const int cap = host_->scene().time().targetFrameRate;
  return 1.0f / static_cast<float>(cap > 0 ? cap : kDefaultFrameRate);
}

void Application::Step(float delta) {
  const float played = replay_.BeforeFrame(host_->input(), delta);
  host_->Frame(played);
  replay_.AfterFrame(*host_, played);
}

int Application::RunWindow() {
  using Clock = std::chrono::steady_clock;
  auto previous = Clock::now();
  auto lastSaved = previous;
  float delta = 1.0f / kDefaultFrameRate;
  for (int frame = 0; !host_->input().QuitRequested() && !window_->QuitSeen() &&
                      (options_.frames < 0 || frame < options_.frames) && !replay_.Over();
       ++frame) {
    // Hidden or minimised, the game stands still; the events that come meanwhile (a quit) wait for the frame,
    // and the time spent away is not played. An online session goes on: the other player does not wait.
    if (window_->IsHidden() && !OnlineSessionLive()) {
      while (window_->IsHidden() && !window_->QuitSeen()) window_->WaitForEvents();
      previous = Clock::now();
      delta = 1.0f / kDefaultFrameRate;
    }
    if (PlayOnlineFrame(delta)) {
      // The game stands still while the match is played online: that time is not its own to play.
      previous = Clock::now();
      delta = 1.0f / kDefaultFrameRate;
      continue;
    }
    renderer_->BeginFrame();
    Step(delta);
    renderer_->EndFrame();
    audio_->DecodeNextClip();
    if (const int cap = host_->scene().time().targetFrameRate; cap > 0)
      std::this_thread::sleep_until(previous + std::chrono::duration<double>(1.0 / cap));
    const auto now = Clock::now();
    // A window dragged about changes every frame: its place is written once a second at most, and at the end.
    if (now - lastSaved > std::chrono::seconds(1) && window_->TakePlacementChange()) {
      SaveWindowPlacement(*store_, window_->Placement());
      lastSaved = now;
    }
    delta = std::chrono::duration<float>(now - previous).count();
    previous = now;
  }
  SaveWindowPlacement(*store_, window_->Placement());
  return 0;
}

}  // namespace hoopduel::app
