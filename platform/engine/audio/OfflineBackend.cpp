/*
 * Pulls frames from the mixer chunk by chunk and appends each chunk to the capture.
 */
#include "platform/engine/audio/OfflineBackend.h"

#include <algorithm>

#include "platform/engine/audio/AudioCapture.h"
#include "platform/engine/audio/Mixer.h"

namespace engine {

void OfflineBackend::Render(Mixer& mixer, int64_t frames, AudioCapture& capture,
                            const std::function<bool()>& beforeChunk) {
    // Room for the longest chunk in stereo, 8192 floats, whichever chunk length is picked below.
    scratch_.resize(2 * kChunkFrames);
    while (frames > 0) {
        const int chunk = beforeChunk() ? kShortChunkFrames : kChunkFrames;
        const int n = static_cast<int>(std::min<int64_t>(frames, chunk));
        mixer.Render(scratch_.data(), n);
        capture.Append(scratch_.data(), n);
        frames -= n;
    }
}

}  // namespace engine
