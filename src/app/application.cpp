#include "app/application.hpp"

#include "engine/core/log.hpp"
#include "engine/store/sqlite_store.hpp"

namespace hoopduel::app {
namespace {
constexpr int kDefaultFrameRate = 60;
}

Application::Application(Options options) : options_(std::move(options)) {
  if (options_.seedGiven) scene_.random().Seed(options_.seed);
  OpenProfile();
}

Application::~Application() { scene_.Clear(); }

void Application::OpenProfile() {
  const auto path = engine::ProfileDirectory(options_.profileDir) / "profile.db";
  store_ = engine::SqliteStore::Open(path);
  if (!store_) {
    engine::log::Warn("playing without a saved profile: nothing will be kept after this run");
    store_ = std::make_unique<engine::MemoryStore>();
  }
}

int Application::Run() { return RunHeadless(); }

int Application::RunHeadless() {
  const float frameTime = 1.0f / kDefaultFrameRate;
  for (int i = 0; i < options_.frames; ++i) engine_.Frame(frameTime);
  return 0;
}

}  // namespace hoopduel::app
