#pragma once
// The Snake game booted headless, on small test boards of the real tile sheet, with helpers
// to enter a level, move the food, step until a number of moves, and read the board.
//
// Test levels (the table "dataMapSnake" of the test content):
//   0  open   11 x 11 with a wall ring, start (5, 4), 4 cells/s, +0.5 every 20 moves
//   1  open   locked
//   2  tiny   two ground cells in a column, start (1, 1)
//   3  open   speedStart 0, set by the test that needs it (the table refuses it at start-up)
//   4  open   deltaSpeedUp -4 (the first speed-up would stop the snake)
//   5  half   the open board with "pointStart" at (4.5, 2.5)
//   6  none   a template that does not exist

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "framework/core/GameMgr.h"
#include "framework/core/GeneralVariables.h"
#include "framework/ui/PopupMgr.h"
#include "game/core/SceneMgr.h"
#include "minigames/snake/SnakeGameMgr.h"
#include "minigames/snake/SnakeHeadController.h"
#include "platform/engine/app/Harness.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/time/Time.h"
#include "support/AdViews.h"
#include "support/TempContent.h"

/// Directions print by name in test failures.
inline void PrintTo(DirectionType d, std::ostream* os) {
    *os << EnumName(d);
}

namespace snaketest {

using BeatFramework::GameMgr;
using BeatFramework::GeneralVariables;
using engine::Vec3Int;

/// The rows of a board, top row first: '#' wall, '.' ground, ' ' no tile, 'x' a tile that is
/// no ground.
inline std::string MapFile(const std::vector<std::string>& rows) {
    std::string text = "{ \"origin\": [0, 0], \"size\": [" + std::to_string(rows[0].size()) + ", " +
                       std::to_string(rows.size()) +
                       "], \"sheet\": \"MiniGameSnake/tiles\", \"rows\": [";
    for (size_t r = 0; r < rows.size(); ++r) {
        std::string line;
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const char ch = rows[r][c];
            line += c ? "," : "";
            // Ground alternates between the pair of one look, as on the real boards.
            line += ch == '#'   ? "wall_1"
                    : ch == 'x' ? "out_1"
                    : ch == ' ' ? ""
                                : ((r + c) % 2 ? "d2" : "d1");
        }
        text += (r ? ", \"" : "\"") + line + "\"";
    }
    return text + "] }";
}

inline std::string MapPrefab(const std::string& grid, float startX, float startY) {
    return "{ \"name\": \"board\", \"components\": [ { \"type\": \"Tilemap\", \"map\": \"" + grid +
           "\" }, { \"type\": \"TilemapRenderer\", \"sortingLayer\": \"Background\" } ], \"children\": [ { \"name\": "
           "\"pointStart\", \"position\": [" +
           std::to_string(startX) + ", " + std::to_string(startY) + ", 0] } ] }";
}

class SnakeTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteContent(content);
        engine::HarnessOptions o = beatmix::GameHarnessOptions();
        o.contentRoots.insert(o.contentRoots.begin(), content.root());
        BeforeBoot();
        h = std::make_unique<engine::Harness>(o);
        ASSERT_TRUE(h->ok());
        h->Advance(3.0);
        testsupport::CollapseBanner(*h);
        root = GameMgr::instance;
        ASSERT_NE(root, nullptr);
        snake = root->snakeGameMgr.get();
        ASSERT_NE(snake, nullptr);
    }

    /// The content of the test folder, written before the game boots: the test levels.
    virtual void WriteContent(TempContent& c) { WriteTestLevels(c); }
    /// Called before the game boots (stand-ins of the services).
    virtual void BeforeBoot() {}

    static void WriteTestLevels(TempContent& c) {
        c.WriteText("dataMapSnake.csv",
                    "iconMapPath,prefabPath,speedStart,deltaSpeedUp,isLock\n"
                    "\"MiniGameSnake/Icons,map_1\",TestSnake/open,4.0,0.5,false\n"
                    "\"MiniGameSnake/Icons,map_2\",TestSnake/open,4.0,0.5,true\n"
                    "\"MiniGameSnake/Icons,map_3\",TestSnake/tiny,4.0,0,false\n"
                    "\"MiniGameSnake/Icons,map_4\",TestSnake/open,4.0,0.3,false\n"
                    "\"MiniGameSnake/Icons,map_5\",TestSnake/open,4.0,-4.0,false\n"
                    "\"MiniGameSnake/Icons,map_6\",TestSnake/half,4.0,0,false\n"
                    "\"MiniGameSnake/Icons,map_1\",TestSnake/none,4.0,0,false\n");
        const std::vector<std::string> open = {"###########", "#  x......#", "#.........#",
                                               "#.........#", "#.........#", "#.........#",
                                               "#.........#", "#.........#", "#.........#",
                                               "#.........#", "###########"};
        c.WriteText("TestSnake/open.map", MapFile(open));
        c.WriteText("TestSnake/open.prefab", MapPrefab("TestSnake/open", 5, 4));
        c.WriteText("TestSnake/half.prefab", MapPrefab("TestSnake/open", 4.5f, 2.5f));
        c.WriteText("TestSnake/tiny.map", MapFile({"###", "#.#", "#.#", "###"}));
        c.WriteText("TestSnake/tiny.prefab", MapPrefab("TestSnake/tiny", 1, 1));
    }

    /// Enters level `level` in `theme` as the chooser does, without its theme draw.
    void Enter(int level, BeatMode theme = BeatMode::Gym) {
        GeneralVariables::levelSnakeSelected = level;
        GeneralVariables::gameMode = BeatFramework::GameMode::Snake;
        GeneralVariables::beatModeSelected = theme;
        root->sceneMgr->LoadGameplay();
        snake->LoadGame();
        h->Step();
        PastTheLoadingOverlay();
    }

    /// Lets the loading overlay of a switch between home and game fade (0.35 s of real time).
    void PastTheLoadingOverlay() { h->Advance(0.4); }

    SnakeHeadController* Head() const { return snake->snakeHead.get(); }
    Vec3Int HeadCell() const { return Head()->currentLocalPos; }
    const std::string& Cell(int x, int y) const { return snake->GetTileValue(x, y); }

    /// Moves the food (its state and its object) to the cell at tile coordinates (x, y).
    void MoveFoodTo(int x, int y) {
        const std::string state = snake->idBeatOfFood;
        ASSERT_FALSE(state.empty());
        for (size_t i = 0; i < snake->matrixMap.size(); ++i)
            for (size_t j = 0; j < snake->matrixMap[i].size(); ++j)
                if (snake->matrixMap[i][j] == state)
                    snake->matrixMap[i][j] = SnakeGameMgr::kCellGround;
        ASSERT_EQ(Cell(x, y), SnakeGameMgr::kCellGround) << "the food goes on free ground";
        snake->SetTileValue(x, y, state);
        if (snake->foodCache)
            snake->foodCache->transform()->SetPosition(
                {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, 0});
    }

    /// Moves made so far (each move logs one line).
    static size_t Moves() { return engine::Log::Count("head move"); }

    /// Steps frame by frame until `moves` moves were made (at most `maxSeconds`); `steer` runs
    /// before every frame.
    bool StepUntilMoves(size_t moves, double maxSeconds, const std::function<void()>& steer = {}) {
        const double end = engine::Time::frameTime() + maxSeconds;
        while (Moves() < moves) {
            if (engine::Time::frameTime() > end) return false;
            if (steer) steer();
            h->Step();
        }
        return true;
    }

    /// Puts the food right ahead of a snake moving up, `foods` times, each time until it is
    /// eaten (the snake must be moving).
    bool EatStraightUp(int foods) {
        for (int n = 0; n < foods; ++n) {
            const Vec3Int c = HeadCell();
            MoveFoodTo(c.x, c.y + 1);
            if (!StepUntilMoves(Moves() + 1, 1.0)) return false;
        }
        return true;
    }

    /// Steers a one-cell snake round the rectangle x 3..7, y 2..6 of the open board.
    void SteerRound() {
        Vec3Int c = HeadCell();
        DirectionType d = snake->nextDirMove;
        if (c.y == 2 && c.x < 7)
            d = DirectionType::Right;
        else if (c.x == 7 && c.y < 6)
            d = DirectionType::Up;
        else if (c.y == 6 && c.x > 3)
            d = DirectionType::Left;
        else if (c.x == 3 && c.y > 2)
            d = DirectionType::Down;
        snake->SetNextDirMove(d);
    }

    bool FailurePopupShown() const {
        return root->popupMgr->CheckPopupActive(BeatFramework::UIName::PopupSnakeGameFailed);
    }

    TempContent content;
    std::unique_ptr<engine::Harness> h;
    GameMgr* root = nullptr;
    SnakeGameMgr* snake = nullptr;
};

}  // namespace snaketest
