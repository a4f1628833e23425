/*
 * Collects callbacks from several threads in one mutex-guarded list and runs the due ones on the
 * thread that calls Drain. Posting only appends an item with a due time and a running number.
 * Drain moves the due items into a local batch under the lock, sorts them and calls them once the
 * lock is released; the others stay listed for a later pass.
 */
#include "platform/engine/time/MainThreadQueue.h"

#include <exception>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/core/Assert.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/time/Time.h"

namespace engine {
namespace {

struct Item {
    double dueReal;  // unscaled seconds; -1 for "next pass"
    unsigned long long order;
    std::function<void()> fn;
    std::string label;  // a timer's label; empty for a plain post
};

struct QueueState {
    std::mutex mutex;
    std::vector<Item> items;
    unsigned long long nextOrder = 0;
};

QueueState& State() {
    static QueueState s;
    return s;
}

// How a failing callback is named in the log.
std::string Name(const Item& it) {
    return it.label.empty() ? std::string("main-thread callback")
                            : "main-thread timer '" + it.label + "'";
}

}  // namespace

void MainThreadQueue::Post(std::function<void()> fn) {
    if (!fn) return;
    QueueState& s = State();
    std::lock_guard lock(s.mutex);
    // The -1 lies below every clock value, so the next Drain takes the item whatever the time.
    s.items.push_back({-1.0, s.nextOrder++, std::move(fn)});
}

void MainThreadQueue::PostAfter(const TimerDef& def, std::function<void()> fn) {
    ENGINE_ASSERT(def.clock == Clock::Real, "the main-thread queue waits on real time only");
    ENGINE_ASSERT(def.label != nullptr, "a timer needs a label");
    if (!fn) return;
    // Worker threads may read only this atomic copy of the clock, which holds the last frame's
    // time: at 5.0 with a period of 0.5 the item is due at 5.5.
    double due = Time::RealNowForThreads() + (def.periodSeconds > 0 ? def.periodSeconds : 0.0);
    QueueState& s = State();
    std::lock_guard lock(s.mutex);
    s.items.push_back({due, s.nextOrder++, std::move(fn), std::string(def.label.value)});
}

void MainThreadQueue::Drain() {
    QueueState& s = State();
    std::vector<Item> due;
    double now = Time::unscaledTime();
    {
        // The lock ends with this block, before any callback runs: the mutex is not recursive, so
        // a callback that posts would otherwise deadlock.
        std::lock_guard lock(s.mutex);
        std::vector<Item> keep;
        keep.reserve(s.items.size());
        for (Item& it : s.items) {
            if (it.dueReal <= now + 1e-9)
                due.push_back(std::move(it));
            else
                keep.push_back(std::move(it));
        }
        s.items.swap(keep);
    }
    // Timed items keep their due order; plain posts keep posting order.
    std::stable_sort(due.begin(), due.end(), [](const Item& a, const Item& b) {
        double da = a.dueReal < 0 ? -1.0 : a.dueReal;
        double db = b.dueReal < 0 ? -1.0 : b.dueReal;
        // Posts numbered 0 and 3 with timers 1 (due 5.0) and 2 (due 4.9) run as 0, 3, 2, 1.
        if (da != db) return da < db;
        return a.order < b.order;
    });
    for (Item& it : due) {
        try {
            it.fn();
        } catch (const std::exception& e) {
            Log::Error("{} failed: {}", Name(it), e.what());
        } catch (...) {
            Log::Error("{} failed with an unknown exception", Name(it));
        }
    }
}

size_t MainThreadQueue::Pending() {
    QueueState& s = State();
    std::lock_guard lock(s.mutex);
    return s.items.size();
}

void MainThreadQueue::Clear() {
    QueueState& s = State();
    std::lock_guard lock(s.mutex);
    // A batch that Drain has already moved out is not affected and still runs.
    s.items.clear();
}

}  // namespace engine
