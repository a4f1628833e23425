#pragma once
// AnimationState: the tracks that play a rig's animations on a skeleton. Each track holds at
// most one entry (an animation, looping or not, with its own time); tracks apply in
// increasing order over the setup pose, so a higher track overrides what it keys. A new
// animation replaces the track's entry at once (no cross-fade).
//
// Times are seconds. A looping entry wraps at its animation's duration; a non-looping one
// holds its last pose once it reaches the end. Event keys crossed while the time advances are
// reported to the listeners, as is each completion of a pass; jumping the time reports
// nothing of the stretch jumped over.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Rig;
class RigAnimation;
class Skeleton;

class TrackEntry {
public:
    const RigAnimation* animation() const { return animation_; }
    const std::string& animationName() const;
    int trackIndex() const { return track_; }
    bool loop = false;
    /// Speed of this entry (multiplies the state's); 0 freezes it.
    float timeScale = 1.f;

    /// Seconds since the entry began (at its speed).
    float trackTime() const { return trackTime_; }
    /// Jumps to a time (negative values are taken as 0); the pose follows at the next apply.
    void SetTrackTime(float seconds);
    /// Time inside the animation: wrapped when looping, held at the end otherwise.
    float animationTime() const;
    /// True once a non-looping entry reached its end, or a looping one finished a pass.
    bool isComplete() const;

private:
    friend class AnimationState;
    const RigAnimation* animation_ = nullptr;
    int track_ = 0;
    float trackTime_ = 0.f;
    bool completedOnce_ = false;
};

enum class AnimationEventKind { Event, Complete };

struct AnimationEvent {
    AnimationEventKind kind = AnimationEventKind::Event;
    int track = 0;
    std::string animation;
    std::string name;  ///< the event key's name; empty for a completion
};

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const Rig> rig);
    ~AnimationState();

    /// Plays the named animation on a track from its start and returns its entry (valid until
    /// the track is set or cleared again). An unknown name or a negative track logs an error,
    /// leaves the track as it was and returns nullptr.
    TrackEntry* SetAnimation(int track, const std::string& name, bool loop);
    /// The track's entry, or nullptr.
    TrackEntry* GetCurrent(int track);
    void ClearTrack(int track);
    void ClearTracks();

    /// Speed of every track; 0 freezes them all.
    float timeScale = 1.f;
    /// Advances every track by `deltaSeconds` x timeScale x its own speed, then reports the
    /// events and completions crossed.
    void Update(float deltaSeconds);
    /// Poses the skeleton: setup pose, then every track in order.
    void Apply(Skeleton& skeleton) const;

    /// Adds a listener of events and completions; returns its token.
    int AddListener(std::function<void(const AnimationEvent&)> fn);
    void RemoveListener(int token);

private:
    std::shared_ptr<const Rig> rig_;
    std::vector<std::unique_ptr<TrackEntry>> tracks_;
    std::vector<std::pair<int, std::function<void(const AnimationEvent&)>>> listeners_;
    int nextToken_ = 1;
};

}  // namespace engine
