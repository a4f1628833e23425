// A headless run stopped by SIGTERM (`timeout`) or SIGINT (Ctrl-C): it ends after the frame
// under way, with exit code 128 + the signal, and its shut-down still finishes the recording
// and closes the preference store.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/BeatmixApp.h"
#include "platform/engine/prefs/PreferenceStore.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Starts the program in a child process; returns its id.
pid_t StartProgram(std::vector<std::string> args) {
    const pid_t child = fork();
    if (child != 0) return child;
    args.insert(args.begin(), "beatmix");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    _exit(beatmix::RunBeatmix(static_cast<int>(argv.size()), argv.data()));
}

// Waits up to `seconds` for the child to end; its wait status, or -1 if it did not end.
int AwaitExit(pid_t child, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return -1;
}

uint32_t U32At(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

}  // namespace

TEST(StopSignal, AHeadlessRunEndsCleanlyOnSigtermAndSigint) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        testsupport::TempFolder folder;
        const fs::path wav = folder.path() / "run.wav";
        const fs::path data = folder.path() / "data";
        // A run far longer than the test: only the signal ends it.
        const pid_t child = StartProgram({"--headless", "--seconds", "1000000", "--record-audio",
                                          wav.string(), "--data-dir", data.string()});
        ASSERT_GT(child, 0);
        // Past the first load (2.5 s of game time, 48,000 frames of 8 bytes a second).
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        auto recorded = [&wav] {
            std::error_code ec;
            const auto size = fs::file_size(wav, ec);
            return ec ? 0u : size;
        };
        while (recorded() < 8u * 48000u * 5u && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        kill(child, signal);
        const int status = AwaitExit(child, 30.0);
        ASSERT_NE(status, -1) << "the run did not stop";
        ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);

        // The recording's header was patched: its sizes hold every frame written.
        std::ifstream in(wav, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
        ASSERT_GT(bytes.size(), 44u);
        EXPECT_EQ(U32At(bytes, 4), bytes.size() - 8);
        const size_t dataChunk = bytes.find("data", 12);
        ASSERT_NE(dataChunk, std::string::npos);
        EXPECT_EQ(U32At(bytes, dataChunk + 4), bytes.size() - dataChunk - 8);
        EXPECT_GT(U32At(bytes, dataChunk + 4), 8u * 48000u * 2u);

        // The store was closed (its write-ahead log folded in and removed) and holds the launch.
        EXPECT_FALSE(fs::exists(data / "preferences.sqlite-wal"));
        ASSERT_TRUE(engine::PreferenceStore::Open(data));
        EXPECT_EQ(engine::PreferenceStore::GetInt("CntSecssionPlay", 0), 1);
        engine::PreferenceStore::Close();
    }
}
