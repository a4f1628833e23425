#pragma once
// SnakeGameMgr: the rules of the Snake minigame. The root builds it once at start-up. It
// builds the board of the chosen level from the level's map template (one text state per
// cell, taken from the tile map), puts the snake on the start cell, places food that carries
// the theme's beats, runs the move loop (one move every 1/speed seconds of game time, faster
// after every 20 moves) and the camera follow, and ends the run when the head runs into a
// blocked cell. Every segment the snake grows sings its beat on the stage's loop clock.
//
// Cell states: "0" blocked (no tile, no ground tile, or a snake cell), "1" free ground, a beat
// id (food with that beat) or "999" (food without a beat). Cells are addressed by grid index
// (column i, row j from 0) or by tile coordinates (the index plus the map's lower bound).
//
// Sections: board | run | moves | food

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/DirectionType.h"
#include "framework/core/Event.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/time/Tween.h"

namespace BeatFramework {
class GameMgr;
}

namespace engine {
class GameObject;
}

class SnakeHeadController;

class SnakeGameMgr {
public:
    static constexpr const char* kCellBlocked = "0";
    static constexpr const char* kCellGround = "1";
    static constexpr const char* kCellFoodNoBeat = "999";
    /// Moves between two speed-ups.
    static constexpr int kMovesPerSpeedUp = 20;

    /// Subscribes OnRestart to onRestart and ClearGame to onLeaveGame for the manager's life.
    explicit SnakeGameMgr(BeatFramework::GameMgr* root);
    ~SnakeGameMgr();
    SnakeGameMgr(const SnakeGameMgr&) = delete;
    SnakeGameMgr& operator=(const SnakeGameMgr&) = delete;

    BeatFramework::GameMgr* gameMgr;
    engine::Ref<SnakeHeadController> snakeHead;
    /// Cells per second.
    float speed = 0.f;
    /// Cells per second added after every 20 moves.
    float deltaSpeedUp = 0.15f;
    /// Columns, rows and layers of the tile map.
    engine::Vec3Int sizeMap;
    /// Cell states by [column][row].
    std::vector<std::vector<std::string>> matrixMap;
    /// Tile coordinates by [column][row].
    std::vector<std::vector<engine::Vec3Int>> matrixPosTile;
    /// Names of the tiles a snake may move on.
    std::vector<std::string> nameTilesGround;
    /// The camera's offset from the head, world units. Its height is set with the view of each
    /// board (FitCameraToBoard); the camera holds the board's middle across.
    engine::Vec3 offsetToCam{0.f, -2.f, -10.f};
    DirectionType nextDirMove = DirectionType::Up;
    /// Grid index of the head.
    engine::Vec2Int currentIndexHead;
    engine::TweenHandle tweenSnakeMove;
    engine::TweenHandle tweenCameraFollow;
    /// Lower bound of the tile map's cells.
    engine::Vec3Int minBoundMap;
    engine::Ref<engine::GameObject> foodCache;
    engine::Ref<engine::GameObject> goMap;
    /// Beats of the theme not put on a food yet.
    std::vector<std::string> idBeatsRemain;
    /// State of the current food's cell: its beat id or "999".
    std::string idBeatOfFood;
    int32_t scoreLevel = 0;

    // --- run ---
    /// Builds the board and the snake of GeneralVariables.levelSnakeSelected in the theme
    /// GeneralVariables.beatModeSelected and places the first food; the snake stands still.
    /// A level outside the table, or a map template without its tile map or "pointStart",
    /// is logged and builds nothing.
    void LoadGame();
    /// Starts the move loop and the camera follow (nothing without a snake).
    void StartGame();
    /// Queues `dir` for the next move unless it reverses the head's last move.
    void SetNextDirMove(DirectionType dir);
    /// Stops the moves and the camera and shows the failure popup.
    void GameLose();
    /// Removes the board, the snake, the food and the score of the run.
    void ClearGame();
    /// In the Snake game only: ClearGame, then LoadGame (same level and theme).
    void OnRestart();

    // --- moves ---
    /// The move loop: 20 moves 1/speed apart, then a speed-up and the next 20.
    void StartMoving();
    /// Moves the head's index one cell in nextDirMove and returns that cell's tile coordinates.
    engine::Vec3Int GetNextPosMove();
    /// Seconds of one move.
    float DurationMove1Tile() const { return 1.f / speed; }
    /// The cell offset of one step in `dir`; (0, 0, 0) for a value that is no direction.
    engine::Vec3Int GetOffsetPosAround(DirectionType dir) const { return DirectionOffset(dir); }

    // --- board (tile coordinates) ---
    /// True outside the grid and on a blocked cell.
    bool IsTileWall(int x, int y) const;
    /// True only inside the grid on a free ground cell.
    bool IsTileGround(int x, int y) const;
    /// Writes the state of the cell; a cell outside the grid is ignored.
    void SetTileValue(int x, int y, const std::string& value);
    /// The state of the cell, or "0" outside the grid.
    const std::string& GetTileValue(int x, int y) const;

    // --- food ---
    /// Puts a food on a free ground cell, with a beat of the theme while any is left.
    void InstanceFoodSnake();
    /// The food goes back to the pool; the score grows by 10 x the snake's size.
    void EatFoot();
    /// A uniformly drawn free ground cell (grid index); none when the board is full.
    std::optional<engine::Vec2Int> GetRandomTileGroundEmpty();

private:
    void Tick();
    void SpeedUp();
    /// Widens the main camera's view until the board's ground and half a wall on each side fit
    /// across the screen (never closer than the stage's view), and aims it at the board's middle.
    void FitCameraToBoard();
    /// Gives the main camera back the view it had before the board took it.
    void RestoreCamera();
    void FollowCamera();
    void StopTimers();
    bool InGrid(int i, int j) const;
    BeatFramework::EventToken restartToken_ = 0;
    BeatFramework::EventToken leaveToken_ = 0;
    // The main camera's half height before a board took the view; 0 while none has.
    float cameraSizeBefore_ = 0.f;
    // World x of the middle of the board's ground.
    float boardCentreX_ = 0.f;
};
