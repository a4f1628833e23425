#pragma once
// The window's real-time clock, read from the audio device: how far the device has played.
//
// A device's clock differs from the wall clock (by 0.01 to 0.5 percent), and a long frame of
// the main thread does not stop it. Commands are stamped from the engine's real time, so
// that time must follow the device, or every command drifts late. Once a frame the frame
// loop asks this clock for the frame's real-time delta:
//
// - Steady play: the wall clock's delta, nudged a tenth of the way towards the device's
//   head each frame, never below 0, so animation stays smooth and time never runs back.
//   When the two part by more than 20 ms in a frame, the clock goes to the device's head
//   at once (still never back).
// - A long frame (a hitch, a dragged window): the device played on, and the delta is what
//   it played, so the schedule keeps its phase (timers that fell due fire at their due
//   times; pass grids in the mixer have already started their passes).
// - No callback for a while (the device stopped; a suspended machine): the clamped wall
//   clock runs the game on. When callbacks come back far behind the schedule, the clock
//   asks the mixer to skip ahead to it (a re-base) rather than play the backlog.
//
// The head: the callback that rendered up to frame R at wall time tc has the device playing
// R - buffer then, and one buffer later it plays R; between callbacks the head is that line,
// capped at R. Pure arithmetic on the readings, so it is tested without a device.

#include <cstdint>

namespace engine {

/// What the device's callback last published.
struct DeviceReading {
    int64_t renderedFrame = 0;     ///< timeline frame after the last render
    double callbackSeconds = 0.0;  ///< wall time of that render
};

class DeviceClock {
public:
    /// Frame rate of the timeline.
    static constexpr double kRate = 48000.0;
    /// Share of the distance to the device's head made up per frame.
    static constexpr double kPull = 0.1;
    /// Longest frame delta while the device does not call back (as the wall-clock loop).
    static constexpr double kMaxWallStep = 0.1;
    /// The device counts as stopped after this long without a callback, seconds.
    static constexpr double kStallSeconds = 0.25;
    /// A device this far from where the wall clock puts it, seconds, is followed at once
    /// rather than a tenth at a time (it played on through a long frame, or was held up).
    static constexpr double kSnapSeconds = 0.02;
    /// A device whose head is this far behind the clock, seconds, is re-based onto it.
    static constexpr double kRebaseSeconds = 0.25;

    struct Step {
        double delta = 0.0;          ///< real-time delta of the frame, seconds (>= 0)
        bool stopped = false;        ///< the device just stopped calling back
        bool resumed = false;        ///< it called back again after a stop
        int64_t skipTo = INT64_MIN;  ///< frame the mixer should skip ahead to, if any
    };

    /// Starts at real time `clockSeconds`, wall time `wallSeconds`, with `bufferFrames` per
    /// callback (a value below 1 counts as 1).
    void Reset(double clockSeconds, double wallSeconds, int bufferFrames);
    /// The frame at wall time `wallSeconds` with the device's latest reading.
    Step Advance(double wallSeconds, const DeviceReading& reading);
    /// Where the device plays at `wallSeconds` by `reading`, frames.
    double Head(double wallSeconds, const DeviceReading& reading) const;

    double clockSeconds() const { return clock_; }
    /// Seconds the device's head was ahead of the clock after the last Advance.
    double lastError() const { return error_; }
    bool stopped() const { return stopped_; }

private:
    double clock_ = 0.0;
    double lastWall_ = 0.0;
    double error_ = 0.0;
    int64_t buffer_ = 1;
    bool stopped_ = false;
};

}  // namespace engine
