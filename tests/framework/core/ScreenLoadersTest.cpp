// The screen manager's bulk loaders and the home canvases' render camera, on the real game
// booted headless.

#include <gtest/gtest.h>

#include <memory>

#include "app/GameSetup.h"
#include "framework/core/GameMgr.h"
#include "framework/ui/PopupMgr.h"
#include "platform/engine/app/Harness.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Canvas.h"

using namespace BeatFramework;
using engine::Harness;

namespace {

// Boots the real game for each test and checks the three ways PopupMgr fills its template table:
// the async load with its pending count, that count set by hand, and the frame-by-frame routine.
// Loaded() compared with the table size tells how far a load has come. The manager belongs to
// GameMgr, so popups is usable only while h keeps the game running.
class ScreenLoadersTest : public ::testing::Test {
protected:
    void SetUp() override {
        h = std::make_unique<Harness>(beatmix::GameHarnessOptions());
        h->Advance(3.0);  // past the first load
        ASSERT_NE(GameMgr::instance, nullptr);
        popups = GameMgr::instance->popupMgr.get();
    }
    size_t Loaded() const {
        size_t n = 0;
        for (const auto& [name, info] : popups->uiPrefabs) n += info.uiPrefab != nullptr;
        return n;
    }
    std::unique_ptr<Harness> h;
    PopupMgr* popups = nullptr;
};

}  // namespace

TEST_F(ScreenLoadersTest, TheAsyncLoadStoresEveryTemplateAndCallsBackOnceTheLastIsIn) {
    // Without a template still missing, the load below would prove nothing.
    ASSERT_LT(Loaded(), popups->uiPrefabs.size()) << "most screens load on their first show";
    int done = 0;
    popups->LoadPrefabAsync([&] { ++done; });
    // The count starts at the full table size, including screens that are already loaded, and the
    // callback does not run inside the call itself.
    EXPECT_EQ(popups->MaxObjectLoadAsync(), static_cast<int>(popups->uiPrefabs.size()));
    EXPECT_EQ(done, 0);
    ASSERT_TRUE(h->RunUntil([&] { return done > 0; }, 1.0));
    EXPECT_EQ(popups->MaxObjectLoadAsync(), 0);
    EXPECT_EQ(Loaded(), popups->uiPrefabs.size());
    // A few more frames show that the callback is not repeated.
    h->Step(3);
    EXPECT_EQ(done, 1);
}

TEST_F(ScreenLoadersTest, ThePendingCountCallsBackWhenItIsSetToZeroOnly) {
    int done = 0;
    popups->callbackLoadAsyncDone = [&] { ++done; };
    popups->SetMaxObjectLoadAsync(2);
    EXPECT_EQ(popups->_maxojectloadasync, 2);
    EXPECT_EQ(done, 0);
    popups->SetMaxObjectLoadAsync(0);
    EXPECT_EQ(done, 1);
    // Cleared while done is still in scope: the callback refers to that local, and the manager
    // outlives the test body.
    popups->callbackLoadAsyncDone = nullptr;
    popups->SetMaxObjectLoadAsync(0);  // no callback: nothing to run
    EXPECT_EQ(done, 1);
}

TEST_F(ScreenLoadersTest, TheRoutineLoadsTheTemplatesOneAfterAnother) {
    int done = 0;
    // The routine needs a running component to carry it, here the root. It spreads the loads over
    // frames, so one Step leaves a late entry empty.
    GameMgr::instance->StartCoroutine(popups->ieLoadAsync([&] { ++done; }), "ieLoadAsync");
    h->Step();
    EXPECT_EQ(popups->uiPrefabs[UIName::UILooperVictory].uiPrefab, nullptr)
        << "a screen late in the table is not loaded after one frame";
    EXPECT_EQ(done, 0);
    ASSERT_TRUE(h->RunUntil([&] { return done > 0; }, 2.0));
    EXPECT_EQ(Loaded(), popups->uiPrefabs.size());
    EXPECT_NE(popups->uiPrefabs[UIName::UILooperVictory].uiPrefab, nullptr);
    EXPECT_EQ(done, 1);
}

TEST_F(ScreenLoadersTest, TheHomeCanvasesGetTheScenesFirstCamera) {
    auto canvasOf = [](engine::Transform* t) {
        return t->gameObject()->GetComponent<engine::Canvas>();
    };
    engine::Camera* first = engine::Camera::FirstInScene();
    ASSERT_NE(first, nullptr);
    // The camera is not set at boot. The call reaches the two home canvases and leaves the
    // gameplay canvas without one.
    EXPECT_EQ(canvasOf(popups->trCanvasHome.get())->worldCamera.get(), nullptr);
    popups->SetCanvasHomeRenderCamera();
    EXPECT_EQ(canvasOf(popups->trCanvasHome.get())->worldCamera.get(), first);
    EXPECT_EQ(canvasOf(popups->trCanvasPopupHome.get())->worldCamera.get(), first);
    EXPECT_EQ(canvasOf(popups->trCanvasGameplay.get())->worldCamera.get(), nullptr);
}
