// Runs routines and delayed calls for the scene: both wait on scaled game time, both belong to a component and
// end with it. Resumed in the frame's routine phase, after Update and before LateUpdate.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/routine.hpp"
#include "engine/core/time.hpp"

namespace engine {

class Component;

class Scheduler {
 public:
  explicit Scheduler(const Time& time) : time_(time) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Runs the routine at once up to its first wait, then from the routine phase of later frames.
  RoutineId Start(const Component* owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const Component* owner);
  bool IsRunning(RoutineId id) const;
  std::size_t RunningCount() const;

  void Invoke(const Component* owner, std::string name, float delay, std::function<void()> call);
  // An empty name cancels every pending call of the owner.
  void CancelInvoke(const Component* owner, std::string_view name = {});
  bool IsInvoking(const Component* owner, std::string_view name) const;

  // The owner is going away: drop its routines and calls without running them.
  void Forget(const Component* owner);
  void Clear();

  // Resumes every routine whose wait is over, then runs every delayed call that is due.
  void RunDue();

 private:
  struct Task {
    RoutineId id = 0;
    const Component* owner = nullptr;
    Routine::Handle handle;
    double wakeAt = 0;
    std::int64_t wakeFrame = 0;
    bool running = false;
    bool stopped = false;
  };
  struct Call {
    const Component* owner = nullptr;
    std::string name;
    double dueAt = 0;
    std::int64_t dueFrame = 0;
    std::function<void()> call;
    bool done = false;
  };

  void Resume(Task& task);
  void Finish(Task& task);
  bool IsDue(double at, std::int64_t frame) const;
  void Compact();

  const Time& time_;
  RoutineId nextId_ = 1;
  std::vector<std::unique_ptr<Task>> tasks_;
  std::vector<Call> calls_;
};

}  // namespace engine
