// A player whose saved data was damaged on the device (the store fails its check, but its
// values still read) opens the game: the progress and the settings are what they were.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <fstream>
#include <string>

#include "framework/settings/PrefsMgr.h"
#include "platform/engine/audio/AudioEngine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/PreferenceStore.h"
#include "support/GameSession.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using BeatFramework::PrefsMgr;
using engine::PreferenceStore;

constexpr int kSnakeLevels = 200;

// The store of a player well into the game, as the game writes it (keys and kinds).
void WritePlayersStore(const fs::path& folder) {
    ASSERT_TRUE(PreferenceStore::Open(folder));
    PreferenceStore::SetInt("FirstPlay", 0);
    PreferenceStore::SetInt("Music", 0);
    PreferenceStore::SetInt("rated", 1);
    PreferenceStore::SetInt("CntSecssionPlay", 7);
    PreferenceStore::SetInt("CurrentLevelLooper", 3);
    PreferenceStore::SetString("BallSelected", "fire");
    PreferenceStore::SetInt("IsBallUnlocked_fire", 1);
    for (int level = 0; level < kSnakeLevels; ++level)
        PreferenceStore::SetInt(fmt::format("BestScoreLevelSnake_{0}", level), level * 10);
    PreferenceStore::Close();
}

// A wrong freelist size in the header (bytes 36 to 39): the file fails its integrity check,
// while every row still reads.
void DamageHeader(const fs::path& store) {
    std::fstream file(store, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(36);
    file.write("\0\0\0\3", 4);
}

TEST(DamagedSave, AGameOpenedOnADamagedStoreKeepsThePlayersProgressAndSettings) {
    testsupport::TempFolder data;
    WritePlayersStore(data.path());
    DamageHeader(data.path() / std::string(PreferenceStore::kFileName));
    engine::Log::Clear();

    session::GameSession g({.dataFolder = data.path()});
    ASSERT_TRUE(g.BootToHome());
    EXPECT_TRUE(engine::Log::Contains(
        fmt::format("kept the {0} values that could still be read from it", kSnakeLevels + 7)));
    EXPECT_EQ(PreferenceStore::CurrentMode(), PreferenceStore::Mode::File);

    // The music the player turned off stays off, on the mixer too.
    EXPECT_FALSE(PrefsMgr::IsMusicOn());
    float musicDb = 0.f;
    ASSERT_TRUE(engine::AudioEngine::GetFloat("MusicVolume", musicDb));
    EXPECT_LE(musicDb, -80.f);
    EXPECT_TRUE(PrefsMgr::IsRateGame());
    // Progress: the Looper level and ball, every Snake best score; this launch is the eighth.
    EXPECT_EQ(PrefsMgr::CurrentLevelLooper(), 3);
    EXPECT_EQ(PrefsMgr::BallSelected(), "fire");
    EXPECT_TRUE(PrefsMgr::IsBallUnlocked("fire"));
    EXPECT_EQ(PrefsMgr::GetBestScoreLevelSnake(0), 0);
    EXPECT_EQ(PrefsMgr::GetBestScoreLevelSnake(kSnakeLevels - 1), (kSnakeLevels - 1) * 10);
    EXPECT_EQ(PrefsMgr::CntSecssionPlay(), 8);
}

}  // namespace
