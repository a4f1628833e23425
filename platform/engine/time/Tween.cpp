#include "platform/engine/time/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/core/Assert.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/time/Time.h"

namespace engine {
namespace detail {

struct TweenData {
    double duration = 0.0;
    double delay = 0.0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    Clock clock = Clock::Game;
    std::string label;  // named by every log line about this tween
    double startGame = 0.0;
    double startReal = 0.0;
    int64_t completed = 0;
    bool killed = false;
    bool done = false;
    bool paused = false;
    double pausedAt = 0.0;
    bool started = false;
    bool hasLink = false;
    bool reportedBehind = false;
    // Made by a callback of a Tweens::Tick pass: how many tweens of that pass it descends
    // from (each one started by the end of the one before); 0 when made outside a pass.
    int chain = 0;
    Ref<Object> link;
    std::function<void()> onStart;          // captures the start value of a To-tween
    std::function<void(float, int)> apply;  // eased progress, loop index
    std::function<void()> onUpdate, onStep, onComplete, onKill;

    double start() const { return clock == Clock::Game ? startGame : startReal; }
    double Now() const { return clock == Clock::Game ? Time::frameTime() : Time::unscaledTime(); }
    void ShiftStart(double by) {
        if (clock == Clock::Game)
            startGame += by;
        else
            startReal += by;
    }
};

}  // namespace detail

namespace {

using detail::TweenData;

// Passes of one repeating tween run in one frame; the rest of a longer backlog is skipped.
// A timer at the shortest period (Time::kMinPeriodSeconds) needs 10 passes in the longest
// window frame (0.1 s) and under 2 in a headless step; only a stalled game clock or a huge
// time scale reaches the cap.
constexpr int kMaxPassesPerFrame = 16;
// Tweens started one from another's end in one pass (a lap that starts the next lap): each
// is advanced in the same pass, so a chain of very short ones could fill the frame. Past
// this depth a new tween waits for the next pass, still from its own start time.
constexpr int kMaxChainPerPass = 16;

struct TweenState {
    // Creation order, which is the order of every pass.
    std::vector<std::shared_ptr<TweenData>> items;
    // The chain depth of the tween whose callbacks run now; -1 outside Tick.
    int chain = -1;
    bool reportedChain = false;
};

TweenState& State() {
    static TweenState s;
    return s;
}

std::vector<std::shared_ptr<TweenData>>& List() {
    return State().items;
}

// Runs one of the tween's callbacks (`what`: "start", "step", "update", "complete", "kill").
void SafeCall(const TweenData& d, const std::function<void()>& fn, const char* what) {
    if (!fn) return;
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error("tween '{}' {} callback failed: {}", d.label, what, e.what());
    } catch (...) {
        Log::Error("tween '{}' {} callback failed with an unknown exception", d.label, what);
    }
}

std::shared_ptr<TweenData> NewTween(Clock clock, const char* label, double duration) {
    ENGINE_ASSERT(label != nullptr, "a tween or timer needs a label");
    auto d = std::make_shared<TweenData>();
    d->duration = duration;
    d->clock = clock;
    d->label = label;
    if (State().chain >= 0) d->chain = State().chain + 1;
    d->startGame = Time::time();
    d->startReal = Time::eventUnscaledTime();
    List().push_back(d);
    return d;
}

// Progress is clamped to 0..1, and odd passes of a Yoyo tween are mirrored before easing: 0.25 in
// pass 1 becomes 0.75, and the end of that pass is back at the start value.
void ApplyProgress(TweenData& d, double rawT, int loopIndex) {
    if (!d.apply) return;
    float t = static_cast<float>(rawT < 0 ? 0 : (rawT > 1 ? 1 : rawT));
    if (d.loopType == LoopType::Yoyo && (loopIndex % 2) == 1) t = 1.f - t;
    d.apply(Evaluate(d.ease, t), loopIndex);
}

// The loop index handed to the value: the count itself, kept even or odd past the int range
// (only a yoyo reads it, by its parity).
int LoopIndex(int64_t completed) {
    return static_cast<int>(completed & 0x3fffffff);
}

// Skips the passes of `d` still due at `now` after a frame ran kMaxPassesPerFrame of them: the
// timer stays on its grid (its next pass is the next one after now) and reports it once.
void SkipBacklog(TweenData& d, double now) {
    const double due = std::floor((now + 1e-9 - d.start() - d.delay) / d.duration);
    double target = std::min(due, 9.0e15);  // beyond this a double no longer counts passes
    if (d.loops >= 0) target = std::min(target, static_cast<double>(d.loops));
    const int64_t skipped = static_cast<int64_t>(target) - d.completed;
    if (skipped <= 0) return;
    if (!d.reportedBehind) {
        d.reportedBehind = true;
        Log::Warning(
            "a timer with a period of {} s is {} passes behind: '{}' ran {} in this frame "
            "and skips the rest",
            d.duration, skipped + kMaxPassesPerFrame, d.label, kMaxPassesPerFrame);
    }
    d.completed += skipped;
    if (d.loops >= 0 && d.completed >= d.loops) {
        ApplyProgress(d, 1.0, LoopIndex(d.completed - 1));
        d.done = true;
        SafeCall(d, d.onComplete, "complete");
    }
}

// Marks the chain depth of the tween whose callbacks run, for the tweens they create.
class ChainScope {
public:
    explicit ChainScope(int chain) : previous_(State().chain) { State().chain = chain; }
    ~ChainScope() { State().chain = previous_; }
    ChainScope(const ChainScope&) = delete;
    ChainScope& operator=(const ChainScope&) = delete;

private:
    int previous_;
};

// Four parabolas with the same curvature, each shifted to its own low point and lifted so that the
// pieces meet. The last one ends at 1: 7.5625 * (0.125 / 2.75)^2 = 0.015625, plus 0.984375.
float BounceOut(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    constexpr float kBack = 1.70158f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.f - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1 - std::pow(1 - t, 4.f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.f) / 2;
        case Ease::InExpo:
            return t <= 0 ? 0 : std::pow(2.f, 10 * t - 10);
        case Ease::OutExpo:
            return t >= 1 ? 1 : 1 - std::pow(2.f, -10 * t);
        case Ease::InOutExpo:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2
                            : (2 - std::pow(2.f, -20 * t + 10)) / 2;
        case Ease::InBack:
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            float c2 = kBack * 1.525f;
            return t < 0.5f ? (std::pow(2 * t, 2.f) * ((c2 + 1) * 2 * t - c2)) / 2
                            : (std::pow(2 * t - 2, 2.f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
        }
        case Ease::InElastic: {
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return -std::pow(2.f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
        }
        case Ease::OutElastic: {
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
        }
        case Ease::InBounce:
            return 1 - BounceOut(1 - t);
        case Ease::OutBounce:
            return BounceOut(t);
        case Ease::Flash:
            return t < 0.5f ? 0.f : 1.f;
    }
    return t;
}

// --- TweenHandle ---

bool TweenHandle::IsActive() const {
    return data_ && !data_->killed && !data_->done;
}
bool TweenHandle::IsPlaying() const {
    return IsActive() && !data_->paused;
}

void TweenHandle::Kill(bool complete) {
    if (!IsActive()) return;
    auto d = data_;
    if (complete) {
        ApplyProgress(*d, 1.0, d->loops > 0 ? d->loops - 1 : static_cast<int>(d->completed));
        d->done = true;
        SafeCall(*d, d->onComplete, "complete");
        return;
    }
    d->killed = true;
    SafeCall(*d, d->onKill, "kill");
}

void TweenHandle::Pause() {
    if (!IsActive() || data_->paused) return;
    data_->paused = true;
    data_->pausedAt = data_->Now();
}

void TweenHandle::Play() {
    if (!IsActive() || !data_->paused) return;
    data_->paused = false;
    // Moving the start by the length of the pause leaves progress unchanged: paused at 3 and
    // resumed at 5, a tween that started at 1 now counts from 3.
    data_->ShiftStart(data_->Now() - data_->pausedAt);
}

// Excludes the delay, covers all passes together and stands still during a pause.
double TweenHandle::Elapsed() const {
    if (!data_) return 0.0;
    double now = data_->paused ? data_->pausedAt : data_->Now();
    double e = now - data_->start() - data_->delay;
    return e < 0 ? 0 : e;
}

int TweenHandle::CompletedLoops() const {
    if (!data_) return 0;
    return static_cast<int>(std::min<int64_t>(data_->completed, std::numeric_limits<int>::max()));
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (!data_) return *this;
    data_->loops = loops == 0 ? 1 : loops;
    data_->loopType = type;
    if ((loops < 0 || loops > 1) && !Time::IsRepeatablePeriod(data_->duration)) {
        Log::Error(
            "a repeating timer needs a period of at least {} s (got {}); '{}' is not started",
            Time::kMinPeriodSeconds, data_->duration, data_->label);
        data_->killed = true;
    }
    return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (data_) data_->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(double seconds) {
    if (data_) data_->delay = seconds > 0 ? seconds : 0.0;
    return *this;
}

TweenHandle& TweenHandle::SetLink(const Object* target) {
    if (!data_) return *this;
    // Kept apart from the reference so that Tick can tell a destroyed target from a tween that
    // never had one.
    data_->hasLink = target != nullptr;
    data_->link = Ref<Object>(const_cast<Object*>(target));
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> fn) {
    if (data_) data_->onUpdate = std::move(fn);
    return *this;
}
TweenHandle& TweenHandle::OnStepComplete(std::function<void()> fn) {
    if (data_) data_->onStep = std::move(fn);
    return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    if (data_) data_->onComplete = std::move(fn);
    return *this;
}
TweenHandle& TweenHandle::OnKill(std::function<void()> fn) {
    if (data_) data_->onKill = std::move(fn);
    return *this;
}

// --- Tweens ---

TweenHandle Tweens::DelayedCall(const TimerDef& def, std::function<void()> fn) {
    auto d = NewTween(def.clock, def.label, def.periodSeconds > 0 ? def.periodSeconds : 0.0);
    d->ease = Ease::Linear;
    d->onStep = std::move(fn);
    return TweenHandle(d);
}

TweenHandle Tweens::Float(const TweenDef& def, float from, float to,
                          std::function<void(float)> setter) {
    auto d = NewTween(def.clock, def.label, def.durationSeconds);
    d->apply = [from, to, setter = std::move(setter)](float e, int) {
        if (setter) setter(from + (to - from) * e);
    };
    return TweenHandle(d);
}

TweenHandle Tweens::To(const TweenDef& def, std::function<float()> getter,
                       std::function<void(float)> setter, float to) {
    auto d = NewTween(def.clock, def.label, def.durationSeconds);
    auto from = std::make_shared<float>(0.f);
    d->onStart = [from, getter] { *from = getter ? getter() : 0.f; };
    d->apply = [from, to, setter = std::move(setter)](float e, int) {
        if (setter) setter(*from + (to - *from) * e);
    };
    return TweenHandle(d);
}

TweenHandle Tweens::ToVec3(const TweenDef& def, std::function<Vec3()> getter,
                           std::function<void(Vec3)> setter, Vec3 to) {
    auto d = NewTween(def.clock, def.label, def.durationSeconds);
    auto from = std::make_shared<Vec3>();
    d->onStart = [from, getter] { *from = getter ? getter() : Vec3{}; };
    d->apply = [from, to, setter = std::move(setter)](float e, int) {
        if (setter) setter(Vec3::Lerp(*from, to, e));
    };
    return TweenHandle(d);
}

TweenHandle Tweens::ToColor(const TweenDef& def, std::function<Color()> getter,
                            std::function<void(Color)> setter, Color to) {
    auto d = NewTween(def.clock, def.label, def.durationSeconds);
    auto from = std::make_shared<Color>();
    d->onStart = [from, getter] { *from = getter ? getter() : Color{}; };
    d->apply = [from, to, setter = std::move(setter)](float e, int) {
        if (setter) setter(Color::Lerp(*from, to, e));
    };
    return TweenHandle(d);
}

TweenHandle Tweens::Move(const TweenDef& def, Transform* t, Vec3 to) {
    Ref<Transform> r(t);
    return ToVec3(
               def, [r] { return r ? r->position() : Vec3{}; },
               [r](Vec3 v) {
                   if (r) r->SetPosition(v);
               },
               to)
        .SetLink(t);
}

TweenHandle Tweens::LocalMove(const TweenDef& def, Transform* t, Vec3 to) {
    Ref<Transform> r(t);
    return ToVec3(
               def, [r] { return r ? r->localPosition() : Vec3{}; },
               [r](Vec3 v) {
                   if (r) r->SetLocalPosition(v);
               },
               to)
        .SetLink(t);
}

TweenHandle Tweens::Scale(const TweenDef& def, Transform* t, Vec3 to) {
    Ref<Transform> r(t);
    return ToVec3(
               def, [r] { return r ? r->localScale() : Vec3{}; },
               [r](Vec3 v) {
                   if (r) r->SetLocalScale(v);
               },
               to)
        .SetLink(t);
}

TweenHandle Tweens::Rotate(const TweenDef& def, Transform* t, float toDegrees) {
    Ref<Transform> r(t);
    return To(
               def, [r] { return r ? r->localRotation() : 0.f; },
               [r](float v) {
                   if (r) r->SetLocalRotation(v);
               },
               toDegrees)
        .SetLink(t);
}

int Tweens::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    int n = 0;
    // Copy: kill callbacks may create or kill tweens.
    auto items = List();
    for (auto& d : items) {
        // The state is checked at each step because an earlier callback in this loop may already
        // have ended this tween. The count covers only tweens that this call ended.
        if (d->hasLink && d->link.id() == target->instanceId() && !d->killed && !d->done) {
            TweenHandle(d).Kill(complete);
            ++n;
        }
    }
    return n;
}

void Tweens::Tick() {
    TweenState& state = State();
    auto& list = state.items;
    // Index loop: tweens created by callbacks are appended and advanced in this same pass;
    // they are the ones from firstBorn on (nothing leaves the list before the pass ends).
    const size_t firstBorn = list.size();
    for (size_t i = 0; i < list.size(); ++i) {
        std::shared_ptr<TweenData> d = list[i];
        if (d->killed || d->done || d->paused) continue;
        if (d->hasLink && !d->link) {
            d->killed = true;  // its object is gone: end quietly
            continue;
        }
        const bool bornThisPass = i >= firstBorn;
        if (bornThisPass && d->chain > kMaxChainPerPass) {
            if (!state.reportedChain) {
                state.reportedChain = true;
                Log::Warning(
                    "more than {} tweens started one from the end of another within one frame; "
                    "the rest go on in the next frames",
                    kMaxChainPerPass);
            }
            continue;
        }
        ChainScope inChain(bornThisPass ? d->chain : 0);
        double now = d->Now();
        double local = now - d->start() - d->delay;
        if (local < -1e-9) continue;
        if (!d->started) {
            d->started = true;
            SafeCall(*d, d->onStart, "start");
        }
        // Every pass boundary that is due fires at its own due time, up to the frame's cap.
        int passes = 0;
        while (!d->killed && !d->done) {
            double due =
                d->start() + d->delay + static_cast<double>(d->completed + 1) * d->duration;
            if (due > now + 1e-9) break;
            if (passes++ == kMaxPassesPerFrame) {
                SkipBacklog(*d, now);
                break;
            }
            int loopIndex = LoopIndex(d->completed);
            d->completed++;
            Time::ScopedEventTime at(d->clock == Clock::Game ? due : Time::time());
            ApplyProgress(*d, 1.0, loopIndex);
            SafeCall(*d, d->onStep, "step");
            if (d->loops >= 0 && d->completed >= d->loops && !d->killed) {
                d->done = true;
                SafeCall(*d, d->onComplete, "complete");
            }
            if (d->duration <= 0) break;
        }
        if (d->killed || d->done) continue;
        if (d->duration > 0) {
            double within = local - static_cast<double>(d->completed) * d->duration;
            ApplyProgress(*d, within / d->duration, LoopIndex(d->completed));
        }
        SafeCall(*d, d->onUpdate, "update");
    }
    std::erase_if(list, [](const std::shared_ptr<TweenData>& d) { return d->killed || d->done; });
}

size_t Tweens::Count() {
    size_t n = 0;
    for (auto& d : List())
        if (!d->killed && !d->done) ++n;
    return n;
}

void Tweens::Clear() {
    State() = TweenState{};
}

}  // namespace engine
