#pragma once
// ServiceQueue: how a service stand-in answers: on the main-thread queue after a latency, as the
// real services' callbacks arrive, and not at all once the stand-in was reset (an engine
// shut-down, or a test starting afresh). Once used in an engine run it also resets its
// stand-in at that run's shut-down. Main thread only.

#include <functional>

namespace sdk {

class ServiceQueue {
public:
    /// `label` names the stand-in's answers in the log (a string literal); `reset` forgets the
    /// stand-in's state and runs at shut-down after Use.
    ServiceQueue(const char* label, std::function<void()> reset)
        : label_(label), reset_(std::move(reset)) {}

    /// Marks the stand-in used in this engine run (nothing without a running engine).
    void Use();
    /// Runs `fn` after `latencySeconds` of real time (0 or less: at the next pass of the
    /// queue), unless Drop comes first.
    void Deliver(double latencySeconds, std::function<void()> fn);
    /// Drops every answer still queued; the next Use hooks the reset again.
    void Drop();

private:
    const char* label_;
    std::function<void()> reset_;
    unsigned generation_ = 0;
    bool hooked_ = false;
};

}  // namespace sdk
