#pragma once
// The mixer: renders the timeline of voices into interleaved stereo float at 48 kHz.
// Clips stay as stored (16-bit or float, mono or stereo) and are expanded sample by sample
// while mixing: a 16-bit sample sounds as value / 32768, a mono sample on both sides, which
// are exactly the floats a stereo float copy of the clip would hold.
//
// It runs on the audio thread (device backend) or on the main thread (offline backend),
// never on both. Render() takes the commands waiting in the queue, applies each at its
// frame, mixes the playing voices through their group gains and limits the master. It never
// allocates, locks or logs: every table is sized in the constructor.
//
// Determinism: a buffer is cut at command frames and into blocks of at most kBlockFrames;
// every gain is a function of the absolute frame, voices are summed in slot order and the
// limiter runs once per frame, so the same schedule gives the same samples for any buffer
// size.
//
// Pass grids (PassGrid.h): a voice that carries one restarts itself at every boundary of its
// grid, so spans are also cut at those boundaries. Offline nothing arms a grid, and the cuts
// fall exactly where the commands would have put the restarts anyway.

#include <atomic>
#include <cstdint>
#include <vector>

#include "platform/engine/audio/AudioCommand.h"
#include "platform/engine/audio/GainRamp.h"
#include "platform/engine/audio/Limiter.h"

namespace engine {

class Mixer {
public:
    /// Most mixer groups (the master is group 0).
    static constexpr int kMaxGroups = 32;
    /// Longest span mixed in one pass, frames.
    static constexpr int kBlockFrames = 512;

    /// A mixer reading `queue`, with `maxVoices` voice slots and room for
    /// `pendingCapacity` commands that wait for their frame.
    Mixer(AudioCommandQueue& queue, int maxVoices, int pendingCapacity);
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    /// Renders the next `frames` frames of the timeline into `out` (2 x frames floats).
    /// Consumer thread only.
    void Render(float* out, int frames);

    /// Moves the render head to `frame` (used when a device opens). Only while no Render
    /// call can run.
    void SetPosition(int64_t frame);
    /// Asks the next Render to skip ahead to `frame` without sounding the frames in between
    /// (a device that stalled and resumed re-bases on the schedule instead of playing the
    /// backlog). Voices, grids and due commands are advanced as if those frames had played.
    /// Nothing happens when the head is already there. Any thread.
    void RequestSkipTo(int64_t frame) { skipTo_.store(frame, std::memory_order_release); }
    /// The most frames by which a command reached the mixer after its frame since the last
    /// call (negative: every one came that much early); INT64_MIN when none arrived. Any
    /// thread.
    int64_t TakeMaxLateness() {
        return maxLateness_.exchange(INT64_MIN, std::memory_order_acq_rel);
    }

    /// First frame not yet rendered. Any thread.
    int64_t position() const { return position_.load(std::memory_order_acquire); }
    /// Every command with seq <= this has been applied and the render that applied it has
    /// finished, so what it replaced is no longer read. Any thread.
    uint64_t completedSeq() const { return completedSeq_.load(std::memory_order_acquire); }
    int maxVoices() const { return static_cast<int>(voices_.size()); }
    /// Commands that wait for their frame. Consumer thread only.
    size_t pendingCount() const { return pending_.size() - head_; }

private:
    struct Voice {
        uint32_t generation = 0;
        VoiceState state = VoiceState::Stopped;
        bool loop = false;
        int32_t group = 0;
        SampleView samples;
        int64_t frames = 0;
        int64_t pos = 0;
        GainRamp gain;
        PassGrid grid;         // running time counts only while the grid is armed
        int64_t gridPass = 0;  // the pass the voice is in
        struct PassClip {
            SampleView samples;
            int64_t frames = 0;
        } passClips[PassGrid::kMaxClips];
    };
    struct Group {
        int32_t parent = -1;
        GainRamp gain;
    };

    void TakeCommands(int64_t cur);
    void Insert(const AudioCommand& cmd);
    void ApplyDue(int64_t frame);
    void Apply(const AudioCommand& cmd, int64_t frame);
    void RenderSpan(float* out, int64_t start, int frames);
    float ChainAt(int32_t group, int64_t frame) const;
    static void Settle(Voice& v, int64_t skipFrames);
    static void TickGrid(Voice& v, int64_t frames);
    int64_t ToNextBoundary(int64_t limit) const;
    void SkipTo(int64_t frame);
    void Publish(int64_t cur);
    static void MixVoice(Voice& v, float* out, int frames, float gain, const float* gains);

    AudioCommandQueue& queue_;
    std::vector<Voice> voices_;
    Group groups_[kMaxGroups];
    std::vector<AudioCommand> pending_;  // sorted by frame, then seq, from head_
    size_t head_ = 0;
    uint64_t lastTakenSeq_ = 0;
    bool listenerPaused_ = false;
    bool gridsSeen_ = false;  // no voice has carried a grid yet: nothing to scan for one
    Limiter limiter_;
    int64_t cursor_ = 0;  // render head, consumer-owned copy of position_
    float chainConst_[kMaxGroups];
    bool chainRamping_[kMaxGroups];
    float gainScratch_[kBlockFrames];
    std::atomic<int64_t> position_{0};
    std::atomic<uint64_t> completedSeq_{0};
    std::atomic<int64_t> skipTo_{INT64_MIN};
    std::atomic<int64_t> maxLateness_{INT64_MIN};
};

}  // namespace engine
