/*
 * Looks up parts of a screen by name and turns a missing one into a null result or a call without
 * effect, so that screens can chain these helpers without testing each step.
 */
#include "game/screens/ScreenParts.h"

#include "framework/util/TransformExtension.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/ui/Button.h"

engine::GameObject* FindPart(engine::Transform* t, const char* name) {
    engine::Transform* c =
        t ? BeatFramework::TransformExtension::FindTransformRecursive(t, name) : nullptr;
    return c ? c->gameObject() : nullptr;
}

engine::Button* FindButton(engine::Transform* t, const char* name) {
    engine::GameObject* g = FindPart(t, name);
    auto* b = g ? g->GetComponent<engine::Button>() : nullptr;
    // Covers a null `t`, a missing part and a part without a Button alike; for a null `t` the
    // screen's name is logged as "?".
    if (!b)
        engine::Log::Error("'{}' has no button '{}'",
                           t ? t->gameObject()->name() : std::string("?"), name);
    return b;
}

void OnClick(engine::Transform* t, const char* name, std::function<void()> fn) {
    // Listeners add up: binding the same button twice runs both functions on one click.
    if (engine::Button* b = FindButton(t, name)) b->onClick.AddListener(std::move(fn));
}

void SetShown(engine::GameObject* part, bool on) {
    if (part) part->SetActive(on);
}

bool Shown(const engine::GameObject* part) {
    return part && part->activeSelf();
}
