// The stage's walks that switch parts on and off run those parts' hooks; a hook that moves its
// own object out of the walked container must not stop the walk (nor trip the engine's busy
// check on the container).

#include "framework/core/GeneralVariables.h"
#include "tests/game/stage/StageFixture.h"

using namespace BeatFramework;
using namespace stagetest;

namespace {

// A stage part that leaves for `to` when it is switched off, as a content change may make one do.
struct LeavesWhenSwitchedOff : engine::Component {
    engine::Transform* to = nullptr;
    void OnDisable() override { transform()->SetParent(to); }
};

}  // namespace

TEST_F(StageTest, ABackgroundThatLeavesWhenHiddenDoesNotStopTheSwitchToAnother) {
    ASSERT_TRUE(stage->dictBg.count(BackgroundType::Beach) &&
                stage->dictBg.count(BackgroundType::Disco));
    engine::GameObject* beach = stage->dictBg[BackgroundType::Beach].get();
    engine::GameObject* disco = stage->dictBg[BackgroundType::Disco].get();
    stage->SelectBackground(BackgroundType::Beach);
    ASSERT_TRUE(beach->activeSelf());
    beach->AddComponent<LeavesWhenSwitchedOff>()->to = stage->transform();

    stage->SelectBackground(BackgroundType::Disco);
    EXPECT_EQ(beach->transform()->parent(), stage->transform());
    EXPECT_FALSE(beach->activeSelf());
    EXPECT_TRUE(disco->activeInHierarchy());
    int shown = 0;
    for (engine::Transform* c : stage->trContainBg->children())
        shown += c->gameObject()->activeSelf();
    EXPECT_EQ(shown, 1) << "every picture after the one that left was still switched off";
    EXPECT_EQ(GeneralVariables::backgroundSelected, BackgroundType::Disco);
}

TEST_F(StageTest, AnAuditionSlotThatLeavesWhenHiddenDoesNotStopTheOthersHiding) {
    engine::Transform* slots = stage->trContainBeatAudition.get();
    slots->gameObject()->SetActive(true);  // as the Audition shows it
    stage->InitSlotsAudition(7);
    engine::GameObject* leaving = slots->GetChild(4)->gameObject();
    engine::GameObject* next = slots->GetChild(5)->gameObject();
    leaving->AddComponent<LeavesWhenSwitchedOff>()->to = stage->transform();

    stage->InitSlotsAudition(3);
    EXPECT_EQ(leaving->transform()->parent(), stage->transform());
    EXPECT_FALSE(next->activeSelf()) << "the slot after the one that left was still hidden";
    int shown = 0;
    for (engine::Transform* c : slots->children()) shown += c->gameObject()->activeSelf();
    EXPECT_EQ(shown, 3);
}
