/*
 * Opens an SDL output, lets its callback pull mixed audio from `AudioEngine`, and derives the
 * game's time step from the callback's progress. The callback runs on SDL's audio thread and
 * publishes how far it has rendered and when; `ClockDelta()` reads that pair on the game's side
 * and feeds it to `DeviceClock`. `Open()` must set the latency, the first reading and the clock
 * before it unpauses the device, and `Close()` must end the callback before it detaches the
 * engine.
 */
#include "platform/engine/audio/AudioDevice.h"

#include <atomic>
#include <cmath>

#include "platform/engine/audio/AudioEngine.h"
#include "platform/engine/audio/DeviceClock.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/time/Time.h"

namespace engine {
namespace {

// Buffer sizes the clock and the latency can be built on; SDL takes any hint, but a device
// may still report something else.
constexpr int kMinBufferFrames = 64;
constexpr int kMaxBufferFrames = 16384;
constexpr int kAssumedBufferFrames = 1024;
// A latency past this many frames (1 s) is a setting gone wrong, not a device.
constexpr int64_t kMaxLatencyFrames = 48000;
// How often the clock's upkeep line is logged (debug), seconds of wall time.
constexpr double kReportSeconds = 10.0;

// 0 means no open device, which is also what SDL returns when opening fails.
SDL_AudioDeviceID gDevice = 0;
int gBufferFrames = 0;
// True only when `Open()` started SDL's audio subsystem itself, so an already running one is never
// shut down here.
bool gOwnsSubsystem = false;

// What the callback publishes for the clock: a sequence lock (odd while writing), the
// frame after the last render and the wall time of that render.
std::atomic<uint32_t> gReadingSeq{0};
std::atomic<int64_t> gReadingFrame{0};
std::atomic<double> gReadingWall{0.0};
std::atomic<int> gLargestCallback{0};

// One writer at a time is required. The sequence goes, say, from 4 to 5 while the pair is written
// and to 6 once it is complete; the release fence keeps a reader who sees a new value from missing
// the odd number.
void Publish(int64_t frame, double wall) {
    const uint32_t seq = gReadingSeq.load(std::memory_order_relaxed);
    gReadingSeq.store(seq + 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    gReadingFrame.store(frame, std::memory_order_relaxed);
    gReadingWall.store(wall, std::memory_order_relaxed);
    gReadingSeq.store(seq + 2, std::memory_order_release);
}

// Retries until the sequence is even and unchanged around both loads, so frame and time come from
// the same render. The reader does the waiting; the audio thread never blocks on it.
DeviceReading Read() {
    for (;;) {
        const uint32_t before = gReadingSeq.load(std::memory_order_acquire);
        if (before & 1u) continue;
        DeviceReading r{gReadingFrame.load(std::memory_order_relaxed),
                        gReadingWall.load(std::memory_order_relaxed)};
        std::atomic_thread_fence(std::memory_order_acquire);
        if (gReadingSeq.load(std::memory_order_relaxed) == before) return r;
    }
}

// Main-side state of one open device. `worstLateness` at INT64_MIN means that no command lateness
// has been seen since the last report.
struct ClockState {
    DeviceClock clock;
    int64_t latency = 0;
    double lastReport = 0.0;
    int64_t worstLateness = INT64_MIN;
    bool warnedBuffer = false;
};

ClockState& Clock() {
    static ClockState c;
    return c;
}

}  // namespace

// Callback and game side both take their times here, so the published wall time can be compared
// directly with the one in `ClockDelta()`.
double AudioDevice::WallSeconds() {
    static const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
}

void SDLCALL AudioDevice::Callback(void*, Uint8* stream, int len) {
    // `len` is in bytes: at two 4-byte floats per frame, 8192 bytes are 1024 frames.
    const int frames = len / static_cast<int>(sizeof(float) * AudioEngine::kChannels);
    const int64_t end = AudioEngine::RenderDevice(reinterpret_cast<float*>(stream), frames);
    if (frames > gLargestCallback.load(std::memory_order_relaxed))
        gLargestCallback.store(frames, std::memory_order_relaxed);
    Publish(end, WallSeconds());
}

bool AudioDevice::Open(const AudioDeviceDef& def) {
    // A second call keeps the open device and ignores the new `def`.
    if (gDevice != 0) return true;
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Error("Audio device: SDL audio could not start: {0}; the game runs without sound",
                       SDL_GetError());
            return false;
        }
        gOwnsSubsystem = true;
    }
    SDL_AudioSpec want{};
    want.freq = AudioEngine::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = AudioEngine::kChannels;
    // A hint of zero, below zero or above 32768 becomes 1024, which also keeps the cast to 16 bits
    // from wrapping.
    want.samples = static_cast<Uint16>(
        def.bufferFrames > 0 && def.bufferFrames <= 32768 ? def.bufferFrames : 1024);
    want.callback = &AudioDevice::Callback;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to the hardware's format, so the mixer always sees
    // float stereo at 48 kHz.
    gDevice = SDL_OpenAudioDevice(def.deviceName, 0, &want, &have, 0);
    if (gDevice == 0) {
        Log::Error("Audio device: cannot open '{0}': {1}; the game runs without sound",
                   def.deviceName ? def.deviceName : "default output", SDL_GetError());
        if (gOwnsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        gOwnsSubsystem = false;
        return false;
    }
    gBufferFrames = have.samples;
    if (gBufferFrames < kMinBufferFrames || gBufferFrames > kMaxBufferFrames) {
        Log::Error(
            "Audio device: it reports {0} frames per buffer, which cannot be right; "
            "the clock assumes {1}",
            gBufferFrames, kAssumedBufferFrames);
        gBufferFrames = kAssumedBufferFrames;
    }
    // Two buffers plus a margin: with 1024-frame buffers, 2048 frames plus `kFrameMarginFrames`.
    const int64_t ownLatency = 2 * static_cast<int64_t>(gBufferFrames) + kFrameMarginFrames;
    int64_t latency = def.latencyFrames == 0 ? ownLatency : def.latencyFrames;
    // A latency shorter than one buffer is refused: 512 fails with 1024-frame buffers, since one
    // callback already renders further ahead than that.
    if (latency < gBufferFrames || latency > kMaxLatencyFrames) {
        Log::Error(
            "Audio device: a latency of {0} frames cannot work with {1}-frame buffers; "
            "commands are stamped {2} frames ahead instead",
            latency, gBufferFrames, ownLatency);
        latency = ownLatency;
    }

    // The engine timeline is game time counted in samples, so opening at 2.5 s attaches at frame
    // 120000.
    const int64_t now = std::llround(Time::unscaledTime() * AudioEngine::kSampleRate);
    AudioEngine::AttachDevice(latency, now);
    // Until the first callback the device counts as having rendered one buffer just now.
    const double wall = WallSeconds();
    // Writing from this thread is allowed because the device is still paused and its callback
    // cannot publish yet.
    Publish(now + gBufferFrames, wall);
    gLargestCallback.store(0, std::memory_order_relaxed);
    ClockState& c = Clock();
    c = ClockState{};
    c.clock.Reset(Time::unscaledTime(), wall, gBufferFrames);
    c.latency = latency;
    c.lastReport = wall;
    // SDL opens devices paused; callbacks may start from here, so everything they and the clock
    // read is set above.
    SDL_PauseAudioDevice(gDevice, 0);
    Log::Info("Audio device: {0} Hz, {1} frames per buffer, latency {2} frames", have.freq,
              gBufferFrames, latency);
    return true;
}

double AudioDevice::ClockDelta() {
    ClockState& c = Clock();
    const double wall = WallSeconds();
    const DeviceReading reading = Read();
    const DeviceClock::Step step = c.clock.Advance(wall, reading);
    if (step.stopped) {
        Log::Warning("Audio device: no callback for {0} s; the game runs on the wall clock",
                     DeviceClock::kStallSeconds);
    }
    if (step.resumed) Log::Info("Audio device: calling back again");
    // INT64_MIN stands for no skip.
    if (step.skipTo != INT64_MIN) {
        AudioEngine::SkipDeviceTo(step.skipTo);
        Log::Info(
            "Audio device: {0} frames behind the schedule; it skips ahead to frame {1} "
            "instead of playing them late",
            step.skipTo - (reading.renderedFrame - gBufferFrames), step.skipTo);
    }

    const int largest = gLargestCallback.load(std::memory_order_relaxed);
    if (largest > gBufferFrames && !c.warnedBuffer) {
        // Warns once per opening; `Open()` resets the flag with the rest of the state.
        c.warnedBuffer = true;
        Log::Warning(
            "Audio device: it renders {0} frames per call, more than the {1} it "
            "reported; commands may reach it late",
            largest, gBufferFrames);
    }
    // Collected on every call, so the report covers the whole interval and not just its last
    // frame.
    c.worstLateness = std::max(c.worstLateness, AudioEngine::TakeMaxLateness());
    if (wall - c.lastReport >= kReportSeconds) {
        if (c.worstLateness == INT64_MIN) {
            Log::Debug(
                "Audio clock: device head {0:.2f} ms from the clock, no commands "
                "(latency {1})",
                c.clock.lastError() * 1000.0, c.latency);
        } else {
            Log::Debug(
                "Audio clock: device head {0:.2f} ms from the clock, worst command "
                "lateness {1} frames (latency {2})",
                c.clock.lastError() * 1000.0, c.worstLateness, c.latency);
        }
        c.lastReport = wall;
        c.worstLateness = INT64_MIN;
    }
    return step.delta;
}

void AudioDevice::Close() {
    if (gDevice == 0) return;
    SDL_CloseAudioDevice(gDevice);  // returns once the callback thread has finished
    gDevice = 0;
    gBufferFrames = 0;
    // Only after the close above, so no callback can be rendering while the engine detaches.
    AudioEngine::DetachDevice();
    if (gOwnsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gOwnsSubsystem = false;
}

bool AudioDevice::IsOpen() {
    return gDevice != 0;
}

int AudioDevice::bufferFrames() {
    return gBufferFrames;
}

}  // namespace engine
