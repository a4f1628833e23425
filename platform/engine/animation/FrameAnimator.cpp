/*
 * Advances a clock through the current state of a frame animation, puts the matching sprite on the
 * object and reports frame events to listeners. Awake, Play and Update each set the time and then
 * go through Show, which turns it into a count of frames reached over all passes. That count picks
 * the sprite, and its distance from passFrames_ tells which events are due.
 */
#include "platform/engine/animation/FrameAnimator.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Image.h"

namespace engine {
namespace {

// Frames reached after `seconds` at `fps`, all passes; a step that lands on a frame's start
// by floating-point sums counts as reaching it.
int FramesReached(float seconds, float fps) {
    return static_cast<int>(std::floor(seconds * fps + 1e-4f));
}

}  // namespace

void FrameAnimator::Awake() {
    builtFor_ = animation;
    state_ = nullptr;
    if (!animation || animation->states.empty()) return;
    const FrameState* s = &animation->states[static_cast<size_t>(animation->defaultState)];
    if (!initialState.empty()) {
        if (const FrameState* named = animation->Find(initialState))
            s = named;
        else
            Log::Warning("FrameAnimator on '{}': '{}' has no state '{}'; it starts in '{}'", name(),
                         animation->path, initialState, s->name);
    }
    state_ = s;
    time_ = 0.f;
    passFrames_ = -1;
    Show();
}

void FrameAnimator::Play(const std::string& stateName, int layer, float normalizedTime) {
    // `animation` is a public field and may have been swapped since the last call. state_ points
    // into the old one, which builtFor_ keeps alive until Awake picks a state from the new one.
    if (builtFor_ != animation) Awake();
    if (layer != 0) {
        Log::Warning("FrameAnimator on '{}': layer {} does not exist (only layer 0)", name(),
                     layer);
        return;
    }
    const FrameState* s = animation ? animation->Find(stateName) : nullptr;
    if (!s) {
        Log::Warning("FrameAnimator on '{}': '{}' has no state '{}'", name(),
                     animation ? animation->path : std::string("(no animation)"), stateName);
        return;
    }
    state_ = s;
    time_ = std::max(0.f, normalizedTime) * s->length();
    // One less than the count reached, so Show fires the events of the landing frame but none of
    // those jumped over.
    passFrames_ = FramesReached(time_, s->fps) - 1;
    Show();
}

const std::string& FrameAnimator::currentStateName() const {
    static const std::string kNone;
    return state_ ? state_->name : kNone;
}

float FrameAnimator::normalizedTime() const {
    if (!state_ || state_->length() <= 0.f) return 0.f;
    return time_ / state_->length();
}

AnimatorStateInfo FrameAnimator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (layer != 0 || !state_) return info;
    info.name = state_->name;
    info.normalizedTime = normalizedTime();
    info.length = state_->length();
    info.loop = state_->loop;
    return info;
}

int FrameAnimator::AddEventListener(std::function<void(const std::string&)> fn) {
    int token = nextToken_++;
    listeners_.emplace_back(token, std::move(fn));
    return token;
}

void FrameAnimator::RemoveEventListener(int token) {
    std::erase_if(listeners_, [token](const auto& l) { return l.first == token; });
}

void FrameAnimator::Update() {
    if (builtFor_ != animation) Awake();
    if (!state_) return;
    float dt = (unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * speed;
    // A speed of 0 or a stopped clock holds the frame; a negative speed also holds it and does not
    // play backwards.
    if (dt <= 0.f) return;
    time_ += dt;
    Show();
}

void FrameAnimator::Show() {
    const FrameState& s = *state_;
    int n = static_cast<int>(s.frames.size());
    int reached = FramesReached(time_, s.fps);
    frame_ = s.loop ? reached % n : std::min(reached, n - 1);
    const std::shared_ptr<Sprite>& shown = s.frames[static_cast<size_t>(frame_)];
    if (auto* sr = GetComponent<SpriteRenderer>())
        sr->sprite = shown;
    else if (auto* image = GetComponent<Image>())
        image->sprite = shown;

    // The mark moves on even when nobody listens, so a listener added later gets no backlog.
    if (s.events.empty() || listeners_.empty()) {
        passFrames_ = reached;
        return;
    }
    std::vector<std::string> fired;
    // Each frame reached since the last call, at most two passes' worth after a long stall.
    int from = std::max(passFrames_ + 1, reached - 2 * n + 1);
    for (int k = from; k <= reached; ++k) {
        // `reached` keeps growing after a non-looping state ends; stopping at n keeps its last
        // frame's events from repeating.
        if (!s.loop && k >= n) break;
        int index = k % n;
        for (const FrameEvent& e : s.events)
            if (e.frame == index) fired.push_back(e.name);
    }
    passFrames_ = reached;
    // Listeners run on copies, with passFrames_ already stored, so a callback may call Play or add
    // and remove listeners without upsetting this loop. One removed here still gets the remaining
    // events of this call.
    auto listeners = listeners_;
    for (const std::string& ev : fired)
        for (auto& [token, fn] : listeners) {
            try {
                fn(ev);
            } catch (const std::exception& ex) {
                Log::Error("frame event '{}' of '{}' failed: {}", ev, name(), ex.what());
            }
        }
}

}  // namespace engine
