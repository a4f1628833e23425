// The game's command line: an option that cannot be read stops the program before the game
// starts, with the reason on the error stream.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/BeatmixApp.h"

namespace {

// Runs the program with `args` after the program name; returns the exit code and the errors.
int RunProgram(std::vector<std::string> args, std::string& errors) {
    args.insert(args.begin(), "beatmix");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    testing::internal::CaptureStderr();
    const int code = beatmix::RunBeatmix(static_cast<int>(argv.size()), argv.data());
    errors = testing::internal::GetCapturedStderr();
    return code;
}

// Each case ends in an unknown option, so that a seed that is wrongly accepted still stops
// the program before the game starts (with the other reason).
TEST(CommandLine, ASeedIsAWholeNumberOfSixtyFourBits) {
    for (const char* seed : {"-1", "1.5", "1e30", "18446744073709551616", "seven", ""}) {
        std::string errors;
        EXPECT_EQ(RunProgram({"--seed", seed, "--no-such-option"}, errors), 2) << seed;
        EXPECT_NE(errors.find("beatmix: --seed: '" + std::string(seed) + "'"), std::string::npos)
            << seed << ": " << errors;
    }
    for (const char* seed : {"0", "7", "18446744073709551615"}) {
        std::string errors;
        EXPECT_EQ(RunProgram({"--seed", seed, "--no-such-option"}, errors), 2) << seed;
        EXPECT_EQ(errors.find("beatmix: --seed"), std::string::npos) << seed << ": " << errors;
        EXPECT_NE(errors.find("beatmix: unknown option '--no-such-option'"), std::string::npos)
            << errors;
    }
}

}  // namespace
