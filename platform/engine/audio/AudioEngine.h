#pragma once
// The audio engine: one per process, reached through static functions. The main thread
// issues commands stamped with timeline frames; a backend (device or offline) runs the
// mixer that renders them.
//
// Sections: life | timeline | mixer groups | listener | offline rendering and per-frame
// upkeep | capture | voices (AudioPlayer) | device backend.
//
// Timeline: sample frames at 48 kHz stereo since the engine's real time 0. A command for
// the event at real time t takes effect at FrameAtUnscaled(t) = round(t x 48000) + latency,
// where the latency is 0 offline and the device's setting when a device plays.
//
// Any call before Init() starts the engine with the default settings. Threads: everything
// here is main-thread only except RenderDevice (the device's audio thread).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/audio/AudioCommand.h"

namespace engine {

class MixerAsset;
struct ClipSamples;

struct AudioEngineDef {
    int maxVoices = 1024;  ///< voice slots (one per audio player that has played)
    int commandCapacity =
        8192;  ///< commands in flight to the mixer before they wait on the main thread
};

/// A voice slot held by one AudioPlayer; invalid when slot < 0 or from an earlier engine.
struct VoiceHandle {
    int32_t slot = -1;
    uint32_t generation = 0;
    uint32_t epoch = 0;
};

class AudioEngine {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;

    // --- life ---
    /// Starts the engine (again, if it was running: players keep working and start fresh
    /// voices). Makes the default mixer (see MixerAsset::Default).
    static void Init(const AudioEngineDef& def = {});
    /// Closes the device if open, finishes a recording and frees everything.
    static void Shutdown();
    /// True between Init() (or the first use) and Shutdown().
    static bool IsInitialized();

    // --- timeline ---
    /// Frame at which a command for real time `unscaledSeconds` takes effect (see above).
    /// A non-finite time counts as 0.
    static int64_t FrameAtUnscaled(double unscaledSeconds);
    /// FrameAtUnscaled(Time::eventUnscaledTime()): the frame of the event being handled.
    static int64_t EventFrame();
    /// Frame of the moment at game time `gameSeconds` (in the current frame or before it,
    /// mapped by the frame's time scale; see Time::UnscaledAtGameTime).
    static int64_t FrameAtGameTime(double gameSeconds);
    /// The same moment before rounding to a frame (a non-finite time counts as 0).
    static double ExactFrameAtGameTime(double gameSeconds);
    /// Current latency, frames.
    static int64_t latencyFrames();
    /// First frame the mixer has not rendered yet.
    static int64_t renderedFrame();

    // --- mixer groups ---
    /// Installs the groups and exposed parameters of `asset` (see MixerAsset).
    static void AddMixer(const MixerAsset& asset);
    /// Index of a group by name (0 is the master), or -1.
    static int FindGroup(std::string_view name);
    /// Sets an exposed parameter in dB at the event's frame; unknown names do nothing and
    /// report nothing (false).
    static bool SetFloat(std::string_view parameter, float dB);
    static bool SetFloat(std::string_view parameter, float dB, int64_t frame);
    /// Value last written to an exposed parameter (0 dB if never); false if unknown.
    static bool GetFloat(std::string_view parameter, float& dB);
    /// Sets a group's volume in dB at `frame` (a 64-frame glide); false for an unknown group
    /// or a non-finite value.
    static bool SetGroupVolume(std::string_view group, float dB, int64_t frame);
    /// A group's volume in dB (0 for an unknown group).
    static float GroupVolume(std::string_view group);
    /// Linear gain of a level in dB: 0 at -80 dB and below, 1 at 0 dB.
    static float DbToGain(float dB);

    // --- listener ---
    /// Pauses or resumes every voice at the event's frame: while paused all are silent and
    /// hold their position; on resume all go on from where they were, in phase.
    static void SetListenerPause(bool paused);
    static void SetListenerPause(bool paused, int64_t frame);
    /// The listener's latest pause state.
    static bool listenerPaused();
    /// Frames in [from, to) during which the listener was not paused.
    static int64_t ActiveFrames(int64_t from, int64_t to);

    // --- offline rendering and per-frame upkeep ---
    /// Renders the next `frames` frames on the calling (main) thread into the capture.
    /// Not allowed while a device is open (asserted).
    static void RenderOffline(int64_t frames);
    /// Renders up to (not including) timeline frame `endFrame`; nothing if already there.
    static void RenderOfflineTo(int64_t endFrame);
    /// Per-frame upkeep when a device plays: sends waiting commands, drains the device's
    /// capture and frees clip memory the mixer no longer reads. RenderOffline does it too.
    static void Update();

    // --- capture ---
    /// Starts keeping every rendered frame in memory (interleaved stereo float).
    static void StartCapture();
    /// Hands over the frames kept since the last take. With a device, call Update() first.
    static std::vector<float> TakeCapture();
    /// Stops keeping frames; what was kept stays until taken.
    static void StopCapture();
    /// Records every rendered frame to a 48 kHz stereo float WAV file; false (logged) if the
    /// file cannot be created.
    static bool StartRecording(const std::filesystem::path& file);
    /// Finishes the WAV file; false (logged) when the recording could not be written whole.
    /// True when nothing was recorded. Shutdown() finishes it too.
    static bool StopRecording();

    // --- voices: used by AudioPlayer ---
    /// Takes a free voice slot; an invalid handle (logged once) when all are in use.
    static VoiceHandle AcquireVoice();
    /// True when `voice` is a slot of the running engine.
    static bool IsCurrent(const VoiceHandle& voice);
    /// Sends a voice command. For Start and Transport, `samples` is the clip the voice reads;
    /// the engine keeps it alive until the mixer can no longer read it.
    static void SubmitVoice(const VoiceHandle& voice, AudioCommand cmd,
                            const std::shared_ptr<const ClipSamples>& samples);
    /// Sends a Start that carries a pass grid (cmd.grid) with its clip sequence: the mixer
    /// then restarts the voice at every pass boundary with the next clip. The sequence is
    /// kept alive while the mixer may read it.
    static void SubmitPass(const VoiceHandle& voice, AudioCommand cmd,
                           const std::shared_ptr<const ClipSamples>& samples,
                           const std::vector<std::shared_ptr<const ClipSamples>>& sequence);
    /// The samples the voices hold now (playing or paused, or until their next command), the
    /// clip sequences of their pass grids included.
    static std::vector<const ClipSamples*> SamplesInUse();
    /// Stops the voice at `frame` and frees the slot; the handle becomes invalid.
    static void ReleaseVoice(VoiceHandle& voice, int64_t frame);
    /// True when voices may carry pass grids: while a device plays. Offline every pass is
    /// started by its own command, which always arrives in time. Checks the time scale first
    /// (see SyncPassGrids).
    static bool passGrids();
    /// Pass grids are laid out in game time at the time scale they were armed under: when the
    /// frame's scale differs from it (a pause popup stops game time), every grid ends at the
    /// frame where game time changed pace, so the mixer does not play passes the game's timers
    /// no longer agree with. Main thread; cheap, and called by the calls that use grids.
    static void SyncPassGrids();
    /// Grids armed before the latest end of all grids belong to an older epoch.
    static uint32_t passGridEpoch();
    /// Frame at which the grids of older epochs ended.
    static int64_t passGridsEndedAt();

    // --- device backend ---
    /// The device is about to render from timeline frame `startFrame`, with commands issued
    /// `latencyFrames` ahead. Main thread, before the device starts.
    static void AttachDevice(int64_t latencyFrames, int64_t startFrame);
    /// The device has stopped (its thread is gone). Main thread.
    static void DetachDevice();
    /// True while a device renders the mixer (offline rendering is then refused).
    static bool deviceAttached();
    /// Asks the device's next render to skip ahead to timeline frame `frame` (see
    /// Mixer::RequestSkipTo). Main thread.
    static void SkipDeviceTo(int64_t frame);
    /// The most frames by which a command reached the mixer after its frame since the last
    /// call (negative: all came that early); INT64_MIN when none came. Main thread.
    static int64_t TakeMaxLateness();
    /// Renders `frames` frames into `out` for the device; returns the timeline frame after
    /// them (0 when the engine is not running: silence). Audio thread; never allocates,
    /// locks or logs.
    static int64_t RenderDevice(float* out, int frames);
};

}  // namespace engine
