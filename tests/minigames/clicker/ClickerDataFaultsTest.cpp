// Broken collection tables do not stop the Clicker: a collection without variants, an unknown
// collection, a variant missing from the beats, a collection of one variant and more than
// five picks each play what can be played and say what was left out; so does a theme without
// a step length.

#include <gtest/gtest.h>

#include "ClickerFixture.h"
#include "game/stage/SlotConfig.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Log.h"

using clickertest::ClickerTest;

namespace {

const char* kBrokenCollections =
    "id,iconPath,variant_1,variant_2,variant_3\n"
    "1,\"MiniGameClicker/Icons,collection_1\",gym_01,gym_03\n"
    "2,\"MiniGameClicker/Icons,collection_2\",,,\n"
    "3,\"MiniGameClicker/Icons,collection_3\",nosuch_01,gym_05\n"
    "4,\"MiniGameClicker/Icons,collection_4\",gym_07,gym_07\n"
    "5,\"MiniGameClicker/Icons,collection_5\",wedding_01,wedding_03\n"
    "6,\"MiniGameClicker/Icons,collection_6\",ghost_01,ghost_03\n";

}  // namespace

TEST_F(ClickerTest, CollectionsWithNothingToPlayGetNoSlotAndBadVariantsAreLeftOut) {
    Boot(kBrokenCollections);
    engine::Log::Clear();
    Enter({2, 99, 3});
    EXPECT_FALSE(SlotObject(0)->activeSelf()) << "collection 2 has no variant";
    EXPECT_FALSE(SlotObject(1)->activeSelf()) << "there is no collection 99";
    ASSERT_TRUE(SlotObject(2)->activeSelf());
    EXPECT_EQ(Slot(2)->Variants(), (std::vector<std::string>{"gym_05"}));
    EXPECT_EQ(Slot(2)->currentIdBeat, "gym_05");
    EXPECT_TRUE(engine::Log::Contains("collection 3: variant 'nosuch_01' is left out"));
    EXPECT_TRUE(engine::Log::Contains("Clicker collection 2 has no variant to play"));
    EXPECT_TRUE(engine::Log::Contains("Clicker collection 99 is not in dataBeatEvoluate"));

    // A variant without a beat row put on a slot directly changes nothing.
    engine::GameObject* guy = Slot(2)->beatAnimator->gameObject();
    Slot(2)->ApplyBeat("nosuch_01");
    EXPECT_EQ(Slot(2)->currentIdBeat, "gym_05");
    EXPECT_EQ(Slot(2)->beatAnimator->gameObject(), guy);
}

TEST_F(ClickerTest, AFullBarOnACollectionOfOneVariantPutsItOnAgain) {
    Boot(kBrokenCollections);
    Enter({4});
    SlotBeatClickController* slot = Slot(0);
    ASSERT_EQ(slot->currentIdBeat, "gym_07");
    h->Advance(1.0);
    Taps(0, 15);
    EXPECT_EQ(slot->currentIdBeat, "gym_07");
    EXPECT_EQ(slot->currentProgress, 0.f);
    EXPECT_EQ(slot->indexSound, 0);
    EXPECT_TRUE(slot->audioSource->isPlaying());
    EXPECT_NEAR(slot->audioSource->time(), 0.0, 1e-9) << "its cycle starts again";
    EXPECT_TRUE(engine::Log::Contains("Clicker collection 4 has a single variant"));
}

TEST_F(ClickerTest, MoreThanFivePicksPlayTheFirstFive) {
    Boot(kBrokenCollections);
    Enter({1, 3, 4, 5, 6, 1});
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(SlotObject(i)->activeSelf()) << i;
    EXPECT_EQ(Slot(4)->keyCollection, 6);
    EXPECT_TRUE(
        engine::Log::Contains("6 Clicker collections were chosen; only the first 5 are played"));
}

TEST_F(ClickerTest, AThemeWithoutAStepLengthPlaysTheFirstClipOnceAndSaysWhy) {
    // The table refuses such a theme; a row changed after the load is what is left to meet.
    Boot(clickertest::kMultiClipCollections);
    root->gameDataMgr->dictDataMode.Find(BeatMode::Gym)->timeLoop = 0.f;
    engine::Log::Clear();
    Enter({1});
    SlotBeatClickController* slot = Slot(0);
    ASSERT_TRUE(slot->audioSource->isPlaying());
    EXPECT_EQ(slot->audioSource->clip(), slot->beatConfig->frequenceSounds[0]);
    EXPECT_FALSE(slot->tweenPlay.IsActive()) << "no clip cycle can run";
    EXPECT_TRUE(engine::Log::Contains(
        "theme Gym has no step length; the Clicker slot plays its first clip once"));
    h->Advance(5.0);
    EXPECT_EQ(slot->indexSound, 0);
    EXPECT_EQ(slot->audioSource->clip(), slot->beatConfig->frequenceSounds[0]);
}
