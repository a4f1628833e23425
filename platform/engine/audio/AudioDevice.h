#pragma once
// The device backend: an SDL audio device (float32 stereo at 48 kHz) whose callback runs the
// mixer. Commands are stamped `latencyFrames` ahead of real time, so that they reach the
// mixer before their frame is rendered; the samples are the same as offline rendering of
// the same schedule, whatever buffer size the device asks for.

#include <SDL.h>

#include <cstdint>

namespace engine {

struct AudioDeviceDef {
    int bufferFrames = 1024;           ///< frames the device asks for per callback (a hint to SDL)
    int64_t latencyFrames = 2048;      ///< how far ahead of real time commands are stamped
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

    /// The SDL callback: fills `len` bytes of float32 stereo from the mixer. Public so
    /// tests can drive it with any buffer size; never allocates, locks or logs.
    static void SDLCALL Callback(void* userdata, Uint8* stream, int len);
};

}  // namespace engine
