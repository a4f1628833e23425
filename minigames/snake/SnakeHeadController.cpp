#include "minigames/snake/SnakeHeadController.h"

#include <algorithm>

#include "framework/config/ResourceCaches.h"
#include "framework/core/GameMgr.h"
#include "game/stage/SlotBeatController.h"
#include "minigames/snake/SnakeGameMgr.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/render/SpriteRenderer.h"

using namespace BeatFramework;

namespace {

SnakeGameMgr* Mgr() {
    return GameMgr::instance ? GameMgr::instance->snakeGameMgr.get() : nullptr;
}

}  // namespace

void SnakeHeadController::DropFreedParts() {
    std::erase_if(snakeBodyParts, [](const engine::Ref<SnakeBodyPartController>& p) { return !p; });
}

void SnakeHeadController::MarkSnakeCells(const char* value) const {
    SnakeGameMgr* mgr = Mgr();
    if (!mgr) return;
    mgr->SetTileValue(currentLocalPos.x, currentLocalPos.y, value);
    for (const auto& part : snakeBodyParts)
        if (part) mgr->SetTileValue(part->currentLocalPos.x, part->currentLocalPos.y, value);
}

void SnakeHeadController::MoveNext(engine::Vec3Int targetPos, DirectionType targetDir) {
    SnakeGameMgr* mgr = Mgr();
    if (!mgr) return;
    DropFreedParts();
    // Every snake cell is blocked, the tail's too: moving onto the cell the tail is about
    // to leave loses as well.
    if (mgr->IsTileWall(targetPos.x, targetPos.y)) {
        mgr->GameLose();
        return;
    }
    // The target's state is read, then the snake's cells are freed while it moves.
    const bool isGround = mgr->IsTileGround(targetPos.x, targetPos.y);
    MarkSnakeCells(SnakeGameMgr::kCellGround);
    // Each segment takes the place of the one ahead, from the tail forward.
    for (size_t k = snakeBodyParts.size(); k-- > 1;) {
        const SnakeBodyPartController* ahead = snakeBodyParts[k - 1].get();
        snakeBodyParts[k]->MoveNext(ahead->currentLocalPos, ahead->currrentDir);
    }
    if (!snakeBodyParts.empty()) snakeBodyParts[0]->MoveNext(currentLocalPos, currrentDir);
    // The head steps; the snake's new cells are blocked.
    SnakeBodyPartController::MoveNext(targetPos, targetDir);
    MarkSnakeCells(SnakeGameMgr::kCellBlocked);
    // A cell that was neither blocked nor free ground held the food.
    if (!isGround) {
        mgr->EatFoot();
        AddBodyPart(mgr->idBeatOfFood);
        mgr->InstanceFoodSnake();
    }
}

void SnakeHeadController::SetToPos(engine::Vec3Int targetPos, DirectionType targetDir) {
    if (!mSpriteRenderer) {
        // A head template without its renderer cannot show where it faces.
        engine::Log::Debug("spriterender null");
        engine::Log::Debug("{0}", spritesDirection.size());
    }
    currrentDir = targetDir;
    currentLocalPos = targetPos;
    transform()->SetLocalPosition(CellCentre(targetPos));
    if (SnakeGameMgr* mgr = Mgr())
        mgr->SetTileValue(targetPos.x, targetPos.y, SnakeGameMgr::kCellBlocked);
    ShowDirection(targetDir);
    UpdateBeatRotation();
}

void SnakeHeadController::AddBodyPart(const std::string& idBeat) {
    GameMgr* root = GameMgr::instance;
    engine::GameObject* tmpl =
        root && root->prefabMgr ? root->prefabMgr->GetPrefab(PrefabName::BodySnake) : nullptr;
    if (!tmpl) {
        engine::Log::Error("the Snake body template is missing; the snake does not grow");
        return;
    }
    DropFreedParts();
    engine::GameObject* go = engine::GameObject::Instantiate(tmpl, transform()->parent());
    auto* part = go->GetComponent<SnakeBodyPartController>();
    if (!part) {
        engine::Log::Error(
            "the Snake body template has no SnakeBodyPartController; the snake does not grow");
        engine::GameObject::Destroy(go);
        return;
    }
    // The new segment shows one cell behind the tail (behind its gliding picture, if it glides)
    // and takes the cell the tail has just left.
    SnakeBodyPartController* reference =
        snakeBodyParts.empty() ? this : snakeBodyParts.back().get();
    const DirectionType d = reference->currrentDir;
    const engine::Vec3Int off = DirectionOffset(d);
    go->transform()->SetLocalRotation(reference->transform()->localRotation());
    const engine::Vec3 shown = reference->transform()->localPosition();
    go->transform()->SetLocalPosition({shown.x - static_cast<float>(off.x),
                                       shown.y - static_cast<float>(off.y),
                                       shown.z - static_cast<float>(off.z)});
    part->MoveNext(reference->currentLocalPos - off, d);
    snakeBodyParts.emplace_back(part);
    part->ApplyBeat(idBeat);
}

void SnakeHeadController::DestroyBodyParts() {
    for (const auto& part : snakeBodyParts) {
        if (!part) continue;
        // The character is the pool's: it goes back before its segment is destroyed.
        if (SlotBeatController* s = part->slot()) s->ResetSlot();
        engine::GameObject::Destroy(part->gameObject());
    }
    snakeBodyParts.clear();
}
