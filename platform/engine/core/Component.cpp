#include "platform/engine/core/Component.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/core/World.h"
#include "platform/engine/time/Routine.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
    static const std::string kNone;
    return gameObject_ ? gameObject_->name() : kNone;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!gameObject_ || !gameObject_->activeInHierarchy()) return;
    if (on) {
        if (!awakened_) {
            awakened_ = true;
            Awake();
        }
        if (!enabledCalled_ && enabled_) {
            enabledCalled_ = true;
            OnEnable();
            if (!started_) World::Get().QueueStart(this);
        }
    } else if (enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
        Routines::StopAll(this);
    }
}

RoutineHandle Component::StartCoroutine(Routine routine, const char* label) {
    if (!isActiveAndEnabled()) {
        Log::Warning("routine '{}' not started: '{}' is not active", label, name());
        return {};
    }
    return Routines::Start(this, std::move(routine), label);
}

void Component::StopCoroutine(const RoutineHandle& handle) { Routines::Stop(handle); }

void Component::StopAllCoroutines() { Routines::StopAll(this); }

}  // namespace engine
