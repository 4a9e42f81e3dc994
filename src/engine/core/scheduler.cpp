/*
 * Keeps routines and delayed calls in two lists and moves them on whenever RunDue is called. A
 * routine runs inside Start up to its first wait; after that RunDue resumes it once both its wake
 * time and its wake frame have come. Stopping or cancelling only marks entries, and Compact erases
 * them at the end of RunDue, so indexes stay good while callbacks run.
 */
#include "engine/core/scheduler.hpp"

#include <algorithm>

namespace engine {
namespace {
// Waits are compared with a little slack so that 50 frames of 0.02 s reach a 1 s wait exactly.
}  // namespace

Scheduler::~Scheduler() { Clear(); }

RoutineId Scheduler::Start(const Component* owner, Routine routine) {
  auto task = std::make_unique<Task>();
  task->id = nextId_++;
  task->owner = owner;
  task->handle = routine.Release();
  Task& ref = *task;
  // Listed before it first runs, so the routine can already be stopped through its owner. The Task
  // lives on the heap and keeps its address when nested starts grow the vector.
  tasks_.push_back(std::move(task));
  const RoutineId id = ref.id;
  Resume(ref);
  return id;
}

void Scheduler::Resume(Task& task) {
  task.running = true;
  task.handle.resume();
  task.running = false;
  // A stop from inside the routine's own body only sets the flag, because a coroutine must be
  // suspended before its frame is destroyed; the frame is released here instead.
  if (task.stopped || task.handle.done()) {
    Finish(task);
    return;
  }
  auto& promise = task.handle.promise();
  // Even a zero wait lasts until the next frame. A 0.5 s wait begun at time 2.0 in frame 100 needs
  // frame 101 and time 2.5.
  task.wakeFrame = time_.frameCount + 1;
  task.wakeAt = promise.wait == Routine::promise_type::Wait::Seconds ? time_.time + promise.seconds : time_.time;
  promise.wait = Routine::promise_type::Wait::None;
}

void Scheduler::Finish(Task& task) {
  if (task.handle) task.handle.destroy();
  task.handle = {};
  task.stopped = true;
}

void Scheduler::Stop(RoutineId id) {
  for (auto& t : tasks_) {
    if (t->id != id || t->stopped) continue;
    t->stopped = true;
    if (!t->running) Finish(*t);
  }
}

void Scheduler::StopAll(const Component* owner) {
  for (auto& t : tasks_)
    if (t->owner == owner && !t->stopped) Stop(t->id);
}

bool Scheduler::IsRunning(RoutineId id) const {
  return std::any_of(tasks_.begin(), tasks_.end(), [id](const auto& t) { return t->id == id && !t->stopped; });
}

std::size_t Scheduler::RunningCount() const {
  return static_cast<std::size_t>(std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->stopped; }));
}

void Scheduler::Invoke(const Component* owner, std::string name, float delay, std::function<void()> call) {
  calls_.push_back(Call{owner, std::move(name), time_.time + delay, time_.frameCount + 1, std::move(call), false});
}

void Scheduler::CancelInvoke(const Component* owner, std::string_view name) {
  for (auto& c : calls_)
    if (c.owner == owner && (name.empty() || c.name == name)) c.done = true;
}

bool Scheduler::IsInvoking(const Component* owner, std::string_view name) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const Call& c) { return !c.done && c.owner == owner && c.name == name; });
}

void Scheduler::Forget(const Component* owner) {
  StopAll(owner);
  CancelInvoke(owner);
}

void Scheduler::Clear() {
  for (auto& t : tasks_) {
    t->stopped = true;
    if (!t->running) Finish(*t);
  }
  for (auto& c : calls_) c.done = true;
}

bool Scheduler::IsDue(double at, std::int64_t frame) const {
  return time_.frameCount >= frame && time_.time + kWaitSlack >= at;
}

void Scheduler::RunDue() {
  // Index loops: routines and calls may start new ones while they run.
  for (std::size_t i = 0; i < tasks_.size(); ++i) {
    Task& t = *tasks_[i];
    if (!t.stopped && IsDue(t.wakeAt, t.wakeFrame)) Resume(t);
  }
  for (std::size_t i = 0; i < calls_.size(); ++i) {
    if (calls_[i].done || !IsDue(calls_[i].dueAt, calls_[i].dueFrame)) continue;
    calls_[i].done = true;
    // Moved out first: the callback may Invoke again and reallocate calls_ while it is still
    // running.
    auto call = std::move(calls_[i].call);
    call();
  }
  Compact();
}

void Scheduler::Compact() {
  std::erase_if(tasks_, [](const auto& t) { return t->stopped && !t->running; });
  std::erase_if(calls_, [](const Call& c) { return c.done; });
}

}  // namespace engine
