/*
 * Gives the ad popups their common steps: finding a named part, counting down whole seconds on a
 * tween, and returning the popup to its pool. StartCloseCountdown builds on StartAdCountdown and
 * keeps the close button hidden until the count ends.
 */
#include "services/ads/AdPopupParts.h"

#include <memory>
#include <string>

#include "framework/ui/SimplePool.h"
#include "framework/ui/UIText.h"
#include "framework/util/TransformExtension.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/ui/Button.h"

// A null root gives null just as a missing part does. A null owner keeps the search silent, which
// suits optional parts.
engine::GameObject* FindAdPart(const engine::Transform* root, std::string_view name,
                               const char* owner) {
    engine::Transform* t =
        root ? BeatFramework::TransformExtension::FindTransformRecursive(root, name) : nullptr;
    if (!t && owner) engine::Log::Error("the popup {0} has no part '{1}'", owner, name);
    return t ? t->gameObject() : nullptr;
}

engine::TweenHandle StartAdCountdown(const engine::Object* owner, engine::Clock clock,
                                     const char* label, int seconds,
                                     std::function<void(int)> onTick,
                                     std::function<void()> onDone) {
    // With nothing to count, onDone runs before this function returns and the handle is empty.
    if (seconds < 1) {
        if (onDone) onDone();
        return {};
    }
    // Held by pointer because the callback is not mutable and copies of it must share one count.
    // With seconds 3 the ticks report 2, 1 and 0, and then onDone runs.
    auto left = std::make_shared<int>(seconds);
    engine::TweenHandle tween = engine::Tweens::DelayedCall(
        {.clock = clock, .periodSeconds = 1.0, .label = label}, [left, onTick = std::move(onTick)] {
            --*left;
            if (onTick) onTick(*left);
        });
    tween.SetLoops(seconds).OnComplete(std::move(onDone));
    if (owner) tween.SetLink(owner);
    return tween;
}

engine::TweenHandle StartCloseCountdown(const engine::Object* owner,
                                        engine::GameObject* txt_coolDown, engine::Button* bt_close,
                                        int seconds) {
    if (txt_coolDown) txt_coolDown->SetActive(true);
    if (bt_close) bt_close->gameObject()->SetActive(false);
    // Written at once because the first tick comes a second later and already reports one less: 5
    // shows now, then 4.
    BeatFramework::SetUIText(txt_coolDown, std::to_string(seconds));
    // Must follow the hiding above: with seconds below 1 the last callback runs immediately and
    // shows the button again.
    return StartAdCountdown(
        owner, engine::Clock::Game, "closeCountdown", seconds,
        [txt_coolDown](int left) { BeatFramework::SetUIText(txt_coolDown, std::to_string(left)); },
        [txt_coolDown, bt_close] {
            if (txt_coolDown) txt_coolDown->SetActive(false);
            if (bt_close) bt_close->gameObject()->SetActive(true);
        });
}

void ReturnAdPopupToPool(engine::Component* popup) {
    engine::GameObject* go = popup->gameObject();
    if (go->GetComponent<BeatFramework::PoolMember>()) {
        BeatFramework::SimplePool::Despawn(go, false);
        return;
    }
    // The pool marks its copy only after the copy's first enable hooks have run.
    engine::Ref<engine::GameObject> ref(go);
    // The zero delay moves the return out of the current call, so the enable hooks can finish
    // first. The Ref is tested because the popup may be gone by then.
    engine::Tweens::DelayedCall(
        {.clock = engine::Clock::Real, .periodSeconds = 0.0, .label = "adPopupToPool"}, [ref] {
            if (ref) BeatFramework::SimplePool::Despawn(ref.get(), false);
        });
}
