#pragma once
// The device backend: an SDL audio device (float32 stereo at 48 kHz) whose callback runs the
// mixer. Commands are stamped `latencyFrames` ahead of real time, so that they reach the
// mixer before their frame is rendered; the samples are the same as offline rendering of
// the same schedule, whatever buffer size the device asks for.
//
// The device is also the window's clock (DeviceClock.h): the frame loop takes each frame's
// real-time delta from ClockDelta(), so real time, and every command stamped from it, keeps
// to what the device has played.

#include <SDL.h>

#include <cstdint>

namespace engine {

struct AudioDeviceDef {
    int bufferFrames = 1024;  ///< frames the device asks for per callback (a hint to SDL)
    /// How far ahead of real time commands are stamped; 0: from the buffer the device uses
    /// (two buffers, the one playing and the one rendered next, plus kFrameMarginFrames).
    int64_t latencyFrames = 0;
    const char* deviceName = nullptr;  ///< null: the system's default output
};

class AudioDevice {
public:
    /// Opens and starts the device (initialising SDL's audio subsystem if needed). The
    /// timeline continues from the current real time (Time::unscaledTime()). On failure logs
    /// one error with SDL's reason and returns false; the engine then stays offline.
    static bool Open(const AudioDeviceDef& def = {});
    /// Stops and closes the device (waits for its thread). Does nothing when not open.
    static void Close();
    static bool IsOpen();
    /// Frames per callback that the device actually uses (0 when closed).
    static int bufferFrames();

    /// Room in the latency for the main thread's frame: commands are stamped from event
    /// times up to a frame before they are sent (two frames at 60 Hz), frames.
    static constexpr int64_t kFrameMarginFrames = 1536;

    /// The frame loop's real-time delta for the frame starting now, seconds, read from the
    /// device (see DeviceClock.h); logs when the device stops calling back and when it
    /// comes back, and every 10 s (debug) how the clock and the commands keep up. Only
    /// while open; main thread.
    static double ClockDelta();
    /// Wall time, seconds (SDL's performance counter). Any thread.
    static double WallSeconds();

    /// The SDL callback: fills `len` bytes of float32 stereo from the mixer. Public so
    /// tests can drive it with any buffer size; never allocates, locks or logs.
    static void SDLCALL Callback(void* userdata, Uint8* stream, int len);
};

}  // namespace engine
