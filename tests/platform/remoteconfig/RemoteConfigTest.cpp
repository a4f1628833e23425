/*
 * Checks how a served text reads as a boolean, integer or double, and how defaults, fetched sets
 * and activation combine into the value a key answers with. RemoteConfig is static state shared by
 * the tests, so the fixture resets it around each one. Fetches complete only as time passes: a
 * test starts one, lets RunFor advance, then inspects the recorded outcomes or LastFetchStatus.
 * Fetched values stay hidden from GetValue until Activate is called.
 */
#include "platform/sdk/remoteconfig/RemoteConfig.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/core/Log.h"
#include "support/MainThread.h"
#include "support/TempFolder.h"

namespace {

using engine::Log;
using sdk::FetchStatus;
using sdk::RemoteConfig;
using sdk::RemoteConfigValue;
using sdk::ValueSource;
using testsupport::RunFor;

// The readings are independent: "1" is a boolean, an integer and a double, while "39" is a number
// but no boolean. An empty optional means that the text has no reading of that type.
TEST(RemoteConfigValue, TypedReadingsOfServedTexts) {
    struct Case {
        const char* text;
        std::optional<bool> asBool;
        std::optional<int64_t> asLong;
        std::optional<double> asDouble;
    };
    // The whole text must form the number, so a space on either side spoils it, and one sign is
    // accepted but "+-5" is not. 9223372036854775807 is the largest int64_t; one more still reads
    // as a double but no longer as an integer. 1e999 is beyond a double's range and has no reading
    // at all.
    const std::vector<Case> cases = {
        {"true", true, std::nullopt, std::nullopt},
        {"ON", true, std::nullopt, std::nullopt},
        {"1", true, 1, 1.0},
        {"0", false, 0, 0.0},
        {"No", false, std::nullopt, std::nullopt},
        {"", false, std::nullopt, std::nullopt},
        {"maybe", std::nullopt, std::nullopt, std::nullopt},
        {"39", std::nullopt, 39, 39.0},
        {"+5", std::nullopt, 5, 5.0},
        {"-12", std::nullopt, -12, -12.0},
        {"+-5", std::nullopt, std::nullopt, std::nullopt},
        {"0.15", std::nullopt, std::nullopt, 0.15},
        {"1e3", std::nullopt, std::nullopt, 1000.0},
        {"20 ", std::nullopt, std::nullopt, std::nullopt},
        {" 20", std::nullopt, std::nullopt, std::nullopt},
        {"9223372036854775807", std::nullopt, INT64_MAX, 9223372036854775807.0},
        {"9223372036854775808", std::nullopt, std::nullopt, 9223372036854775808.0},
        {"nan", std::nullopt, std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt, std::nullopt},
        {"1e999", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RemoteConfigValue v(c.text, ValueSource::RemoteValue);
        EXPECT_EQ(v.BooleanValue(), c.asBool);
        EXPECT_EQ(v.LongValue(), c.asLong);
        EXPECT_EQ(v.DoubleValue(), c.asDouble);
        EXPECT_EQ(v.StringValue(), c.text);
    }
    // A value with no source differs from an empty served text: it reads as 0 and 0.0, where ""
    // gives no number.
    RemoteConfigValue none;
    EXPECT_EQ(none.Source(), ValueSource::StaticValue);
    EXPECT_EQ(none.BooleanValue(), false);
    EXPECT_EQ(none.LongValue(), 0);
    EXPECT_EQ(none.DoubleValue(), 0.0);
}

class RemoteConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        RemoteConfig::Reset();
        Log::Clear();
        RemoteConfig::SetDefaults({{"delay", int64_t{20}},
                                   {"flag", true},
                                   {"size", 0.15},
                                   {"order", std::string("Baby,Gym")}});
    }
    // The callback made in Fetch captures this fixture, so a fetch still pending must be dropped
    // before the fixture is destroyed.
    void TearDown() override { RemoteConfig::Reset(); }

    // Each call overwrites the same remote.json. The stream is a temporary that closes at the end
    // of its statement, so the text is written out before the path is returned.
    std::filesystem::path WriteServed(const std::string& json) {
        const auto file = dir.path() / "remote.json";
        std::ofstream(file) << json;
        return file;
    }

    // Starts a fresh fetch and records its outcome when it completes.
    void Fetch() {
        RemoteConfig::FetchAsync(0, [this](FetchStatus s) { outcomes.push_back(s); });
    }

    testsupport::TempFolder dir;
    // Holds outcomes in the order fetches complete, which can differ from the order they were
    // started.
    std::vector<FetchStatus> outcomes;
};

TEST_F(RemoteConfigTest, DefaultsAnswerUntilAFetchedSetIsActivated) {
    EXPECT_EQ(RemoteConfig::GetValue("delay").StringValue(), "20");
    EXPECT_EQ(RemoteConfig::GetValue("flag").StringValue(), "true");
    EXPECT_EQ(RemoteConfig::GetValue("size").StringValue(), "0.15");
    EXPECT_EQ(RemoteConfig::GetValue("delay").Source(), ValueSource::DefaultValue);
    EXPECT_EQ(RemoteConfig::GetValue("unknown").Source(), ValueSource::StaticValue);
    EXPECT_EQ(RemoteConfig::LastFetchStatus(), FetchStatus::NoFetchYet);
    EXPECT_FALSE(RemoteConfig::Activate());

    RemoteConfig::SetServedValuesFile(
        WriteServed(R"({"delay": 45, "flag": false, "size": 0.5, "extra": "x"})"));
    RemoteConfig::SetFetchDelaySeconds(0.5);
    Fetch();
    // 0.45 s falls short of the 0.5 s delay; the further 0.1 s below brings the total to 0.55 s
    // and past it.
    RunFor(0.45);
    EXPECT_TRUE(outcomes.empty());  // not yet: the service answers after its delay
    RunFor(0.1);
    ASSERT_EQ(outcomes, std::vector<FetchStatus>{FetchStatus::Success});
    EXPECT_EQ(RemoteConfig::GetValue("delay").StringValue(), "20");  // fetched, not active

    EXPECT_TRUE(RemoteConfig::Activate());
    EXPECT_FALSE(RemoteConfig::Activate());  // nothing new
    EXPECT_EQ(RemoteConfig::GetValue("delay").StringValue(), "45");
    EXPECT_EQ(RemoteConfig::GetValue("delay").Source(), ValueSource::RemoteValue);
    EXPECT_EQ(RemoteConfig::GetValue("flag").StringValue(), "false");
    EXPECT_EQ(RemoteConfig::GetValue("size").DoubleValue(), 0.5);
    // The served set has no "order", so activation replaces defaults key by key rather than as a
    // whole.
    EXPECT_EQ(RemoteConfig::GetValue("order").Source(), ValueSource::DefaultValue);
    EXPECT_EQ(RemoteConfig::GetValue("extra").StringValue(), "x");
}

TEST_F(RemoteConfigTest, AnUnusableFileFailsTheFetchNamingFileAndProblem) {
    struct Case {
        const char* name;
        std::optional<std::string> json;  // nullopt: no file at all
        const char* problem;
        const char* path = nullptr;  // a file that is not written by the test
    };
    // Valid JSON past the cap, as a broken console might serve it.
    const std::string huge =
        R"({"delay": ")" + std::string(RemoteConfig::kMaxServedBytes, 'x') + R"("})";
    // One bad entry refuses the whole set: "nested value" also serves a usable delay of 45, yet
    // delay must still read "20". The huge text is 13 bytes over the cap, the length of the JSON
    // around its filler. /dev/zero never ends, so reading has to stop at the cap instead of
    // waiting for the end of the file.
    const std::vector<Case> cases = {
        {"missing", std::nullopt, "cannot be read"},
        {"broken JSON", R"({"delay": 45,)", "is not valid JSON"},
        {"not an object", R"([1, 2])", "must hold one JSON object"},
        {"nested value", R"({"delay": 45, "flag": {"on": true}})", "serves object for 'flag'"},
        {"null value", R"({"delay": null})", "serves null for 'delay'"},
        {"larger than the cap", huge, "is larger than 1048576 bytes"},
        {"a device without end", std::nullopt, "is larger than 1048576 bytes", "/dev/zero"},
        {"a folder", std::nullopt, "is a folder, not a file", "/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one fixture, so a log line or outcome left by the previous row could
        // satisfy this row's checks.
        Log::Clear();
        outcomes.clear();
        std::filesystem::path file = c.path   ? c.path
                                     : c.json ? WriteServed(*c.json)
                                              : dir.path() / "absent.json";
        if (!c.json && !c.path) std::filesystem::remove(file);
        RemoteConfig::SetServedValuesFile(file);
        Fetch();
        RunFor(1.0);
        EXPECT_EQ(outcomes, std::vector<FetchStatus>{FetchStatus::Failure});
        EXPECT_EQ(RemoteConfig::LastFetchStatus(), FetchStatus::Failure);
        EXPECT_FALSE(RemoteConfig::Activate());
        EXPECT_EQ(RemoteConfig::GetValue("delay").StringValue(), "20");
        EXPECT_TRUE(Log::Contains(file.string()));
        EXPECT_TRUE(Log::Contains(c.problem));
    }
}

TEST_F(RemoteConfigTest, ScriptedOutcomesComeBeforeTheFileInOrder) {
    RemoteConfig::SetServedValuesFile(WriteServed(R"({"delay": 45})"));
    // Scripted outcomes are handed out in the order fetches start, but each finishes after its own
    // delay. After 0.2 s only the second (0.1 s) is done; after 2.2 s the first (2.0 s) is too.
    RemoteConfig::ScriptNextFetch({.succeeds = false, .delaySeconds = 2.0});
    RemoteConfig::ScriptNextFetch({.values = {{"delay", "7"}}, .delaySeconds = 0.1});
    Fetch();  // scripted failure, slow
    Fetch();  // scripted success, quick
    RunFor(0.2);
    ASSERT_EQ(outcomes, std::vector<FetchStatus>{FetchStatus::Success});
    RemoteConfig::Activate();
    EXPECT_EQ(RemoteConfig::GetValue("delay").StringValue(), "7");
    RunFor(2.0);
    EXPECT_EQ(outcomes, (std::vector<FetchStatus>{FetchStatus::Success, FetchStatus::Failure}));
    // The status follows the fetch that completed last, not the one started last.
    EXPECT_EQ(RemoteConfig::LastFetchStatus(), FetchStatus::Failure);
    EXPECT_EQ(RemoteConfig::GetValue("delay").StringValue(), "7");  // a failure keeps them

    Fetch();  // the script is used up: the file answers
    RunFor(0.5);
    RemoteConfig::Activate();
    EXPECT_EQ(RemoteConfig::GetValue("delay").StringValue(), "45");
}

TEST_F(RemoteConfigTest, OfflineFetchesFailAndNoFileServesNothing) {
    bool online = false;
    // The probe captures the flag by reference, so setting it to true below brings later fetches
    // online without installing a new probe.
    RemoteConfig::SetNetworkProbe([&] { return online; });
    Fetch();
    RunFor(0.5);
    EXPECT_EQ(RemoteConfig::LastFetchStatus(), FetchStatus::Failure);

    online = true;
    Fetch();
    RunFor(0.5);
    EXPECT_EQ(RemoteConfig::LastFetchStatus(), FetchStatus::Success);
    // With no served file set, the fetch succeeds with an empty set. That still counts as new to
    // activate, but leaves every key on its default.
    EXPECT_TRUE(RemoteConfig::Activate());
    EXPECT_EQ(RemoteConfig::GetValue("delay").Source(), ValueSource::DefaultValue);
}

TEST_F(RemoteConfigTest, ACacheAgeReusesARecentFetchAndResetDropsFetchesInFlight) {
    const auto file = WriteServed(R"({"delay": 45})");
    RemoteConfig::SetServedValuesFile(file);
    Fetch();
    RunFor(0.5);
    // With the file gone, a fetch that read it would fail, so the Success below shows that the
    // earlier result was reused.
    std::filesystem::remove(file);
    RemoteConfig::FetchAsync(60.0, {});  // younger than a minute: answered from the last fetch
    RunFor(0.5);
    EXPECT_EQ(RemoteConfig::LastFetchStatus(), FetchStatus::Success);
    Fetch();  // cache age 0: asks the file, which is gone
    RunFor(0.5);
    EXPECT_EQ(RemoteConfig::LastFetchStatus(), FetchStatus::Failure);

    RemoteConfig::ScriptNextFetch({.values = {{"delay", "1"}}});
    Fetch();
    // No time has passed since Fetch, so the scripted success is still pending when the reset
    // drops it.
    RemoteConfig::Reset();
    RunFor(0.5);
    EXPECT_EQ(RemoteConfig::LastFetchStatus(), FetchStatus::NoFetchYet);
    // The two are the first Fetch's success and the failure after the file was removed. The 60 s
    // fetch was given no callback, and the dropped one never reports.
    EXPECT_EQ(outcomes.size(), 2u);
}

}  // namespace
