// Routines: C++20 coroutines owned by one component and stepped by the engine's frame.
//
//   Routine FadeOut() {
//     co_await WaitForSeconds(0.5f);   // game time: held while the time scale is 0
//     co_await WaitForEndOfFrame();
//     co_await WaitForNextFrame();
//     co_await WaitForSecondsRealtime(1);
//     co_await StartCoroutine(Other());  // until that routine ends
//   }
//
// StartCoroutine runs the routine up to its first wait before it returns. Every wait, even of
// zero seconds, resumes in a later frame, in the routine step, in the order routines were
// started; an end-of-frame wait resumes at the end of the current frame when it begins before
// that point, else at the end of the next one.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

enum class WaitKind { None, NextFrame, EndOfFrame, GameSeconds, RealSeconds, Routine };

struct Wait {
  WaitKind kind = WaitKind::None;
  double seconds = 0;      // for the timed kinds
  uint64_t routineId = 0;  // for WaitKind::Routine
};

class Routine {
 public:
  struct promise_type {
    Wait wait;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    // Game logic throws nothing; an escaping exception is a programming fault.
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // Hands the coroutine frame to the scheduler, which destroys it when the routine ends.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

namespace detail {
struct WaitAwaiter {
  Wait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = wait; }
  void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter WaitForNextFrame() {
  return {{WaitKind::NextFrame, 0, 0}};
}
inline detail::WaitAwaiter WaitForEndOfFrame() {
  return {{WaitKind::EndOfFrame, 0, 0}};
}
inline detail::WaitAwaiter WaitForSeconds(double seconds) {
  return {{WaitKind::GameSeconds, seconds, 0}};
}
inline detail::WaitAwaiter WaitForSecondsRealtime(double seconds) {
  return {{WaitKind::RealSeconds, seconds, 0}};
}

// The handle of a started routine: stop it with StopCoroutine, or co_await it to wait until
// it ends. A default handle names no routine (StartCoroutine on an inactive object).
class Coroutine {
 public:
  Coroutine() = default;
  explicit Coroutine(uint64_t id) : id_(id) {}
  uint64_t id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }

  bool await_ready() const noexcept { return id_ == 0; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = {WaitKind::Routine, 0, id_};
  }
  void await_resume() const noexcept {}

 private:
  uint64_t id_ = 0;
};

}  // namespace engine
