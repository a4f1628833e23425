#pragma once
// An audio player: the main-thread side of one audio source (the AudioSource component
// wraps one). It plays one clip at a time on its own voice.
//
// Timing: every call takes effect at the frame of the event being handled
// (AudioEngine::EventFrame(); for a timer, its due time); each call has an overload taking
// an explicit timeline frame. A call never takes effect before an earlier call of the same
// player: a frame before the previous call's frame counts as that frame.
//
// Position: time() is computed here from the player's own command history (and the
// listener's pauses), not read back from the mixer, so it is deterministic and matches
// what the mixer plays when commands arrive in time. Queries answer for frames at or after
// the player's last call (the history before it is not kept).
//
// Semantics:
// - Play() starts the clip from the position set by SetTime() since the last start (0 if
//   none). Calling it while playing restarts at once: the old sound stops at the very frame
//   the new one begins, with no overlap and no gap.
// - SetTime() while playing or paused moves the position at once; while stopped it sets the
//   start position of the next Play(). Negative times count as 0; a looping clip wraps
//   longer times, a one-shot clip at or past its end plays nothing.
// - Pause() holds the position; UnPause() goes on exactly from it. Stop() ends playback and
//   sets the position to 0. A one-shot clip that runs out stops by itself.
// - Changing the clip stops playback. A player without a clip plays nothing.
// - Destroying the player stops its voice.
// - PlayPass() plays one pass of a loop that runs on a grid of game time (see PassDef): it
//   starts the pass's clip at the offset the event has reached into the pass. While a
//   device plays, the voice also carries the grid, so the mixer starts every later pass on
//   its own, on its frame, even when the main thread is late; a PlayPass() for a pass the
//   voice is already playing on that grid sends nothing. Any other transport call ends the
//   grid.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/audio/AudioCommand.h"
#include "platform/engine/audio/AudioEngine.h"

namespace engine {

class AudioClip;
struct ClipSamples;

/// One pass of a loop played on a grid of game time: passes of `passSeconds` follow each
/// other from `passStartSeconds`, and pass k plays clips[(index + k) mod clips.size()] from
/// its top. Game seconds are mapped to frames by the frame's time scale.
struct PassDef {
    std::span<const std::shared_ptr<AudioClip>> clips;  ///< the clips, one per pass, in turn
    int index = 0;                  ///< the clip of the pass that began at passStartSeconds
    double passStartSeconds = 0.0;  ///< game time at which that pass began (at or before now)
    double passSeconds = 0.0;       ///< length of a pass, game seconds (0 or less: no grid)
};

class AudioPlayer {
public:
    AudioPlayer() = default;
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    /// The clip to play; setting another one (or null) stops playback.
    void SetClip(std::shared_ptr<AudioClip> clip);
    void SetClip(std::shared_ptr<AudioClip> clip, int64_t frame);
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }

    /// Starts (or restarts) the clip; see the file comment.
    void Play();
    void Play(int64_t frame);
    /// Starts (or restarts) the clip at `seconds` into it.
    void PlayFrom(double seconds);
    void PlayFrom(double seconds, int64_t frame);
    /// Plays the pass of `def` that the event falls in: its clip from the offset, in whole
    /// frames, that the event lies after the pass's first frame (one pass is taken off when
    /// it lies a whole pass or more after it; an event before it plays from the top). Clips
    /// past PassGrid::kMaxClips, or a pass length of 0, leave the later passes to the game.
    /// An empty clip list does nothing.
    void PlayPass(const PassDef& def);
    void PlayPass(const PassDef& def, int64_t frame);
    /// Holds the position; does nothing unless playing.
    void Pause();
    void Pause(int64_t frame);
    /// Goes on from the held position; does nothing unless paused.
    void UnPause();
    void UnPause(int64_t frame);
    /// Ends playback; the position returns to 0.
    void Stop();
    void Stop(int64_t frame);

    /// Position in seconds at the current event (see the file comment).
    double time() const;
    double time(int64_t frame) const;
    /// Position in frames at the current event.
    int64_t timeSamples() const;
    int64_t timeSamples(int64_t frame) const;
    /// Sets the position, in seconds.
    void SetTime(double seconds);
    void SetTime(double seconds, int64_t frame);

    /// True while the clip plays (false when paused, stopped or run out; true while only the
    /// listener is paused).
    bool isPlaying() const;
    bool isPlaying(int64_t frame) const;
    /// True while paused by Pause().
    bool isPaused() const;

    /// Whether the clip wraps at its end.
    void SetLoop(bool loop);
    void SetLoop(bool loop, int64_t frame);
    bool loop() const { return loop_; }
    /// Volume 0..1 (values outside are clamped; NaN counts as 0), glides over 64 frames.
    void SetVolume(float volume);
    void SetVolume(float volume, int64_t frame);
    float volume() const { return volume_; }
    /// Silences the player without stopping it.
    void SetMute(bool mute);
    void SetMute(bool mute, int64_t frame);
    bool mute() const { return mute_; }
    /// Routes the output to a mixer group by name; empty is the master. An unknown name logs
    /// an error and routes to the master.
    void SetOutputGroup(const std::string& group);
    void SetOutputGroup(const std::string& group, int64_t frame);
    const std::string& outputGroup() const { return group_; }

private:
    struct Position {
        VoiceState state;
        int64_t pos;
    };
    Position Evaluate(int64_t frame) const;
    int64_t Settle(int64_t frame);
    int64_t GridTimeAt(int64_t frame) const;
    bool OnGrid(const PassGrid& grid, std::span<const std::shared_ptr<AudioClip>> clips,
                int64_t frame) const;
    void EndGrid(int64_t frame);
    bool GridLive() const;
    void DropEndedGrid();
    void LeaveGrid(int64_t frame);
    void Start(int64_t frame);
    int64_t ClipFrames() const;
    int64_t ToClipFrame(double seconds) const;
    float Gain() const;
    void SendTransport(AudioCommandKind kind, int64_t frame);
    void SendParam(AudioCommand cmd, int64_t frame);
    void SendGain(int64_t frame);

    std::shared_ptr<AudioClip> clip_;
    std::shared_ptr<const ClipSamples> samples_;  // clip_'s samples while not stopped
    bool loop_ = false;
    float volume_ = 1.f;
    bool mute_ = false;
    std::string group_;
    int32_t groupIndex_ = 0;

    VoiceState state_ = VoiceState::Stopped;
    int64_t baseFrame_ = 0;  // frame of the last transport change
    int64_t basePos_ = 0;    // clip frame at baseFrame_
    int64_t startPos_ = 0;   // where the next Play() starts
    int64_t lastFrame_ = INT64_MIN;
    VoiceHandle voice_;

    // The pass grid the voice carries (armed only while a device plays), at gridFrame_.
    PassGrid grid_;
    int64_t gridFrame_ = 0;
    uint32_t gridEpoch_ = 0;  // the engine's grid epoch when armed
    std::vector<std::shared_ptr<AudioClip>> passClips_;
    std::vector<std::shared_ptr<const ClipSamples>> passSamples_;
};

}  // namespace engine
