// A tap slot of the Clicker: the bar fills by taps, decays once per rendered frame whatever
// the time scale, drains a second after the last tap, and a full bar turns the character
// into another variant of the collection with a fresh clip cycle on the slot's own timer.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ClickerFixture.h"
#include "framework/config/ResourceCaches.h"
#include "framework/settings/PrefsMgr.h"
#include "framework/ui/SimplePool.h"
#include "game/stage/GameplayMgr.h"
#include "game/stage/SlotBeatController.h"
#include "game/stage/SlotConfig.h"
#include "platform/engine/animation/SkeletonAnimation.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/time/Time.h"
#include "platform/sdk/analytics/FirebaseAnalytics.h"

using namespace BeatFramework;
using clickertest::ClickerTest;

namespace {

// The width as drawn. It is read apart from currentProgress because the two part ways during a
// drain, which shrinks the bar and leaves the progress alone.
float FillWidth(SlotBeatClickController* s) {
    return s->spriteFillBar->size.x;
}

}  // namespace

TEST_F(ClickerTest, FourteenTapsFillTheBarAndTheFifteenthTurnsTheCharacterIntoAnotherVariant) {
    Boot(clickertest::kMultiClipCollections);
    Enter({1});
    SlotBeatClickController* slot = Slot(0);
    const std::string before = slot->currentIdBeat;
    engine::GameObject* oldGuy = slot->beatAnimator->gameObject();
    EXPECT_FALSE(slot->IsBarShown());

    // Each tap adds 0.068 and no frame runs between them, so nothing decays: 14 taps make 0.952,
    // just short of full. The fifteenth would make 1.02, which triggers the change.
    Taps(0, 14);
    EXPECT_NEAR(slot->currentProgress, 0.952f, 1e-5f);
    EXPECT_TRUE(slot->IsBarShown());
    EXPECT_EQ(slot->currentIdBeat, before);

    Taps(0, 1);
    // The progress goes to exactly 0; the 0.02 above full is not carried over to the next
    // character.
    EXPECT_EQ(slot->currentProgress, 0.f);
    EXPECT_NE(slot->currentIdBeat, before);
    const auto& variants = VariantsOf(1);
    EXPECT_NE(std::find(variants.begin(), variants.end(), slot->currentIdBeat), variants.end());
    // The old character went back to its pool; the new one stands on the slot.
    EXPECT_FALSE(oldGuy->activeSelf());
    // A pooled character is both switched off and detached from the slot. If it stayed a child, it
    // would move and hide with a slot it no longer belongs to.
    EXPECT_EQ(oldGuy->transform()->parent(), nullptr);
    engine::GameObject* guy = slot->beatAnimator->gameObject();
    EXPECT_EQ(guy->transform()->parent(), slot->transform());
    // Searching backwards from position 0 can only match at the start, so this is a prefix test:
    // the name begins with the beat id and may have more after it.
    EXPECT_EQ(guy->name().rfind(slot->currentIdBeat, 0), 0u) << guy->name();
    // The transformation effect rises above the slot's feet.
    engine::GameObject* magic =
        SimplePool::GetLastActiveobj(root->prefabMgr->GetPrefab(PrefabName::EffectMagicTransform));
    ASSERT_NE(magic, nullptr);
    EXPECT_NEAR(magic->transform()->position().y, slot->transform()->position().y + 0.7f, 1e-4f);
    EXPECT_NEAR(magic->transform()->position().x, slot->transform()->position().x, 1e-4f);
    // The clip cycle started afresh with the new character.
    EXPECT_EQ(slot->indexSound, 0);
    EXPECT_EQ(slot->audioSource->clip(), slot->beatConfig->frequenceSounds[0]);
    EXPECT_TRUE(slot->audioSource->isPlaying());
    engine::TrackEntry* track = slot->beatAnimator->state().GetCurrent(0);
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->animationName(), "Play");
    // The animation plays once and does not repeat by itself. The slot's clip cycle starts it
    // again when it comes back to clip 0, which keeps movement and sound together.
    EXPECT_FALSE(track->loop);
}

struct DecayCase {
    float timeScale;
    double step;
};

class ClickerDecayTest : public ClickerTest, public ::testing::WithParamInterface<DecayCase> {};

TEST_P(ClickerDecayTest, TheBarLosesTheSameAmountEveryRenderedFrame) {
    Boot(clickertest::kMultiClipCollections, GetParam().step);
    Enter({1});
    SlotBeatClickController* slot = Slot(0);
    // Set after entering, so the entry itself runs at normal speed in every case. TearDown puts
    // the scale back to 1 for the next test.
    engine::Time::SetTimeScale(GetParam().timeScale);
    Taps(0, 5);
    const float start = slot->currentProgress;
    // 100 frames stay short of the one-second wait at every step and scale of the table.
    h->Step(100);
    EXPECT_FLOAT_EQ(slot->currentProgress, Decayed(start, 100));
    EXPECT_FLOAT_EQ(FillWidth(slot), slot->currentProgress * SlotBeatClickController::MAX_FILL_BAR);
    // Only the width follows the progress; the height has to keep the default the slot recorded,
    // which the next check requires to be above zero.
    EXPECT_FLOAT_EQ(slot->spriteFillBar->size.y, slot->defHeightFillBar);
    EXPECT_GT(slot->defHeightFillBar, 0.f);
    EXPECT_TRUE(slot->IsBarShown());
}

INSTANTIATE_TEST_SUITE_P(
    Scales, ClickerDecayTest,
    ::testing::Values(DecayCase{1.f, 1.0 / 120}, DecayCase{0.f, 1.0 / 120},
                      DecayCase{0.5f, 1.0 / 60}, DecayCase{1.f, 1.0 / 144}),
    [](const ::testing::TestParamInfo<DecayCase>& param) {
        // Makes names such as Scale50At60fps. The rate is rounded because 1.0 divided by the step
        // may land just under the whole number, and a plain cast would then cut it to one less.
        return "Scale" + std::to_string(static_cast<int>(param.param.timeScale * 100)) + "At" +
               std::to_string(static_cast<int>(std::lround(1.0 / param.param.step))) + "fps";
    });

TEST_F(ClickerTest, WithTheClockStoppedTheBarDecaysToNothingAndHidesWithoutADrain) {
    Boot(clickertest::kMultiClipCollections);
    Enter({1});
    SlotBeatClickController* slot = Slot(0);
    engine::Time::SetTimeScale(0.f);
    Taps(0, 5);
    int frames = 0;
    // The frame limit ends the loop with a failed count if the bar ever stops decaying.
    while (slot->currentProgress > 0.f && frames < 2000) {
        h->Step();
        ++frames;
        // The one-second wait counts game time, which stands still here, so the drain must never
        // begin. The per-frame decay alone empties the bar.
        EXPECT_FALSE(slot->isOffUpdateProgress);
    }
    EXPECT_EQ(frames, 619);  // 0.34 / 0.00055 = 618.2
    // The step that takes the progress below zero still leaves the bar on screen; the following
    // frame hides it. The progress stays negative because no drain ran to set it back to 0.
    EXPECT_TRUE(slot->IsBarShown());
    h->Step();
    EXPECT_FALSE(slot->IsBarShown());
    EXPECT_LT(slot->currentProgress, 0.f);
}

TEST_F(ClickerTest, OneSecondAfterTheLastTapTheBarDrainsInAThirdOfASecondAndATapStopsTheDrain) {
    Boot(clickertest::kMultiClipCollections);
    Enter({1});
    SlotBeatClickController* slot = Slot(0);
    Taps(0, 6);
    const double tapped = engine::Time::time();
    // Runs until the wait is over. The flag marks the drain: while it is set, the per-frame decay
    // is off and the progress is frozen. The tolerance is one frame, since the change is only seen
    // after a whole step.
    h->RunUntil([&] { return slot->isOffUpdateProgress; }, 2.0);
    EXPECT_NEAR(engine::Time::time() - tapped, 1.0, 1.0 / 120 + 1e-9);
    const float frozen = slot->currentProgress;
    h->Step(12);  // a tenth of a second into the drain
    EXPECT_EQ(slot->currentProgress, frozen) << "the drain moves the bar only";
    EXPECT_LT(FillWidth(slot), frozen * SlotBeatClickController::MAX_FILL_BAR);
    EXPECT_TRUE(slot->IsBarShown());

    // A tap in the middle of the drain stops it and goes on from the value before the drain.
    Taps(0, 1);
    EXPECT_FALSE(slot->isOffUpdateProgress);
    EXPECT_FLOAT_EQ(slot->currentProgress, frozen + SlotBeatClickController::kProgressPerTap);
    h->Step();
    // One frame later the width matches the progress again, less one decay step. A drain tween
    // still alive would keep pulling the bar down and break this match.
    EXPECT_FLOAT_EQ(FillWidth(slot), Decayed(frozen + SlotBeatClickController::kProgressPerTap, 1) *
                                         SlotBeatClickController::MAX_FILL_BAR);

    // Left alone, it drains and hides 1.3 s later with the progress back to 0.
    h->Advance(1.0);
    EXPECT_TRUE(slot->isOffUpdateProgress);
    h->Advance(0.32);
    EXPECT_FALSE(slot->IsBarShown());
    EXPECT_EQ(slot->currentProgress, 0.f);
    EXPECT_FALSE(slot->isOffUpdateProgress);
}

TEST_F(ClickerTest, AfterAnEvolutionTheBarHidesAndTheWaitStillDrainsFromNothing) {
    Boot(clickertest::kMultiClipCollections);
    Enter({1});
    SlotBeatClickController* slot = Slot(0);
    Taps(0, 15);
    EXPECT_EQ(slot->currentProgress, 0.f);
    // The change happens inside the tap, but hiding is left to the slot's next frame, so the bar
    // is still up at this point.
    EXPECT_TRUE(slot->IsBarShown());
    h->Step();
    EXPECT_FALSE(slot->IsBarShown());
    h->Advance(1.0);
    // The wait started by the last tap is not cancelled by the change. It still runs out and
    // starts a drain, which has no width to remove and only has to clear its flag again.
    EXPECT_TRUE(slot->isOffUpdateProgress);
    EXPECT_EQ(FillWidth(slot), 0.f);
    h->Advance(0.32);
    EXPECT_FALSE(slot->isOffUpdateProgress);
    EXPECT_FALSE(slot->IsBarShown());
}

TEST_F(ClickerTest, TheLastDecayStepMayLeaveTheProgressBelowNothingAndTheNextTapAddsToIt) {
    Boot(clickertest::kMultiClipCollections);
    Enter({1});
    SlotBeatClickController* slot = Slot(0);
    Taps(0, 1);
    // Written directly to get a value smaller than one decay step, so that the next frame has to
    // cross zero: 0.0003 - 0.00055 = -0.00025.
    slot->currentProgress = 0.0003f;
    h->Step();
    EXPECT_FLOAT_EQ(slot->currentProgress, 0.0003f - 0.00055f);
    EXPECT_TRUE(slot->IsBarShown());
    EXPECT_EQ(FillWidth(slot), 0.f) << "a negative width draws empty";
    h->Step();
    EXPECT_FALSE(slot->IsBarShown());
    Taps(0, 1);
    // The progress is not clamped at zero, so the small debt is carried into the tap: -0.00025 +
    // 0.068 = 0.06775.
    EXPECT_FLOAT_EQ(slot->currentProgress, 0.0003f - 0.00055f + 0.068f);
}

// --- clip timers ---

namespace {

// Game times (since `from`) at which the slot's clip index changed, over `seconds`.
std::vector<std::pair<double, int>> ClipChanges(engine::Harness& h, SlotBeatClickController* slot,
                                                double seconds) {
    std::vector<std::pair<double, int>> changes;
    const double from = engine::Time::time();
    int last = slot->indexSound;
    while (engine::Time::time() - from < seconds) {
        // The index is compared once per frame, after the step, so a recorded time can be up to
        // one frame later than the timer itself.
        h.Step();
        if (slot->indexSound != last) {
            last = slot->indexSound;
            changes.push_back({engine::Time::time() - from, last});
        }
    }
    return changes;
}

}  // namespace

TEST_F(ClickerTest, EverySlotPlaysItsClipsOnePerStepOfItsOwnThemeAndStandsStillWithTheClock) {
    Boot(clickertest::kMultiClipCollections);
    // The order of the picks sets the slots: collection 2 goes to slot 0 and collection 1 to slot
    // 1. Entering picks a variant for each, which the calls below replace.
    Enter({2, 1});
    SlotBeatClickController* wedding = Slot(0);
    SlotBeatClickController* gym = Slot(1);
    ASSERT_EQ(wedding->currentMode, BeatMode::Wedding);
    ASSERT_EQ(gym->currentMode, BeatMode::Gym);
    // Put the three-clip variants on both, so the index walks 0, 1, 2, 0.
    wedding->ApplyBeat("wedding_10");
    gym->ApplyBeat("gym_10");
    // Taken after both calls, because putting a beat on a slot restarts its timer. Both cycles
    // therefore start from this same moment.
    const double start = engine::Time::time();
    ASSERT_EQ(wedding->beatConfig->frequenceSounds.size(), 3u);
    ASSERT_EQ(gym->beatConfig->frequenceSounds.size(), 3u);

    double tGym = -1, tWedding = -1;
    std::vector<int> gymIndices, weddingIndices;
    // Eight seconds hold four gym steps (8 / 1.875 = 4.27) and three wedding steps (8 / 2.5 =
    // 3.2), so the gym index wraps past 0 and moves on to 1 again.
    while (engine::Time::time() - start < 8.0) {
        // Read before the frame, so that a difference afterwards means the timer fired during it.
        int g = gym->indexSound, w = wedding->indexSound;
        h->Step();
        if (gym->indexSound != g) {
            gymIndices.push_back(gym->indexSound);
            if (tGym < 0) tGym = engine::Time::time() - start;
            EXPECT_EQ(gym->audioSource->clip(),
                      gym->beatConfig->frequenceSounds[static_cast<size_t>(gym->indexSound)]);
            // Clip 0 again restarts the "Play" animation from its start.
            if (gym->indexSound == 0) {
                // The frame that wraps the index may already have moved the new track on, so
                // anything under two frames counts as a fresh start.
                EXPECT_LT(gym->beatAnimator->state().GetCurrent(0)->trackTime(), 2.f / 120);
            }
        }
        if (wedding->indexSound != w) {
            weddingIndices.push_back(wedding->indexSound);
            if (tWedding < 0) tWedding = engine::Time::time() - start;
        }
    }
    // The timers fire on their own grids; the frame that sees the change is the one after.
    EXPECT_NEAR(tGym, 1.875, 1.0 / 120 + 1e-9);
    EXPECT_NEAR(tWedding, 2.5, 1.0 / 120 + 1e-9);
    EXPECT_EQ(gymIndices, (std::vector<int>{1, 2, 0, 1}));   // 1.875, 3.75, 5.625, 7.5
    EXPECT_EQ(weddingIndices, (std::vector<int>{1, 2, 0}));  // 2.5, 5.0, 7.5

    engine::Time::SetTimeScale(0.f);
    const int g = gym->indexSound, w = wedding->indexSound;
    // With running timers this would be enough for three gym steps and two wedding steps, so an
    // unchanged index shows that both are held by the time scale.
    h->Advance(6.0);
    EXPECT_EQ(gym->indexSound, g);
    EXPECT_EQ(wedding->indexSound, w);
}

TEST_F(ClickerTest, AnEvolutionRestartsTheCycleAtOnceOnTheNewVariantsPhase) {
    Boot(clickertest::kMultiClipCollections);
    Enter({1});
    SlotBeatClickController* slot = Slot(0);
    h->Advance(1.0);  // the entry's timer would fire 0.875 s from now
    Taps(0, 15);
    EXPECT_EQ(slot->indexSound, 0);
    // With a single clip the index would stay at 0 and there would be no change to measure.
    ASSERT_GE(slot->beatConfig->frequenceSounds.size(), 2u);  // every variant of collection 1
    auto changes = ClipChanges(*h, slot, 2.0);
    ASSERT_FALSE(changes.empty());
    // A full step counted from the change of character. Had the old timer survived, the first
    // change would come after 0.875 s instead.
    EXPECT_NEAR(changes.front().first, 1.875, 1.0 / 120 + 1e-9);
    EXPECT_EQ(changes.front().second, 1);
}

// --- games ---

TEST_F(ClickerTest, FiveThenTwoCollectionsLeaveTheOtherSlotsHiddenAndSilentOnTheirLayoutPoints) {
    Boot(clickertest::kMultiClipCollections);
    Enter({1, 2, 3, 4, 5});
    // Child n - 1 of the container holds the points for n slots: child 4 for five collections and,
    // further down, child 1 for two.
    engine::Transform* five = root->gameplayMgr->containPointGameClick->GetChild(4);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(SlotObject(i)->activeSelf());
        EXPECT_TRUE(Slot(i)->audioSource->isPlaying());
        EXPECT_EQ(Slot(i)->keyCollection, i + 1);
        EXPECT_EQ(SlotObject(i)->transform()->position(), five->GetChild(i)->position());
    }
    // The second game reuses the same five slot objects, so anything the first left on slots 2 to
    // 4 would show up in the checks below.
    root->sceneMgr->BackToHome();
    h->Step();
    Enter({3, 5});
    engine::Transform* two = root->gameplayMgr->containPointGameClick->GetChild(1);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(SlotObject(i)->activeSelf(), i < 2);
        if (i < 2) {
            EXPECT_EQ(SlotObject(i)->transform()->position(), two->GetChild(i)->position());
            continue;
        }
        // Hiding alone is not enough. The sound, the character and the clip timer each have to be
        // gone, or a slot used in the last game could go on behind the scenes.
        EXPECT_FALSE(Slot(i)->audioSource->isPlaying());
        EXPECT_EQ(Slot(i)->beatAnimator.get(), nullptr);
        EXPECT_FALSE(Slot(i)->tweenPlay.IsActive());
    }
    EXPECT_EQ(Slot(0)->keyCollection, 3);
    EXPECT_EQ(Slot(1)->keyCollection, 5);
}

TEST_F(ClickerTest, EnteringLogsTheGameAndGoingHomeFromAnyModeClearsAndHidesTheSlots) {
    Boot(clickertest::kMultiClipCollections);
    // Compared as a difference, because the event list is shared and may already hold entries from
    // earlier games.
    const size_t logged = sdk::FirebaseAnalytics::CountEvents("PlayMiniGame");
    Enter({1, 2});
    EXPECT_EQ(sdk::FirebaseAnalytics::CountEvents("PlayMiniGame"), logged + 1);
    const auto& last = sdk::FirebaseAnalytics::RecordedEvents().back();
    ASSERT_EQ(last.parameters.size(), 1u);
    EXPECT_EQ(last.parameters[0].name, "GameType");
    EXPECT_EQ(std::get<std::string>(last.parameters[0].value), "ClickBeat");
    // Three taps start the auto-hide wait without changing the character, so there is a pending
    // tween for going home to cancel.
    Taps(0, 3);
    // Kept now because the slot drops its animator when it is cleared. The object itself lives on
    // in the pool, so it can still be asked whether it is active.
    engine::GameObject* guy = Slot(0)->beatAnimator->gameObject();

    // Home through the basic game: the Clicker slots are cleared all the same.
    GeneralVariables::gameMode = GameMode::Basic;
    root->sceneMgr->BackToHome();
    h->Step();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(SlotObject(i)->activeSelf());
        EXPECT_EQ(Slot(i)->beatAnimator.get(), nullptr);
        EXPECT_FALSE(Slot(i)->tweenAutoHideFillBar.IsActive());
    }
    EXPECT_FALSE(guy->activeSelf()) << "the character went back to its pool";
}

TEST_F(ClickerTest,
       TheTapAndTransformationEffectsShowTheirParticlesAndGoBackToThePoolByThemselves) {
    Boot(clickertest::kMultiClipCollections);
    Enter({1});
    // Fifteen taps are needed to see both effects, since the transformation effect appears only
    // when the bar fills.
    Taps(0, 15);
    for (PrefabName name : {PrefabName::EffectClickBeat, PrefabName::EffectMagicTransform}) {
        SCOPED_TRACE(static_cast<int>(name));
        engine::GameObject* effect = SimplePool::GetLastActiveobj(root->prefabMgr->GetPrefab(name));
        ASSERT_NE(effect, nullptr);
        auto systems = effect->GetComponentsInChildren<engine::ParticleSystem>();
        ASSERT_FALSE(systems.empty());
        h->Step(10);  // past the latest first burst
        for (auto* s : systems) {
            EXPECT_NE(s->sprite, nullptr) << s->gameObject()->name();
            EXPECT_GT(s->particleCount(), 0) << s->gameObject()->name();
        }
    }
    // Fetched before the clock moves on. The lookup finds active objects, so once the effects have
    // returned to the pool it could no longer give these two.
    engine::GameObject* tap =
        SimplePool::GetLastActiveobj(root->prefabMgr->GetPrefab(PrefabName::EffectClickBeat));
    engine::GameObject* magic =
        SimplePool::GetLastActiveobj(root->prefabMgr->GetPrefab(PrefabName::EffectMagicTransform));
    h->Advance(1.5);
    EXPECT_FALSE(tap->activeSelf());
    EXPECT_FALSE(magic->activeSelf());
}

TEST_F(ClickerTest, ACharacterTheStageGaveBackMutedSingsWithItsNormalLookOnATapSlot) {
    Boot(clickertest::kMultiClipCollections);
    PrefsMgr::SetValue<bool>(PrefKeyDeclare::FirstEnterGameplay, false);
    GeneralVariables::gameMode = GameMode::Basic;
    GeneralVariables::beatModeSelected = BeatMode::Gym;
    root->sceneMgr->LoadGameplay();
    h->Step();
    SlotBeatController* stageSlot = root->gameplayMgr->trContainBeatsBasicMode->GetChild(0)
                                        ->gameObject()
                                        ->GetComponent<SlotBeatController>();
    stageSlot->ApplyBeat("gym_10", false);
    // Held on to so that the later check can prove the same object came back out of the pool.
    engine::GameObject* guy = stageSlot->beatGuyAnimator->gameObject();
    stageSlot->PauseBeat();
    stageSlot->RemoveBeat();
    // Confirms the starting condition: pausing left the muted look on the material, and giving the
    // character back did not remove it. Without this the final check would pass for no reason.
    ASSERT_FLOAT_EQ(
        guy->GetComponent<engine::SkeletonAnimation>()->material()->GetFloat("_FillPhase"), 0.5f);
    root->sceneMgr->BackToHome();
    h->Step();

    Enter({1});
    // Entering may put on a different variant of collection 1, so the wanted one is applied by
    // name to draw the muted character from the pool.
    Slot(0)->ApplyBeat("gym_10");
    ASSERT_EQ(Slot(0)->beatAnimator->gameObject(), guy) << "the same pooled character";
    // Zero is the normal look, so the tap slot has to reset the material itself and cannot count
    // on a pooled character arriving unmuted.
    EXPECT_FLOAT_EQ(Slot(0)->beatAnimator->material()->GetFloat("_FillPhase"), 0.f);
}
