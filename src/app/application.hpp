// The running program: the backends chosen for this run (a window, or headless with null backends and an
// offscreen renderer for screenshots), the profile store, and the loop that drives the game's frames.
#pragma once

#include <memory>
#include <optional>

#include "app/game_host.hpp"
#include "app/online/online_lobby.hpp"
#include "app/options.hpp"
#include "app/replay/replay_run.hpp"
#include "engine/input/input_script.hpp"
#include "engine/sdl/sdl_offscreen.hpp"
#include "engine/sdl/sdl_picture_loader.hpp"
#include "engine/sdl/sdl_window.hpp"
#ifdef __EMSCRIPTEN__
#include "engine/input/input_devices.hpp"
#include "engine/web/browser_page.hpp"
#endif

namespace hoopduel::app {

class Application {
 public:
  explicit Application(Options options);
  ~Application();

  // Runs the program; returns the process exit status (2 for missing or broken game data).
  int Run();
  // For a program that ends with the run: the destructor then closes the backends, the profile, the recording and
  // the trace as ever, but leaves the scene's objects to go with the process (their hooks keep nothing, and
  // freeing them one by one took a tenth of a short run). The process must end right after, without its exit
  // handlers (std::_Exit), which would find that memory unfreed.
  void LeaveSceneToProcessEnd() { sceneLeftToProcessEnd_ = true; }

 private:
  bool OpenProfile();  // false: another copy of the game holds the profile
  // Tells the player on screen (and on the error stream) what opening the profile found, if anything.
  void ShowProfileNotice();
  bool OpenBackends();
  bool OpenInputScript();
  int RunHeadless();
  // One frame drawn and shown, outside the engine frame (a headless run draws only the frames it needs).
  void DrawFrame();
  int RunWindow();
  float FixedFrameSeconds() const;
  int RunInBrowser();  // browser_run.cpp: the browser build's loop
  void OfferPageServices();
  void EndInBrowser();
  // One frame of the game, recorded or played back when the run says so.
  void Step(float delta);
  // The ONLINE screen's way to the server, as a scene service.
  void OfferOnlinePlay();
  // While a match is played online the window shows it and not the game: true for such a frame. The game's
  // frame of `delta` seconds runs only while the match's menu (a panel of the game's ONLINE screen) lies over it.
  bool PlayOnlineFrame(float delta);
  // A session with the other player live: it goes on while the window is hidden.
  bool OnlineSessionLive() const;

  Options options_;
  std::filesystem::path profilePath_;
  std::string profileNotice_;
  // Backends first: they outlive the host, whose destructor clears the scene.
  std::unique_ptr<engine::SdlWindow> window_;
  std::unique_ptr<engine::SdlOffscreen> offscreen_;
  std::unique_ptr<engine::Renderer> nullRenderer_;
  engine::Renderer* renderer_ = nullptr;
  std::unique_ptr<engine::AudioDevice> audio_;
  std::unique_ptr<engine::FontRasterizer> fonts_;
  engine::SdlPictureLoader pictures_;
  std::unique_ptr<engine::Advertising> ads_;
  std::unique_ptr<engine::KeyValueStore> store_;
  std::optional<engine::InputScript> script_;
  std::unique_ptr<GameHost> host_;
  bool sceneLeftToProcessEnd_ = false;
  ReplayRun replay_;
  std::unique_ptr<OnlineLobby> online_;
#ifdef __EMSCRIPTEN__
  engine::web::PageFullscreen pageFullscreen_;
  engine::InputDevices pageDevices_;
#endif
};

}  // namespace hoopduel::app
