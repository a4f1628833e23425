/*
 * Keeps a component's hooks in step with its enabled flag and its object's activity. SetEnabled
 * and GameObject both call RunEnableHooks and RunDisableHooks, whose flags let calls repeat
 * without running Awake twice or OnEnable and OnDisable out of pairs.
 */
#include "platform/engine/core/Component.h"

#include "platform/engine/core/HookCall.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/World.h"
#include "platform/engine/time/Routine.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

const std::string& Component::name() const {
    // Static, so the returned reference stays valid for a component without an object.
    static const std::string kNone;
    return gameObject_ ? gameObject_->name() : kNone;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // On an inactive object only the flag changes; the enable hooks run when the object is next
    // activated.
    if (!gameObject_ || !gameObject_->activeInHierarchy()) return;
    if (on)
        RunEnableHooks();
    else
        RunDisableHooks();
}

void Component::RunEnableHooks() {
    if (!awakened_) {
        awakened_ = true;
        detail::RunHook(this, "Awake", [&] { Awake(); });
    }
    // Awake may have disabled the component or switched its object off.
    if (!enabled_ || enabledCalled_ || !gameObject_->activeInHierarchy()) return;
    // Set before the hook, so that an OnEnable which disables its own component still gets the
    // matching OnDisable.
    enabledCalled_ = true;
    detail::RunHook(this, "OnEnable", [&] { OnEnable(); });
    if (!started_) World::Get().QueueStart(this);
}

void Component::RunDisableHooks() {
    if (!enabledCalled_) return;
    enabledCalled_ = false;
    detail::RunHook(this, "OnDisable", [&] { OnDisable(); });
    Routines::StopAll(this);
}

RoutineHandle Component::StartCoroutine(Routine routine, const char* label) {
    if (!isActiveAndEnabled()) {
        Log::Warning("routine '{}' not started: '{}' is not active", label, name());
        return {};
    }
    return Routines::Start(this, std::move(routine), label);
}

void Component::StopCoroutine(const RoutineHandle& handle) {
    Routines::Stop(handle);
}

void Component::StopAllCoroutines() {
    Routines::StopAll(this);
}

}  // namespace engine
