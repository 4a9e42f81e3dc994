// Routines: resumable functions on C++20 coroutines, started on a component. They wait seconds of scaled game
// time or one frame, and end when stopped, when their object is deactivated or destroyed, or when they return.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class Routine {
 public:
  struct promise_type {
    // What the routine is waiting for; read by the scheduler after each resume.
    enum class Wait { None, Seconds, Frame } wait = Wait::None;
    float seconds = 0;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) { Reset(); handle_ = std::exchange(o.handle_, {}); }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  // Hands the coroutine over to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void Reset() { if (handle_) handle_.destroy(); handle_ = {}; }
  Handle handle_;
};

// How far short of its due time a wait still counts as over, so sums of frame times that round just below a
// whole wait do not cost a frame.
inline constexpr double kWaitSlack = 1e-6;

// co_await WaitForSeconds{1.5f}: resumes in the first frame in which 1.5 s of scaled time have passed.
struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::promise_type::Wait::Seconds;
    h.promise().seconds = seconds;
  }
  void await_resume() const noexcept {}
};

// co_await NextFrame{}: resumes in the routine phase of the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = Routine::promise_type::Wait::Frame; }
  void await_resume() const noexcept {}
};

using RoutineId = std::uint64_t;

}  // namespace engine
