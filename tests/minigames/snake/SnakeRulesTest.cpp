// The rules of the Snake game: the board read from the tile map, moves and turns, eating and
// growing, contact, speed-ups, and the faults a broken level or a full board must survive.

#include <algorithm>
#include <cmath>

#include "SnakeFixture.h"
#include "framework/core/GameEvents.h"
#include "framework/data/GameDataMgr.h"
#include "framework/settings/RemoteConfigMgr.h"
#include "game/stage/GameplayMgr.h"
#include "game/stage/SlotBeatController.h"
#include "platform/engine/animation/SkeletonAnimation.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/sdk/remoteconfig/RemoteConfig.h"

using namespace snaketest;

namespace {

std::string SpriteName(const SnakeBodyPartController* part) {
    const auto& sprite = part->mSpriteRenderer->sprite;
    return sprite ? sprite->name : "(none)";
}

}  // namespace

TEST_F(SnakeTest, TheBoardIsReadFromTheTileMap) {
    Enter(0);
    EXPECT_EQ(snake->sizeMap, (Vec3Int{11, 11, 1}));
    EXPECT_EQ(snake->minBoundMap, (Vec3Int{0, 0, 0}));
    EXPECT_EQ(snake->matrixPosTile[4][7], (Vec3Int{4, 7, 0}));
    // Walls, an empty cell and a tile that is no ground are blocked; ground is free.
    for (auto [x, y] : {std::pair{0, 0}, {10, 5}, {1, 9}, {2, 9}, {3, 9}}) {
        EXPECT_EQ(Cell(x, y), "0") << x << "," << y;
        EXPECT_TRUE(snake->IsTileWall(x, y));
        EXPECT_FALSE(snake->IsTileGround(x, y));
    }
    for (auto [x, y] : {std::pair{-1, 4}, {11, 4}, {4, 11}, {4, -1}})
        EXPECT_TRUE(snake->IsTileWall(x, y)) << x << "," << y;
    EXPECT_TRUE(snake->IsTileGround(4, 9));
    // The head stands on the start cell (blocked now), facing up; one food carries a beat.
    EXPECT_EQ(HeadCell(), (Vec3Int{5, 4, 0}));
    EXPECT_EQ(snake->currentIndexHead, (engine::Vec2Int{5, 4}));
    EXPECT_EQ(Cell(5, 4), "0");
    EXPECT_EQ(Head()->transform()->localPosition(), engine::Vec3(5.5f, 4.5f, 0.f));
    EXPECT_EQ(SpriteName(Head()), "head_up");
    EXPECT_EQ(snake->nextDirMove, DirectionType::Up);
    int foods = 0, ground = 0;
    for (const auto& column : snake->matrixMap)
        for (const std::string& s : column) {
            if (s == "1")
                ++ground;
            else if (s != "0")
                ++foods;
        }
    EXPECT_EQ(foods, 1);
    EXPECT_EQ(ground, 9 * 9 - 3 - 1 - 1);  // the ground less the top-left three, the head, the food
    EXPECT_TRUE(snake->idBeatOfFood.starts_with("gym_")) << snake->idBeatOfFood;
    EXPECT_EQ(snake->idBeatsRemain.size(), 11u);
    ASSERT_NE(snake->foodCache, nullptr);
    // The camera waits on the start's row, the board's middle across; the snake waits for
    // StartGame.
    EXPECT_EQ(root->mainCamera->transform()->position(), engine::Vec3(5.5f, 4.f, -10.f));
    h->Advance(1.0);
    EXPECT_EQ(HeadCell(), (Vec3Int{5, 4, 0}));
    EXPECT_EQ(Moves(), 0u);
}

TEST_F(SnakeTest, TheViewHoldsTheBoardAcrossAndTheHeadInTheBandAboveThePad) {
    engine::Camera* cam = root->mainCamera.get();
    const float stageSize = cam->orthographicSize;
    const float aspect = static_cast<float>(engine::Screen::width()) / engine::Screen::height();
    Enter(0);  // nine columns of ground between two walls
    // The ground and half a wall on each side fill the screen's width.
    EXPECT_NEAR(2.f * cam->orthographicSize * aspect, 9.f + 1.f, 1e-3f);
    MoveFoodTo(1, 1);
    snake->StartGame();
    h->Advance(1.0);
    ASSERT_EQ(HeadCell(), (Vec3Int{5, 8, 0}));
    // Seen on the screen, the head runs up the middle at 57 % of the height: the middle of
    // the band that the pad deck and the top bar leave open.
    const engine::Vec3 s = cam->WorldToScreenPoint(Head()->transform()->position());
    EXPECT_NEAR(s.x / engine::Screen::width(), 0.5f, 0.01f);
    EXPECT_NEAR(s.y / engine::Screen::height(), 0.57f, 0.01f);
    // The stage gets its own view back.
    root->sceneMgr->BackToHome();
    h->Step();
    EXPECT_EQ(cam->orthographicSize, stageSize);
}

TEST_F(SnakeTest, TheStartIndexRoundsHalvesToTheEvenCell) {
    Enter(5);  // "pointStart" at (4.5, 2.5)
    EXPECT_EQ(HeadCell(), (Vec3Int{4, 2, 0}));
}

TEST_F(SnakeTest, TheOffsetAroundACellIsOneStepInTheDirection) {
    Enter(0);
    struct Case {
        DirectionType dir;
        Vec3Int offset;
    };
    const Case cases[] = {{DirectionType::Up, {0, 1, 0}},
                          {DirectionType::Down, {0, -1, 0}},
                          {DirectionType::Left, {-1, 0, 0}},
                          {DirectionType::Right, {1, 0, 0}},
                          {static_cast<DirectionType>(9), {0, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.dir));
        EXPECT_EQ(Head()->GetOffsetPosAround(c.dir), c.offset);
        EXPECT_EQ(snake->GetOffsetPosAround(c.dir), c.offset);
    }
}

TEST_F(SnakeTest, AHeadWithoutItsRendererSaysSoWhenItIsPlaced) {
    Enter(0);
    EXPECT_EQ(engine::Log::Count("spriterender null"), 0u);
    engine::GameObject::DestroyImmediate(Head()->mSpriteRenderer.get());
    Head()->SetToPos({5, 4, 0}, DirectionType::Left);
    const std::vector<engine::LogLine> lines = engine::Log::Lines();
    auto it = std::find_if(lines.begin(), lines.end(),
                           [](const engine::LogLine& l) { return l.text == "spriterender null"; });
    ASSERT_NE(it, lines.end());
    ASSERT_NE(it + 1, lines.end());
    EXPECT_EQ((it + 1)->text, std::to_string(Head()->spritesDirection.size()));
    EXPECT_EQ(Head()->currrentDir, DirectionType::Left);  // placed all the same
}

TEST_F(SnakeTest, OneMovePerIntervalAndTurnsThatNeverReverse) {
    Enter(0);
    MoveFoodTo(1, 1);
    // Right after loading the head faces up: down is refused.
    snake->SetNextDirMove(DirectionType::Down);
    EXPECT_EQ(snake->nextDirMove, DirectionType::Up);
    snake->StartGame();
    h->Advance(0.24);
    EXPECT_EQ(HeadCell(), (Vec3Int{5, 4, 0}));
    h->Advance(0.01);
    EXPECT_EQ(HeadCell(), (Vec3Int{5, 5, 0}));
    EXPECT_EQ(Cell(5, 4), "1") << "the cell left behind is free again";
    // Left then down before the next move: left stands, down would reverse the last move.
    snake->SetNextDirMove(DirectionType::Left);
    snake->SetNextDirMove(DirectionType::Down);
    EXPECT_EQ(snake->nextDirMove, DirectionType::Left);
    h->Advance(0.25);
    EXPECT_EQ(HeadCell(), (Vec3Int{4, 5, 0}));
    EXPECT_EQ(Head()->currrentDir, DirectionType::Left);
    EXPECT_EQ(SpriteName(Head()), "head_left");
    // Now down is a turn, and right a reversal.
    snake->SetNextDirMove(DirectionType::Down);
    snake->SetNextDirMove(DirectionType::Right);
    EXPECT_EQ(snake->nextDirMove, DirectionType::Down);
    h->Advance(0.25);
    EXPECT_EQ(HeadCell(), (Vec3Int{4, 4, 0}));
    EXPECT_EQ(SpriteName(Head()), "head_down");
}

TEST_F(SnakeTest, EatingScoresAndGrowsASegmentBehindTheHead) {
    Enter(0);
    snake->StartGame();
    const int expected[] = {10, 30, 60, 100};
    for (int n = 0; n < 4; ++n) {
        MoveFoodTo(5, 5 + n);
        const std::string beat = snake->idBeatOfFood;
        ASSERT_TRUE(StepUntilMoves(static_cast<size_t>(n + 1), 1.0));
        EXPECT_EQ(snake->scoreLevel, expected[n]) << "after " << n + 1 << " foods";
        ASSERT_EQ(Head()->snakeBodyParts.size(), static_cast<size_t>(n + 1));
        EXPECT_EQ(Head()->GetSizeSnake(), n + 2);
        // The new segment takes the cell the tail left and carries the beat of the food.
        const SnakeBodyPartController* tail = Head()->snakeBodyParts.back().get();
        EXPECT_EQ(tail->currentLocalPos, (Vec3Int{5, 4, 0}));
        ASSERT_NE(tail->slot(), nullptr);
        EXPECT_EQ(tail->slot()->id, beat);
        EXPECT_FALSE(tail->slot()->isEmpty);
        EXPECT_NE(snake->idBeatOfFood, beat) << "a new food with another beat";
    }
    // Every snake cell is blocked, in order behind the head.
    EXPECT_EQ(HeadCell(), (Vec3Int{5, 8, 0}));
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(Head()->snakeBodyParts[static_cast<size_t>(k)]->currentLocalPos,
                  (Vec3Int{5, 7 - k, 0}));
        EXPECT_EQ(Cell(5, 7 - k), "0");
    }
}

TEST_F(SnakeTest, EverySegmentSingsOnTheStagesLoopClock) {
    Enter(0);
    GameplayMgr* stage = root->gameplayMgr.get();
    snake->StartGame();
    for (int n = 0; n < 3; ++n) {
        MoveFoodTo(5, 5 + n);
        ASSERT_TRUE(StepUntilMoves(static_cast<size_t>(n + 1), 1.0));
        if (n == 0) {
            EXPECT_FALSE(stage->dictTweenBeatLoop.empty()) << "the first segment starts the clock";
        }
        // Let the clock run a while between the foods: later beats join it mid-pass.
        snake->tweenSnakeMove.Pause();
        h->Advance(0.9 + 0.4 * n);
        snake->tweenSnakeMove.Play();
    }
    snake->tweenSnakeMove.Kill();
    ASSERT_EQ(stage->slotsFilled.size(), 3u);
    const float L = root->gameDataMgr->GetTimeLoopMode();
    // A beat of a new cycle length settles on its own boundaries within two of its passes.
    h->Advance(2 * 4 * L);
    for (double wait : {0.5, 3.1}) {
        h->Advance(wait);
        const double clock = engine::Time::time() - stage->markTimeStartPlayBeatExact();
        for (const auto& part : Head()->snakeBodyParts) {
            SlotBeatController* slot = part->slot();
            ASSERT_NE(slot->soundBeat, nullptr);
            EXPECT_TRUE(slot->soundBeat->isPlaying()) << slot->id;
            // Each beat is at the clock's place in its own pass (to a frame).
            const double pass = static_cast<double>(L) * slot->cycleLoop;
            const double expected = std::fmod(clock, pass);
            EXPECT_NEAR(std::fmod(slot->soundBeat->time(), pass), expected, 1.0 / 60) << slot->id;
        }
    }
}

TEST_F(SnakeTest, RunningIntoAWallLosesAndKeepsTheBoard) {
    Enter(0);
    MoveFoodTo(1, 1);
    snake->StartGame();
    ASSERT_TRUE(StepUntilMoves(6, 2.0));  // rows 5 to 9, then the wall of row 10
    EXPECT_EQ(HeadCell(), (Vec3Int{5, 9, 0}));
    EXPECT_TRUE(FailurePopupShown());
    EXPECT_FALSE(snake->tweenSnakeMove.IsActive());
    EXPECT_FALSE(snake->tweenCameraFollow.IsActive());
    EXPECT_EQ(engine::Time::timeScale(), 0.f) << "the popup stops the game";
    EXPECT_TRUE(engine::AudioListener::pause());
    ASSERT_NE(Head(), nullptr) << "the board and the snake stay";
    EXPECT_NE(snake->goMap, nullptr);
}

TEST_F(SnakeTest, RunningIntoTheTailLosesAlthoughTheTailWouldMoveOn) {
    Enter(0);
    MoveFoodTo(1, 9 - 1);
    for (int k = 0; k < 3; ++k) Head()->AddBodyPart("999");
    // Head (5, 4) and segments (5, 3), (5, 2), (5, 1); then right, down, left: into the tail.
    snake->StartGame();
    snake->SetNextDirMove(DirectionType::Right);
    ASSERT_TRUE(StepUntilMoves(1, 1.0));
    snake->SetNextDirMove(DirectionType::Down);
    ASSERT_TRUE(StepUntilMoves(2, 1.0));
    EXPECT_EQ(Head()->snakeBodyParts.back()->currentLocalPos, (Vec3Int{5, 3, 0}));
    snake->SetNextDirMove(DirectionType::Left);
    ASSERT_TRUE(StepUntilMoves(3, 1.0));
    EXPECT_TRUE(FailurePopupShown());
    EXPECT_EQ(HeadCell(), (Vec3Int{6, 3, 0}));
    EXPECT_EQ(snake->scoreLevel, 0);
}

TEST_F(SnakeTest, TwentyMovesThenASpeedUp) {
    Enter(0);  // 4 cells per second, +0.5
    MoveFoodTo(1, 1);
    snake->StartGame();
    const double t0 = engine::Time::frameTime();
    auto steer = [this] { SteerRound(); };
    auto movesAt = [&](double t) {
        while (engine::Time::frameTime() < t0 + t - 1e-9) {
            steer();
            h->Step();
        }
        return Moves();
    };
    EXPECT_EQ(movesAt(4.99), 19u);
    EXPECT_EQ(movesAt(5.0), 20u);
    EXPECT_FLOAT_EQ(snake->speed, 4.5f);
    EXPECT_EQ(movesAt(5.2), 20u) << "the 21st move comes 1/4.5 s after the 20th";
    EXPECT_EQ(movesAt(5.23), 21u);
    EXPECT_EQ(movesAt(5.0 + 20 / 4.5 - 0.01), 39u);
    EXPECT_EQ(movesAt(5.0 + 20 / 4.5 + 0.01), 40u);
    EXPECT_FLOAT_EQ(snake->speed, 5.0f);
    EXPECT_FALSE(FailurePopupShown());
}

TEST_F(SnakeTest, SegmentsGlideByDefaultAndJumpWithTheRemoteSwitch) {
    Enter(0);
    MoveFoodTo(1, 1);
    snake->StartGame();
    ASSERT_TRUE(StepUntilMoves(1, 1.0));
    EXPECT_NEAR(Head()->transform()->localPosition().y, 4.5f, 1e-4)
        << "the glide starts at the old cell";
    h->Advance(0.125);
    EXPECT_NEAR(Head()->transform()->localPosition().y, 5.0f, 1e-3) << "halfway after half a move";
    h->Advance(0.1);
    EXPECT_NEAR(Head()->transform()->localPosition().y, 5.4f, 1e-3);

    sdk::RemoteConfig::ScriptNextFetch(
        {.succeeds = true, .values = {{"IsUseSnakeMoveTypeSnap", "true"}}, .delaySeconds = 0.0});
    sdk::RemoteConfig::FetchAsync(0, [](sdk::FetchStatus) { sdk::RemoteConfig::Activate(); });
    h->Step();
    ASSERT_TRUE(BeatFramework::RemoteConfigMgr::GetValueRemoteConfig<bool>(
        BeatFramework::FirebaseRemoteKey::IsUseSnakeMoveTypeSnap));
    ASSERT_TRUE(StepUntilMoves(2, 1.0));
    EXPECT_NEAR(Head()->transform()->localPosition().y, 6.5f, 1e-4) << "the move is a jump";
}

TEST_F(SnakeTest, ARestartInAnotherGameLeavesTheSnakeAlone) {
    Enter(0);
    SnakeHeadController* head = Head();
    snake->scoreLevel = 40;
    GeneralVariables::gameMode = BeatFramework::GameMode::Clicker;
    root->gameEvents->onRestart.Invoke();
    h->Step();
    EXPECT_EQ(Head(), head);
    EXPECT_EQ(snake->scoreLevel, 40);
    GeneralVariables::gameMode = BeatFramework::GameMode::Snake;
    root->gameEvents->onRestart.Invoke();
    h->Step();
    EXPECT_NE(Head(), head);
    EXPECT_EQ(snake->scoreLevel, 0);
    EXPECT_EQ(HeadCell(), (Vec3Int{5, 4, 0}));
}

TEST_F(SnakeTest, ClearingAndLeavingAreSafeWhenASegmentIsAlreadyGone) {
    Enter(0);
    GameplayMgr* stage = root->gameplayMgr.get();
    snake->StartGame();
    ASSERT_TRUE(EatStraightUp(3));
    snake->tweenSnakeMove.Kill();
    ASSERT_EQ(stage->slotsFilled.size(), 3u);
    std::vector<engine::Ref<engine::GameObject>> characters;
    for (const auto& part : Head()->snakeBodyParts)
        if (part->slot()->beatGuyAnimator)
            characters.emplace_back(part->slot()->beatGuyAnimator->gameObject());
    ASSERT_EQ(characters.size(), 3u);
    // Another part of the game destroys the middle segment; the next frame frees it.
    engine::GameObject::Destroy(Head()->snakeBodyParts[1]->gameObject());
    h->Step();
    ASSERT_EQ(stage->slotsFilled.size(), 3u);
    EXPECT_FALSE(stage->slotsFilled[1]) << "the stage holds a freed slot";
    // A move, a restart and a way home all step over it.
    MoveFoodTo(1, 1);
    snake->StartGame();
    ASSERT_TRUE(StepUntilMoves(4, 1.0));
    EXPECT_EQ(Head()->snakeBodyParts.size(), 2u);
    root->gameEvents->onRestart.Invoke();
    h->Step();
    EXPECT_TRUE(stage->slotsFilled.empty());
    EXPECT_TRUE(stage->dictTweenBeatLoop.empty());
    // The characters of the destroyed run went back to the pool, not down with their segments.
    for (const auto& c : characters) {
        if (c) {
            EXPECT_FALSE(c->activeSelf());
        }
    }
    EXPECT_EQ(std::count_if(characters.begin(), characters.end(),
                            [](const auto& c) { return static_cast<bool>(c); }),
              2);
    root->sceneMgr->BackToHome();
    h->Step();
    EXPECT_EQ(Head(), nullptr);
    EXPECT_EQ(snake->goMap, nullptr);
    EXPECT_EQ(snake->foodCache, nullptr);
}

TEST_F(SnakeTest, AFullBoardPlacesNoFood) {
    Enter(2);  // two ground cells: the head and the food
    EXPECT_EQ(snake->idBeatOfFood.empty(), false);
    snake->StartGame();
    ASSERT_TRUE(StepUntilMoves(1, 1.0));
    EXPECT_EQ(snake->scoreLevel, 10);
    EXPECT_EQ(snake->foodCache, nullptr);
    EXPECT_TRUE(snake->idBeatOfFood.empty());
    EXPECT_TRUE(engine::Log::Contains("no free cell for the next food"));
    ASSERT_TRUE(StepUntilMoves(2, 1.0));
    EXPECT_TRUE(FailurePopupShown());
}

TEST_F(SnakeTest, BrokenLevelsAreReportedAndNeverStopTheGame) {
    // A level outside the table builds nothing; the screens' calls find no snake.
    Enter(7);
    EXPECT_TRUE(engine::Log::Contains("Snake level 7 does not exist"));
    EXPECT_EQ(Head(), nullptr);
    snake->StartGame();
    snake->SetNextDirMove(DirectionType::Left);
    h->Advance(0.5);
    EXPECT_EQ(Moves(), 0u);
    root->sceneMgr->BackToHome();
    GeneralVariables::levelSnakeSelected = -1;
    snake->LoadGame();
    EXPECT_EQ(Head(), nullptr);
    // A template that does not exist.
    Enter(6);
    EXPECT_TRUE(engine::Log::Contains("'TestSnake/none' was not found"));
    EXPECT_EQ(snake->goMap, nullptr);
    root->sceneMgr->BackToHome();
    // speedStart 0 (which the table refuses, so only a row changed in memory gives it): the
    // level plays at the fallback speed, with an error naming the row.
    root->gameDataMgr->dataLevelsSnake[3].speedStart = 0.f;
    Enter(3);
    EXPECT_TRUE(engine::Log::Contains("dataMapSnake level 4: speedStart 0 is not a speed above 0"));
    EXPECT_FLOAT_EQ(snake->speed, 4.f);
    MoveFoodTo(1, 1);
    snake->StartGame();
    h->Advance(0.25);
    EXPECT_EQ(Moves(), 1u);
}

TEST_F(SnakeTest, ASpeedUpThatWouldStopTheSnakeIsRefused) {
    Enter(4);  // 4 cells per second, -4 every 20 moves
    MoveFoodTo(1, 1);
    snake->StartGame();
    ASSERT_TRUE(StepUntilMoves(21, 10.0, [this] { SteerRound(); }));
    EXPECT_FLOAT_EQ(snake->speed, 4.f);
    EXPECT_TRUE(engine::Log::Contains("speed-up to 0 cells per second refused"));
    EXPECT_FALSE(FailurePopupShown());
}

// --- a theme of three beats ---

class SnakeThreeBeatsTest : public SnakeTest {
protected:
    void WriteContent(TempContent& c) override {
        WriteTestLevels(c);
        std::string table = "id,prefabPath,iconOnPath,timeDelayPlay,isLockByAds,modeType\n";
        for (const char* id : {"gym_01", "gym_02", "gym_03"})
            table += std::string(id) + ",Beats/Gym/" + id + ",\"Icons/Beats/Gym," + id +
                     "\",0,false,Gym\n";
        c.WriteText("dataBeats.csv", table);
        // The real Audition levels name beats that this table leaves out.
        c.WriteText("dataAudition.csv", "mode,difficultly,dataLevelPath,isLock\n");
    }
};

TEST_F(SnakeThreeBeatsTest, TheFourthFoodHasNoBeatAndItsSegmentIsSilent) {
    Enter(0);
    snake->StartGame();
    auto iconShown = [this] {
        return snake->foodCache->transform()->Find("iconBeat")->gameObject()->activeSelf();
    };
    EXPECT_TRUE(iconShown());
    ASSERT_TRUE(EatStraightUp(3));
    EXPECT_EQ(snake->idBeatOfFood, "999");
    EXPECT_FALSE(iconShown());
    ASSERT_TRUE(EatStraightUp(1));
    EXPECT_EQ(snake->idBeatOfFood, "999") << "food keeps coming without beats";
    const auto& parts = Head()->snakeBodyParts;
    ASSERT_EQ(parts.size(), 4u);
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_FALSE(parts[k]->slot()->isEmpty);
        EXPECT_TRUE(parts[k]->slot()->soundBeat && parts[k]->slot()->soundBeat->isPlaying()) << k;
    }
    EXPECT_TRUE(parts[3]->slot()->isEmpty);
    EXPECT_EQ(parts[3]->slot()->beatGuyAnimator, nullptr);
    EXPECT_EQ(root->gameplayMgr->slotsFilled.size(), 3u);
}
