#pragma once
// The engine's clocks.
//
// Two clocks run in every frame: real (unscaled) time and game (scaled) time, which advances
// by the unscaled delta times `timeScale` and stands still while the scale is 0. Headless both
// come from the fixed step, so a run is a pure function of its inputs and seed; in the window
// the unscaled delta is the audio device's clock (AudioDevice::ClockDelta), or the wall
// clock's when no device plays.
//
// Event time: `time()` is the game time of the event being handled. Outside timer callbacks
// that is the frame's game time; while a timer fires (or a timed routine wakes) it is that
// timer's due time, which lies inside the frame's interval. Audio commands are stamped with
// the event time, so a beat started by a timer starts at the timer's exact due time whatever
// the frame rate.

#include <cstdint>

namespace engine {

class Time {
public:
    /// The shortest period a repeating timer runs at, seconds. The game asks for 144 frames
    /// per second in the window (6.9 ms a frame) and steps 1/120 s headless (8.3 ms): a timer
    /// of 10 ms or more fires about once a frame at most, while a shorter one would fire many
    /// times in every frame and spend it on its callbacks. Served and table periods below it
    /// are refused where they are read; a repeating timer below it is refused when started.
    static constexpr double kMinPeriodSeconds = 0.01;
    /// True when a timer may repeat every `seconds`: at least kMinPeriodSeconds, counting a
    /// float's rounding of it (0.01f) as equal; false for NaN.
    static constexpr bool IsRepeatablePeriod(double seconds) {
        return seconds >= kMinPeriodSeconds * (1.0 - 1e-6);
    }

    /// Game time of the current event, seconds since start (see the file comment).
    static double time();
    /// Game time at the end of the current frame's advance (ignores event time).
    static double frameTime();
    /// Real time since start, seconds (the fixed step headless). Main thread only.
    static double unscaledTime();
    /// Game time elapsed in this frame, seconds.
    static float deltaTime();
    /// Real time elapsed in this frame, seconds.
    static float unscaledDeltaTime();
    static float timeScale();
    /// The scale in effect for the current frame (timeScale() applies from the next one).
    static float frameTimeScale();
    /// Sets the scale of game time; negative values are clamped to 0. Takes effect next frame.
    static void SetTimeScale(float scale);
    /// Frames begun since start (the first frame is 1).
    static int64_t frameCount();

    /// Maps a game time inside the current frame (or earlier in it) to real time, by the
    /// frame's scale. Used to stamp audio commands with a sample frame.
    static double UnscaledAtGameTime(double gameTime);
    /// Real time of the current event (UnscaledAtGameTime(time())).
    static double eventUnscaledTime();

    /// Real time readable from any thread (the last frame's unscaled time); for posting
    /// delayed callbacks from worker threads.
    static double RealNowForThreads();

    /// Sets the event time for the lifetime of the guard (timer dispatch uses it).
    class ScopedEventTime {
    public:
        explicit ScopedEventTime(double gameTime);
        ~ScopedEventTime();
        ScopedEventTime(const ScopedEventTime&) = delete;
        ScopedEventTime& operator=(const ScopedEventTime&) = delete;

    private:
        double previous_;
        bool hadPrevious_;
    };

    // --- driven by the frame loop ---
    /// Begins a frame: advances real time by `unscaledDelta` and game time by it times the
    /// scale. Called once per frame at step 3 of the frame.
    static void AdvanceFrame(double unscaledDelta);
    /// Resets every clock to 0 (engine start).
    static void Reset();
};

}  // namespace engine
