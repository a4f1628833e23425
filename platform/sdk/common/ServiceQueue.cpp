/*
 * Posts each answer with the generation number current at that moment. Drop raises the number, so
 * an answer queued before it finds a mismatch and does nothing when its turn comes.
 */
#include "platform/sdk/common/ServiceQueue.h"

#include "platform/engine/app/Engine.h"
#include "platform/engine/time/MainThreadQueue.h"

namespace sdk {

void ServiceQueue::Use() {
    if (hooked_ || !engine::Engine::initialized()) return;
    hooked_ = true;
    // The hook and the queued answers hold a bare `this`, so the object must outlive them.
    engine::Engine::AddShutdownHook([this] {
        if (reset_) reset_();
        Drop();
    });
}

void ServiceQueue::Deliver(double latencySeconds, std::function<void()> fn) {
    if (!fn) return;
    const unsigned generation = generation_;
    auto guarded = [this, generation, fn = std::move(fn)] {
        if (generation == generation_) fn();
    };
    if (latencySeconds <= 0)
        engine::MainThreadQueue::Post(std::move(guarded));
    else
        engine::MainThreadQueue::PostAfter(
            {.clock = engine::Clock::Real, .periodSeconds = latencySeconds, .label = label_},
            std::move(guarded));
}

void ServiceQueue::Drop() {
    ++generation_;
    hooked_ = false;
}

}  // namespace sdk
