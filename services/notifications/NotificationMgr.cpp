/*
 * Turns the rows of a text table into repeating device notifications. The constructor drives it:
 * the table is parsed and checked, the notification service is started, then a coroutine waits for
 * the permission answer and, if it is Allowed, schedules the records. dictNotifies is the shared
 * state: loading replaces it whole and the scheduling methods look records up in it by type, so
 * loading has to come first. On the device a notification is known by its record's id, which is
 * how a later launch finds what an earlier one scheduled.
 */
#include "services/notifications/NotificationMgr.h"

#include <fmt/format.h>

#include <vector>

#include "framework/core/GameMgr.h"
#include "framework/data/CSVSerializer.h"
#include "framework/util/UltilsFuntion.h"
#include "platform/engine/core/Log.h"
#include "platform/sdk/notifications/AndroidNotificationCenter.h"
#include "platform/sdk/notifications/PermissionRequest.h"

namespace BeatFramework {
namespace {

constexpr std::string_view kTableName = "dataNotification";

// Checks one record's time of day and interval; `row` is 1-based after the header.
void CheckRecord(const ContentNotification& r, std::string_view table, int row, int line) {
    // Throws, so the checks below stop at the first bad column and report that one only.
    auto refuse = [&](std::string_view column, int value, int max) {
        throw CsvError::At(table, row, line, column,
                           fmt::format("{0} is not in 0-{1}", value, max));
    };
    if (r.timeHours < 0 || r.timeHours > 23) refuse("timeHours", r.timeHours, 23);
    if (r.timeMinutes < 0 || r.timeMinutes > 59) refuse("timeMinutes", r.timeMinutes, 59);
    if (r.timeSeconds < 0 || r.timeSeconds > 59) refuse("timeSeconds", r.timeSeconds, 59);
    // The negated test also catches NaN, which is not above 0 but would slip past a test for `<=
    // 0`.
    if (!(r.intervalTime > 0))
        throw CsvError::At(
            table, row, line, "intervalTime",
            fmt::format("{0} hours is no repeat interval (it must be above 0)", r.intervalTime));
}

}  // namespace

NotificationMgr::NotificationMgr(GameMgr* root) : gameMgr(root) {
    LoadContentNotify();
    InitNotify();
    if (gameMgr)
        gameMgr->StartCoroutine(RequestNotificationAndroidPermission(),
                                "RequestNotificationAndroidPermission");
}

// --- the table ---

void NotificationMgr::LoadContentNotify() {
    LoadContentNotify(UltilsFuntion::LoadTextFile(kTableName), kTableName);
}

void NotificationMgr::LoadContentNotify(std::string_view text, std::string_view table) {
    std::vector<int> lines;
    const std::vector<ContentNotification> records =
        CSVSerializer::Deserialize<ContentNotification>(text, table, lines);
    // The records are collected in a local map and moved into dictNotifies after the last check,
    // so a table that throws leaves the earlier records in place.
    OrderedMap<NotificationType, ContentNotification> map;
    for (size_t i = 0; i < records.size(); ++i) {
        const int row = static_cast<int>(i + 1);
        const int line = CSVSerializer::LineOf(lines, i + 1);
        CheckRecord(records[i], table, row, line);
        // TryAdd refuses a type that is already there; the error then names the row of the later
        // record, not the first.
        if (!map.TryAdd(records[i].type, records[i]))
            throw CsvError::At(table, row, line, "type",
                               fmt::format("a second record of {0}", EnumName(records[i].type)));
    }
    // If there were no records at all, the loop above did nothing and the table is refused here.
    const ContentNotification* first = map.Find(NotificationType::NotiDaily1);
    if (!first) throw CsvError(std::string(table) + ": no record of NotiDaily1");
    dictNotifies = std::move(map);
    engine::Log::Debug("notifications: {0} record(s)", dictNotifies.size());
    engine::Log::Debug("notifications: {0}", first->content);
}

// --- the permission ---

void NotificationMgr::InitNotify() {
    sdk::AndroidNotificationCenter::Initialize();
}

engine::Routine NotificationMgr::RequestNotificationAndroidPermission() {
    // The request lives in the coroutine's frame, so `pending` can still read it by reference
    // after each suspension.
    const sdk::PermissionRequest request;
    auto pending = [&request] { return request.Status() == sdk::PermissionStatus::RequestPending; };
    while (pending()) co_await engine::NextFrame();
    // Read once, so that the log and the decision below rest on the same answer.
    const sdk::PermissionStatus status = request.Status();
    engine::Log::Debug("notifications: permission {0}", sdk::PermissionStatusName(status));
    if (status == sdk::PermissionStatus::Allowed) SendAllNotification();
}

engine::Routine NotificationMgr::RequestPermissionIOS() {
    // This statement makes the function a coroutine; without it the body would end without
    // returning a Routine.
    co_return;
}

// --- scheduling ---

void NotificationMgr::SendAllNotification() {
    // Just the key is passed on and the record is looked up again, so dictNotifies must not change
    // while this loop runs.
    for (const auto& [type, record] : dictNotifies) SendAndroidNotification(type);
}

void NotificationMgr::RegisterAndroidNotificationChanel(NotificationType type) {
    const ContentNotification* r = dictNotifies.Find(type);
    if (!r) return;
    (void)sdk::AndroidNotificationCenter::GetNotificationChannel(r->idChannel);
    // The id, name and description come from the table; the other options are the same for every
    // channel.
    sdk::AndroidNotificationCenter::RegisterNotificationChannel({
        .id = r->idChannel,
        .name = r->chanelName,
        .description = r->chanelDescription,
        .importance = sdk::Importance::Default,
        .canBypassDnd = true,
        .canShowBadge = true,
        .enableLights = false,
        .enableVibration = true,
        .vibrationPattern = {},
        .group = {},
        .lockScreenVisibility = sdk::LockScreenVisibility::Public,
    });
}

void NotificationMgr::SendAndroidNotification(NotificationType notifyType) {
    const ContentNotification* r = dictNotifies.Find(notifyType);
    if (!r) return;
    // The channel goes first: from Android 8 on, a notification whose channel is not registered is
    // not shown.
    RegisterAndroidNotificationChanel(notifyType);
    const sdk::AndroidNotification notification{
        .title = r->title,
        .text = r->content,
        .fireTime = FireTimeOf(*r, engine::DateTime::Now()),
        .repeatIntervalHours = static_cast<double>(r->intervalTime),
        .smallIcon = r->smallIcon,
        .largeIcon = r->largeIcon,
    };
    using sdk::AndroidNotificationCenter;
    switch (AndroidNotificationCenter::CheckScheduleStatus(r->id)) {
        // Updating under the same id brings changed texts, times or intervals of the table to the
        // waiting notification instead of adding a second one.
        case sdk::NotificationStatus::Scheduled:
            AndroidNotificationCenter::UpdateScheduledNotification(r->id, notification,
                                                                   r->idChannel);
            break;
        case sdk::NotificationStatus::Delivered:
            AndroidNotificationCenter::CancelNotification(r->id);
            break;
        // Nothing is known under this id, so the notification is sent with the table's id rather
        // than a generated one; the status check of a later launch depends on that id.
        case sdk::NotificationStatus::Unknown:
        case sdk::NotificationStatus::Unavailable:
            AndroidNotificationCenter::SendNotificationWithExplicitID(notification, r->idChannel,
                                                                      r->id);
            break;
    }
}

void NotificationMgr::SendNotify(NotificationType type) {
    SendAndroidNotification(type);
}

void NotificationMgr::SendIOSNotification(NotificationType) {}

engine::DateTime NotificationMgr::FireTimeOf(const ContentNotification& record,
                                             engine::DateTime now) {
    // A record for 20:30:00 seen at 21:10 on 5 May has 20 < 21 and gives 6 May 20:30:00; seen at
    // 19:10 it gives 5 May 20:30:00. The date is taken from `day`, so the step over the end of a
    // month or year is left to AddDays.
    engine::DateTime day = record.timeHours < now.hour ? now.AddDays(1) : now;
    return {day.year, day.month, day.day, record.timeHours, record.timeMinutes, record.timeSeconds};
}

}  // namespace BeatFramework
