// The input script of automated runs: what a line's time may be.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/InputScript.h"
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

}  // namespace
