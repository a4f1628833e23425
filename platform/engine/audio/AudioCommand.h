#pragma once
// The messages the main thread sends to the mixer. Every command carries the sample frame
// at which it takes effect; the mixer applies commands in frame order (ties in sending
// order), splitting its buffer at each command's frame, so the effect lands on that exact
// frame whatever the buffer size.
//
// A voice command is a snapshot of the voice as the main thread computed it for that frame
// (clip, state, position, loop, gain, group): the mixer copies the fields the kind names.
// A command that arrives after its frame was rendered takes effect at the first frame the
// mixer renders; a playing voice then skips ahead by the frames it is late, so it stays in
// phase with the schedule.
//
// A Start may carry a pass grid (PassGrid.h): the voice then restarts on its own at every
// pass boundary with the next clip of its sequence, which PassClip commands (sent just
// before the Start, at the same frame) fill in. Any other Start or Transport ends the grid.

#include <cstdint>

#include "platform/engine/audio/PassGrid.h"
#include "platform/engine/audio/SpscRing.h"

namespace engine {

/// The samples a voice reads: a clip as stored (48 kHz, one or two channels), either 16-bit
/// integers (a sample sounds as value / 32768) or float. Owned by the main thread.
struct SampleView {
    const int16_t* pcm16 = nullptr;
    const float* pcmFloat = nullptr;  ///< used when pcm16 is null
    int32_t channels = 2;             ///< 1: the one channel sounds on both sides
    bool empty() const { return pcm16 == nullptr && pcmFloat == nullptr; }
};

/// Transport state of a voice.
enum class VoiceState : uint8_t { Stopped, Playing, Paused };

enum class AudioCommandKind : uint8_t {
    Start,          ///< voice: clip, state, position, loop, gain (at once, no ramp), group
    Transport,      ///< voice: clip, state, position, loop (pause, unpause, stop, seek)
    Gain,           ///< voice: gain, ramped (volume, mute)
    Loop,           ///< voice: loop flag
    Group,          ///< voice: output group
    Release,        ///< voice: stop; the slot goes to the next owner
    GroupGain,      ///< mixer group: linear gain, ramped
    GroupParent,    ///< mixer group: parent group
    ListenerPause,  ///< every voice silent and held (paused) or running
    PassClip,       ///< voice: clip `position` of the pass sequence (samples, clipFrames)
    EndPassGrids,   ///< every voice's pass grid ends; each plays on its current clip
};

struct AudioCommand {
    int64_t frame = 0;  ///< timeline frame at which the command takes effect
    uint64_t seq = 0;   ///< sending order, from 1; set by the engine
    AudioCommandKind kind = AudioCommandKind::Transport;
    VoiceState state = VoiceState::Stopped;
    bool loop = false;
    bool paused = false;      ///< ListenerPause
    uint32_t voice = 0;       ///< voice slot
    uint32_t generation = 0;  ///< owner of the slot; older owners' commands are ignored
    int32_t group = 0;        ///< Group / Start: output group; GroupGain / GroupParent: the group
    int32_t parent = 0;       ///< GroupParent: parent group (-1 for the master)
    float gain = 1.f;         ///< linear gain (voice volume x mute, or group gain)
    SampleView samples;       ///< the clip the voice reads (Start, Transport)
    int64_t clipFrames = 0;
    int64_t position = 0;  ///< clip frame that sounds at `frame`; PassClip: sequence index
    PassGrid grid;         ///< Start: the pass grid at `frame` (not armed: none)
};

/// The main thread's queue to the mixer.
using AudioCommandQueue = SpscRing<AudioCommand>;

}  // namespace engine
