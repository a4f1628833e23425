/*
 * Turns main-thread calls on voices, groups and the listener into frame-stamped commands for one
 * mixer, and passes the rendered sound to the capture. Submit numbers the commands and queues them
 * in order, with an overflow list on the main thread behind the queue. The mixer reads clips
 * through plain views, so shared owners stay pinned in a voice slot or the graveyard until the
 * command that replaces them has completed. With a device, RenderDevice runs on the audio thread
 * and meets the main thread through the queue, the capture ring and atomics, so the device has to
 * stop before the state is destroyed.
 */
#include "platform/engine/audio/AudioEngine.h"

#include <atomic>
#include <cmath>
#include <deque>
#include <map>
#include <string>

#include "platform/engine/audio/AudioCapture.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioDevice.h"
#include "platform/engine/audio/ListenerTimeline.h"
#include "platform/engine/audio/Mixer.h"
#include "platform/engine/audio/MixerAsset.h"
#include "platform/engine/audio/OfflineBackend.h"
#include "platform/engine/core/Assert.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/time/Time.h"

namespace engine {
namespace {

// Capture ring between the device thread and the main thread: about 10.9 s of stereo, so
// that a recording keeps what the device played through a long main-thread hitch.
constexpr size_t kDeviceCaptureFloats = size_t{1} << 20;

// Main-thread record of one voice slot. The generation goes up each time the slot is acquired, so
// a handle from an earlier holder no longer matches after that.
struct VoiceSlot {
    uint32_t generation = 0;
    std::shared_ptr<const ClipSamples> pinned;                   // what the voice may be reading
    std::vector<std::shared_ptr<const ClipSamples>> passPinned;  // its pass grid's sequence
};

struct Retired {
    std::shared_ptr<const ClipSamples> samples;
    uint64_t seq;  // free once the mixer has completed this command
};

// Main-thread copy of a group's settings, read back without asking the mixer. The frame of the
// last volume command starts at INT64_MIN so that the first one is never moved.
struct GroupInfo {
    std::string name;
    int parent = -1;
    float dB = 0.f;
    int64_t lastFrame = INT64_MIN;
};

// The order of members matters: the mixer is built on the queue, and the slots are counted from
// the mixer, so both must be declared after what they use.
struct EngineState {
    explicit EngineState(const AudioEngineDef& d)
        : def(d),
          queue(static_cast<size_t>(std::max(64, d.commandCapacity))),
          mixer(queue, d.maxVoices, std::max(64, d.commandCapacity)),
          slots(static_cast<size_t>(mixer.maxVoices())) {
        for (int i = 0; i < mixer.maxVoices(); ++i) freeSlots.push_back(i);
    }

    AudioEngineDef def;
    AudioCommandQueue queue;
    Mixer mixer;
    std::deque<AudioCommand> overflow;  // commands that found the queue full
    uint64_t nextSeq = 1;

    std::vector<VoiceSlot> slots;
    std::deque<int> freeSlots;  // oldest released first
    std::vector<Retired> graveyard;
    bool reportedNoVoice = false;

    // Groups are only ever appended, so an index stays valid for the engine's life; index 0 is the
    // master.
    std::vector<GroupInfo> groups;
    // The transparent comparator lets a string_view be looked up without building a string.
    std::map<std::string, int, std::less<>> groupByName;
    std::map<std::string, int, std::less<>> exposed;  // parameter -> group

    ListenerTimeline listener;

    int64_t latency = 0;
    bool device = false;
    // Starts at 1 because passGridEpoch() answers 0 when no engine runs.
    uint32_t gridEpoch = 1;
    int64_t gridsEndedAt = INT64_MIN;
    float gridScale = 1.f;  // time scale the armed grids were laid out under
    OfflineBackend offline;
    AudioCapture capture;
    std::unique_ptr<SpscRing<float>> deviceCapture;
    std::atomic<bool> deviceCaptureOn{false};
    std::atomic<uint64_t> deviceCaptureDropped{0};
    std::vector<float> drainScratch;
};

std::unique_ptr<EngineState> gState;
// Survives Shutdown() and goes up with each Init(), which is what makes handles from an earlier
// engine invalid. The first engine gets 1, so a default handle (epoch 0) does not match it.
uint32_t gEpoch = 0;

// Starts the engine on first use, also after a Shutdown(). Functions that must not start it test
// gState themselves.
EngineState& S() {
    if (!gState) AudioEngine::Init();
    return *gState;
}

// Sends `cmd` (in order behind any waiting ones); returns its sequence number.
uint64_t Submit(EngineState& s, AudioCommand cmd) {
    cmd.seq = s.nextSeq++;
    while (!s.overflow.empty() && s.queue.TryPush(s.overflow.front())) s.overflow.pop_front();
    // The queue is tried only when nothing waits; otherwise this command would overtake older
    // ones. With A and B waiting and room for one, A goes into the queue and this command lines up
    // behind B. Sweep relies on this order when it compares sequence numbers.
    if (!s.overflow.empty() || !s.queue.TryPush(cmd)) s.overflow.push_back(cmd);
    return cmd.seq;
}

// Copies only a view, so the caller must keep the owner pinned for as long as the command may be
// in use. Null samples give an empty view of 0 frames.
void FillClip(AudioCommand& cmd, const std::shared_ptr<const ClipSamples>& samples) {
    if (samples) {
        cmd.samples = samples->view();
        cmd.clipFrames = samples->frames();
    } else {
        cmd.samples = {};
        cmd.clipFrames = 0;
    }
}

// The sequence of a pass grid may be read until the command that ends the grid is applied.
void RetirePassClips(EngineState& s, VoiceSlot& slot, uint64_t seq) {
    for (auto& clip : slot.passPinned) s.graveyard.push_back({std::move(clip), seq});
    slot.passPinned.clear();
}

void FlushOverflow(EngineState& s) {
    while (!s.overflow.empty() && s.queue.TryPush(s.overflow.front())) s.overflow.pop_front();
}

// Drops the owners whose command has completed: with 41 completed, entries 40 and 41 go and 42
// stays. As the graveyard belongs to the main thread, clip memory let go here is not freed in the
// audio callback.
void Sweep(EngineState& s) {
    const uint64_t done = s.mixer.completedSeq();
    std::erase_if(s.graveyard, [done](const Retired& r) { return r.seq <= done; });
}

// Call after every change to the capture: the audio thread looks at this flag and never at the
// capture itself.
void SyncDeviceCapture(EngineState& s) {
    s.deviceCaptureOn.store(s.capture.active(), std::memory_order_release);
}

void DrainDeviceCapture(EngineState& s) {
    if (!s.deviceCapture) return;
    s.drainScratch.resize(8192);
    for (;;) {
        const size_t n = s.deviceCapture->Read(s.drainScratch.data(), s.drainScratch.size());
        if (n == 0) break;
        // The ring holds interleaved stereo, so 8192 floats are 4096 frames.
        s.capture.Append(s.drainScratch.data(), static_cast<int64_t>(n / 2));
    }
    // Taking the count and zeroing it in one step reports each loss once, even if the audio thread
    // adds to it meanwhile.
    if (const uint64_t lost = s.deviceCaptureDropped.exchange(0); lost > 0) {
        Log::Warning(
            "Audio capture: {0} frames from the device were lost (the main thread fell behind)",
            lost);
    }
}

// Returns the existing index for a known name, so mixers that share a group name share the group;
// -1 when the engine is full.
int AddGroup(EngineState& s, const std::string& name) {
    if (auto it = s.groupByName.find(name); it != s.groupByName.end()) return it->second;
    if (s.groups.size() >= static_cast<size_t>(Mixer::kMaxGroups)) return -1;
    s.groups.push_back(GroupInfo{name});
    const int index = static_cast<int>(s.groups.size()) - 1;
    s.groupByName.emplace(name, index);
    return index;
}

bool SetGroupVolumeAt(EngineState& s, int group, float dB, int64_t frame) {
    // Also catches the -1 that FindGroup gives for an unknown name. Minus infinity is refused like
    // NaN; to mute, pass -80 or less.
    if (group < 0 || group >= static_cast<int>(s.groups.size()) || !std::isfinite(dB)) return false;
    GroupInfo& g = s.groups[static_cast<size_t>(group)];
    // After a change at frame 5000, a call for 4800 is stamped 5000 too.
    frame = std::max(frame, g.lastFrame);  // a later call never takes effect before an earlier one
    g.lastFrame = frame;
    // Keeps the level as written, so -100 reads back as -100 although its gain is 0.
    g.dB = dB;
    AudioCommand cmd;
    cmd.kind = AudioCommandKind::GroupGain;
    cmd.frame = frame;
    cmd.group = group;
    cmd.gain = AudioEngine::DbToGain(dB);
    Submit(s, cmd);
    return true;
}

}  // namespace

// --- life ---

void AudioEngine::Init(const AudioEngineDef& def) {
    if (gState) Shutdown();
    gState = std::make_unique<EngineState>(def);
    ++gEpoch;
    // Needs gState in place: AddMixer goes through S(), which would call Init() again if it were
    // still null.
    AddMixer(*MixerAsset::Default());
}

void AudioEngine::Shutdown() {
    if (!gState) return;
    // Comes first because the audio thread renders from gState without a lock; Close() waits for
    // that thread, and only then may the state go.
    if (gState->device) AudioDevice::Close();
    gState->capture.StopRecording();
    gState.reset();
}

bool AudioEngine::IsInitialized() {
    return gState != nullptr;
}

// --- timeline ---

int64_t AudioEngine::FrameAtUnscaled(double unscaledSeconds) {
    const int64_t latency = gState ? gState->latency : 0;
    if (!std::isfinite(unscaledSeconds)) return latency;
    // With a latency of 3584 frames, 1.5 s gives 72000 + 3584 = 75584.
    return std::llround(unscaledSeconds * kSampleRate) + latency;
}

int64_t AudioEngine::EventFrame() {
    return FrameAtUnscaled(Time::eventUnscaledTime());
}

int64_t AudioEngine::FrameAtGameTime(double gameSeconds) {
    return FrameAtUnscaled(Time::UnscaledAtGameTime(gameSeconds));
}

// Keeps the fraction of a frame: a real time of 0.10001 s without latency gives 4800.48, where
// FrameAtUnscaled gives 4800.
double AudioEngine::ExactFrameAtGameTime(double gameSeconds) {
    const double latency = static_cast<double>(latencyFrames());
    const double unscaled = Time::UnscaledAtGameTime(gameSeconds);
    if (!std::isfinite(unscaled)) return latency;
    return unscaled * kSampleRate + latency;
}

int64_t AudioEngine::latencyFrames() {
    return gState ? gState->latency : 0;
}

int64_t AudioEngine::renderedFrame() {
    return S().mixer.position();
}

// --- mixer groups ---

void AudioEngine::AddMixer(const MixerAsset& asset) {
    EngineState& s = S();
    // One frame for the whole asset, so all its parent changes carry the same stamp.
    const int64_t frame = EventFrame();
    for (const MixerGroupDef& def : asset.groups()) {
        if (def.parent.empty()) {
            if (s.groups.empty()) AddGroup(s, def.name);
            // emplace leaves a name that is already mapped alone, so this only adds an alias for a
            // root with a new name.
            s.groupByName.emplace(def.name, 0);  // the root is the master, whatever its name
            continue;
        }
        const int index = AddGroup(s, def.name);
        if (index < 0) {
            Log::Error("Mixer '{0}': group '{1}' left out (the engine holds at most {2} groups)",
                       asset.name(), def.name, Mixer::kMaxGroups);
            continue;
        }
        if (index == 0) {
            Log::Error("Mixer '{0}': group '{1}' is the master and cannot have a parent",
                       asset.name(), def.name);
            continue;
        }
        // A parent is found only if it was added before its child. An unchanged parent sends no
        // command, so adding the same asset again does not re-link its groups.
        const int parent = FindGroup(def.parent);
        if (parent < 0 || s.groups[static_cast<size_t>(index)].parent == parent) continue;
        s.groups[static_cast<size_t>(index)].parent = parent;
        AudioCommand cmd;
        cmd.kind = AudioCommandKind::GroupParent;
        cmd.frame = frame;
        cmd.group = index;
        cmd.parent = parent;
        Submit(s, cmd);
    }
    for (const auto& [param, group] : asset.exposed()) {
        const int index = FindGroup(group);
        // Assignment, not emplace: a later mixer that exposes the same parameter takes it over.
        if (index >= 0) s.exposed[param] = index;
    }
}

int AudioEngine::FindGroup(std::string_view name) {
    EngineState& s = S();
    auto it = s.groupByName.find(name);
    return it == s.groupByName.end() ? -1 : it->second;
}

bool AudioEngine::SetFloat(std::string_view parameter, float dB) {
    return SetFloat(parameter, dB, EventFrame());
}

bool AudioEngine::SetFloat(std::string_view parameter, float dB, int64_t frame) {
    EngineState& s = S();
    auto it = s.exposed.find(parameter);
    if (it == s.exposed.end()) return false;
    return SetGroupVolumeAt(s, it->second, dB, frame);
}

// Gives the value last set on the main thread, even if its frame has not been rendered yet. For an
// unknown parameter `dB` is left untouched.
bool AudioEngine::GetFloat(std::string_view parameter, float& dB) {
    EngineState& s = S();
    auto it = s.exposed.find(parameter);
    if (it == s.exposed.end()) return false;
    dB = s.groups[static_cast<size_t>(it->second)].dB;
    return true;
}

bool AudioEngine::SetGroupVolume(std::string_view group, float dB, int64_t frame) {
    return SetGroupVolumeAt(S(), FindGroup(group), dB, frame);
}

float AudioEngine::GroupVolume(std::string_view group) {
    const int index = FindGroup(group);
    return index < 0 ? 0.f : S().groups[static_cast<size_t>(index)].dB;
}

float AudioEngine::DbToGain(float dB) {
    // Written as a negation so that NaN also gives 0. Above that, -20 dB gives 0.1 and +20 dB
    // gives 10; there is no upper limit.
    if (!(dB > -80.f)) return 0.f;
    return std::pow(10.f, dB / 20.f);
}

// --- listener ---

void AudioEngine::SetListenerPause(bool paused) {
    SetListenerPause(paused, EventFrame());
}

void AudioEngine::SetListenerPause(bool paused, int64_t frame) {
    EngineState& s = S();
    // No command goes out when the timeline reports no change.
    if (!s.listener.Set(paused, frame)) return;
    AudioCommand cmd;
    cmd.kind = AudioCommandKind::ListenerPause;
    // Stamped with the frame the timeline recorded, not the argument, so that the mixer and
    // ActiveFrames() work from the same moment.
    cmd.frame = s.listener.lastChange();
    cmd.paused = paused;
    Submit(s, cmd);
}

bool AudioEngine::listenerPaused() {
    return S().listener.paused();
}

int64_t AudioEngine::ActiveFrames(int64_t from, int64_t to) {
    return S().listener.ActiveFrames(from, to);
}

// --- offline rendering and upkeep ---

void AudioEngine::RenderOffline(int64_t frames) {
    EngineState& s = S();
    ENGINE_ASSERT(!s.device, "offline rendering while an audio device plays");
    if (frames > 0) {
        // The callback lets the backend refill the queue from the overflow during a render, and
        // tells it whether commands are still waiting.
        s.offline.Render(s.mixer, frames, s.capture, [&s] {
            FlushOverflow(s);
            return !s.overflow.empty();
        });
    }
    FlushOverflow(s);
    Sweep(s);
}

void AudioEngine::RenderOfflineTo(int64_t endFrame) {
    // When `endFrame` is already behind, the count is negative: nothing renders, but waiting
    // commands are still sent and finished clips let go.
    RenderOffline(endFrame - S().mixer.position());
}

void AudioEngine::Update() {
    EngineState& s = S();
    SyncPassGrids();
    FlushOverflow(s);
    if (s.device) DrainDeviceCapture(s);
    Sweep(s);
}

// --- capture ---

void AudioEngine::StartCapture() {
    EngineState& s = S();
    s.capture.StartMemory();
    SyncDeviceCapture(s);
}

std::vector<float> AudioEngine::TakeCapture() {
    return S().capture.TakeMemory();
}

void AudioEngine::StopCapture() {
    EngineState& s = S();
    s.capture.StopMemory();
    SyncDeviceCapture(s);
}

bool AudioEngine::StartRecording(const std::filesystem::path& file) {
    EngineState& s = S();
    const bool ok = s.capture.StartRecording(file);
    SyncDeviceCapture(s);
    return ok;
}

bool AudioEngine::StopRecording() {
    EngineState& s = S();
    // Frames still in the ring belong to the recording, so they are appended before the file is
    // finished.
    if (s.device) DrainDeviceCapture(s);
    const bool ok = s.capture.StopRecording();
    SyncDeviceCapture(s);
    return ok;
}

// --- voices ---

VoiceHandle AudioEngine::AcquireVoice() {
    EngineState& s = S();
    if (s.freeSlots.empty()) {
        if (!s.reportedNoVoice) {
            Log::Error("Audio: all {0} voices are in use; further players stay silent",
                       s.slots.size());
            // Never cleared, so the error appears once per engine, not once per shortage.
            s.reportedNoVoice = true;
        }
        return {};
    }
    const int slot = s.freeSlots.front();
    s.freeSlots.pop_front();
    VoiceSlot& v = s.slots[static_cast<size_t>(slot)];
    return {slot, ++v.generation, gEpoch};
}

// Does not start the engine. The range is checked before the slot is indexed.
bool AudioEngine::IsCurrent(const VoiceHandle& voice) {
    return gState && voice.slot >= 0 && voice.epoch == gEpoch &&
           voice.slot < static_cast<int32_t>(gState->slots.size()) &&
           gState->slots[static_cast<size_t>(voice.slot)].generation == voice.generation;
}

// A stale handle sends nothing. Start and Transport also replace the slot's pinned clip, so a null
// `samples` unpins the old one; other kinds leave the pins alone.
void AudioEngine::SubmitVoice(const VoiceHandle& voice, AudioCommand cmd,
                              const std::shared_ptr<const ClipSamples>& samples) {
    if (!IsCurrent(voice)) return;
    EngineState& s = *gState;
    VoiceSlot& slot = s.slots[static_cast<size_t>(voice.slot)];
    cmd.voice = static_cast<uint32_t>(voice.slot);
    cmd.generation = voice.generation;
    const bool carriesClip =
        cmd.kind == AudioCommandKind::Start || cmd.kind == AudioCommandKind::Transport;
    if (carriesClip) FillClip(cmd, samples);
    const uint64_t seq = Submit(s, cmd);
    if (carriesClip && samples != slot.pinned) {
        // The old clip may be read until this command is applied.
        if (slot.pinned) s.graveyard.push_back({std::move(slot.pinned), seq});
        slot.pinned = samples;
    }
    // A command without an armed grid ends the grid, so its clips retire; SubmitPass arms one and
    // must keep the clips it has just pinned.
    if (carriesClip && !cmd.grid.armed()) RetirePassClips(s, slot, seq);
}

void AudioEngine::SubmitPass(const VoiceHandle& voice, AudioCommand cmd,
                             const std::shared_ptr<const ClipSamples>& samples,
                             const std::vector<std::shared_ptr<const ClipSamples>>& sequence) {
    if (!IsCurrent(voice)) return;
    EngineState& s = *gState;
    VoiceSlot& slot = s.slots[static_cast<size_t>(voice.slot)];
    const auto count = static_cast<int32_t>(std::min<size_t>(sequence.size(), PassGrid::kMaxClips));
    cmd.grid.clipCount = count;
    // An empty sequence clears the grid, so the Start below is an ordinary one.
    if (count == 0) cmd.grid = PassGrid{};
    // The clips first, at the same frame: the Start that arms the grid applies after them.
    std::vector<std::shared_ptr<const ClipSamples>> previous;
    // The old sequence is set aside, not dropped, because the mixer may read it until the new
    // Start applies.
    previous.swap(slot.passPinned);
    for (int32_t i = 0; i < count; ++i) {
        AudioCommand clip;
        clip.kind = AudioCommandKind::PassClip;
        clip.frame = cmd.frame;
        clip.voice = static_cast<uint32_t>(voice.slot);
        clip.generation = voice.generation;
        // For this kind of command the position is the clip's index in the sequence.
        clip.position = i;
        FillClip(clip, sequence[static_cast<size_t>(i)]);
        Submit(s, clip);
        slot.passPinned.push_back(sequence[static_cast<size_t>(i)]);
    }
    cmd.kind = AudioCommandKind::Start;
    SubmitVoice(voice, cmd, samples);  // a grid that carries no clip ends any earlier one
    // SubmitVoice has just sent the Start, so this is its number. With three clips sent as 100 to
    // 102, the Start is 103 and the old sequence is held until then.
    const uint64_t seq = s.nextSeq - 1;
    for (auto& clip : previous) s.graveyard.push_back({std::move(clip), seq});
}

// Covers what the slots pin, not clips waiting in the graveyard. A clip held by several voices is
// listed several times, and the pointers carry no ownership.
std::vector<const ClipSamples*> AudioEngine::SamplesInUse() {
    std::vector<const ClipSamples*> out;
    if (!gState) return out;
    for (const VoiceSlot& slot : gState->slots) {
        if (slot.pinned) out.push_back(slot.pinned.get());
        for (const auto& clip : slot.passPinned)
            if (clip) out.push_back(clip.get());
    }
    return out;
}

// The slot can be taken again at once: commands of its next holder are queued behind this Release
// and carry a higher generation. The clips wait for the Release to complete.
void AudioEngine::ReleaseVoice(VoiceHandle& voice, int64_t frame) {
    if (!IsCurrent(voice)) {
        voice = {};
        return;
    }
    EngineState& s = *gState;
    VoiceSlot& slot = s.slots[static_cast<size_t>(voice.slot)];
    AudioCommand cmd;
    cmd.kind = AudioCommandKind::Release;
    cmd.frame = frame;
    cmd.voice = static_cast<uint32_t>(voice.slot);
    cmd.generation = voice.generation;
    const uint64_t seq = Submit(s, cmd);
    if (slot.pinned) s.graveyard.push_back({std::move(slot.pinned), seq});
    slot.pinned.reset();
    RetirePassClips(s, slot, seq);
    s.freeSlots.push_back(voice.slot);
    voice = {};
}

bool AudioEngine::passGrids() {
    if (!deviceAttached()) return false;
    SyncPassGrids();
    return true;
}

void AudioEngine::SyncPassGrids() {
    if (!gState || !gState->device) return;
    EngineState& s = *gState;
    const float scale = Time::frameTimeScale();
    // Further calls under the same scale stop here, so each change of pace ends the grids once.
    if (scale == s.gridScale) return;
    s.gridScale = scale;
    // Game time changed pace at the start of this frame.
    AudioCommand cmd;
    cmd.kind = AudioCommandKind::EndPassGrids;
    // Real time less this frame's delta is the start of the frame: at 10.016 s with a delta of
    // 0.016 s the grids end at 10.0 s, frame 480000 plus latency.
    cmd.frame = FrameAtUnscaled(Time::unscaledTime() - Time::unscaledDeltaTime());
    Submit(s, cmd);
    ++s.gridEpoch;
    s.gridsEndedAt = cmd.frame;
}

uint32_t AudioEngine::passGridEpoch() {
    return gState ? gState->gridEpoch : 0;
}

int64_t AudioEngine::passGridsEndedAt() {
    return gState ? gState->gridsEndedAt : INT64_MIN;
}

// --- device backend ---

void AudioEngine::AttachDevice(int64_t latencyFrames, int64_t startFrame) {
    EngineState& s = S();
    if (!s.deviceCapture) s.deviceCapture = std::make_unique<SpscRing<float>>(kDeviceCaptureFloats);
    s.latency = std::max<int64_t>(0, latencyFrames);
    // Taken now so that the first sync does not end grids when the scale has not changed since.
    s.gridScale = Time::frameTimeScale();
    // Must happen before the audio thread starts to render.
    s.mixer.SetPosition(startFrame);
    s.device = true;
    SyncDeviceCapture(s);
}

void AudioEngine::DetachDevice() {
    if (!gState) return;
    EngineState& s = *gState;
    // Moves the last device frames into the capture, ahead of anything rendered offline
    // afterwards.
    DrainDeviceCapture(s);
    s.device = false;
    s.latency = 0;
}

bool AudioEngine::deviceAttached() {
    return gState && gState->device;
}

void AudioEngine::SkipDeviceTo(int64_t frame) {
    if (gState && gState->device) gState->mixer.RequestSkipTo(frame);
}

int64_t AudioEngine::TakeMaxLateness() {
    return gState ? gState->mixer.TakeMaxLateness() : INT64_MIN;
}

int64_t AudioEngine::RenderDevice(float* out, int frames) {
    // Reads gState directly, since S() could start an engine, and so allocate, on the audio
    // thread.
    EngineState* s = gState.get();
    if (s == nullptr) {
        std::fill(out, out + 2 * static_cast<int64_t>(frames), 0.f);
        return 0;
    }
    s->mixer.Render(out, frames);
    if (s->deviceCapture && s->deviceCaptureOn.load(std::memory_order_acquire)) {
        const size_t count = 2 * static_cast<size_t>(frames);
        // A block goes in whole or not at all: 1024 frames need room for 2048 floats. This thread
        // is the only writer, so the free space cannot shrink between the check and the write.
        if (s->deviceCapture->capacity() - s->deviceCapture->Size() >= count) {
            s->deviceCapture->Write(out, count);
        } else {
            s->deviceCaptureDropped.fetch_add(static_cast<uint64_t>(frames),
                                              std::memory_order_relaxed);
        }
    }
    return s->mixer.position();
}

}  // namespace engine
