/*
 * The character leaves its parent before going back to the pool, so later changes to the slot's
 * object no longer reach it.
 */
#include "game/stage/BeatCharacterPool.h"

#include "framework/ui/SimplePool.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"

void ReleaseBeatCharacter(engine::Component* part) {
    if (!part) return;
    engine::GameObject* guy = part->gameObject();
    if (guy->isDestroying()) return;
    guy->transform()->SetParent(nullptr, true);
    BeatFramework::SimplePool::Despawn(guy, false);
}
