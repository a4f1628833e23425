/*
 * Turns queued commands and voice state into finished stereo output, span by span. Commands move
 * from the queue into a table sorted by frame and are applied once the render head reaches them;
 * between two commands, voices move on only by being mixed, or by being settled over frames that
 * are skipped. Pass grids are ticked after mixing, so a span plays wholly in the old pass. The
 * limiter then runs over the whole buffer, and the new head and completed sequence number are
 * published last.
 */
#include "platform/engine/audio/Mixer.h"

#include <algorithm>
#include <climits>

namespace engine {

Mixer::Mixer(AudioCommandQueue& queue, int maxVoices, int pendingCapacity)
    : queue_(queue), voices_(static_cast<size_t>(std::max(1, maxVoices))) {
    // The capacity reserved here is the table's real limit: TakeCommands stops at it, so an insert
    // never reallocates during a render.
    pending_.reserve(static_cast<size_t>(std::max(16, pendingCapacity)));
}

void Mixer::SetPosition(int64_t frame) {
    cursor_ = frame;
    position_.store(frame, std::memory_order_release);
}

void Mixer::TakeCommands(int64_t cur) {
    while (queue_.Peek() != nullptr) {
        if (pending_.size() == pending_.capacity()) {
            // Entries before head_ are already applied. They are dropped only when room runs out,
            // which spares a shift of the table for each command.
            if (head_ == 0) break;  // full: the rest waits in the queue
            pending_.erase(pending_.begin(), pending_.begin() + static_cast<ptrdiff_t>(head_));
            head_ = 0;
        }
        AudioCommand cmd;
        queue_.TryPop(cmd);
        lastTakenSeq_ = cmd.seq;
        const int64_t late = cur - cmd.frame;
        int64_t worst = maxLateness_.load(std::memory_order_relaxed);
        // Another thread may reset the maximum through TakeMaxLateness meanwhile; a failed
        // exchange reloads worst and the test is made again.
        while (late > worst &&
               !maxLateness_.compare_exchange_weak(worst, late, std::memory_order_relaxed)) {
        }
        Insert(cmd);
    }
}

// The strict comparison puts a command behind those with the same frame, so equal frames keep
// their sending order: a new 20 goes after 10, 20, 20 and before 30.
void Mixer::Insert(const AudioCommand& cmd) {
    // Commands arrive in sending order, mostly with rising frames: search from the back.
    size_t at = pending_.size();
    while (at > head_ && pending_[at - 1].frame > cmd.frame) --at;
    pending_.insert(pending_.begin() + static_cast<ptrdiff_t>(at), cmd);  // within capacity
}

void Mixer::ApplyDue(int64_t frame) {
    while (head_ < pending_.size() && pending_[head_].frame <= frame) {
        Apply(pending_[head_], frame);
        ++head_;
    }
    if (head_ == pending_.size()) {
        pending_.clear();
        head_ = 0;
    }
}

// Moves a voice on without sound and brings its position back into range. With 100 frames,
// position 90 and a skip of 30, a looping clip lands on 20 and any other stops. A skip of 0 still
// stops an empty clip.
void Mixer::Settle(Voice& v, int64_t skipFrames) {
    if (v.state == VoiceState::Playing) {
        if (v.samples.empty() || v.frames <= 0) {
            v.state = VoiceState::Stopped;
        } else {
            v.pos += skipFrames;
            if (v.pos < 0) v.pos = 0;
            if (v.pos >= v.frames) {
                if (v.loop) {
                    v.pos %= v.frames;
                } else {
                    v.state = VoiceState::Stopped;
                }
            }
        }
    }
    // A stopped voice ticks too, as its next pass may start it again. The test for a positive skip
    // also ends the recursion, since TickGrid calls back with 0.
    if (v.grid.armed() && skipFrames > 0) TickGrid(v, skipFrames);
}

// Several boundaries may be crossed in one call, and only the last pass counts. With a period of
// 100, phase 0 and time 90, ticking 250 frames gives time 340: pass 3, position 40.
void Mixer::TickGrid(Voice& v, int64_t frames) {
    v.grid.time += frames;
    const int64_t pass = v.grid.PassAt(v.grid.time);
    if (pass == v.gridPass) return;
    // A new pass: its clip from the top, whatever the one before was doing.
    v.gridPass = pass;
    const Voice::PassClip& clip = v.passClips[v.grid.ClipOf(pass)];
    v.samples = clip.samples;
    v.frames = clip.frames;
    v.pos = v.grid.time - v.grid.Boundary(pass);
    v.state = VoiceState::Playing;
    Settle(v, 0);  // an empty clip, or one shorter than where the pass stands
}

int64_t Mixer::ToNextBoundary(int64_t limit) const {
    // Paused, running time stands still; with no grid there is nothing to cut at.
    if (listenerPaused_ || !gridsSeen_) return limit;
    for (const Voice& v : voices_) {
        if (v.grid.armed()) limit = std::min(limit, v.grid.ToNextBoundary(v.grid.time));
    }
    return limit;
}

void Mixer::Apply(const AudioCommand& cmd, int64_t frame) {
    const int64_t late = frame - cmd.frame;
    switch (cmd.kind) {
        case AudioCommandKind::ListenerPause:
            listenerPaused_ = cmd.paused;
            return;
        case AudioCommandKind::GroupGain:
            // The glide starts at the frame of application, even for a late command, so the gain
            // leaves from its present value without a jump.
            if (cmd.group >= 0 && cmd.group < kMaxGroups)
                groups_[cmd.group].gain.RampTo(cmd.gain, frame);
            return;
        case AudioCommandKind::EndPassGrids:
            // Only the grid goes; a voice that is sounding plays on in its current clip.
            for (Voice& v : voices_) v.grid = PassGrid{};
            return;
        case AudioCommandKind::GroupParent:
            // Group 0 is refused as a child, so it keeps parent -1 and ends the chain.
            if (cmd.group > 0 && cmd.group < kMaxGroups && cmd.parent >= 0 &&
                cmd.parent < kMaxGroups)
                groups_[cmd.group].parent = cmd.parent;
            return;
        default:
            break;
    }
    if (cmd.voice >= voices_.size()) return;
    Voice& v = voices_[cmd.voice];
    if (cmd.generation < v.generation) return;  // a former owner of the slot
    if (cmd.generation > v.generation) {
        // The first command of a newer generation clears the whole slot, so no gain, clip or grid
        // of the former owner remains.
        v = Voice{};
        v.generation = cmd.generation;
    }
    switch (cmd.kind) {
        case AudioCommandKind::Start:
        case AudioCommandKind::Transport:
            if (cmd.kind == AudioCommandKind::Start) {
                v.gain.Set(cmd.gain);
                v.group = (cmd.group >= 0 && cmd.group < kMaxGroups) ? cmd.group : 0;
                v.grid = cmd.grid;
            } else {
                // Transport leaves gain and group alone but ends the grid, which would otherwise
                // restart the clip at the next boundary.
                v.grid = PassGrid{};
            }
            if (v.grid.armed()) {
                gridsSeen_ = true;
                // ClipOf takes its result modulo this count, so the cap keeps the index inside
                // passClips.
                v.grid.clipCount = std::min(v.grid.clipCount, PassGrid::kMaxClips);
                // Set before Settle, so that TickGrid sees a new pass only if the late frames
                // really cross a boundary.
                v.gridPass = v.grid.PassAt(v.grid.time);
            }
            v.samples = cmd.samples;
            v.frames = cmd.clipFrames;
            v.loop = cmd.loop;
            v.state = cmd.state;
            v.pos = cmd.position;
            // A start applied 480 frames late begins 480 frames further in. If that crosses a
            // boundary, passClips is read here, so the PassClip commands must be applied before
            // the Start.
            Settle(v, late);
            break;
        case AudioCommandKind::PassClip:
            if (cmd.position >= 0 && cmd.position < PassGrid::kMaxClips) {
                v.passClips[cmd.position] = {cmd.samples, cmd.clipFrames};
            }
            break;
        case AudioCommandKind::Gain:
            v.gain.RampTo(cmd.gain, frame);
            break;
        case AudioCommandKind::Loop:
            v.loop = cmd.loop;
            break;
        case AudioCommandKind::Group:
            v.group = (cmd.group >= 0 && cmd.group < kMaxGroups) ? cmd.group : 0;
            break;
        case AudioCommandKind::Release:
            v.state = VoiceState::Stopped;
            v.samples = {};
            v.frames = 0;
            // An armed grid would set the voice playing again at its next boundary.
            v.grid = PassGrid{};
            break;
        default:
            break;
    }
}

void Mixer::Render(float* out, int frames) {
    if (const int64_t to = skipTo_.exchange(INT64_MIN, std::memory_order_acq_rel); to > cursor_) {
        SkipTo(to);
    }
    TakeCommands(cursor_);
    int64_t cur = cursor_;
    int done = 0;
    while (done < frames) {
        // Take newly sent commands before each span too, so a burst larger than the
        // pending table still lands on its frames.
        if (done > 0) TakeCommands(cur);
        ApplyDue(cur);
        int64_t n = std::min<int64_t>(frames - done, kBlockFrames);
        // ApplyDue has taken everything up to cur, so the next frame lies ahead and the span is at
        // least 1 long.
        if (head_ < pending_.size()) n = std::min<int64_t>(n, pending_[head_].frame - cur);
        n = ToNextBoundary(n);
        RenderSpan(out + 2 * static_cast<int64_t>(done), cur, static_cast<int>(n));
        cur += n;
        done += static_cast<int>(n);
    }
    // Commands due exactly at the end of this buffer are applied now, so that what they
    // replace is released with this render rather than the next one.
    ApplyDue(cur);
    limiter_.Process(out, frames);
    Publish(cur);
}

void Mixer::SkipTo(int64_t frame) {
    int64_t cur = cursor_;
    while (cur < frame) {
        TakeCommands(cur);
        ApplyDue(cur);
        int64_t n = frame - cur;
        // No cut at blocks or grid boundaries is needed: nothing is mixed, and TickGrid can jump
        // over passes. Gains need no step either, as they follow from the frame.
        if (head_ < pending_.size()) n = std::min<int64_t>(n, pending_[head_].frame - cur);
        if (!listenerPaused_) {
            for (Voice& v : voices_) Settle(v, n);
        }
        cur += n;
    }
    ApplyDue(cur);
    Publish(cur);
}

void Mixer::Publish(int64_t cur) {
    cursor_ = cur;
    // Commands are applied by frame, not by sequence, so the number must stay below every one
    // still waiting: with 12 taken and 9 and 11 waiting, 8 is published.
    uint64_t completed = lastTakenSeq_;
    for (size_t i = head_; i < pending_.size(); ++i) {
        completed = std::min(completed, pending_[i].seq - 1);
    }
    position_.store(cur, std::memory_order_release);
    completedSeq_.store(completed, std::memory_order_release);
}

float Mixer::ChainAt(int32_t group, int64_t frame) const {
    float g = 1.f;
    // The depth limit ends the walk even if the parents form a circle.
    for (int depth = 0; group >= 0 && depth < kMaxGroups; ++depth) {
        g *= groups_[group].gain.ValueAt(frame);
        group = groups_[group].parent;
    }
    return g;
}

namespace {

// One stored sample as the mix reads it. 1 / 32768 is a power of two, so the product is the
// exact quotient the WAV reader gives (int / 32768.f).
inline float SampleAt(const int16_t* s, int64_t i) {
    return static_cast<float>(s[i]) * (1.f / 32768.f);
}
inline float SampleAt(const float* s, int64_t i) {
    return s[i];
}

// Adds `chunk` frames of a clip from frame `pos` into `dst` (stereo), scaled by the per-frame
// gains `g` or by `gain`. A mono clip adds its one sample to both sides.
template <int kChannels, bool kPerFrame, class S>
void AddFrames(const S* samples, int64_t pos, float* dst, int64_t chunk, float gain,
               const float* g) {
    const S* src = samples + kChannels * pos;
    for (int64_t k = 0; k < chunk; ++k) {
        const float left = SampleAt(src, kChannels * k);
        const float right = kChannels == 2 ? SampleAt(src, kChannels * k + 1) : left;
        const float gk = kPerFrame ? g[k] : gain;
        dst[2 * k] += left * gk;
        dst[2 * k + 1] += right * gk;
    }
}

template <bool kPerFrame>
void AddFrames(const SampleView& v, int64_t pos, float* dst, int64_t chunk, float gain,
               const float* g) {
    // Format and channels are chosen once per chunk, which keeps these branches out of the sample
    // loop.
    if (v.pcm16 != nullptr) {
        if (v.channels == 1)
            AddFrames<1, kPerFrame>(v.pcm16, pos, dst, chunk, gain, g);
        else
            AddFrames<2, kPerFrame>(v.pcm16, pos, dst, chunk, gain, g);
    } else if (v.channels == 1) {
        AddFrames<1, kPerFrame>(v.pcmFloat, pos, dst, chunk, gain, g);
    } else {
        AddFrames<2, kPerFrame>(v.pcmFloat, pos, dst, chunk, gain, g);
    }
}

}  // namespace

// Needs a position below v.frames, which Settle ensures for a playing voice; otherwise a looping
// empty clip would never leave the loop. At gain 0 the mixing is skipped, but the position still
// advances.
void Mixer::MixVoice(Voice& v, float* out, int frames, float gain, const float* gains) {
    int64_t i = 0;
    while (i < frames) {
        const int64_t chunk = std::min<int64_t>(frames - i, v.frames - v.pos);
        if (gains != nullptr)
            AddFrames<true>(v.samples, v.pos, out + 2 * i, chunk, 0.f, gains + i);
        else if (gain != 0.f)
            AddFrames<false>(v.samples, v.pos, out + 2 * i, chunk, gain, nullptr);
        v.pos += chunk;
        i += chunk;
        if (v.pos >= v.frames) {
            if (!v.loop) {
                v.state = VoiceState::Stopped;
                return;
            }
            v.pos = 0;  // exact wrap: the frame after the last is the first
        }
    }
}

void Mixer::RenderSpan(float* out, int64_t start, int frames) {
    // Cleared before the pause test, so a paused listener gives silence; voices then add to it.
    std::fill(out, out + 2 * static_cast<int64_t>(frames), 0.f);
    if (listenerPaused_ || frames <= 0) return;

    for (int g = 0; g < kMaxGroups; ++g) {
        bool ramping = false;
        int32_t at = g;
        for (int depth = 0; at >= 0 && depth < kMaxGroups; ++depth) {
            // One gliding ancestor is enough to need gains per frame; without any, the chain's
            // value at start holds for the whole span.
            ramping = ramping || groups_[at].gain.RampingIn(start, frames);
            at = groups_[at].parent;
        }
        chainRamping_[g] = ramping;
        chainConst_[g] = ChainAt(g, start);
    }

    for (Voice& v : voices_) {
        if (v.state != VoiceState::Playing) continue;
        const int32_t g = v.group;
        if (!chainRamping_[g] && !v.gain.RampingIn(start, frames)) {
            MixVoice(v, out, frames, v.gain.ValueAt(start) * chainConst_[g], nullptr);
        } else {
            for (int i = 0; i < frames; ++i) {
                // The scratch table holds kBlockFrames entries, so spans must not exceed the cap
                // set in Render.
                gainScratch_[i] = v.gain.ValueAt(start + i) * ChainAt(g, start + i);
            }
            MixVoice(v, out, frames, 0.f, gainScratch_);
        }
    }
    // Spans end on boundaries (ToNextBoundary), so a new pass starts with the next span.
    if (!gridsSeen_) return;
    for (Voice& v : voices_) {
        if (v.grid.armed()) TickGrid(v, frames);
    }
}

}  // namespace engine
