/*
 * Runs one process-wide SDL playback device and ties its start and stop to the engine. Open()
 * attaches the engine while the new device is still paused, then unpauses it, and SDL's thread
 * pulls sound through Callback(). Close() ends that thread first and only then detaches the
 * engine, which drains what the thread was writing.
 */
#include "platform/engine/audio/AudioDevice.h"

#include <cmath>

#include "platform/engine/audio/AudioEngine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/time/Time.h"

namespace engine {
namespace {

SDL_AudioDeviceID gDevice = 0;
int gBufferFrames = 0;
// True when Open() started SDL's audio subsystem itself, so that audio the program had already
// initialised is left running.
bool gOwnsSubsystem = false;

}  // namespace

void SDLCALL AudioDevice::Callback(void*, Uint8* stream, int len) {
    // A frame is two 4-byte floats, so 4096 bytes make 512 frames.
    const int frames = len / static_cast<int>(sizeof(float) * AudioEngine::kChannels);
    AudioEngine::RenderDevice(reinterpret_cast<float*>(stream), frames);
}

bool AudioDevice::Open(const AudioDeviceDef& def) {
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
    // The field is 16 bits wide and 65536 would wrap to 0, so a size outside 1 to 32768 falls back
    // to 1024.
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
    // The mixer starts at the present real time without the latency: at 2 s that is frame 96000,
    // while an event at that moment is stamped latencyFrames later.
    const int64_t now = std::llround(Time::unscaledTime() * AudioEngine::kSampleRate);
    AudioEngine::AttachDevice(def.latencyFrames, now);
    SDL_PauseAudioDevice(gDevice, 0);
    Log::Info("Audio device: {0} Hz, {1} frames per buffer, latency {2} frames", have.freq,
              gBufferFrames, def.latencyFrames);
    return true;
}

void AudioDevice::Close() {
    if (gDevice == 0) return;
    SDL_CloseAudioDevice(gDevice);  // returns once the callback thread has finished
    gDevice = 0;
    gBufferFrames = 0;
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
