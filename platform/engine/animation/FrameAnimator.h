#pragma once
// FrameAnimator: plays the states of a FrameAnimation on the SpriteRenderer of its object, or,
// on a UI element without one, on its Image.
//
// Fields: "animation" (a ".frames" resource), "state" (the state to start in; empty: the
// file's default), "speed" (multiplier; 0 holds the frame), "unscaledTime" (run on real time
// instead of game time). Only layer 0 exists.
//
// Normalized time counts passes, as the engine the game was made for does: 0.5 is half-way
// through the first pass, 2.25 a quarter into the third; a state that does not loop holds its
// last frame from 1 on.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/animation/FrameAnimation.h"
#include "platform/engine/core/Component.h"

namespace engine {

struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0.f;
    float length = 0.f;  ///< seconds of one pass
    bool loop = false;
    bool IsName(const std::string& n) const { return name == n; }
};

class FrameAnimator : public Component {
public:
    std::shared_ptr<FrameAnimation> animation;
    std::string initialState;
    float speed = 1.f;
    bool unscaledTime = false;

    /// Switches to a state (or restarts it) at `normalizedTime` and shows its frame now. An
    /// unknown state or a layer other than 0 logs a warning and changes nothing.
    void Play(const std::string& stateName, int layer = 0, float normalizedTime = 0.f);
    /// Name of the state playing ("" without an animation).
    const std::string& currentStateName() const;
    float normalizedTime() const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    /// Index of the frame shown.
    int currentFrame() const { return frame_; }

    /// Adds a listener of frame events (the event's name); returns its token.
    int AddEventListener(std::function<void(const std::string&)> fn);
    void RemoveEventListener(int token);

    void Awake() override;
    void Update() override;

private:
    void Show();
    const FrameState* state_ = nullptr;
    std::shared_ptr<FrameAnimation> builtFor_;
    float time_ = 0.f;  // seconds into the state, all passes
    int frame_ = 0;
    int passFrames_ = 0;  // frames reached so far, all passes (for events)
    std::vector<std::pair<int, std::function<void(const std::string&)>>> listeners_;
    int nextToken_ = 1;
};

}  // namespace engine
