/*
 * Exercises the static preference accessors against a PreferenceStore opened in a temporary
 * folder, then looks into that store with raw GetInt, GetString and HasKey calls, so the returned
 * value, the key text and the saved form are all pinned. A table of keys, stored names and
 * defaults drives the broad round-trip test; later tests narrow in on placeholders, booleans,
 * dates, audio hooks and adding. The store, the log and the hooks outlive a single call, so the
 * fixture opens or clears them around each test. The two death tests use no fixture and expect the
 * process to stop when a key is misused.
 */
#include "framework/settings/PrefsMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/PreferenceStore.h"
#include "support/TempFolder.h"

namespace {

using BeatFramework::PrefDefault;
using BeatFramework::PrefKey;
using BeatFramework::PrefsMgr;
using engine::DateTime;
using engine::Log;
using engine::PreferenceStore;

class PrefsMgrTest : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test runs on a store
    // that did not open.
    void SetUp() override {
        ASSERT_TRUE(PreferenceStore::Open(dir.path()));
        Log::Clear();
    }
    void TearDown() override {
        // The hooks set by a test capture its local variables by reference, and those are gone
        // once the body returns. Empty hooks here keep a later setter from calling into dead
        // locals.
        PrefsMgr::SetAudioSwitchHooks({}, {});
        PreferenceStore::Close();
    }

    // GoogleTest builds a new fixture object for each test, so each one gets its own folder and
    // starts with no saved keys. The folder is destroyed after TearDown, by which time the store
    // is closed.
    testsupport::TempFolder dir;
};

struct KeyCase {
    PrefKey key;
    std::string storedText;  // the key text with its placeholder, if any, filled with 3
    // The alternative held here also selects the type used to read and write the key, so a row
    // with 0 is tested as int and one with false as bool.
    PrefDefault expected;
};

// The saved-settings table as the rest of the game and earlier installs expect it.
const std::vector<KeyCase>& EveryKey() {
    // Adding a key to the settings table needs a row here as well, because the sizes are compared.
    // The stored name can differ from the enumerator: RateGame is saved as "rated".
    static const std::vector<KeyCase> cases = {
        {PrefKeyDeclare::FirstPlay, "FirstPlay", true},
        {PrefKeyDeclare::DailyRefresh, "DailyRefresh", DateTime::MinValue()},
        {PrefKeyDeclare::Sound, "Sound", true},
        {PrefKeyDeclare::Music, "Music", true},
        {PrefKeyDeclare::Vibrate, "Vibrate", true},
        {PrefKeyDeclare::FirstEnterGameplay, "FirstEnterGameplay", true},
        {PrefKeyDeclare::IsClickChangeBg, "IsClickChangeBg", false},
        {PrefKeyDeclare::IsShowTutorialAudition, "IsShowTutorialAudition", false},
        {PrefKeyDeclare::RateGame, "rated", false},
        {PrefKeyDeclare::BestScoreLevelSnake, "BestScoreLevelSnake_3", 0},
        {PrefKeyDeclare::FirstPlaySnake, "FirstPlaySnake", true},
        {PrefKeyDeclare::IsShowTutorialClicker, "IsShowTutorialClicker", false},
        {PrefKeyDeclare::CurrentLevelLooper, "CurrentLevelLooper", 0},
        {PrefKeyDeclare::BallSelected, "BallSelected", std::string("basic")},
        {PrefKeyDeclare::IsBallUnlocked, "IsBallUnlocked_3", false},
        {PrefKeyDeclare::CntSecssionPlay, "CntSecssionPlay", 0},
        {PrefKeyDeclare::IsClickMinigameLoop, "IsClickMinigameLoop", false},
        {PrefKeyDeclare::IsShowTutorialLooper, "IsShowTutorialLooper", false},
        {CurrencyType::Gold, "gold", 0},
    };
    return cases;
}

TEST_F(PrefsMgrTest, EveryKeyReadsItsDefaultAndIsWrittenUnderItsKeyText) {
    EXPECT_EQ(BeatFramework::PrefConfig::KeyPrefs().size(), EveryKey().size());
    // The country lookup writes its flag to the device store itself, outside the table.
    for (const auto& [key, entry] : BeatFramework::PrefConfig::KeyPrefs())
        EXPECT_NE(entry.keyText, "ipcountrycn");
    // Parameter 3 is passed for each row, even for keys with no placeholder. Those keep their
    // plain name ("Sound"), while BestScoreLevelSnake becomes "BestScoreLevelSnake_3".
    for (const KeyCase& c : EveryKey()) {
        SCOPED_TRACE(c.storedText);
        std::visit(
            [&](const auto& expected) {
                using T = std::decay_t<decltype(expected)>;
                // The default must be read before the write below, while the key is still absent
                // from the store.
                EXPECT_TRUE(PrefsMgr::GetValue<T>(c.key, 3) == expected);
                // The written value has to differ from the default, or the last read could pass
                // without anything being saved. For example true becomes false, 0 becomes 5 and
                // "basic" becomes "basic_neon".
                T changed = expected;
                if constexpr (std::is_same_v<T, bool>) {
                    changed = !expected;
                } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, float>) {
                    changed = expected + 5;
                } else if constexpr (std::is_same_v<T, std::string>) {
                    changed = expected + "_neon";
                } else {
                    changed = DateTime{.year = 2024, .month = 3, .day = 7};
                }
                PrefsMgr::SetValue<T>(c.key, changed, 3);
                // Reading back through the same accessor would also succeed under a misspelled
                // key; asking the store for the literal text catches that.
                EXPECT_TRUE(PreferenceStore::HasKey(c.storedText));
                EXPECT_TRUE(PrefsMgr::GetValue<T>(c.key, 3) == changed);
            },
            c.expected);
    }
}

TEST_F(PrefsMgrTest, NamedAccessorsReadAndWriteTheirOwnKeys) {
    // Each row ties one getter and setter pair to the key text it must use, so a pair wired to a
    // neighbour's key fails on the raw store check.
    struct BoolAccessor {
        const char* keyText;
        bool (*get)();
        void (*set)(bool);
        bool byDefault;
    };
    const std::vector<BoolAccessor> accessors = {
        {"Sound", &PrefsMgr::IsSoundOn, &PrefsMgr::SetIsSoundOn, true},
        {"Music", &PrefsMgr::IsMusicOn, &PrefsMgr::SetIsMusicOn, true},
        {"Vibrate", &PrefsMgr::IsVibrateOn, &PrefsMgr::SetIsVibrateOn, true},
        {"IsClickChangeBg", &PrefsMgr::IsClickChangeBg, &PrefsMgr::SetIsClickChangeBg, false},
        {"IsShowTutorialAudition", &PrefsMgr::IsShowTutorialAudition,
         &PrefsMgr::SetIsShowTutorialAudition, false},
        {"IsShowTutorialClicker", &PrefsMgr::IsShowTutorialClicker,
         &PrefsMgr::SetIsShowTutorialClicker, false},
        {"rated", &PrefsMgr::IsRateGame, &PrefsMgr::SetIsRateGame, false},
        {"FirstPlaySnake", &PrefsMgr::IsFirstPlayMiniGameSnake,
         &PrefsMgr::SetIsFirstPlayMiniGameSnake, true},
        {"IsClickMinigameLoop", &PrefsMgr::IsClickMinigameLooper,
         &PrefsMgr::SetIsClickMinigameLooper, false},
        {"IsShowTutorialLooper", &PrefsMgr::IsShowTutorialLooper,
         &PrefsMgr::SetIsShowTutorialLooper, false},
    };
    for (const BoolAccessor& a : accessors) {
        SCOPED_TRACE(a.keyText);
        EXPECT_EQ(a.get(), a.byDefault);
        a.set(!a.byDefault);
        // The fallback -1 separates a missing key from a stored 0. For "Sound" the default is
        // true, so false is written and 0 is expected; for "rated" it is the reverse and 1 is
        // expected.
        EXPECT_EQ(PreferenceStore::GetInt(a.keyText, -1), a.byDefault ? 0 : 1);
        EXPECT_EQ(a.get(), !a.byDefault);
    }

    EXPECT_EQ(PrefsMgr::CurrentLevelLooper(), 0);
    PrefsMgr::SetCurrentLevelLooper(4);
    EXPECT_EQ(PreferenceStore::GetInt("CurrentLevelLooper", -1), 4);
    EXPECT_EQ(PrefsMgr::CntSecssionPlay(), 0);
    // The counter is raised by reading and writing back: the absent key reads 0, so 1 is stored.
    PrefsMgr::SetCntSecssionPlay(PrefsMgr::CntSecssionPlay() + 1);
    EXPECT_EQ(PreferenceStore::GetInt("CntSecssionPlay", -1), 1);
    EXPECT_EQ(PrefsMgr::BallSelected(), "basic");
    PrefsMgr::SetBallSelected("neon");
    EXPECT_EQ(PreferenceStore::GetString("BallSelected", ""), "neon");
}

TEST_F(PrefsMgrTest, PlaceholderKeysTakeTheLevelOrBallId) {
    PrefsMgr::SetBestScoreLevelSnake(2, 57);
    EXPECT_EQ(PreferenceStore::GetInt("BestScoreLevelSnake_2", -1), 57);
    EXPECT_EQ(PrefsMgr::GetBestScoreLevelSnake(2), 57);
    // Level 0 was never written, so it still reads 0 although level 2 holds 57; scores do not leak
    // between levels.
    EXPECT_EQ(PrefsMgr::GetBestScoreLevelSnake(0), 0);

    EXPECT_FALSE(PrefsMgr::IsBallUnlocked("basic"));
    PrefsMgr::UnlockBall("basic");
    // A text id fills the placeholder just as a number does, and unlocking stores the integer 1
    // under the resulting key.
    EXPECT_EQ(PreferenceStore::GetInt("IsBallUnlocked_basic", -1), 1);
    EXPECT_TRUE(PrefsMgr::IsBallUnlocked("basic"));
    EXPECT_FALSE(PrefsMgr::IsBallUnlocked("rainbow"));
    // An id is data, never format text: braces in it stay as they are.
    PrefsMgr::UnlockBall("odd{1}");
    EXPECT_EQ(PreferenceStore::GetInt("IsBallUnlocked_odd{1}", -1), 1);
}

TEST_F(PrefsMgrTest, OnlyTheStoredIntegerOneReadsTrue) {
    PrefsMgr::SetValue(PrefKeyDeclare::FirstPlay, true);
    EXPECT_EQ(PreferenceStore::GetInt("FirstPlay", -1), 1);
    EXPECT_TRUE(PrefsMgr::GetValue<bool>(PrefKeyDeclare::FirstPlay));
    // Sound defaults to true, so reading false here shows that a stored value other than 1 counts
    // as false and does not fall back to the default.
    for (int other : {2, -1, 0}) {
        SCOPED_TRACE(other);
        PreferenceStore::SetInt("Sound", other);  // as another program might have left it
        EXPECT_FALSE(PrefsMgr::IsSoundOn());
    }
}

TEST_F(PrefsMgrTest, ReadsAreNeverCachedAndValuesSurviveARestart) {
    EXPECT_EQ(PrefsMgr::BallSelected(), "basic");
    // The write goes straight to the store, past PrefsMgr. A value remembered from the read above
    // would still answer "basic".
    PreferenceStore::SetString("BallSelected", "ghost");
    EXPECT_EQ(PrefsMgr::BallSelected(), "ghost");

    PrefsMgr::SetIsMusicOn(false);
    PrefsMgr::SetBestScoreLevelSnake(1, 12);
    // Closing and reopening the same folder stands in for a restart: what is read afterwards must
    // have come from disk. TearDown then closes the reopened store.
    PreferenceStore::Close();
    ASSERT_TRUE(PreferenceStore::Open(dir.path()));
    EXPECT_FALSE(PrefsMgr::IsMusicOn());
    EXPECT_EQ(PrefsMgr::GetBestScoreLevelSnake(1), 12);
    EXPECT_EQ(PrefsMgr::BallSelected(), "ghost");
}

TEST_F(PrefsMgrTest, MusicAndSoundSettersPushToTheAudioHookAfterSaving) {
    // Without a root the setters only save.
    PrefsMgr::SetIsMusicOn(false);
    EXPECT_FALSE(PrefsMgr::IsMusicOn());

    std::vector<std::string> pushed;
    // The music hook comes first and the sound hook second. Each one reads its setting back while
    // it runs, so the recorded text shows whether the save had already happened.
    PrefsMgr::SetAudioSwitchHooks(
        [&](bool on) {
            pushed.push_back(fmt::format("music {} saved {}", on, PrefsMgr::IsMusicOn()));
        },
        [&](bool on) {
            pushed.push_back(fmt::format("sound {} saved {}", on, PrefsMgr::IsSoundOn()));
        });
    // Music was saved as false above, so "music true saved true" is only possible if the setter
    // stores the value before it calls the hook.
    PrefsMgr::SetIsMusicOn(true);
    PrefsMgr::SetIsSoundOn(false);
    // Vibration has no hook, so this call must add nothing to the two recorded entries.
    PrefsMgr::SetIsVibrateOn(false);
    EXPECT_EQ(pushed,
              (std::vector<std::string>{"music true saved true", "sound false saved false"}));
}

TEST_F(PrefsMgrTest, DateTimesAreSavedInTheInvariantFormAndADamagedOneReadsAsTheDefault) {
    EXPECT_EQ(PrefsMgr::GetValue<DateTime>(PrefKeyDeclare::DailyRefresh), DateTime::MinValue());
    const DateTime moment{.year = 2024, .month = 3, .day = 7, .hour = 21, .minute = 5, .second = 2};
    PrefsMgr::SetValue(PrefKeyDeclare::DailyRefresh, moment);
    // The text is month/day/year with two-digit fields and a 24-hour clock, so 7 March at 21:05:02
    // gives "03/07/2024 21:05:02".
    EXPECT_EQ(PreferenceStore::GetString("DailyRefresh", ""), "03/07/2024 21:05:02");
    EXPECT_EQ(PrefsMgr::GetValue<DateTime>(PrefKeyDeclare::DailyRefresh), moment);

    // Each entry breaks one rule: not a date, month 13, 30 February, hour 24, a two-digit year,
    // and empty text. The empty text is a stored value, so it is logged too, unlike a missing key.
    for (const char* damaged : {"yesterday", "13/01/2024 00:00:00", "02/30/2024 10:00:00",
                                "03/07/2024 24:00:00", "03/07/24 10:00:00", ""}) {
        SCOPED_TRACE(damaged);
        // Clearing the log in each round makes sure the message found below belongs to this entry
        // and not to an earlier one.
        Log::Clear();
        PreferenceStore::SetString("DailyRefresh", damaged);
        EXPECT_EQ(PrefsMgr::GetValue<DateTime>(PrefKeyDeclare::DailyRefresh), DateTime::MinValue());
        EXPECT_TRUE(Log::Contains("preference 'DailyRefresh'"));
    }
    // Short fields and a date alone still read.
    PreferenceStore::SetString("DailyRefresh", "3/7/2024 9:05:02");
    EXPECT_EQ(PrefsMgr::GetValue<DateTime>(PrefKeyDeclare::DailyRefresh),
              (DateTime{.year = 2024, .month = 3, .day = 7, .hour = 9, .minute = 5, .second = 2}));
    // 2024 is a leap year, so 29 February is accepted where the 30th was refused above; the
    // missing time reads as midnight.
    PreferenceStore::SetString("DailyRefresh", "02/29/2024");
    EXPECT_EQ(PrefsMgr::GetValue<DateTime>(PrefKeyDeclare::DailyRefresh),
              (DateTime{.year = 2024, .month = 2, .day = 29}));
}

TEST_F(PrefsMgrTest, AddValueAddsToIntegersOnly) {
    PrefsMgr::AddValue(CurrencyType::Gold, 5);
    PrefsMgr::AddValue(CurrencyType::Gold, 7);
    EXPECT_EQ(PrefsMgr::GetValue<int>(CurrencyType::Gold), 12);
    // The amount comes before the placeholder parameter: this adds 3 to the score of level 4,
    // which starts from its default 0.
    PrefsMgr::AddValue(PrefKeyDeclare::BestScoreLevelSnake, 3, 4);
    EXPECT_EQ(PrefsMgr::GetBestScoreLevelSnake(4), 3);
    // Adding to a boolean key does nothing at all: not even the default is written, so the key
    // stays absent.
    PrefsMgr::AddValue(PrefKeyDeclare::Sound, false);
    EXPECT_FALSE(PreferenceStore::HasKey("Sound"));
}

// EXPECT_DEATH runs the call in a child process and matches the text against its error output.
// GoogleTest does not allow TEST and TEST_F in one suite, so these tests need a suite name of
// their own.
TEST(PrefsMgrDeathTest, APlaceholderKeyWithoutItsParameterIsAProgrammerError) {
    EXPECT_DEATH(PrefsMgr::GetValue<int>(PrefKeyDeclare::BestScoreLevelSnake), "placeholder");
}

// Sound holds a bool. Asking for an int must stop the program even though booleans are saved as
// integers.
TEST(PrefsMgrDeathTest, AKeyReadWithAnotherTypeIsAProgrammerError) {
    EXPECT_DEATH(PrefsMgr::GetValue<int>(PrefKeyDeclare::Sound), "type other than its own");
}

}  // namespace
