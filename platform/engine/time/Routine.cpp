/*
 * Keeps one shared entry per started routine and resumes its coroutine when the recorded wait is
 * over. A co_await on a wait writes its kind and due time into the entry; Tick and TickEndOfFrame
 * read them, check the owner and resume the innermost coroutine. Nested routines share the entry
 * of the outermost one and hand control back to their parent when they finish. Entries whose frame
 * is freed stay listed until the prune that closes a pass.
 */
#include "platform/engine/time/Routine.h"

#include <vector>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/time/Time.h"

namespace engine {
namespace detail {

struct RoutineEntry {
    // Owns the outermost frame; null once the frame is freed, which is what lets Prune drop the
    // entry.
    std::coroutine_handle<Routine::promise_type> top;
    std::coroutine_handle<> current;  // innermost suspended coroutine
    Ref<Object> owner;
    // Tells a routine started without an owner from one whose owner has died, since the reference
    // is empty in both cases.
    bool hasOwner = false;
    const char* label = "";
    WaitKind kind = WaitKind::None;
    double due = 0.0;
    std::function<bool()> predicate;
    int64_t suspendFrame = 0;
    bool done = false;
    bool stopped = false;
    bool running = false;  // inside resume()
};

}  // namespace detail

namespace {

using detail::RoutineEntry;
using detail::WaitKind;

std::vector<std::shared_ptr<RoutineEntry>>& Entries() {
    static std::vector<std::shared_ptr<RoutineEntry>> entries;
    return entries;
}

void Destroy(RoutineEntry& e) {
    if (e.top) {
        // Nested Routine objects live in the frame that awaits them, so destroying the outermost
        // frame frees the inner ones through their destructors.
        e.top.destroy();
        e.top = {};
    }
    e.current = {};
}

// Ends a routine; a running one (it stopped itself) is freed once it suspends.
void StopEntry(RoutineEntry& e) {
    e.stopped = true;
    // Destroying a coroutine that is not suspended is undefined behaviour, so for a running one
    // only the flag is set and ResumeEntry frees it afterwards.
    if (!e.running) Destroy(e);
}

// Resumes the innermost coroutine; returns false when the routine is over.
bool ResumeEntry(const std::shared_ptr<RoutineEntry>& e) {
    // Must be cleared before the resume: the coroutine records its next wait during that call, and
    // clearing it later would lose the wait.
    e->kind = WaitKind::None;
    e->running = true;
    e->current.resume();
    e->running = false;
    if (e->top.done()) {
        e->done = true;
        // A nested routine's exception is rethrown in its parent by await_resume, so only one that
        // no routine caught arrives here. It is read before Destroy frees the promise that holds
        // it.
        if (auto err = e->top.promise().error) {
            std::string owner = e->owner ? e->owner->name() : std::string("engine");
            try {
                std::rethrow_exception(err);
            } catch (const std::exception& ex) {
                Log::Error("routine '{}' on '{}' failed: {}", e->label, owner, ex.what());
            } catch (...) {
                Log::Error("routine '{}' on '{}' failed with an unknown exception", e->label,
                           owner);
            }
        }
    }
    if (e->done || e->stopped) {
        Destroy(*e);
        return false;
    }
    return true;
}

bool OwnerGone(const RoutineEntry& e) {
    if (!e.hasOwner) return false;
    Object* o = e.owner.get();
    if (!o) return true;
    // Being switched off counts as gone for components and game objects; another kind of owner
    // ends its routines only when it no longer exists.
    if (auto* c = dynamic_cast<Component*>(o)) return !c->isActiveAndEnabled();
    if (auto* g = dynamic_cast<GameObject*>(o)) return !g->activeInHierarchy();
    return false;
}

// Stops the routine when its owner is gone or switched off; true when it did.
bool StopIfOwnerGone(RoutineEntry& e) {
    if (!OwnerGone(e)) return false;
    StopEntry(e);
    return true;
}

void Prune() {
    auto& v = Entries();
    std::erase_if(v, [](const std::shared_ptr<RoutineEntry>& e) { return !e->top && !e->running; });
}

}  // namespace

// --- Routine ---

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    // A finished nested routine makes its parent the innermost coroutine again and jumps straight
    // into it, within the same resume. The outermost one has no continuation, so control returns
    // to ResumeEntry, which finds it done.
    if (p.continuation) {
        if (p.entry) p.entry->current = p.continuation;
        return p.continuation;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> parent) {
    auto& child = handle_.promise();
    // Sharing the parent's entry lets a wait inside the child park the whole chain. Returning the
    // child's handle starts it at once, as it was created suspended.
    child.entry = parent.promise().entry;
    child.continuation = parent;
    if (child.entry) child.entry->current = handle_;
    return handle_;
}

void Routine::await_resume() {
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

bool RoutineHandle::running() const {
    auto e = entry_.lock();
    return e && !e->done && !e->stopped;
}

void detail::WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    RoutineEntry* e = h.promise().entry;
    ENGINE_ASSERT(e, "a routine waited without being started through Routines::Start");
    e->current = h;
    e->kind = kind;
    e->suspendFrame = Time::frameCount();
    switch (kind) {
        case WaitKind::GameSeconds:
            // Counts from the event time, so consecutive waits do not drift: a routine woken for
            // 1.0 in a frame at 1.008 that waits 0.5 more is due at 1.5, not 1.508.
            e->due = Time::time() + seconds;
            break;
        case WaitKind::RealSeconds:
            e->due = Time::unscaledTime() + seconds;
            break;
        case WaitKind::Until:
            e->predicate = std::move(predicate);
            break;
        default:
            break;
    }
}

// --- Routines ---

RoutineHandle Routines::Start(Object* owner, Routine routine, const char* label) {
    ENGINE_ASSERT(label != nullptr, "a routine needs a label");
    if (!routine.valid()) return {};
    auto e = std::make_shared<RoutineEntry>();
    e->top = routine.Release();
    e->current = e->top;
    e->owner = Ref<Object>(owner);
    e->hasOwner = owner != nullptr;
    e->label = label;
    // Must be set before the first resume, because the first wait looks up its entry through the
    // promise.
    e->top.promise().entry = e.get();
    Entries().push_back(e);
    RoutineHandle handle{e};
    // Passes the local pointer, not the list element: the routine may start others while it runs,
    // and the growing list could move its elements.
    ResumeEntry(e);
    return handle;
}

void Routines::Stop(const RoutineHandle& handle) {
    auto e = handle.entry_.lock();
    if (e && !e->done) StopEntry(*e);
}

void Routines::StopAll(const Object* owner) {
    if (!owner) return;
    for (auto& e : Entries()) {
        if (e->hasOwner && e->owner.id() == owner->instanceId() && !e->done) StopEntry(*e);
    }
}

void Routines::Tick() {
    // Routines started during this pass wait for the next frame: take the list as it is now.
    std::vector<std::shared_ptr<RoutineEntry>> snapshot = Entries();
    int64_t frame = Time::frameCount();
    for (auto& e : snapshot) {
        if (!e->top || e->stopped || e->done) continue;
        if (StopIfOwnerGone(*e)) continue;
        // A wait begun in frame 10 is first looked at in frame 11, even when its seconds are 0 or
        // already past.
        if (e->suspendFrame >= frame) continue;
        switch (e->kind) {
            case WaitKind::NextFrame:
                ResumeEntry(e);
                break;
            case WaitKind::GameSeconds:
                if (Time::frameTime() + 1e-9 >= e->due) {
                    // Makes Time::time() answer the due time, not the frame's time, while the
                    // routine runs.
                    Time::ScopedEventTime at(e->due);
                    ResumeEntry(e);
                }
                break;
            case WaitKind::RealSeconds:
                if (Time::unscaledTime() + 1e-9 >= e->due) ResumeEntry(e);
                break;
            case WaitKind::Until: {
                bool ready = false;
                try {
                    ready = e->predicate && e->predicate();
                } catch (const std::exception& ex) {
                    Log::Error("routine '{}' condition failed: {}", e->label, ex.what());
                    StopEntry(*e);
                    break;
                }
                if (ready) ResumeEntry(e);
                break;
            }
            default:
                break;
        }
    }
    Prune();
}

void Routines::TickEndOfFrame() {
    std::vector<std::shared_ptr<RoutineEntry>> snapshot = Entries();
    for (auto& e : snapshot) {
        // There is no frame check here, so a wait begun earlier in this frame ends in this pass. A
        // routine that waits for the end of frame again is not visited twice, and resumes at the
        // next pass.
        if (!e->top || e->stopped || e->done || e->kind != WaitKind::EndOfFrame) continue;
        if (StopIfOwnerGone(*e)) continue;
        ResumeEntry(e);
    }
    Prune();
}

size_t Routines::Count() {
    size_t n = 0;
    for (auto& e : Entries())
        if (e->top && !e->stopped && !e->done) ++n;
    return n;
}

void Routines::Clear() {
    // The frames go before the entries because their promises hold raw pointers to them.
    for (auto& e : Entries()) Destroy(*e);
    Entries().clear();
}

}  // namespace engine
