/*
 * Keeps one optional entry per track, moves their clocks forward and poses a skeleton from them.
 * SetAnimation fills a track, Update advances the times and reports what was crossed, and Apply
 * reads those times without changing them. A pose therefore shows an advance only when Apply runs
 * after Update. Empty tracks are null slots that each loop skips.
 */
#include "platform/engine/animation/AnimationState.h"

#include <cmath>
#include <exception>

#include "platform/engine/animation/Rig.h"
#include "platform/engine/animation/Skeleton.h"
#include "platform/engine/core/Log.h"

namespace engine {

const std::string& TrackEntry::animationName() const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string kNone;
    return animation_ ? animation_->name : kNone;
}

void TrackEntry::SetTrackTime(float seconds) {
    trackTime_ = std::max(0.f, seconds);
}

// With a duration of 2 s and a track time of 5 s, a looping entry gives 1 and a non-looping one 2.
// The early return also keeps fmod from a zero divisor.
float TrackEntry::animationTime() const {
    float d = animation_ ? animation_->duration : 0.f;
    if (d <= 0.f) return 0.f;
    if (loop) return std::fmod(trackTime_, d);
    return std::min(trackTime_, d);
}

bool TrackEntry::isComplete() const {
    float d = animation_ ? animation_->duration : 0.f;
    // trackTime_ is never wrapped, so one comparison serves both kinds of entry; completedOnce_
    // keeps the answer true after a jump back.
    return completedOnce_ || trackTime_ >= d;
}

AnimationState::AnimationState(std::shared_ptr<const Rig> rig) : rig_(std::move(rig)) {}
AnimationState::~AnimationState() = default;

TrackEntry* AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
    if (track < 0) {
        Log::Error("AnimationState: track {} is refused (tracks start at 0)", track);
        return nullptr;
    }
    const RigAnimation* anim = rig_ ? rig_->FindAnimation(name) : nullptr;
    if (!anim) {
        Log::Error("AnimationState: rig '{}' has no animation '{}'",
                   rig_ ? rig_->path : std::string("(none)"), name);
        return nullptr;
    }
    // Setting track 2 on an empty state makes three slots, with 0 and 1 left null.
    if (tracks_.size() <= static_cast<size_t>(track))
        tracks_.resize(static_cast<size_t>(track) + 1);
    auto e = std::make_unique<TrackEntry>();
    e->animation_ = anim;
    e->track_ = track;
    e->loop = loop;
    tracks_[static_cast<size_t>(track)] = std::move(e);
    return tracks_[static_cast<size_t>(track)].get();
}

TrackEntry* AnimationState::GetCurrent(int track) {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<size_t>(track)].get();
}

// Empties the slot but keeps it, so higher tracks keep their indexes.
void AnimationState::ClearTrack(int track) {
    if (track >= 0 && static_cast<size_t>(track) < tracks_.size())
        tracks_[static_cast<size_t>(track)].reset();
}

void AnimationState::ClearTracks() {
    tracks_.clear();
}

void AnimationState::Update(float deltaSeconds) {
    // Collected first and reported after the loop, so a listener that sets or clears tracks cannot
    // disturb the iteration.
    std::vector<AnimationEvent> fired;
    for (auto& e : tracks_) {
        if (!e) continue;
        float step = deltaSeconds * timeScale * e->timeScale;
        // A frozen entry, or a negative delta, leaves the time alone and reports nothing.
        if (step <= 0.f) continue;
        const RigAnimation& anim = *e->animation_;
        float d = anim.duration;
        float from = e->trackTime_;
        float to = from + step;
        e->trackTime_ = to;
        if (d <= 0.f) continue;
        // Event keys in [from, to) of track time, pass by pass.
        float passStart = std::floor(from / d) * d;
        // One long step may cross several passes. With a looping 1 s animation going from 0.9 to
        // 1.2, pass 0 reports a key at 0.95 and the completion, then pass 1 reports a key at 0.1,
        // which falls at 1.1.
        for (; passStart < to; passStart += d) {
            // A non-looping entry has only the pass that starts at 0, though its track time keeps
            // growing past the end.
            if (!e->loop && passStart > 0.f) break;
            for (const AnimationEventKey& k : anim.events) {
                float at = passStart + k.time;
                // The end is excluded: a key exactly at `to` waits for the next update, which
                // starts there, and so does not fire twice.
                if (at >= from && at < to)
                    fired.push_back({AnimationEventKind::Event, e->track_, anim.name, k.name});
            }
            float end = passStart + d;
            if (from < end && to >= end) {
                e->completedOnce_ = true;
                fired.push_back({AnimationEventKind::Complete, e->track_, anim.name, {}});
            }
        }
    }
    if (fired.empty() || listeners_.empty()) return;
    auto listeners = listeners_;  // a listener may add or remove listeners, or set tracks
    for (const AnimationEvent& ev : fired)
        for (auto& [token, fn] : listeners) {
            // A listener that throws is logged, and the remaining listeners and events still get
            // their turn.
            try {
                fn(ev);
            } catch (const std::exception& ex) {
                Log::Error("animation listener of '{}' failed: {}", ev.animation, ex.what());
            }
        }
}

void AnimationState::Apply(Skeleton& skeleton) const {
    if (!skeleton.rig()) return;
    // Starting from the setup pose keeps values of an earlier frame from lingering where no
    // current track keys them.
    skeleton.SetToSetupPose();
    for (const auto& e : tracks_)
        if (e) e->animation_->Apply(skeleton, e->animationTime());
}

int AnimationState::AddListener(std::function<void(const AnimationEvent&)> fn) {
    int token = nextToken_++;
    listeners_.emplace_back(token, std::move(fn));
    return token;
}

void AnimationState::RemoveListener(int token) {
    std::erase_if(listeners_, [token](const auto& l) { return l.first == token; });
}

}  // namespace engine
