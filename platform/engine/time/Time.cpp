/*
 * Holds the game and real clocks in one static state that AdvanceFrame moves once per frame and
 * the getters read. ScopedEventTime temporarily overrides the game time seen through time(), while
 * frameTime() keeps the frame's value. Only the atomic copy of real time is meant for other
 * threads.
 */
#include "platform/engine/time/Time.h"

#include <atomic>

namespace engine {
namespace {

struct Clocks {
    double gameNow = 0.0;
    double realNow = 0.0;
    float scale = 1.0f;         // scale in effect for this frame
    float pendingScale = 1.0f;  // applies from the next frame
    float delta = 0.f;
    float unscaledDelta = 0.f;
    int64_t frames = 0;
    bool hasEvent = false;
    double eventTime = 0.0;
};

Clocks& C() {
    static Clocks c;
    return c;
}

std::atomic<double> gRealForThreads{0.0};

}  // namespace

double Time::time() {
    return C().hasEvent ? C().eventTime : C().gameNow;
}
double Time::frameTime() {
    return C().gameNow;
}
double Time::unscaledTime() {
    return C().realNow;
}
float Time::deltaTime() {
    return C().delta;
}
float Time::unscaledDeltaTime() {
    return C().unscaledDelta;
}
float Time::timeScale() {
    // Answers the requested scale, so a value just set reads back at once although the current
    // frame still runs at the old one.
    return C().pendingScale;
}
float Time::frameTimeScale() {
    return C().scale;
}
void Time::SetTimeScale(float scale) {
    C().pendingScale = scale < 0.f ? 0.f : scale;
}
int64_t Time::frameCount() {
    return C().frames;
}

double Time::UnscaledAtGameTime(double gameTime) {
    const Clocks& c = C();
    // Game time stands still at scale 0: every moment of the frame is its real end.
    if (c.scale <= 0.f) return c.realNow;
    // With game time 10, real time 20 and scale 0.5, game time 9.995 lies 0.005 back, which is
    // 0.01 real seconds, giving 19.99.
    return c.realNow + (gameTime - c.gameNow) / c.scale;
}

double Time::eventUnscaledTime() {
    return UnscaledAtGameTime(time());
}

double Time::RealNowForThreads() {
    return gRealForThreads.load(std::memory_order_relaxed);
}

Time::ScopedEventTime::ScopedEventTime(double gameTime)
    : previous_(C().eventTime), hadPrevious_(C().hasEvent) {
    C().hasEvent = true;
    C().eventTime = gameTime;
}

Time::ScopedEventTime::~ScopedEventTime() {
    // Restoring the saved pair, not just clearing the flag, lets guards nest: an inner one gives
    // the outer event its time back.
    C().hasEvent = hadPrevious_;
    C().eventTime = previous_;
}

void Time::AdvanceFrame(double unscaledDelta) {
    Clocks& c = C();
    if (unscaledDelta < 0) unscaledDelta = 0;
    // Taken over before the clocks move, so one scale holds for the whole frame: a real delta of
    // 0.02 at scale 0.5 adds 0.01 to game time.
    c.scale = c.pendingScale;
    c.realNow += unscaledDelta;
    c.gameNow += unscaledDelta * c.scale;
    c.unscaledDelta = static_cast<float>(unscaledDelta);
    c.delta = static_cast<float>(unscaledDelta * c.scale);
    c.frames++;
    // Relaxed order is enough because the number stands alone and publishes no other data.
    gRealForThreads.store(c.realNow, std::memory_order_relaxed);
}

void Time::Reset() {
    C() = Clocks{};
    gRealForThreads.store(0.0);
}

}  // namespace engine
