// Local notifications: the fire-time rule, the checks of the table, and launches of the real
// game headless on a device clock of our choosing: everything is scheduled once when the
// permission is granted, the next launch updates what is still scheduled and removes what sits
// in the tray, and a refused or unanswered permission schedules nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "platform/engine/app/Harness.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/time/DateTime.h"
#include "platform/sdk/common/SystemDialog.h"
#include "platform/sdk/notifications/AndroidNotificationCenter.h"
#include "services/notifications/NotificationMgr.h"
#include "support/EngineFixture.h"
#include "support/TempContent.h"
#include "support/TempFolder.h"

using BeatFramework::ContentNotification;
using BeatFramework::NotificationMgr;
using BeatFramework::NotificationType;
using engine::DateTime;
using sdk::AndroidNotificationCenter;

namespace {

// Fifteen column names in the order in which Row writes its values. The two have to change
// together, because a value that is left out moves every later one under the wrong column.
const std::string kHeader =
    "type,idChannel,id,chanelName,chanelDescription,title,subtitle,content,isRepeat,timeHours,timeMinutes,"
    "timeSeconds,intervalTime,smallIcon,largeIcon\n";

// Takes hours, minutes and interval as text, so that a case can pass a value out of range, or
// none. Channel, channel texts and seconds are fixed, and the subtitle and both icons stay empty.
// Row("NotiDaily1", 1, "A", "true", "9", "0", "24") gives "NotiDaily1,daily,1,Daily,Reminders,A,,A
// text,true,9,0,0,24,,". Nothing is quoted, so a title must not hold a comma.
std::string Row(const std::string& type, int id, const std::string& title,
                const std::string& isRepeat, const std::string& hours, const std::string& minutes,
                const std::string& interval) {
    return type + ",daily," + std::to_string(id) + ",Daily,Reminders," + title + ",," + title +
           " text," + isRepeat + "," + hours + "," + minutes + ",0," + interval + ",,\n";
}

// The calls of one kind, as "operation id" or "operation channel".
std::vector<std::string> CallLines() {
    std::vector<std::string> lines;
    // An id of 0 marks a call on a channel, which is then named by its channel id: "Send 1001",
    // but "GetChannel beatmix_daily".
    for (const sdk::NotificationCall& c : AndroidNotificationCenter::RecordedCalls())
        lines.push_back(c.operation + " " + (c.id ? std::to_string(c.id) : c.channelId));
    return lines;
}

size_t Count(const std::string& operation) {
    size_t n = 0;
    // The comparison yields 0 or 1, so the sum is the number of calls whose operation matches the
    // whole name.
    for (const sdk::NotificationCall& c : AndroidNotificationCenter::RecordedCalls())
        n += c.operation == operation;
    return n;
}

}  // namespace

// FireTimeOf gets the current time as an argument, so the rule is tested here without a fixture
// and without replacing the clock.
TEST(NotificationTimeTest, TheHourAloneDecidesBetweenTodayAndTomorrow) {
    // Half past the hour makes the rule visible. For 20:00 the hour 20 is not below 20, so the day
    // stays the 10th although the time went by 30 minutes ago; for 19:00 the hour 19 is below 20,
    // so the day becomes the 11th.
    const DateTime evening{2026, 3, 10, 20, 30, 0};
    struct Case {
        int hours, minutes, seconds;
        DateTime now, expect;
    } cases[] = {
        {20, 0, 0, evening, {2026, 3, 10, 20, 0, 0}},  // this hour, already past: today
        {19, 0, 0, evening, {2026, 3, 11, 19, 0, 0}},  // an earlier hour: tomorrow
        {21, 0, 0, evening, {2026, 3, 10, 21, 0, 0}},  // later: today
        {7, 15, 5, {2026, 12, 31, 23, 59, 59}, {2027, 1, 1, 7, 15, 5}},  // across the year
        {8, 0, 0, {2028, 2, 28, 9, 0, 0}, {2028, 2, 29, 8, 0, 0}},       // onto a leap day
        {8, 0, 0, {2027, 2, 28, 9, 0, 0}, {2027, 3, 1, 8, 0, 0}},        // past a common February
    };
    for (const Case& c : cases) {
        ContentNotification r;
        r.timeHours = c.hours;
        r.timeMinutes = c.minutes;
        r.timeSeconds = c.seconds;
        EXPECT_EQ(NotificationMgr::FireTimeOf(r, c.now), c.expect)
            << c.now.ToInvariantString() << " " << c.hours;
    }
}

// The content root is the source content, from which the constructor of NotificationMgr fills
// dictNotifies. That is why these tests find the shipped records without loading anything
// themselves.
class NotificationTableTest : public EngineTest {
protected:
    std::vector<std::filesystem::path> contentRoots() const override {
        return {BEATMIX_SOURCE_CONTENT};
    }
};

TEST_F(NotificationTableTest, TheShippedTableHasADailyNotificationPerTypeInOrder) {
    NotificationMgr mgr(nullptr);
    std::vector<NotificationType> order;
    for (const auto& [type, record] : mgr.dictNotifies) {
        order.push_back(type);
        EXPECT_FALSE(record.title.empty());
        EXPECT_FALSE(record.content.empty());
        EXPECT_FLOAT_EQ(record.intervalTime, 24.f);
    }
    // Comparing the whole list catches a missing type, an extra one and a changed order at once.
    // The launch test further down expects its calls in this same order.
    EXPECT_EQ(order, (std::vector<NotificationType>{NotificationType::NotiDaily1,
                                                    NotificationType::NotiDaily2,
                                                    NotificationType::NotiDaily3}));
}

// One manager serves all the cases and starts with the three shipped records. Every load must
// throw and leave three records behind, so a load may not empty the table before its new text has
// passed the checks.
TEST_F(NotificationTableTest, ABrokenTableIsRefusedNamingWhereAndKeepsTheLoadedRecords) {
    NotificationMgr mgr(nullptr);
    struct Case {
        std::string text, message;
    } cases[] = {
        {"", "no header row"},
        {kHeader, "no record of NotiDaily1"},
        {kHeader + Row("NotiDaily2", 2, "B", "true", "9", "0", "24"), "no record of NotiDaily1"},
        {kHeader + Row("NotiDaily1", 1, "A", "true", "9", "0", "24") +
             Row("NotiDaily1", 2, "B", "true", "9", "0", "24"),
         "row 2 (line 3), column type: a second record of NotiDaily1"},
        {kHeader + Row("NotiDaily1", 1, "A", "true", "24", "0", "24"),
         "column timeHours: 24 is not in 0-23"},
        {kHeader + Row("NotiDaily1", 1, "A", "true", "9", "60", "24"),
         "column timeMinutes: 60 is not in 0-59"},
        {kHeader + Row("NotiDaily1", 1, "A", "true", "9", "0", "0"), "column intervalTime"},
        {kHeader + Row("NotiDaily1", 1, "A", "true", "9", "0", ""), "intervalTime: empty"},
        {kHeader + Row("NotiDaily1", 1, "A", "yes", "9", "0", "24"), "column isRepeat"},
    };
    for (const Case& c : cases) {
        try {
            mgr.LoadContentNotify(c.text, "dataNotification");
            // Reached when the load did not throw. It records the failure without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const CsvError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            // The second argument of LoadContentNotify has to appear in the message, so that the
            // reader learns which table is broken.
            EXPECT_NE(std::string(e.what()).find("dataNotification"), std::string::npos)
                << e.what();
        }
        EXPECT_EQ(mgr.dictNotifies.size(), 3u);
    }
}

// Each Harness built in a test is one launch of the game. Launches within a test share the data
// folder and the clock, which is how a later launch finds the schedule of an earlier one;
// GoogleTest builds a new fixture, and so a new folder, for the next test.
class NotificationLaunchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The function reads the member at each call, so a test moves the device time by assigning
        // to clock. Running frames does not change it.
        DateTime::SetClock([this] { return clock; });
    }
    // The installed function holds a pointer to this fixture, so it has to be gone before the
    // fixture is destroyed.
    void TearDown() override { DateTime::SetClock({}); }

    // The hook runs before the first frame, early enough to choose the answer to the permission
    // request that the game makes once it runs.
    engine::HarnessOptions Options(std::function<void()> before = {}) {
        engine::HarnessOptions o = beatmix::GameHarnessOptions();
        o.dataFolder = data.path();
        o.beforeFirstFrame = std::move(before);
        return o;
    }

    testsupport::TempFolder data;
    // At 08:00 the three shipped times, 12:00, 19:30 and 21:00, are all still ahead, so a plain
    // launch puts them on this day with nothing in the tray.
    DateTime clock{2026, 3, 10, 8, 0, 0};
};

TEST_F(NotificationLaunchTest, APermittedLaunchSchedulesEveryRecordOnceInTableOrder) {
    engine::Harness h(Options());
    h.Advance(3.0);
    EXPECT_EQ(AndroidNotificationCenter::PermissionRequestCount(), 1);
    // Each record registers its channel first, then asks for its status and sends.
    const std::vector<std::string> expected = {"GetChannel beatmix_daily",
                                               "RegisterChannel beatmix_daily",
                                               "CheckStatus 1001",
                                               "Send 1001",
                                               "GetChannel beatmix_daily",
                                               "RegisterChannel beatmix_daily",
                                               "CheckStatus 1002",
                                               "Send 1002",
                                               "GetChannel beatmix_minigames",
                                               "RegisterChannel beatmix_minigames",
                                               "CheckStatus 1003",
                                               "Send 1003"};
    // Twelve calls, four for each of the three records. The channel is registered again for 1002
    // although 1001 has just registered the same one.
    EXPECT_EQ(CallLines(), expected);

    const std::vector<sdk::ScheduledNotification> kept = AndroidNotificationCenter::Notifications();
    ASSERT_EQ(kept.size(), 3u);
    const DateTime fireTimes[] = {
        {2026, 3, 10, 12, 0, 0}, {2026, 3, 10, 19, 30, 0}, {2026, 3, 10, 21, 0, 0}};
    for (size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(kept[i].notification.fireTime, fireTimes[i]);
        EXPECT_EQ(kept[i].notification.repeatIntervalHours, 24.0);
        EXPECT_FALSE(kept[i].notification.title.empty());
        EXPECT_FALSE(kept[i].inTray);
    }
    const std::vector<sdk::AndroidNotificationChannel> channels =
        AndroidNotificationCenter::Channels();
    // Three registrations leave two channels, because 1001 and 1002 share beatmix_daily.
    ASSERT_EQ(channels.size(), 2u);
    const sdk::AndroidNotificationChannel& c = channels[0];
    EXPECT_EQ(c.id, "beatmix_daily");
    EXPECT_EQ(c.importance, sdk::Importance::Default);
    EXPECT_TRUE(c.canBypassDnd && c.canShowBadge && c.enableVibration);
    EXPECT_FALSE(c.enableLights);
    EXPECT_TRUE(c.vibrationPattern.empty() && c.group.empty());
    EXPECT_EQ(c.lockScreenVisibility, sdk::LockScreenVisibility::Public);
    // This file carries the schedule over to the next launch.
    EXPECT_TRUE(std::filesystem::exists(data.path() / AndroidNotificationCenter::kFileName));

    h.Advance(5.0);  // once per launch
    EXPECT_EQ(Count("Send"), 3u);
    EXPECT_EQ(AndroidNotificationCenter::PermissionRequestCount(), 1);
}

// The status of each id decides what the second launch does: 1001 and 1003 are still scheduled and
// get an update, while 1002 is in the tray and is cancelled without being sent again.
TEST_F(NotificationLaunchTest, TheNextLaunchUpdatesWhatIsScheduledAndRemovesWhatIsInTheTray) {
    {
        // The inner block ends the first launch before the second begins; both use the same data
        // folder.
        engine::Harness h(Options());
        h.Advance(3.0);
        ASSERT_EQ(AndroidNotificationCenter::Notifications().size(), 3u);
        ASSERT_TRUE(AndroidNotificationCenter::ShowInTray(1002));  // the player has not opened it
    }
    // A new build changed the texts and made one record "not repeating".
    TempContent content;
    // The ids are those of the shipped table, since the stored notifications are found again by
    // id.
    content.WriteText("dataNotification.csv",
                      kHeader + Row("NotiDaily1", 1001, "Fresh beats", "false", "12", "0", "24") +
                          Row("NotiDaily2", 1002, "Evening", "true", "19", "30", "24") +
                          Row("NotiDaily3", 1003, "Challenge", "true", "21", "0", "12.5"));
    // An hour later, but still before 12:00. A clock past noon would have moved 1001 out of the
    // scheduled state that this test needs.
    clock = {2026, 3, 10, 9, 0, 0};
    engine::HarnessOptions o = Options();
    // The temporary root goes in front so that its table is found before the shipped one.
    o.contentRoots.insert(o.contentRoots.begin(), content.root());
    engine::Harness h(o);
    h.Advance(3.0);
    // The calls counted here are those of the second launch; the three sends of the first are no
    // longer in the record.
    EXPECT_EQ(Count("Send"), 0u);
    EXPECT_EQ(Count("Update"), 2u);
    EXPECT_EQ(Count("Cancel"), 1u);
    const std::vector<sdk::ScheduledNotification> kept = AndroidNotificationCenter::Notifications();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].id, 1001);
    EXPECT_EQ(kept[0].notification.title, "Fresh beats");
    EXPECT_EQ(kept[0].notification.repeatIntervalHours, 24.0);  // repeats whatever isRepeat says
    EXPECT_EQ(kept[1].id, 1003);
    EXPECT_EQ(kept[1].notification.repeatIntervalHours, 12.5);
}

TEST_F(NotificationLaunchTest, AScheduleFileThatCannotBeReadIsMovedAsideAndTheLaunchSchedulesAnew) {
    const std::filesystem::path file = data.path() / AndroidNotificationCenter::kFileName;
    const std::string older = file.string() + ".corrupt";
    // Occupies the first name for a file moved aside, so the launch has to find another one.
    std::ofstream(older) << "an earlier unreadable schedule";
    // JSON that breaks off inside an array. Both streams are temporaries and close at the end of
    // their statement, so the files are complete on disk before the game starts.
    std::ofstream(file) << "{\"channels\": [";
    engine::Harness h(Options());
    h.Advance(3.0);
    EXPECT_TRUE(engine::Log::Contains("moved aside"));
    // The earlier one is kept as it was; this one takes the next free name.
    std::ifstream kept(older);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}),
              "an earlier unreadable schedule");
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".corrupt-2"));
    EXPECT_EQ(AndroidNotificationCenter::Notifications().size(), 3u);
    // With the old schedule unreadable no id is known, so all three records are sent as new.
    EXPECT_EQ(Count("Send"), 3u);
}

TEST_F(NotificationLaunchTest, APastTimeOfThisHourStaysTodayAndShowsAtOnce) {
    clock = {2026, 3, 10, 12, 30, 0};
    engine::Harness h(Options());
    h.Advance(3.0);
    const std::vector<sdk::ScheduledNotification> kept = AndroidNotificationCenter::Notifications();
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0].notification.fireTime, (DateTime{2026, 3, 10, 12, 0, 0}));
    EXPECT_TRUE(kept[0].inTray);
    // The next time counts from the planned 12:00 and not from the launch at 12:30: 12:00 plus 24
    // hours is 12:00 on the 11th.
    EXPECT_EQ(kept[0].nextFireTime, (DateTime{2026, 3, 11, 12, 0, 0}));
    EXPECT_FALSE(kept[1].inTray);
}

TEST_F(NotificationLaunchTest, ARefusedPermissionSchedulesNothing) {
    for (sdk::PermissionStatus refusal :
         {sdk::PermissionStatus::Denied, sdk::PermissionStatus::NotificationsBlockedForThisApp}) {
        engine::Harness h(
            Options([refusal] { AndroidNotificationCenter::SetPermissionAnswer(refusal); }));
        h.Advance(3.0);
        EXPECT_EQ(AndroidNotificationCenter::PermissionRequestCount(), 1);
        // Without permission not even a channel is registered. The three counts cannot be
        // negative, so a sum of 0 means that each is 0.
        EXPECT_EQ(Count("Send") + Count("Update") + Count("RegisterChannel"), 0u);
        EXPECT_TRUE(AndroidNotificationCenter::Notifications().empty());
    }
}

TEST_F(NotificationLaunchTest, NothingIsScheduledUntilThePlayerAnswersThePrompt) {
    // A pending request leaves the system dialog open until a button is pressed, instead of
    // answering at once.
    engine::Harness h(Options([] {
        AndroidNotificationCenter::SetPermissionAnswer(sdk::PermissionStatus::RequestPending);
    }));
    // Longer than the 3 seconds in which the other launches finish scheduling, so an empty
    // schedule here is due to the open prompt.
    h.Advance(5.0);
    EXPECT_TRUE(sdk::SystemDialog::IsShowing());
    EXPECT_TRUE(AndroidNotificationCenter::Notifications().empty());
    h.ClickAt(sdk::SystemDialog::ButtonPoint(0));  // "allow"
    h.Step(3);
    EXPECT_FALSE(sdk::SystemDialog::IsShowing());
    EXPECT_EQ(AndroidNotificationCenter::Notifications().size(), 3u);
}
