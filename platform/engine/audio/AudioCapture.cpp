/*
 * Copies each rendered block to a growing memory buffer, a WAV file, or both, each switched on and
 * off independently of the other.
 */
#include "platform/engine/audio/AudioCapture.h"

#include "platform/engine/core/Log.h"

namespace engine {

void AudioCapture::StartMemory() {
    memory_.clear();
    memoryOn_ = true;
}

std::vector<float> AudioCapture::TakeMemory() {
    std::vector<float> out;
    // The swap hands the storage over without copying and leaves `memory_` empty; `memoryOn_` is
    // untouched.
    out.swap(memory_);
    return out;
}

bool AudioCapture::StartRecording(const std::filesystem::path& file) {
    // Finishes a recording still open, so its header is completed before `wav_` takes the new
    // file.
    StopRecording();
    std::string error;
    if (!wav_.Open(file, 48000, 2, error)) {
        Log::Error("Audio recording: cannot create '{0}': {1}", file.string(), error);
        return false;
    }
    wavFile_ = file;
    return true;
}

bool AudioCapture::StopRecording() {
    if (!wav_.isOpen()) return true;
    std::string error;
    if (!wav_.Close(error)) {
        Log::Error("Audio recording: cannot finish '{0}': {1}", wavFile_.string(), error);
        return false;
    }
    return true;
}

void AudioCapture::Append(const float* interleaved, int64_t frames) {
    if (frames <= 0) return;
    // A stereo frame is two floats, so 480 frames append 960 values.
    if (memoryOn_) memory_.insert(memory_.end(), interleaved, interleaved + 2 * frames);
    if (wav_.isOpen()) {
        std::string error;
        if (!wav_.Append(interleaved, frames, error)) {
            Log::Error("Audio recording: writing '{0}' failed: {1}; the recording stops here",
                       wavFile_.string(), error);
        }
    }
}

}  // namespace engine
