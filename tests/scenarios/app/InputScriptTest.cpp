// The input script of automated runs: what a line's time may be.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/InputScript.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Log.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace {

TEST(InputScript, AStepTimeIsAFiniteNumberOfSecondsNotBelowZero) {
    testsupport::TempFolder folder;
    ASSERT_FALSE(folder.path().empty());
    const auto file = folder.path() / "script.txt";
    auto load = [&](const std::string& time, std::string& error) {
        std::ofstream(file) << "# a run\nat 1 quit\nat " << time << " key Escape\n";
        return beatmix::InputScript::Load(file, &error);
    };
    for (const char* time : {"nan", "inf", "-inf", "-1", "1s", ""}) {
        std::string error;
        EXPECT_FALSE(load(time, error)) << time;
        EXPECT_NE(error.find("line 3"), std::string::npos) << time << ": " << error;
    }
    // "0" follows a line at time 1, so a time earlier than the line before is accepted.
    for (const char* time : {"0", "2.5", "1e3"}) {
        std::string error;
        auto script = load(time, error);
        ASSERT_TRUE(script) << time << ": " << error;
        // Nothing has been played yet.
        EXPECT_FALSE(script->finished());
    }
}

using InputScriptRun = EngineTest;

// An await holds every later step until its object shows, and the later steps keep their
// spacing after it; one that never shows gives up after a minute, logged, and the rest runs.
TEST_F(InputScriptRun, AnAwaitHoldsTheLaterStepsUntilItsObjectShows) {
    testsupport::TempFolder folder;
    const auto file = folder.path() / "script.txt";
    std::ofstream(file) << "at 1 await popup\nat 2 quit\n";
    std::string error;
    auto script = beatmix::InputScript::Load(file, &error);
    ASSERT_TRUE(script) << error;
    engine::GameObject* popup = engine::GameObject::Create("popup");
    popup->SetActive(false);
    script->RunDue(5.0);
    EXPECT_FALSE(engine::Application::quitRequested()) << "the quit waits behind the await";
    popup->SetActive(true);
    script->RunDue(6.0);  // shown now: the await is done 5 s late
    script->RunDue(6.9);
    EXPECT_FALSE(engine::Application::quitRequested())
        << "the quit keeps its second after the await";
    script->RunDue(7.0);
    EXPECT_TRUE(engine::Application::quitRequested());
    EXPECT_TRUE(script->finished());

    std::ofstream(file) << "at 1 await nothing here\nat 2 quit\n";
    engine::Application::Reset();
    auto giveUp = beatmix::InputScript::Load(file, &error);
    ASSERT_TRUE(giveUp) << error;
    giveUp->RunDue(60.9);
    EXPECT_FALSE(engine::Application::quitRequested());
    giveUp->RunDue(61.0);
    EXPECT_TRUE(engine::Log::Contains("script line 1: 'nothing here' was not shown within 60 s"));
    giveUp->RunDue(62.0);
    EXPECT_TRUE(engine::Application::quitRequested());
}

}  // namespace
