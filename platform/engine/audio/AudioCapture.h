#pragma once
// Where the mixed output goes besides the speakers: a copy in memory (interleaved stereo
// float, for tests and the harness) and a WAV recording (for --record-audio). Main thread
// only: the offline backend feeds it directly, the device backend through a ring that the
// main thread drains once a frame.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/engine/audio/WavWriter.h"

namespace engine {

class AudioCapture {
public:
    /// Starts keeping rendered frames in memory (clears what was kept).
    void StartMemory();
    /// Stops keeping frames in memory; what was kept stays until taken.
    void StopMemory() { memoryOn_ = false; }
    /// Hands over the frames kept so far and clears them (capture goes on if started).
    std::vector<float> TakeMemory();
    /// Frames kept in memory so far.
    int64_t memoryFrames() const { return static_cast<int64_t>(memory_.size() / 2); }

    /// Starts recording to a 48 kHz stereo float WAV file; false (error logged) when the file
    /// cannot be created.
    bool StartRecording(const std::filesystem::path& file);
    /// Finishes the WAV file (header sizes patched); false (error logged) when it, or any
    /// write of the recording before it, failed. True when not recording.
    bool StopRecording();
    bool isRecording() const { return wav_.isOpen(); }

    /// True when anything wants the rendered frames.
    bool active() const { return memoryOn_ || wav_.isOpen(); }
    /// Takes `frames` interleaved stereo frames.
    void Append(const float* interleaved, int64_t frames);

private:
    bool memoryOn_ = false;
    std::vector<float> memory_;
    WavWriter wav_;
    std::filesystem::path wavFile_;
};

}  // namespace engine
