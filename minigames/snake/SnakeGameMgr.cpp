/*
 * Builds the Snake board as a grid of text states and drives the run on it with repeating tweens.
 * LoadGame prepares map, camera, head, speeds and first food; StartGame then starts the move loop
 * and the camera follow. Each tick turns nextDirMove into a target cell and hands it to the head.
 * The grid is what the parts share: segments block cells in it, food writes its beat id into it,
 * and the wall test and the food draw read it. A restart clears and rebuilds all this, while
 * leaving the game only clears it.
 */
#include "minigames/snake/SnakeGameMgr.h"

#include <algorithm>
#include <cmath>

#include "framework/config/ResourceCaches.h"
#include "framework/core/GameEvents.h"
#include "framework/core/GameMgr.h"
#include "framework/core/GeneralVariables.h"
#include "framework/data/GameDataMgr.h"
#include "framework/ui/PopupMgr.h"
#include "framework/ui/SimplePool.h"
#include "framework/util/TransformExtension.h"
#include "framework/util/UltilsFuntion.h"
#include "minigames/snake/SnakeHeadController.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/tilemap/Tilemap.h"
#include "platform/engine/time/Random.h"
#include "platform/engine/time/Time.h"

using namespace BeatFramework;

namespace {

// The speed a level plays at when its table row gives none above 0 (cells per second).
constexpr float kFallbackSpeed = 4.f;
// Seconds of the camera-follow timer; it only carries the per-frame update.
constexpr double kCameraFollowPeriod = 10.0;
// The camera closes this share of its gap to the head per frame, per cell per second.
constexpr float kCameraFollowRate = 0.09f;
// Cells of wall shown beside the board's ground, both sides together.
constexpr float kBoardMarginCells = 1.f;
// Share of the view's height at which the head is held: the middle of the band of board that
// the play screen leaves open between its pad deck (the lowest 770 of 2520 units) and its top
// bar (from 2100 up).
constexpr float kHeadViewShare = 0.57f;

// GetTileValue returns a reference, so the answer for a cell outside the grid needs a string that
// outlives the call. Returning kCellBlocked itself would bind the reference to a temporary.
const std::string kBlockedText = SnakeGameMgr::kCellBlocked;

}  // namespace

SnakeGameMgr::SnakeGameMgr(GameMgr* root) : gameMgr(root) {
    nameTilesGround = {"d1", "d2", "d3", "d4", "d4_2", "d4_3", "d5", "d5_2", "d5_3"};
    // Adds "d6" to "d23", which makes 27 names with the nine above. A tile whose name is not in
    // this list becomes a blocked cell.
    for (int k = 6; k <= 23; ++k) nameTilesGround.push_back("d" + std::to_string(k));
    if (root && root->gameEvents) {
        restartToken_ = root->gameEvents->onRestart.AddListener([this] { OnRestart(); });
        leaveToken_ = root->gameEvents->onLeaveGame.AddListener([this] { ClearGame(); });
    }
}

SnakeGameMgr::~SnakeGameMgr() {
    // The timers call back into this object: they end with it.
    StopTimers();
    // Both listeners capture this object, so they must be gone before it is; root has to outlive
    // the manager for the same reason.
    if (gameMgr && gameMgr->gameEvents) {
        gameMgr->gameEvents->onRestart.RemoveListener(restartToken_);
        gameMgr->gameEvents->onLeaveGame.RemoveListener(leaveToken_);
    }
}

// --- board ---

bool SnakeGameMgr::InGrid(int i, int j) const {
    // The column is checked before it is used to reach a row. Before the first board matrixMap is
    // empty, so every index counts as outside.
    return i >= 0 && j >= 0 && i < static_cast<int>(matrixMap.size()) &&
           j < static_cast<int>(matrixMap[static_cast<size_t>(i)].size());
}

const std::string& SnakeGameMgr::GetTileValue(int x, int y) const {
    // Turns tile coordinates into a grid index: with a lower bound of -5, tile x -3 is column 2.
    int i = x - minBoundMap.x, j = y - minBoundMap.y;
    if (!InGrid(i, j)) return kBlockedText;
    return matrixMap[static_cast<size_t>(i)][static_cast<size_t>(j)];
}

bool SnakeGameMgr::IsTileWall(int x, int y) const {
    int i = x - minBoundMap.x, j = y - minBoundMap.y;
    return !InGrid(i, j) ||
           matrixMap[static_cast<size_t>(i)][static_cast<size_t>(j)] == kCellBlocked;
}

// A cell with food is neither ground nor wall. Its state is a beat id or "999", so this and
// IsTileWall both answer false for it.
bool SnakeGameMgr::IsTileGround(int x, int y) const {
    int i = x - minBoundMap.x, j = y - minBoundMap.y;
    return InGrid(i, j) && matrixMap[static_cast<size_t>(i)][static_cast<size_t>(j)] == kCellGround;
}

void SnakeGameMgr::SetTileValue(int x, int y, const std::string& value) {
    int i = x - minBoundMap.x, j = y - minBoundMap.y;
    if (!InGrid(i, j)) return;
    matrixMap[static_cast<size_t>(i)][static_cast<size_t>(j)] = value;
}

// --- run ---

void SnakeGameMgr::LoadGame() {
    // The map of the level, at the world origin.
    if (goMap) engine::GameObject::Destroy(goMap.get());
    // Cleared before the checks below, so that an early return leaves no reference to the
    // destroyed map.
    goMap = nullptr;
    const auto& levels = gameMgr->gameDataMgr->dataLevelsSnake;
    const int level = GeneralVariables::levelSnakeSelected;
    if (level < 0 || level >= static_cast<int>(levels.size())) {
        engine::Log::Error(
            "Snake level {0} does not exist (dataMapSnake has {1} levels); no board is built",
            level, levels.size());
        return;
    }
    const DataLevelSnake& row = levels[static_cast<size_t>(level)];
    engine::GameObject* tmpl = engine::Resources::LoadPrefab(row.prefabPath);
    if (!tmpl) {
        engine::Log::Error(
            "dataMapSnake level {0}: map template '{1}' was not found; no board is built",
            level + 1, row.prefabPath);
        return;
    }
    engine::GameObject* map = engine::GameObject::Instantiate(tmpl, engine::Vec3{0, 0, 0}, 0.f);
    goMap = map;
    // Written to be used as "return fail(...)": it logs the reason, removes the half-built map and
    // ends LoadGame in one statement.
    auto fail = [&](const std::string& why) {
        engine::Log::Error("map template '{0}': {1}; no board is built", row.prefabPath, why);
        engine::GameObject::Destroy(map);
        goMap = nullptr;
    };
    auto* tilemap = map->GetComponentInChildren<engine::Tilemap>(true);
    if (!tilemap || !tilemap->map) return fail("it holds no tile map");
    engine::Transform* pointStart = map->transform()->Find("pointStart");
    if (!pointStart) return fail("it has no child 'pointStart'");

    // One state per cell, columns first.
    const engine::BoundsInt bounds = tilemap->cellBounds();
    sizeMap = {bounds.size.x, bounds.size.y, 1};
    // The map may start at negative tile coordinates, while the vectors start at 0. This bound is
    // the shift between the two, and the board methods rely on it.
    minBoundMap = {bounds.xMin(), bounds.yMin(), 0};
    matrixMap.assign(static_cast<size_t>(sizeMap.x),
                     std::vector<std::string>(static_cast<size_t>(sizeMap.y)));
    matrixPosTile.assign(static_cast<size_t>(sizeMap.x),
                         std::vector<engine::Vec3Int>(static_cast<size_t>(sizeMap.y)));
    for (int i = 0; i < sizeMap.x; ++i) {
        for (int j = 0; j < sizeMap.y; ++j) {
            engine::Vec3Int pos{minBoundMap.x + i, minBoundMap.y + j, 0};
            matrixPosTile[static_cast<size_t>(i)][static_cast<size_t>(j)] = pos;
            const engine::Tile* tile = tilemap->GetTile(pos.x, pos.y);
            // An empty cell and a tile with an unlisted name both end up blocked, so walls need no
            // names of their own.
            bool ground = tile && std::find(nameTilesGround.begin(), nameTilesGround.end(),
                                            tile->name) != nameTilesGround.end();
            matrixMap[static_cast<size_t>(i)][static_cast<size_t>(j)] =
                ground ? kCellGround : kCellBlocked;
        }
    }

    // The camera on the start, the whole board's width in view; the head's index rounds
    // halves to the even neighbour.
    FitCameraToBoard();
    engine::Vec3 startWorld = pointStart->position();
    // boardCentreX_ is set by FitCameraToBoard, which in turn reads matrixMap, so the grid, the
    // fit and this placement must stay in that order.
    if (gameMgr->mainCamera)
        gameMgr->mainCamera->transform()->SetPosition({boardCentreX_, startWorld.y, -10.f});
    // The index is taken from the local position because tile coordinates count from the map
    // object. With a lower bound of -5, a local x of -2.5 gives 2.5 and rounds to column 2, while
    // -1.5 gives 3.5 and rounds to column 4.
    engine::Vec3 startLocal = pointStart->localPosition();
    currentIndexHead = {
        static_cast<int>(std::nearbyint(startLocal.x - static_cast<float>(minBoundMap.x))),
        static_cast<int>(std::nearbyint(startLocal.y - static_cast<float>(minBoundMap.y)))};
    // Must come before matrixPosTile is indexed with the head's position below.
    if (!InGrid(currentIndexHead.x, currentIndexHead.y))
        return fail("'pointStart' lies outside the tile map");

    // The head, facing up.
    nextDirMove = DirectionType::Up;
    engine::GameObject* headTmpl = gameMgr->prefabMgr->GetPrefab(PrefabName::HeadSnake);
    // The head is a child of the map, so its local position can be given in tile coordinates.
    engine::GameObject* head =
        headTmpl ? engine::GameObject::Instantiate(headTmpl, map->transform()) : nullptr;
    snakeHead = head ? head->GetComponent<SnakeHeadController>() : nullptr;
    if (!snakeHead) {
        if (head) engine::GameObject::Destroy(head);
        return fail("the snake head template is missing or has no SnakeHeadController");
    }
    const engine::Vec3Int startCell = matrixPosTile[static_cast<size_t>(currentIndexHead.x)]
                                                   [static_cast<size_t>(currentIndexHead.y)];
    head->transform()->SetLocalPosition({static_cast<float>(startCell.x),
                                         static_cast<float>(startCell.y),
                                         static_cast<float>(startCell.z)});
    snakeHead->SetToPos(startCell, DirectionType::Up);

    // The level's speeds.
    speed = row.speedStart;
    // Written as a negated test so that a NaN is caught too. Speed is the divisor in
    // DurationMove1Tile: 0 would give no finite move time, and an infinite speed a move time of 0.
    if (!(speed > 0.f) || !std::isfinite(speed)) {
        engine::Log::Error(
            "dataMapSnake level {0}: speedStart {1} is not a speed above 0; the level moves at {2} "
            "cells per second",
            level + 1, row.speedStart, kFallbackSpeed);
        speed = kFallbackSpeed;
    }
    deltaSpeedUp = row.deltaSpeedUp;
    // A negative value is let through, since a level may slow down; SpeedUp guards the result.
    if (!std::isfinite(deltaSpeedUp)) {
        engine::Log::Error(
            "dataMapSnake level {0}: deltaSpeedUp {1} is not a number; the level does not speed up",
            level + 1, row.deltaSpeedUp);
        deltaSpeedUp = 0.f;
    }

    // The theme's beats in table order, and the first food.
    idBeatsRemain.clear();
    // The list is copied because placing food erases entries from it, and the table must stay
    // whole for the next run. A theme without an entry leaves the list empty, so its food carries
    // no beat.
    if (const auto* ids =
            gameMgr->gameDataMgr->dictModePlayBeats.Find(GeneralVariables::beatModeSelected))
        idBeatsRemain = *ids;
    // Comes last because it draws from the finished grid and the beat list.
    InstanceFoodSnake();
}

void SnakeGameMgr::StartGame() {
    if (!snakeHead) {
        engine::Log::Warning("the Snake game has no snake to start");
        return;
    }
    StartMoving();
    // Ending the old tween first keeps a single follow timer when StartGame is called again. The
    // delayed call itself does nothing; the work is in OnUpdate, and the endless loop runs until
    // StopTimers.
    tweenCameraFollow.Kill();
    tweenCameraFollow = engine::Tweens::DelayedCall({.clock = engine::Clock::Game,
                                                     .periodSeconds = kCameraFollowPeriod,
                                                     .label = "cameraFollow"},
                                                    [] {})
                            .SetLoops(-1)
                            .OnUpdate([this] { FollowCamera(); });
}

void SnakeGameMgr::FitCameraToBoard() {
    engine::Camera* cam = gameMgr->mainCamera.get();
    if (!cam || !goMap) return;
    // The start values are crossed on purpose: if no ground cell is found, last stays below first
    // and the view is left alone.
    int first = sizeMap.x, last = -1;
    for (int i = 0; i < sizeMap.x; ++i)
        for (int j = 0; j < sizeMap.y; ++j)
            if (matrixMap[static_cast<size_t>(i)][static_cast<size_t>(j)] == kCellGround) {
                first = std::min(first, i);
                last = std::max(last, i);
            }
    if (last < first) return;
    // Cells are one unit wide, from the map object's origin.
    const float left = goMap->transform()->position().x + static_cast<float>(minBoundMap.x + first);
    // Both end columns count: ground from column 2 to 10 is 9 wide. With a lower bound of -6 and
    // the map at the origin, left is -4 and the centre is 0.5.
    const float width = static_cast<float>(last - first + 1);
    boardCentreX_ = left + width * 0.5f;
    // Saved only while nothing is saved, so fitting a second board without a restore does not take
    // the widened view for the original one.
    if (cameraSizeBefore_ <= 0.f) cameraSizeBefore_ = cam->orthographicSize;
    const float aspect = static_cast<float>(engine::Screen::width()) /
                         static_cast<float>(std::max(1, engine::Screen::height()));
    // The orthographic size is half the view's height, so the visible width is 2 x size x aspect.
    // For 9 ground columns, a margin of 1 and an aspect of 0.5 the size must be at least 10; an
    // earlier size of 12 would stay.
    cam->orthographicSize =
        std::max(cameraSizeBefore_, (width + kBoardMarginCells) / (2.f * aspect));
    // Places the camera below the head so that the head appears above the middle. At size 10 the
    // offset is -0.07 x 20 = -1.4. It depends on the size just set, so it is worked out after it.
    offsetToCam.y = -(kHeadViewShare - 0.5f) * 2.f * cam->orthographicSize;
}

void SnakeGameMgr::RestoreCamera() {
    engine::Camera* cam = gameMgr->mainCamera.get();
    // A saved size of 0 means no board has taken the view. The test matters because ClearGame can
    // run without a board, and a size of 0 must not reach the camera.
    if (cam && cameraSizeBefore_ > 0.f) cam->orthographicSize = cameraSizeBefore_;
    cameraSizeBefore_ = 0.f;
}

void SnakeGameMgr::FollowCamera() {
    engine::Camera* cam = gameMgr->mainCamera.get();
    if (!cam || !snakeHead) return;
    engine::Vec3 target = snakeHead->transform()->position() + offsetToCam;
    // Replaces the head's x, so the camera follows only up and down and does not sway with
    // sideways moves.
    target.x = boardCentreX_;
    // At speed 4 and time scale 1 the camera closes 0.36 of the gap per frame, and at time scale 0
    // it stands still. The clamp matters above about 11 cells per second, where the share would
    // pass 1 and overshoot.
    float t = engine::Clamp01(speed * kCameraFollowRate * engine::Time::timeScale());
    engine::Transform* ct = cam->transform();
    ct->SetPosition(engine::Vec3::Lerp(ct->position(), target, t));
}

// Two quick taps within one tick show why. With the head moving Up, Left is queued; a following
// Down is still compared with Up and refused, so Left stays. Compared with the queued Left, Down
// would pass and turn the head back on itself.
void SnakeGameMgr::SetNextDirMove(DirectionType dir) {
    // The test is against the last move made, not the last request.
    if (snakeHead && IsOppositeDirection(snakeHead->currrentDir, dir)) return;
    nextDirMove = dir;
}

void SnakeGameMgr::StopTimers() {
    tweenSnakeMove.Kill();
    tweenCameraFollow.Kill();
}

// The score and the board are left in place, because the popup reads scoreLevel when it opens.
void SnakeGameMgr::GameLose() {
    StopTimers();
    gameMgr->popupMgr->ShowPopup(UIName::PopupSnakeGameFailed, CanvasType::CanvasPopupGameplay);
}

// The body parts are reached through the head, so they go before it. The food came from the pool
// and returns there instead of being destroyed. Each part is checked first, so a call with no
// board loaded is fine.
void SnakeGameMgr::ClearGame() {
    if (snakeHead) {
        snakeHead->DestroyBodyParts();
        engine::GameObject::Destroy(snakeHead->gameObject());
    }
    snakeHead = nullptr;
    StopTimers();
    idBeatsRemain.clear();
    if (goMap) engine::GameObject::Destroy(goMap.get());
    goMap = nullptr;
    if (foodCache) SimplePool::Despawn(foodCache.get(), false);
    foodCache = nullptr;
    scoreLevel = 0;
    RestoreCamera();
}

void SnakeGameMgr::OnRestart() {
    // The listener stays registered in every game mode, so a restart raised by another game ends
    // here.
    if (GeneralVariables::gameMode != GameMode::Snake) return;
    ClearGame();
    LoadGame();
}

// --- moves ---

void SnakeGameMgr::StartMoving() {
    // A tween keeps the period it was created with, so a new speed takes effect only through a new
    // loop. At speed 4 one loop is 20 moves of 0.25 seconds; with a speed-up of 0.15 the next runs
    // at 4.15, about 0.241 seconds a move.
    tweenSnakeMove.Kill();
    tweenSnakeMove = engine::Tweens::DelayedCall({.clock = engine::Clock::Game,
                                                  .periodSeconds = DurationMove1Tile(),
                                                  .label = "snakeMove"},
                                                 [this] { Tick(); })
                         .SetLoops(kMovesPerSpeedUp)
                         .OnComplete([this] {
                             SpeedUp();
                             StartMoving();
                         });
}

void SnakeGameMgr::SpeedUp() {
    // With speed 0.5 and a change of -0.5 the result is 0 and is refused; the snake then stays at
    // 0.5, as each later attempt gives the same result.
    float next = speed + deltaSpeedUp;
    // A negative speed-up may slow the snake, but never to a stop or backwards.
    if (!(next > 0.f) || !std::isfinite(next)) {
        engine::Log::Warning("Snake speed-up to {0} cells per second refused; the snake keeps {1}",
                             next, speed);
        return;
    }
    speed = next;
}

void SnakeGameMgr::Tick() {
    engine::Log::Debug("head move {0}", EnumName(nextDirMove));
    if (!snakeHead) return;
    // Call this once per tick only, because it advances currentIndexHead. nextDirMove is not used
    // up, so without new input the snake keeps its direction.
    engine::Vec3Int target = GetNextPosMove();
    snakeHead->MoveNext(target, nextDirMove);
}

engine::Vec3Int SnakeGameMgr::GetNextPosMove() {
    engine::Vec3Int off = DirectionOffset(nextDirMove);
    // The index advances even when the target is a wall. Adding the lower bound gives tile
    // coordinates: index (4, 7) with bound (-5, -3) is tile (-1, 4).
    currentIndexHead = {currentIndexHead.x + off.x, currentIndexHead.y + off.y};
    // A cell outside the grid has tile coordinates too; IsTileWall answers true for it.
    return {minBoundMap.x + currentIndexHead.x, minBoundMap.y + currentIndexHead.y, 0};
}

// --- food ---

std::optional<engine::Vec2Int> SnakeGameMgr::GetRandomTileGroundEmpty() {
    // Gathers the free cells first and draws once, so a crowded board costs no repeated draws.
    // Snake and food cells hold other states and drop out.
    std::vector<engine::Vec2Int> free;
    for (size_t i = 0; i < matrixMap.size(); ++i)
        for (size_t j = 0; j < matrixMap[i].size(); ++j)
            if (matrixMap[i][j] == kCellGround)
                free.push_back({static_cast<int>(i), static_cast<int>(j)});
    if (free.empty()) return std::nullopt;
    return free[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(free.size())))];
}

void SnakeGameMgr::InstanceFoodSnake() {
    std::optional<engine::Vec2Int> cell = GetRandomTileGroundEmpty();
    if (!cell) {
        // The snake covers every ground cell: no food until it frees one by losing.
        engine::Log::Warning("the Snake board has no free cell for the next food");
        // Both are emptied so that no earlier food or beat id is taken for the current one.
        foodCache = nullptr;
        idBeatOfFood.clear();
        return;
    }
    const engine::Vec3Int pos =
        matrixPosTile[static_cast<size_t>(cell->x)][static_cast<size_t>(cell->y)];
    engine::GameObject* tmpl = gameMgr->prefabMgr->GetPrefab(PrefabName::FoodSnake);
    engine::GameObject* food = nullptr;
    if (tmpl) {
        // The food is spawned without the map as parent. Tile coordinates plus half a cell still
        // hit the board because LoadGame puts the map at the world origin.
        food = SimplePool::Spawn(tmpl,
                                 {static_cast<float>(pos.x) + 0.5f,
                                  static_cast<float>(pos.y) + 0.5f, static_cast<float>(pos.z)},
                                 0.f);
    } else {
        engine::Log::Error(
            "the Snake food template is missing; the food is on the board but not shown");
    }
    foodCache = food;
    engine::Transform* iconT =
        food ? TransformExtension::FindTransformRecursive(food->transform(), "iconBeat") : nullptr;
    engine::GameObject* icon = iconT ? iconT->gameObject() : nullptr;
    std::string state = kCellFoodNoBeat;
    if (idBeatsRemain.empty()) {
        if (icon) icon->SetActive(false);
    } else {
        // Each entry is erased once drawn, so a beat is not handed out twice. A theme with 5 beats
        // fills the first 5 foods, and the 6th carries "999".
        size_t k =
            static_cast<size_t>(engine::Random::Range(0, static_cast<int>(idBeatsRemain.size())));
        state = idBeatsRemain[k];
        idBeatsRemain.erase(idBeatsRemain.begin() + static_cast<std::ptrdiff_t>(k));
        if (icon) {
            // A pooled food may come back with its icon hidden from an earlier use, so the icon is
            // switched on again here.
            icon->SetActive(true);
            const DataBeat* beat = gameMgr->gameDataMgr->dictDataBeat.Find(state);
            // The sprite is replaced even when the beat is not in the table; otherwise a reused
            // food could show the icon of an earlier beat.
            if (auto* sr = icon->GetComponent<engine::SpriteRenderer>())
                sr->sprite = beat ? UltilsFuntion::LoadSpriteFromPath(beat->iconOnPath) : nullptr;
        }
    }
    // Written even when no object could be spawned, since the board's rules go by the grid and not
    // by the visible food.
    SetTileValue(pos.x, pos.y, state);
    idBeatOfFood = state;
}

// Only the object and the score are handled here: the cell's state is not changed and no new food
// is placed. Clearing foodCache keeps ClearGame from returning the same object to the pool again.
void SnakeGameMgr::EatFoot() {
    if (foodCache) SimplePool::Despawn(foodCache.get(), false);
    foodCache = nullptr;
    // Counted before the new segment is added: 10, 20, 30 ... for the 1st, 2nd, 3rd food.
    if (snakeHead) scoreLevel += snakeHead->GetSizeSnake() * 10;
}
