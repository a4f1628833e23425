/*
 * Passes the listener's pause query and changes straight to AudioEngine's static methods, so no
 * pause state is kept here.
 */
#include "platform/engine/audio/AudioListener.h"

#include "platform/engine/audio/AudioEngine.h"

namespace engine {

bool AudioListener::pause() {
    return AudioEngine::listenerPaused();
}

void AudioListener::SetPause(bool paused) {
    AudioEngine::SetListenerPause(paused);
}

void AudioListener::SetPause(bool paused, int64_t frame) {
    AudioEngine::SetListenerPause(paused, frame);
}

}  // namespace engine
