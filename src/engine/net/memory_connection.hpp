// Two ends of an in-memory connection, for tests and benchmarks of what runs over a connection: what one end
// sends, the other receives at once; closing either closes both.
#pragma once

#include <deque>
#include <memory>
#include <utility>

#include "engine/net/connection.hpp"

namespace engine::net {

class MemoryEnd final : public Connection {
 public:
  struct Shared {
    std::deque<std::string> toward[2];
    bool closed = false;
  };
  MemoryEnd(std::shared_ptr<Shared> shared, int side) : shared_(std::move(shared)), side_(side) {}

  bool Send(std::string message) override {
    if (shared_->closed || message.size() > kMaxMessageBytes) return false;
    shared_->toward[1 - side_].push_back(std::move(message));
    return true;
  }
  std::optional<std::string> Receive() override {
    auto& inbox = shared_->toward[side_];
    if (inbox.empty()) return std::nullopt;
    std::string message = std::move(inbox.front());
    inbox.pop_front();
    return message;
  }
  State GetState() const override { return shared_->closed ? State::Closed : State::Open; }
  std::string Error() const override { return {}; }
  void Close() override { shared_->closed = true; }

 private:
  std::shared_ptr<Shared> shared_;
  int side_;
};

inline std::pair<std::unique_ptr<Connection>, std::unique_ptr<Connection>> MemoryPair() {
  auto shared = std::make_shared<MemoryEnd::Shared>();
  return {std::make_unique<MemoryEnd>(shared, 0), std::make_unique<MemoryEnd>(shared, 1)};
}

}  // namespace engine::net
