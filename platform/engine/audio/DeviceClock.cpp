#include "platform/engine/audio/DeviceClock.h"

#include <algorithm>
#include <cmath>

namespace engine {

void DeviceClock::Reset(double clockSeconds, double wallSeconds, int bufferFrames) {
    clock_ = clockSeconds;
    lastWall_ = wallSeconds;
    error_ = 0.0;
    buffer_ = std::max(1, bufferFrames);
    stopped_ = false;
}

double DeviceClock::Head(double wallSeconds, const DeviceReading& reading) const {
    const double since = std::clamp((wallSeconds - reading.callbackSeconds) * kRate, 0.0,
                                    static_cast<double>(buffer_));
    return static_cast<double>(reading.renderedFrame - buffer_) + since;
}

DeviceClock::Step DeviceClock::Advance(double wallSeconds, const DeviceReading& reading) {
    Step step;
    const double wallDelta = std::max(0.0, wallSeconds - lastWall_);
    lastWall_ = std::max(lastWall_, wallSeconds);

    if (wallSeconds - reading.callbackSeconds > kStallSeconds) {
        step.stopped = !stopped_;
        stopped_ = true;
        step.delta = std::min(wallDelta, kMaxWallStep);
        clock_ += step.delta;
        return step;
    }
    step.resumed = stopped_;
    stopped_ = false;

    const double target = Head(wallSeconds, reading) / kRate;
    const double drift = target - (clock_ + wallDelta);
    if (clock_ - target > kRebaseSeconds) {
        // The device is far behind the schedule (it stopped, or it was re-based and has not
        // rendered since): the game goes on, and the device catches up in one skip.
        step.delta = std::min(wallDelta, kMaxWallStep);
        step.skipTo = std::llround((clock_ + step.delta) * kRate);
    } else if (std::fabs(drift) > kSnapSeconds) {
        // The device played more (a long frame) or less (it was held up) than the wall
        // clock says: it is the master, so follow it at once, never backwards.
        step.delta = std::max(0.0, target - clock_);
    } else {
        step.delta = std::max(0.0, wallDelta + drift * kPull);
    }
    clock_ += step.delta;
    error_ = target - clock_;
    return step;
}

}  // namespace engine
