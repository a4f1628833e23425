#pragma once
// NotificationMgr: the game's daily local notifications. Built by the root at start; from then
// on it works alone: it reads the table "dataNotification", starts the device's notification
// service and asks for the notification permission; once the permission is granted it
// registers each record's channel and schedules (or updates, or cancels) one repeating
// notification per record, in table order. This happens once per launch; a refused permission
// schedules nothing.
//
// Sections: the table | the permission | scheduling

#include <string_view>

#include "framework/data/OrderedMap.h"
#include "platform/engine/time/DateTime.h"
#include "platform/engine/time/Routine.h"
#include "services/notifications/ContentNotification.h"

namespace BeatFramework {

class GameMgr;

class NotificationMgr {
public:
    /// Reads the table (a bad table throws CsvError, which stops start-up), starts the service
    /// and starts the permission request on the root (none without a root).
    explicit NotificationMgr(GameMgr* gameMgr);

    GameMgr* gameMgr;
    /// The records by type, in table order.
    OrderedMap<NotificationType, ContentNotification> dictNotifies;

    // --- the table ---
    /// Reads "dataNotification" into dictNotifies.
    void LoadContentNotify();
    /// Reads the table text `text` (named `table` in errors). Throws CsvError for a table that
    /// is empty or missing, has two records of one type, no NotiDaily1 record, a time of day
    /// outside 0-23:0-59:0-59, or an interval of 0 hours or less.
    void LoadContentNotify(std::string_view text, std::string_view table);

    // --- the permission ---
    /// Starts the device's notification service.
    void InitNotify();
    /// Asks for the permission, waits frame by frame while the answer is pending, and schedules
    /// everything when it is allowed; any other answer ends without scheduling.
    engine::Routine RequestNotificationAndroidPermission();
    /// Nothing calls it; ends at once.
    engine::Routine RequestPermissionIOS();

    // --- scheduling ---
    /// SendAndroidNotification for every record, in table order.
    void SendAllNotification();
    /// Registers the record's channel, then updates the notification when it is scheduled,
    /// cancels it when it shows in the tray, and sends it otherwise. An unknown type does nothing.
    void SendAndroidNotification(NotificationType notifyType);
    /// Registers (or updates the name and description of) the record's channel.
    void RegisterAndroidNotificationChanel(NotificationType type);
    /// Forwards to SendAndroidNotification (nothing calls it).
    void SendNotify(NotificationType type);
    /// Does nothing (nothing calls it).
    void SendIOSNotification(NotificationType type);

    /// The first showing of `record` seen at local time `now`: today at the record's time of
    /// day, or tomorrow when its hour is before the current hour (the hour alone decides, so a
    /// time earlier in the current hour stays today, already past).
    static engine::DateTime FireTimeOf(const ContentNotification& record, engine::DateTime now);
};

}  // namespace BeatFramework
