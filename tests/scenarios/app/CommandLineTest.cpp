// The game's command line: an option that cannot be read stops the program before the game
// starts, with the reason on the error stream.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/BeatmixApp.h"
#include "platform/engine/core/Log.h"
#include "support/TempFolder.h"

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
    for (const char* seed : {"-1", "1.5", "1e30", "18446744073709551616", "seven"}) {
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

TEST(CommandLine, AValueIsReadWholeAndOneThatCannotBeUsedStopsTheProgramWithItsReason) {
    struct Case {
        std::vector<std::string> option;
        const char* reason;  // "" when the value is fine
    };
    const Case cases[] = {
        // A number that is no finite number would end the run at once or never.
        {{"--step", "nan"}, "--step: 'nan' is not a finite number"},
        {{"--seconds", "nan"}, "--seconds: 'nan' is not a finite number"},
        {{"--seconds", "inf"}, "--seconds: 'inf' is not a finite number"},
        {{"--seconds", "5s"}, "--seconds: '5s' is not a finite number"},
        {{"--seconds", "-1"}, "--seconds must not be negative"},
        // A run of 5 s at a step of 1e-300 would take 5e300 frames.
        {{"--step", "1e-300"}, "--step must be at least 0.001 and at most 1"},
        {{"--step", "0.0009"}, "--step must be at least 0.001 and at most 1"},
        {{"--step", "1.5"}, "--step must be at least 0.001 and at most 1"},
        {{"--step", "0.001"}, ""},
        {{"--screen", "100x200junk"}, "--screen: '100x200junk' is not WIDTHxHEIGHT"},
        {{"--window", "450junkx1050"}, "--window: '450junkx1050' is not WIDTHxHEIGHT"},
        {{"--screen", "0x200"}, "--screen: '0x200' is not WIDTHxHEIGHT"},
        {{"--screen", "8x8"}, ""},
        // An empty folder or file name would quietly mean another: the player's own data.
        {{"--data-dir", ""}, "--data-dir needs a value"},
        {{"--content", ""}, "--content needs a value"},
        {{"--screenshot", ""}, "--screenshot needs a value"},
        {{"--record-audio", ""}, "--record-audio needs a value"},
        {{"--remote-config", ""}, "--remote-config needs a value"},
        {{"--script", ""}, "--script needs a value"},
        {{"--seed", ""}, "--seed needs a value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option[0] + " '" + c.option[1] + "'");
        // Each case ends in an unknown option, so that a value wrongly accepted still stops
        // the program before the game starts (with that other reason).
        std::vector<std::string> args = c.option;
        args.push_back("--no-such-option");
        std::string errors;
        EXPECT_EQ(RunProgram(args, errors), 2);
        const std::string expected = *c.reason ? c.reason : "unknown option '--no-such-option'";
        EXPECT_EQ(errors.find("beatmix: " + expected), 0u) << errors;
    }
}

TEST(CommandLine, AScriptThatIsAFolderStopsTheProgram) {
    testsupport::TempFolder folder;
    std::string errors;
    EXPECT_EQ(RunProgram({"--headless", "--script", folder.path().string()}, errors), 2);
    EXPECT_NE(errors.find("is a folder, not a file"), std::string::npos) << errors;
}

TEST(CommandLine, OutputThatCannotBeWrittenFailsTheRun) {
    // /dev/full takes the file open and refuses the bytes: a full disk. A small picture fails
    // only when the file is closed, with its bytes still buffered.
    testsupport::TempFolder folder;
    const auto script = folder.path() / "script.txt";
    std::ofstream(script) << "at 0.5 screenshot /dev/full\n";
    const auto picture = folder.path() / "shots" / "home.png";
    struct Case {
        std::vector<std::string> output;
        int code;
        const char* logged;
    };
    const Case cases[] = {
        {{"--screenshot", "/dev/full"}, 1, "saving '/dev/full' failed"},
        {{"--screenshot", "/dev/full", "--screen", "8x8"}, 1, "saving '/dev/full' failed"},
        {{"--record-audio", "/dev/full"}, 1, "Audio recording: cannot finish '/dev/full'"},
        {{"--script", script.string()}, 1, "saving '/dev/full' failed"},
        {{"--screenshot", picture.string(), "--record-audio", (folder.path() / "run.wav").string()},
         0,
         "screenshot saved"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output[0] + " " + c.output[1]);
        std::vector<std::string> args = {"--headless", "--seconds",
                                         "1",          "--offline",
                                         "--data-dir", (folder.path() / "data").string()};
        args.insert(args.end(), c.output.begin(), c.output.end());
        engine::Log::Clear();
        std::string errors;
        EXPECT_EQ(RunProgram(args, errors), c.code);
        EXPECT_TRUE(engine::Log::Contains(c.logged));
    }
    EXPECT_TRUE(std::filesystem::exists(picture));
    EXPECT_GT(std::filesystem::file_size(folder.path() / "run.wav"), 48000u * 8u / 2u);
}

}  // namespace
