// The Looper's rules on test levels: the segment clock and its layers, launches, the
// completion wait, contacts, saved progress, the lap-time scale and broken level rows.

#include "LooperFixture.h"
#include "framework/settings/RemoteConfigMgr.h"
#include "framework/ui/SimplePool.h"
#include "minigames/looper/OrbitLooperController.h"
#include "platform/engine/physics/CircleCollider2D.h"
#include "platform/engine/physics/Rigidbody2D.h"
#include "platform/engine/spline/SplineTube.h"
#include "platform/engine/ui/Image.h"
#include "platform/sdk/remoteconfig/RemoteConfig.h"

namespace loopertest {
namespace {

using BeatFramework::GeneralVariables;
using BeatFramework::PrefsMgr;
using BeatFramework::SimplePool;

// Segments of 2 s, four per rotation; the first layer joins at 0, the second at 4.7 s.
TEST_F(LooperTest, LayersPlayTheClipOfTheRunningSegmentOnTheSegmentGrid) {
    Enter(kApart);
    MarkStart();
    LaunchAt(0.1);
    MarkStart();
    engine::AudioSource* a = Layer("lt_a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->clip(), Clip("lt_a", 0));
    EXPECT_NEAR(a->time(), 0.0, 1e-6);

    At(4.0 + 1.0 / 120);  // the boundary into segment 2 has passed
    EXPECT_EQ(looper->cntLoop, 2);
    EXPECT_EQ(a->clip(), Clip("lt_a", 2));
    EXPECT_NEAR(a->time(), 1.0 / 120, 1e-4) << "restarted from its start at 4.0 s";

    LaunchAt(4.7);
    engine::AudioSource* b = Layer("lt_b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->clip(), Clip("lt_b", 2)) << "joins with the running segment's clip";
    EXPECT_NEAR(b->time(), 0.7, 1e-4) << "0.7 s into it, as far as the segment has run";
    EXPECT_NEAR(looper->deltaExcess(), 0.7f, 1e-4f);

    At(6.0 + 1.0 / 120);
    for (auto [src, id] : {std::pair{a, "lt_a"}, std::pair{b, "lt_b"}}) {
        EXPECT_EQ(src->clip(), Clip(id, 3)) << id;
        EXPECT_NEAR(src->time(), 1.0 / 120, 1e-4) << id;
    }
    At(8.0 + 1.0 / 120);
    EXPECT_EQ(looper->cntLoop, 0) << "the rotation wraps after four segments";
    EXPECT_EQ(a->clip(), Clip("lt_a", 0));
    EXPECT_EQ(b->clip(), Clip("lt_b", 0));
}

TEST_F(LooperTest, ClipIndexesWrapByTheRotationAndByTheBeatsOwnClips) {
    // A beat with three clips in a rotation of four plays 0 1 2 0, 0 1 2 0 ...
    Enter(kMixed);
    Launch();
    MarkStart();
    LaunchAt(0.2);
    // A tap in the very frame a segment ends joins with the boundary, from its first sample.
    LaunchAt(2.0);
    engine::AudioSource* c = Layer("lt_c");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->clip(), Clip("lt_c", 1));
    EXPECT_NEAR(c->time(), 0.0, 1e-6);
    const int expected[] = {0, 1, 2, 0, 0, 1, 2, 0};
    for (int s = 1; s < 8; ++s) {
        At(s * 2.0 + 0.5);
        EXPECT_EQ(c->clip(), Clip("lt_c", expected[s])) << "segment " << s;
    }
    // A theme of one segment restarts the first clip at every boundary.
    Enter(kOnePart);
    Launch();
    MarkStart();
    engine::AudioSource* o = Layer("lt_o");
    ASSERT_NE(o, nullptr);
    for (int s = 0; s < 3; ++s) {
        At(s * 2.0 + 0.5);
        EXPECT_EQ(o->clip(), Clip("lt_o", 0)) << "segment " << s;
        EXPECT_NEAR(o->time(), 0.5, 1e-3) << "segment " << s;
    }
}

TEST_F(LooperTest, EachTapLaunchesTheNextOrbitUntilAllAreLaunched) {
    Enter(kApart);
    ASSERT_NE(PlayScreen(), nullptr);
    OrbitLooperController* first = looper->Orbit(0);
    OrbitLooperController* second = looper->Orbit(1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(looper->maxOrbit, 2);
    EXPECT_TRUE(first->trPointStart->Find("effect")->gameObject()->activeSelf())
        << "orbit 1 is lit";
    EXPECT_FALSE(second->trPointStart->Find("effect")->gameObject()->activeSelf());

    ASSERT_TRUE(Tap("CanvasGameplay/UIGameplayLooper (1)/bt_guide"));
    EXPECT_FALSE(
        engine::Harness::Find("CanvasGameplay/UIGameplayLooper (1)/bt_guide")->activeSelf());
    ASSERT_EQ(looper->balls.size(), 1u);
    EXPECT_FALSE(first->trPointStart->gameObject()->activeSelf())
        << "a launched orbit loses its marker";
    EXPECT_TRUE(second->trPointStart->Find("effect")->gameObject()->activeSelf())
        << "the next one lights up";
    // The ball is at its start point from its first update on, not at the world origin.
    const engine::Vec3 start = first->trPointStart->position();
    EXPECT_LT(engine::Vec3::Distance(looper->balls[0]->transform()->position(), start), 0.08f);
    // Its node lights in its colour.
    engine::Transform* nodes = root->uiMgr->uiGameplayLooper->trContainNodes.get();
    auto* dot = nodes->GetChild(0)->Find("active")->gameObject();
    EXPECT_TRUE(dot->activeSelf());
    EXPECT_EQ(dot->GetComponent<engine::Image>()->color, looper->rdListColorBall[0]);
    EXPECT_FALSE(nodes->GetChild(1)->Find("active")->gameObject()->activeSelf());

    ASSERT_TRUE(Tap("CanvasGameplay/UIGameplayLooper (1)/rangeTap"));
    EXPECT_EQ(looper->balls.size(), 2u);
    EXPECT_TRUE(looper->tweenCheckFinish.IsActive())
        << "the completion wait runs after the last launch";
    ASSERT_TRUE(Tap("CanvasGameplay/UIGameplayLooper (1)/rangeTap"));
    EXPECT_EQ(looper->balls.size(), 2u) << "a tap after the last launch changes nothing";
    EXPECT_EQ(looper->dictBeatsPlaying.size(), 2u);
}

TEST_F(LooperTest, AutoPlayOrbitsLaunchAtEntryOnlyWhileEveryOrbitBeforeThemDoes) {
    Enter(kMixed);
    EXPECT_EQ(looper->balls.size(), 0u) << "auto-play orbits after a manual one wait for taps";
    Enter(kAutos);
    EXPECT_EQ(looper->balls.size(), 3u);
    EXPECT_EQ(looper->delayCheckComplete, 8.f) << "twice the longest lap (2 laps of 2 s)";
    At(7.9);
    EXPECT_EQ(Victory(), nullptr);
    At(8.05);
    EXPECT_NE(Victory(), nullptr) << "won without a tap";
    EXPECT_EQ(Events("MinigameLooper", "WinLevel"), 1u);
    // Balls and music go on under the victory popup.
    EXPECT_TRUE(Layer("lt_a")->isPlaying());
    const engine::Vec3 before = looper->balls[0]->transform()->position();
    h->Advance(0.3);
    EXPECT_GT(engine::Vec3::Distance(before, looper->balls[0]->transform()->position()), 0.1f);
    EXPECT_TRUE(looper->balls[0]->goActive->activeSelf()) << "the victory look";
}

TEST_F(LooperTest, TouchingBallsFailTheLevelOnceAndStopTheMusic) {
    Enter(kSame);
    Launch();
    h->Advance(0.05);
    Launch();  // on the same ring, a few centimetres behind the first
    h->Step(3);
    ASSERT_TRUE(looper->isFinished);
    EXPECT_NE(Failed(), nullptr);
    EXPECT_EQ(Events("MinigameLooper", "FailLevel"), 1u) << "two contacts, one failure";
    EXPECT_EQ(looper->dictBeatsPlaying.size(), 0u) << "the music stops at once";
    h->Step();
    EXPECT_EQ(looper->goContainAudioSource->GetComponents<engine::AudioSource>().size(), 0u);
    for (auto& ball : looper->balls) {
        EXPECT_EQ(ball->mRigidbody2D->bodyType(), engine::RigidbodyType2D::Dynamic) << "it falls";
        EXPECT_FALSE(ball->mCollider2D->enabled());
    }
    // The completion wait runs out without a victory; the dropped balls go back to the pool.
    h->Advance(4.5);
    EXPECT_EQ(Victory(), nullptr);
    EXPECT_EQ(Events("MinigameLooper", "WinLevel"), 0u);
    for (auto& ball : looper->balls) EXPECT_FALSE(ball->gameObject()->activeSelf());
    // A contact after the end changes nothing either.
    looper->LevelFailed();
    EXPECT_EQ(Events("MinigameLooper", "FailLevel"), 1u);
}

TEST_F(LooperTest, ARemoteBallRadiusOfZeroOrLessReadsAsTheDefaultAndBallsStillTouch) {
    for (const char* served : {"0", "-0.2"}) {
        SCOPED_TRACE(served);
        sdk::RemoteConfig::ScriptNextFetch({.values = {{"SizeColliderBallLoop", served}}});
        root->remoteConfigMgr->UpdateConfig();
        h->Advance(1.0);
        engine::Log::Clear();
        Enter(kSame);
        Launch();
        h->Advance(0.05);
        Launch();
        h->Step(3);
        ASSERT_EQ(looper->balls.size(), 2u);
        EXPECT_FLOAT_EQ(looper->balls[0]->mCollider2D->radius(), 0.15f);
        EXPECT_TRUE(looper->isFinished) << "the two balls on one ring touch";
        EXPECT_NE(Failed(), nullptr);
        EXPECT_TRUE(engine::Log::Contains("remote SizeColliderBallLoop"));
        EXPECT_TRUE(engine::Log::Contains("is not above 0; 0.15 is used"));
    }
}

TEST_F(LooperTest, AContactAfterTheVictoryIsIgnored) {
    Enter(kAutos);
    h->Advance(8.2);
    ASSERT_NE(Victory(), nullptr);
    looper->LevelFailed();
    EXPECT_EQ(Events("MinigameLooper", "FailLevel"), 0u);
    EXPECT_EQ(Failed(), nullptr);
    EXPECT_TRUE(Layer("lt_a")->isPlaying());
}

TEST_F(LooperTest, WinningTheFrontierLevelMovesTheFrontierAndReplaysDoNot) {
    PrefsMgr::SetCurrentLevelLooper(kAutos);
    Enter(kAutos);  // level 3, the first one not yet completed
    h->Advance(8.2);
    EXPECT_EQ(PrefsMgr::CurrentLevelLooper(), kAutos + 1);
    Enter(kApart);  // level 1 again
    Launch();
    Launch();
    h->Advance(8.2);
    ASSERT_NE(Victory(), nullptr);
    EXPECT_EQ(PrefsMgr::CurrentLevelLooper(), kAutos + 1);
}

TEST_F(LooperTest, TheRemoteLapScaleStretchesTheBallsButNotTheCompletionWait) {
    sdk::RemoteConfig::ScriptNextFetch({.values = {{"ScaleTimeLoopOrbit", "2"}}});
    root->remoteConfigMgr->UpdateConfig();
    h->Advance(1.0);
    Enter(kAutos);
    EXPECT_FLOAT_EQ(looper->balls[0]->timeMoveLoop, 4.f);
    EXPECT_FLOAT_EQ(looper->balls[1]->timeMoveLoop, 8.f);
    EXPECT_EQ(looper->delayCheckComplete, 8.f) << "one lap of the slowest ball instead of two";
    // A scale of 0 would stop the laps, a sliver would run lap after lap in every frame: both
    // read as the default.
    for (const char* scale : {"0", "1e-9"}) {
        sdk::RemoteConfig::ScriptNextFetch({.values = {{"ScaleTimeLoopOrbit", scale}}});
        root->remoteConfigMgr->UpdateConfig();
        h->Advance(1.0);
        Enter(kAutos);
        EXPECT_FLOAT_EQ(looper->balls[0]->timeMoveLoop, 2.f) << scale;
    }
}

TEST_F(LooperTest, BrokenRowsAndSettingsArePlayedAsFarAsTheyCanBe) {
    // A beat missing from the table rides silent; the level still completes.
    Enter(kMissing);
    Launch();
    Launch();
    EXPECT_EQ(looper->balls.size(), 2u);
    EXPECT_EQ(looper->dictBeatsPlaying.size(), 1u);
    EXPECT_TRUE(engine::Log::Contains("beat 'no_such_beat' is not in dataBeats"));
    h->Advance(8.2);
    EXPECT_NE(Victory(), nullptr);
    // A saved ball that is not in the table launches the basic ball.
    PrefsMgr::SetBallSelected("no_such_ball");
    Enter(kApart);
    Launch();
    ASSERT_EQ(looper->balls.size(), 1u);
    EXPECT_EQ(looper->balls[0]->gameObject()->name().rfind("basic", 0), 0u);
    // A level index outside the table plays the nearest level.
    Enter(42);
    EXPECT_EQ(GeneralVariables::levelLooperSelected, kTestLevels - 1);
    EXPECT_EQ(looper->maxOrbit, 1);
    Enter(-3);
    EXPECT_EQ(GeneralVariables::levelLooperSelected, 0);
}

TEST_F(LooperTest, ABeatNamedTwiceByALevelSingsOnceAndStopsWithTheLevel) {
    root->gameDataMgr->dataLevelsLooper[kApart].listBeats = {"lt_a", "lt_a"};
    auto playing = [this] {
        int n = 0;
        for (auto* source : looper->goContainAudioSource->GetComponents<engine::AudioSource>())
            if (source->isPlaying()) ++n;
        return n;
    };
    Enter(kApart);
    Launch();
    h->Advance(0.5);
    Launch();
    h->Step(2);
    EXPECT_EQ(looper->balls.size(), 2u);
    EXPECT_EQ(looper->dictBeatsPlaying.size(), 1u);
    EXPECT_EQ(playing(), 1) << "one layer, not two copies of it";
    EXPECT_TRUE(engine::Log::Contains("Looper level 1: beat 'lt_a' is named twice; it plays once"));
    // Going home leaves no layer sounding.
    root->sceneMgr->LoadSceneHome();
    h->Step(2);
    EXPECT_EQ(playing(), 0);
}

TEST_F(LooperTest, AThemeWithoutASegmentLengthStillPlaysEveryLayerOnce) {
    // No segment clock can run; the layers must not all wait for a boundary that never comes.
    root->gameDataMgr->dictDataMode.Find(BeatMode::Wedding)->timeLoop = 0.f;
    Enter(kApart);
    Launch();
    h->Advance(0.5);
    Launch();
    h->Step();
    for (const char* id : {"lt_a", "lt_b"}) {
        ASSERT_NE(Layer(id), nullptr) << id;
        EXPECT_TRUE(Layer(id)->isPlaying()) << id;
        EXPECT_EQ(Layer(id)->clip(), Clip(id, 0)) << id;
    }
    EXPECT_TRUE(engine::Log::Contains("theme Wedding has no segment length"));
}

TEST_F(LooperTest, BallsRideTheirLapsAtAConstantRateInTheCurvesParameter) {
    Enter(kApart);
    OrbitLooperController* orbit = looper->Orbit(1);
    auto* spline = orbit->gameObject()->GetComponent<engine::SplineContainer>();
    // Put the marker a quarter round, at a sampled point.
    orbit->trPointStart->SetPosition(spline->EvaluatePosition(0.25f));
    EXPECT_FLOAT_EQ(BallLooperController::FindPercentPointStartInOrbit(spline), 0.25f);
    struct Case {
        BallLoopType type;
        double at;
        float param;
    };
    // Lap 4 s, start 0.25: the first leg lasts 3 s; then a restart ball runs 0 to 1 in 4 s,
    // a back-and-forth ball 1 to 0 in 4 s.
    const Case cases[] = {{BallLoopType::Restart, 1.5, 0.625f},
                          {BallLoopType::Restart, 4.0, 0.25f},
                          {BallLoopType::Yoyo, 1.5, 0.625f},
                          {BallLoopType::Yoyo, 4.0, 0.75f},
                          {BallLoopType::Yoyo, 8.0, 0.25f}};
    for (const Case& c : cases) {
        auto* ball = SimplePool::Spawn(looper->ballPrefab)->GetComponent<BallLooperController>();
        MarkStart();
        ball->StartMoveLoop(orbit->gameObject(), 4.f, c.type);
        At(c.at);
        EXPECT_LT(engine::Vec3::Distance(ball->transform()->position(),
                                         spline->EvaluatePosition(c.param)),
                  0.02f)
            << (c.type == BallLoopType::Yoyo ? "yoyo" : "restart") << " at " << c.at;
        ball->tweenLooper.Kill();
        SimplePool::Despawn(ball->gameObject());
    }
    // A marker nearest the curve's end yields at most 0.99; at the joining point, 0.
    orbit->trPointStart->SetPosition(spline->EvaluatePosition(0.999f));
    EXPECT_FLOAT_EQ(BallLooperController::FindPercentPointStartInOrbit(spline), 0.f)
        << "on a closed curve the end is the start";
    orbit->trPointStart->SetPosition(spline->EvaluatePosition(0.993f));
    EXPECT_FLOAT_EQ(BallLooperController::FindPercentPointStartInOrbit(spline), 0.99f);
}

TEST_F(LooperTest, TubesAndMarkersKeepOneWorldSizeWhateverTheOrbitsScale) {
    Enter(kApart);
    for (float s : {0.5f, 2.f}) {
        OrbitLooperController* orbit = looper->Orbit(0);
        orbit->transform()->SetLocalScale({s, s, 1});
        orbit->trPointStart->SetLocalScale({1, 1, 1});
        orbit->gameObject()->SetActive(false);
        orbit->gameObject()->SetActive(true);
        EXPECT_FLOAT_EQ(orbit->splineExtrude->radius() * s,
                        OrbitLooperController::kTubeWorldRadius);
        EXPECT_FLOAT_EQ(orbit->trPointStart->lossyScale().x,
                        OrbitLooperController::kMarkerWorldScale);
        EXPECT_FALSE(orbit->splineExtrude->enabled()) << "rebuilt at the end of the frame";
        h->Step();
        EXPECT_TRUE(orbit->splineExtrude->enabled());
    }
}

}  // namespace
}  // namespace loopertest
