/*
 * Moves one snake segment from cell to cell and keeps its sprite and beat anchor in step with the
 * direction of travel. MoveNext records the new cell and direction at once, while the transform
 * may still be gliding there, so game rules should read the recorded cell and not the transform.
 * It also marks the cell in the grid that SnakeGameMgr owns.
 */
#include "minigames/snake/SnakeBodyPartController.h"

#include "framework/core/GameMgr.h"
#include "framework/data/GameDataMgr.h"
#include "framework/settings/RemoteConfigMgr.h"
#include "game/stage/SlotBeatController.h"
#include "minigames/snake/SnakeGameMgr.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/time/Tween.h"

using namespace BeatFramework;

namespace {

SnakeGameMgr* Mgr() {
    return GameMgr::instance ? GameMgr::instance->snakeGameMgr.get() : nullptr;
}

}  // namespace

// Tile coordinates name a cell's lower corner, so half a unit is added in x and y: cell (3, -2)
// has its centre at (3.5, -1.5).
engine::Vec3 SnakeBodyPartController::CellCentre(engine::Vec3Int cell) {
    return {static_cast<float>(cell.x) + 0.5f, static_cast<float>(cell.y) + 0.5f,
            static_cast<float>(cell.z)};
}

void SnakeBodyPartController::Awake() {
    mSpriteRenderer = GetComponent<engine::SpriteRenderer>();
    trContainBeat = transform()->Find("containBeat");
    trPointsPlaceBeat = transform()->Find("trPoints");
}

SlotBeatController* SnakeBodyPartController::slot() const {
    return trContainBeat ? trContainBeat->gameObject()->GetComponent<SlotBeatController>()
                         : nullptr;
}

void SnakeBodyPartController::MoveNext(engine::Vec3Int targetPos, DirectionType targetDir) {
    SnakeGameMgr* mgr = Mgr();
    currentLocalPos = targetPos;
    currrentDir = targetDir;
    const engine::Vec3 centre = CellCentre(targetPos);
    // Read on every move: the remote switch may change during a run. A glide still running
    // from the last move is stopped either way; left alone it would carry a jumping segment
    // back to its old cell when it ends.
    engine::Tweens::Kill(transform());
    if (RemoteConfigMgr::GetValueRemoteConfig<bool>(FirebaseRemoteKey::IsUseSnakeMoveTypeSnap)) {
        transform()->SetLocalPosition(centre);
    } else {
        // The glide lasts as long as the gap between two ticks, 0.25 seconds at speed 4, so linear
        // glides join without a pause. Without a manager the duration is 0.
        double duration = mgr ? static_cast<double>(mgr->DurationMove1Tile()) : 0.0;
        engine::Tweens::LocalMove(
            {.clock = engine::Clock::Game, .durationSeconds = duration, .label = "bodyPartMove"},
            transform(), centre)
            .SetEase(engine::Ease::Linear);
    }
    // Blocked at the start of the glide, so that the next tick already sees it. This replaces
    // whatever state the cell held, so a food's beat id must be read before this call.
    if (mgr) mgr->SetTileValue(targetPos.x, targetPos.y, SnakeGameMgr::kCellBlocked);
    ShowDirection(targetDir);
    UpdateBeatRotation();
}

void SnakeBodyPartController::ShowDirection(DirectionType dir) {
    // A negative value turns into a huge index here and fails the size check below.
    const auto index = static_cast<size_t>(dir);
    if (mSpriteRenderer && index < spritesDirection.size() && spritesDirection[index])
        mSpriteRenderer->sprite = spritesDirection[index];
}

void SnakeBodyPartController::UpdateBeatRotation() {
    if (!trContainBeat || !trPointsPlaceBeat) return;
    // The anchors are found by name, so the children of "trPoints" must be spelled as EnumName
    // spells the directions. A missing anchor leaves the beat where it was.
    if (engine::Transform* point = trPointsPlaceBeat->Find(EnumName(currrentDir)))
        trContainBeat->SetLocalPosition(point->localPosition());
}

void SnakeBodyPartController::ApplyBeat(const std::string& idBeat) {
    engine::Log::Debug("apply beat :{0}", idBeat);
    GameMgr* root = GameMgr::instance;
    if (!root || !root->gameDataMgr || !root->gameDataMgr->dictDataBeat.ContainsKey(idBeat)) return;
    if (SlotBeatController* s = slot()) s->ApplyBeat(idBeat, false);
}
