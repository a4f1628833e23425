#pragma once
// Routines: C++20 coroutines that the frame loop resumes, for steps that wait.
//
//   engine::Routine Blink(Image* img) {
//       co_await engine::WaitForSeconds(Clock::Game, 0.5);  // stands still at time scale 0
//       img->SetColor(Color::White());
//       co_await engine::WaitForSeconds(Clock::Real, 1);    // whatever the time scale
//       co_await engine::NextFrame();
//       co_await engine::WaitUntil([] { return ready; });
//       co_await OtherRoutine();                    // runs it to completion, then continues
//   }
//
// Every wait for seconds names its clock; every routine is started with a label.
//
// Starting a routine runs it at once up to its first wait. Waits resume at step 8 of a later
// frame (never the frame they began); WaitForEndOfFrame resumes after rendering. A routine
// belongs to an owner (a component): it ends quietly when the owner is disabled, deactivated
// or destroyed. An exception inside a routine is logged with the routine's label and ends it.
// Coroutine lambdas must not capture by reference: their captures die before they resume.
// GCC 12 destroys a lambda or a braced aggregate built inside a co_await expression twice
// (a captured shared pointer then frees its object early): name it first,
//   auto ready = [request] { return request->isDone(); };
//   co_await WaitUntil(ready);

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "platform/engine/time/Clock.h"

namespace engine {

class Object;

namespace detail {

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame, Until };

struct RoutineEntry;

struct RoutinePromiseBase {
    RoutineEntry* entry = nullptr;
    std::coroutine_handle<> continuation;
    std::exception_ptr error;
};

}  // namespace detail

class Routine {
public:
    struct promise_type : detail::RoutinePromiseBase {
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    /// Gives up ownership of the coroutine frame (the scheduler takes it).
    std::coroutine_handle<promise_type> Release() {
        auto h = handle_;
        handle_ = {};
        return h;
    }

    // Awaiting a routine from another routine runs it inline until it completes.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent);
    void await_resume();

private:
    std::coroutine_handle<promise_type> handle_;
};

/// Handle of a started routine; stopping through it is safe after the routine ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineEntry> e) : entry_(std::move(e)) {}
    /// True while the routine has not finished or been stopped.
    bool running() const;
    explicit operator bool() const { return running(); }

private:
    friend class Routines;
    std::weak_ptr<detail::RoutineEntry> entry_;
};

// --- waits ---
namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0.0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Resumes in the next frame.
inline detail::WaitAwaiter NextFrame() {
    return {detail::WaitKind::NextFrame};
}
/// Resumes once `seconds` of `clock` have passed: game time stands still at time scale 0,
/// real time runs whatever the scale. 0 or less: in the next frame.
inline detail::WaitAwaiter WaitForSeconds(Clock clock, double seconds) {
    return {clock == Clock::Game ? detail::WaitKind::GameSeconds : detail::WaitKind::RealSeconds,
            seconds};
}
/// Resumes at the end of the frame, after rendering.
inline detail::WaitAwaiter WaitForEndOfFrame() {
    return {detail::WaitKind::EndOfFrame};
}
/// Resumes in the first frame (from the next one on) where `predicate` answers true.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    return {detail::WaitKind::Until, 0.0, std::move(predicate)};
}
/// Resumes in the first frame where `predicate` answers false.
inline detail::WaitAwaiter WaitWhile(std::function<bool()> predicate) {
    return {detail::WaitKind::Until, 0.0, [p = std::move(predicate)] { return !p(); }};
}

/// The scheduler of every running routine.
class Routines {
public:
    /// Starts `routine` owned by `owner` (a component or game object; nullptr: owned by the
    /// engine) and runs it to its first wait. Returns a handle (not running if it finished).
    /// `label` names the routine in its log lines: a string literal (it is kept, not copied).
    static RoutineHandle Start(Object* owner, Routine routine, const char* label);
    /// Stops a routine; a finished or empty handle does nothing. A routine may stop itself.
    static void Stop(const RoutineHandle& handle);
    /// Stops every routine owned by `owner`.
    static void StopAll(const Object* owner);
    /// Step 8 of the frame: resumes every routine whose wait is over.
    static void Tick();
    /// Step 10: resumes every routine waiting for the end of the frame.
    static void TickEndOfFrame();
    /// Number of routines running.
    static size_t Count();
    /// Drops every routine (engine shut-down).
    static void Clear();
};

}  // namespace engine
