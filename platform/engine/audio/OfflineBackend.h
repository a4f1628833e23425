#pragma once
// The offline backend: renders the mixer on the main thread, exactly the frames asked for,
// into the capture. Headless runs ask for the frames of each fixed step, so tests and
// benchmarks read the mixed output without a device.

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class Mixer;
class AudioCapture;

class OfflineBackend {
public:
    /// Renders `frames` frames and hands them to `capture`, in chunks (the mix does not
    /// depend on them). `beforeChunk` runs before each chunk and answers whether commands
    /// still wait for room in the queue; the chunk is then short, so they arrive sooner.
    void Render(Mixer& mixer, int64_t frames, AudioCapture& capture,
                const std::function<bool()>& beforeChunk);

    static constexpr int kChunkFrames = 4096;
    static constexpr int kShortChunkFrames = 256;

private:
    std::vector<float> scratch_;
};

}  // namespace engine
