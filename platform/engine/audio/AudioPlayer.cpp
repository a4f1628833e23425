/*
 * Keeps an arithmetic model of one voice on the main thread and sends the engine commands that
 * bring the voice to the same state. The model has a plain form, clip position `basePos_` at
 * `baseFrame_`, and a grid form, where `grid_.time` at `gridFrame_` selects both the pass and its
 * clip. A transport call that changes something runs Settle to bring the model up to its frame,
 * then EndGrid to return to the plain form, and only then edits the fields and submits. Parameter
 * calls settle but leave the grid running. Position queries go through Evaluate, which changes
 * nothing.
 */
#include "platform/engine/audio/AudioPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/core/Log.h"

namespace engine {

// The release is stamped no earlier than the last call, so it cannot land ahead of commands
// already sent for a later frame.
AudioPlayer::~AudioPlayer() {
    if (AudioEngine::IsCurrent(voice_)) {
        AudioEngine::ReleaseVoice(voice_, std::max(AudioEngine::EventFrame(), lastFrame_));
    }
}

// --- the model of the voice ---

int64_t AudioPlayer::ClipFrames() const {
    if (samples_) return samples_->frames();
    return clip_ ? clip_->frames() : 0;
}

// Time since the start of the grid's pass 0, in frames: the stored time plus the active frames
// since `gridFrame_`. The two fields must move together, as in Settle.
int64_t AudioPlayer::GridTimeAt(int64_t frame) const {
    return grid_.time + AudioEngine::ActiveFrames(gridFrame_, frame);
}

// `grid_` can stay armed after the engine has ended it. The epoch saved when it was armed tells
// the two cases apart.
bool AudioPlayer::GridLive() const {
    return grid_.armed() && gridEpoch_ == AudioEngine::passGridEpoch();
}

// Works out state and position at `frame` without storing them. For a one-shot clip of 48000
// frames with `basePos_` 12000 at `baseFrame_` 1000, frame 37000 with no pause between gives 12000
// + 36000 = 48000, which is the end, so the result is stopped at 0.
AudioPlayer::Position AudioPlayer::Evaluate(int64_t frame) const {
    int64_t pos = 0, frames = 0;
    if (grid_.armed() && state_ == VoiceState::Playing) {
        // The mixer starts every pass by itself: the clip of the pass the frame lies in. A
        // grid the engine ended plays on its clip from then as a plain voice.
        const int64_t until =
            GridLive() ? frame : std::max(gridFrame_, AudioEngine::passGridsEndedAt());
        // The pass is chosen no later than the grid's end. Frames after that only advance the
        // position within that last clip.
        const int64_t t = GridTimeAt(std::min(frame, until));
        pos = grid_.OffsetAt(t);
        if (frame > until) pos += AudioEngine::ActiveFrames(until, frame);
        frames = passSamples_[static_cast<size_t>(grid_.ClipOf(grid_.PassAt(t)))]->frames();
    } else {
        if (state_ == VoiceState::Paused) return {state_, basePos_};
        // A stopped player reports where the next Play will begin, so time() reads back what
        // SetTime stored.
        if (state_ == VoiceState::Stopped) return {state_, startPos_};
        frames = ClipFrames();
        pos = basePos_ + AudioEngine::ActiveFrames(baseFrame_, frame);
    }
    // Covers a missing or empty clip, and keeps the remainder below from dividing by zero.
    if (frames <= 0) return {VoiceState::Stopped, 0};
    if (loop_) return {VoiceState::Playing, pos % frames};
    if (pos >= frames) return {VoiceState::Stopped, 0};  // on a grid: silent until the next pass
    return {VoiceState::Playing, pos};
}

// Sends no command, unlike EndGrid: the mixer has already left the grid, and only the model has to
// catch up.
void AudioPlayer::DropEndedGrid() {
    if (!grid_.armed()) return;
    AudioEngine::SyncPassGrids();
    // The mixer ended the grid at that frame: from there on the model is the plain one.
    if (!GridLive()) LeaveGrid(std::max(gridFrame_, AudioEngine::passGridsEndedAt()));
}

// Changes the model only. The position and clip index must be read before the grid and its lists
// are cleared, since both are computed from them. A clip that has run out within its pass becomes
// a plain stop.
void AudioPlayer::LeaveGrid(int64_t frame) {
    if (state_ == VoiceState::Playing) {
        // Hand over to the plain model at the clip the grid has reached by `frame`.
        const Position p = Evaluate(frame);
        const auto index = static_cast<size_t>(grid_.ClipOf(grid_.PassAt(GridTimeAt(frame))));
        clip_ = passClips_[index];
        samples_ = passSamples_[index];
        if (p.state == VoiceState::Stopped) {
            state_ = VoiceState::Stopped;
            startPos_ = 0;
        } else {
            basePos_ = p.pos;
            baseFrame_ = frame;
        }
    }
    grid_ = PassGrid{};
    passClips_.clear();
    passSamples_.clear();
}

// Brings the model up to `frame` and returns the frame the caller must use from then on: after a
// call at 8000, one at 5000 is handled at 8000. The stored base then belongs to that very frame,
// which SendTransport relies on.
int64_t AudioPlayer::Settle(int64_t frame) {
    frame = std::max(frame, lastFrame_);
    lastFrame_ = frame;
    DropEndedGrid();
    if (grid_.armed() && state_ == VoiceState::Playing) {
        grid_.time = GridTimeAt(frame);
        gridFrame_ = frame;
    } else if (state_ == VoiceState::Playing) {
        const Position p = Evaluate(frame);
        if (p.state == VoiceState::Stopped) {
            state_ = VoiceState::Stopped;  // the one-shot clip ran out
            startPos_ = 0;
        } else {
            // For a looping clip this is the wrapped position, so it stays below the clip's
            // length.
            basePos_ = p.pos;
            baseFrame_ = frame;
        }
    }
    return frame;
}

// The negated test also catches NaN. In a clip of 48000 frames, frame 100000 becomes 4000 when
// looping and 48000 otherwise; that end position makes a plain Start play nothing. Without a clip
// the result is 0.
int64_t AudioPlayer::ToClipFrame(double seconds) const {
    if (!(seconds > 0.0) || !std::isfinite(seconds)) return 0;
    const int64_t frame = std::llround(seconds * AudioEngine::kSampleRate);
    const int64_t frames = ClipFrames();
    if (loop_ && frames > 0) return frame % frames;
    return std::min(frame, frames);
}

float AudioPlayer::Gain() const {
    return mute_ ? 0.f : volume_;
}

// Call after Settle. The model goes plain first, so the command carries the clip, state and
// position the grid had reached.
void AudioPlayer::EndGrid(int64_t frame) {
    if (!grid_.armed()) return;
    LeaveGrid(frame);
    // Ends the grid in the mixer too, whatever the caller sends next.
    SendTransport(AudioCommandKind::Transport, frame);
}

// The command pairs `basePos_` with `frame`, so callers must have settled the model there first.
// Loop, gain and group go along each time, which is how settings made before the first play reach
// the voice.
void AudioPlayer::SendTransport(AudioCommandKind kind, int64_t frame) {
    AudioCommand cmd;
    cmd.kind = kind;
    cmd.frame = frame;
    cmd.state = state_;
    cmd.position = state_ == VoiceState::Stopped ? 0 : basePos_;
    cmd.loop = loop_;
    cmd.gain = Gain();
    cmd.group = groupIndex_;
    if (kind == AudioCommandKind::Start && grid_.armed()) {
        cmd.grid = grid_;
        AudioEngine::SubmitPass(voice_, cmd, samples_, passSamples_);
        return;
    }
    // A stopped voice reads nothing, so the clip it held can be freed once this applies; the
    // player lets go of it too (the next Play takes the clip's samples again).
    AudioEngine::SubmitVoice(voice_, cmd, state_ == VoiceState::Stopped ? nullptr : samples_);
    if (state_ == VoiceState::Stopped) samples_.reset();
}

void AudioPlayer::SendGain(int64_t frame) {
    AudioCommand cmd;
    cmd.kind = AudioCommandKind::Gain;
    cmd.gain = Gain();
    SendParam(cmd, frame);
}

void AudioPlayer::SendParam(AudioCommand cmd, int64_t frame) {
    if (!AudioEngine::IsCurrent(voice_)) return;  // never played: the next start carries it
    cmd.frame = frame;
    AudioEngine::SubmitVoice(voice_, cmd, nullptr);
}

// --- transport ---

void AudioPlayer::SetClip(std::shared_ptr<AudioClip> clip) {
    SetClip(std::move(clip), AudioEngine::EventFrame());
}

void AudioPlayer::SetClip(std::shared_ptr<AudioClip> clip, int64_t frame) {
    // Compares the objects, not their contents. Setting the same clip leaves playback, position
    // and grid alone.
    if (clip == clip_) return;
    frame = Settle(frame);
    EndGrid(frame);
    if (state_ != VoiceState::Stopped) {
        state_ = VoiceState::Stopped;
        SendTransport(AudioCommandKind::Transport, frame);
    }
    // Assigned only after Settle and EndGrid, because leaving a grid overwrites `clip_` with the
    // clip of the pass it had reached.
    clip_ = std::move(clip);
    samples_.reset();
    startPos_ = 0;
}

void AudioPlayer::Play() {
    Play(AudioEngine::EventFrame());
}

void AudioPlayer::Play(int64_t frame) {
    frame = Settle(frame);
    EndGrid(frame);
    Start(frame);
}

// Expects a settled frame and the start position in `startPos_`, which is used up here, so a
// further Play begins at the top. PlayPass calls this directly because Play would end the grid it
// has just armed.
void AudioPlayer::Start(int64_t frame) {
    if (!clip_) return;
    samples_ = clip_->samples();  // decodes on the first play
    const int64_t frames = samples_->frames();
    state_ = VoiceState::Playing;
    baseFrame_ = frame;
    basePos_ = startPos_;
    startPos_ = 0;
    // On a grid the voice waits for the next pass instead.
    if (!grid_.armed() && (frames <= 0 || (!loop_ && basePos_ >= frames)))
        state_ = VoiceState::Stopped;
    if (!AudioEngine::IsCurrent(voice_)) voice_ = AudioEngine::AcquireVoice();
    SendTransport(AudioCommandKind::Start, frame);
}

void AudioPlayer::PlayPass(const PassDef& def) {
    PlayPass(def, AudioEngine::EventFrame());
}

void AudioPlayer::PlayPass(const PassDef& def, int64_t frame) {
    if (def.clips.empty()) return;
    const int count = static_cast<int>(def.clips.size());
    // Brings negative indices into range too: -1 with 3 clips gives (-1 + 3) % 3 = 2.
    const int index = ((def.index % count) + count) % count;
    const std::shared_ptr<AudioClip>& clip = def.clips[static_cast<size_t>(index)];
    // Whole frames from the pass's first frame to the event's.
    const int64_t passFrames = std::llround(def.passSeconds * AudioEngine::kSampleRate);
    int64_t offset = frame - AudioEngine::FrameAtGameTime(def.passStartSeconds);
    // With passes of 48000 frames, an event 50000 frames after the start gets offset 2000.
    if (offset >= passFrames) offset -= passFrames;
    if (offset < 0) offset = 0;

    PassGrid grid;
    if (AudioEngine::passGrids() && count <= PassGrid::kMaxClips && def.passSeconds > 0.0) {
        const double start = AudioEngine::ExactFrameAtGameTime(def.passStartSeconds);
        // The period and phase keep fractions of a frame, so rounding does not add up over passes.
        // A start at 1000.75 rounds to 1001 and leaves a phase of -0.25.
        const double period =
            AudioEngine::ExactFrameAtGameTime(def.passStartSeconds + def.passSeconds) - start;
        if (period >= 1.0 && static_cast<double>(offset) < period) {
            grid = {.periodFrames = period,
                    .phase = start - static_cast<double>(std::llround(start)),
                    .time = offset,
                    .clipIndex = index,
                    .clipCount = count};
        }
    }
    if (grid.armed()) {
        // Settling first drops a grid the engine has ended, so OnGrid compares against the current
        // state.
        frame = Settle(frame);
        if (OnGrid(grid, def.clips, frame)) {
            // The mixer has started this pass by itself (or is about to): nothing to send.
            clip_ = clip;
            samples_ = passSamples_[static_cast<size_t>(index)];
            return;
        }
    }
    SetClip(clip, frame);
    // Where the pass stands; the Start below sends it (a separate seek would be overridden).
    frame = Settle(frame);
    // SetClip returns early when the clip is unchanged, so an old grid may still be armed here. It
    // has to end before its lists are replaced.
    EndGrid(frame);
    startPos_ = ToClipFrame(static_cast<double>(offset) / AudioEngine::kSampleRate);
    if (grid.armed()) {
        // Copied because the span in `def` does not own the clips, while the grid needs them for
        // later passes.
        passClips_.assign(def.clips.begin(), def.clips.end());
        passSamples_.clear();
        for (const auto& c : passClips_) passSamples_.push_back(c->samples());
        grid_ = grid;
        gridFrame_ = frame;
        gridEpoch_ = AudioEngine::passGridEpoch();
    }
    Start(frame);
}

// True when the voice already plays the requested pass: same clips in the same order, same period,
// same clip now, and matching offsets. The period gets a small tolerance because it is recomputed
// in floating point from a different pass start.
bool AudioPlayer::OnGrid(const PassGrid& grid, std::span<const std::shared_ptr<AudioClip>> clips,
                         int64_t frame) const {
    if (!GridLive() || state_ != VoiceState::Playing || !AudioEngine::IsCurrent(voice_))
        return false;
    if (!std::equal(clips.begin(), clips.end(), passClips_.begin(), passClips_.end())) return false;
    if (std::fabs(grid.periodFrames - grid_.periodFrames) > 1e-6) return false;
    const int64_t t = GridTimeAt(frame);
    const int64_t pass = grid_.PassAt(t);
    if (grid_.ClipOf(pass) != grid.clipIndex) return false;
    // A frame either way is rounding: the two grids are one.
    return std::llabs(grid_.OffsetAt(t) - grid.OffsetAt(grid.time)) <= 1;
}

void AudioPlayer::PlayFrom(double seconds) {
    PlayFrom(seconds, AudioEngine::EventFrame());
}

void AudioPlayer::PlayFrom(double seconds, int64_t frame) {
    // Must come before `startPos_` is set: if a one-shot clip has run out, settling resets that
    // field to 0. The second Settle inside Play then finds nothing left to reset.
    frame = Settle(frame);
    EndGrid(frame);
    startPos_ = ToClipFrame(seconds);
    Play(frame);
}

void AudioPlayer::Pause() {
    Pause(AudioEngine::EventFrame());
}

void AudioPlayer::Pause(int64_t frame) {
    frame = Settle(frame);
    EndGrid(frame);
    // Settle has already stored the position to hold in `basePos_`, and has turned a clip that ran
    // out into a stopped one, which is not paused.
    if (state_ != VoiceState::Playing) return;
    state_ = VoiceState::Paused;
    SendTransport(AudioCommandKind::Transport, frame);
}

void AudioPlayer::UnPause() {
    UnPause(AudioEngine::EventFrame());
}

void AudioPlayer::UnPause(int64_t frame) {
    frame = Settle(frame);
    EndGrid(frame);
    if (state_ != VoiceState::Paused) return;
    state_ = VoiceState::Playing;
    // Moving the base frame leaves the paused stretch out of the count: held at 12000 and resumed
    // at 90000, the clip is at 13000 at frame 91000.
    baseFrame_ = frame;
    SendTransport(AudioCommandKind::Transport, frame);
}

void AudioPlayer::Stop() {
    Stop(AudioEngine::EventFrame());
}

void AudioPlayer::Stop(int64_t frame) {
    frame = Settle(frame);
    EndGrid(frame);
    // Done even when already stopped, so Stop also cancels a start position set by SetTime.
    startPos_ = 0;
    if (state_ == VoiceState::Stopped) return;
    state_ = VoiceState::Stopped;
    basePos_ = 0;
    SendTransport(AudioCommandKind::Transport, frame);
}

// --- position ---

double AudioPlayer::time() const {
    return time(AudioEngine::EventFrame());
}

double AudioPlayer::time(int64_t frame) const {
    return static_cast<double>(timeSamples(frame)) / AudioEngine::kSampleRate;
}

int64_t AudioPlayer::timeSamples() const {
    return timeSamples(AudioEngine::EventFrame());
}

int64_t AudioPlayer::timeSamples(int64_t frame) const {
    return Evaluate(frame).pos;
}

void AudioPlayer::SetTime(double seconds) {
    SetTime(seconds, AudioEngine::EventFrame());
}

void AudioPlayer::SetTime(double seconds, int64_t frame) {
    frame = Settle(frame);
    EndGrid(frame);
    startPos_ = ToClipFrame(seconds);
    if (state_ == VoiceState::Stopped) return;
    basePos_ = startPos_;
    baseFrame_ = frame;
    // Only a one-shot clip can land on its end, since ToClipFrame wraps looping ones. A paused
    // player stays paused there.
    if (state_ == VoiceState::Playing && !loop_ && basePos_ >= ClipFrames())
        state_ = VoiceState::Stopped;
    SendTransport(AudioCommandKind::Transport, frame);
}

bool AudioPlayer::isPlaying() const {
    return isPlaying(AudioEngine::EventFrame());
}

bool AudioPlayer::isPlaying(int64_t frame) const {
    // Evaluated rather than read from `state_`, which still says playing after a one-shot clip
    // runs out, until the next call settles it.
    return Evaluate(frame).state == VoiceState::Playing;
}

bool AudioPlayer::isPaused() const {
    return state_ == VoiceState::Paused;
}

// --- parameters ---

void AudioPlayer::SetLoop(bool loop) {
    SetLoop(loop, AudioEngine::EventFrame());
}

void AudioPlayer::SetLoop(bool loop, int64_t frame) {
    // Settling under the old loop setting matters: a looping clip of 48000 frames that has run
    // 100000 is stored at 4000 and plays on when looping is turned off, instead of counting as
    // past its end.
    frame = Settle(frame);
    if (loop == loop_) return;
    loop_ = loop;
    AudioCommand cmd;
    cmd.kind = AudioCommandKind::Loop;
    cmd.loop = loop;
    SendParam(cmd, frame);
}

void AudioPlayer::SetVolume(float volume) {
    SetVolume(volume, AudioEngine::EventFrame());
}

void AudioPlayer::SetVolume(float volume, int64_t frame) {
    frame = Settle(frame);
    volume = volume >= 0.f ? std::min(volume, 1.f) : 0.f;  // NaN fails the test too
    if (volume == volume_) return;
    volume_ = volume;
    SendGain(frame);
}

void AudioPlayer::SetMute(bool mute) {
    SetMute(mute, AudioEngine::EventFrame());
}

void AudioPlayer::SetMute(bool mute, int64_t frame) {
    frame = Settle(frame);
    if (mute == mute_) return;
    mute_ = mute;
    SendGain(frame);
}

void AudioPlayer::SetOutputGroup(const std::string& group) {
    SetOutputGroup(group, AudioEngine::EventFrame());
}

void AudioPlayer::SetOutputGroup(const std::string& group, int64_t frame) {
    frame = Settle(frame);
    // Keeps the name as requested, even if it is unknown and the output goes to the master.
    group_ = group;
    int index = group.empty() ? 0 : AudioEngine::FindGroup(group);
    if (index < 0) {
        Log::Error("Audio player: output group '{0}' is not a mixer group; it plays on the master",
                   group);
        index = 0;
    }
    if (index == groupIndex_) return;
    groupIndex_ = index;
    AudioCommand cmd;
    cmd.kind = AudioCommandKind::Group;
    cmd.group = index;
    SendParam(cmd, frame);
}

}  // namespace engine
