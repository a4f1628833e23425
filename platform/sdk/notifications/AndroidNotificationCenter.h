#pragma once
// AndroidNotificationCenter: the device's local-notification service, simulated in the app. It
// keeps channels and notifications in a schedule file in the data folder ("notifications.json",
// Application::persistentDataPath), as the phone keeps them between launches; with no data
// folder it keeps them in memory. Time is the local wall clock (engine::DateTime::Now, which
// tests and the harness may set): whenever the service is used, every notification whose fire
// time has come is shown in the tray and, when it repeats, moves to its next fire time. A
// notification on a channel that was never registered is refused with an error line, as the
// system drops it. A schedule file that cannot be read is moved aside with an error line and
// the service starts empty. Main thread only.
//
// Sections: the service | scripting and records

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/notifications/AndroidNotification.h"

namespace sdk {

class AndroidNotificationCenter {
public:
    static constexpr const char* kFileName = "notifications.json";

    // --- the service ---
    /// Starts the service: reads the schedule file. True when it runs.
    static bool Initialize();
    static bool initialized();
    /// The channel registered under `id`, or nothing.
    static std::optional<AndroidNotificationChannel> GetNotificationChannel(const std::string& id);
    /// Registers a channel; an id registered before keeps its settings and takes the new name
    /// and description, as the system does.
    static void RegisterNotificationChannel(const AndroidNotificationChannel& channel);
    /// Schedules `notification` under `id` on `channelId`, replacing one of that id.
    static void SendNotificationWithExplicitID(const AndroidNotification& notification,
                                               const std::string& channelId, int id);
    /// Replaces the notification scheduled under `id` (schedules it when there is none).
    static void UpdateScheduledNotification(int id, const AndroidNotification& notification,
                                            const std::string& channelId);
    /// Removes notification `id` from the schedule and from the tray.
    static void CancelNotification(int id);
    /// What the service knows of `id`: Delivered while it shows in the tray, else Scheduled
    /// while it waits, else Unknown; Unavailable before Initialize.
    static NotificationStatus CheckScheduleStatus(int id);

    // --- scripting and records ---
    /// The answer that later permission requests get (default Allowed). RequestPending: the
    /// system prompt shows (a system dialog: button 0 allow, button 1 do not allow) and the
    /// requests wait for the player's answer (or AnswerPermission).
    static void SetPermissionAnswer(PermissionStatus answer);
    static PermissionStatus permissionAnswer();
    /// The player answers the permission prompt: every pending request takes `answer`.
    static void AnswerPermission(PermissionStatus answer);
    /// Permission requests made so far.
    static int PermissionRequestCount();
    /// Shows notification `id` in the tray now (as if its time had come); false when unknown.
    static bool ShowInTray(int id);
    /// The player swipes notification `id` out of the tray; false when it is not there.
    static bool DismissFromTray(int id);
    /// Everything the service keeps, in id order, and the channels in registration order.
    static std::vector<ScheduledNotification> Notifications();
    static std::vector<AndroidNotificationChannel> Channels();
    static const std::vector<NotificationCall>& RecordedCalls();
    static void ClearRecordedCalls();
    /// Forgets the service's memory (not the file), the script and the records. Runs at engine
    /// shut-down once the service was used.
    static void Reset();

    // --- for PermissionRequest ---
    struct PendingAnswer {
        PermissionStatus status = PermissionStatus::RequestPending;
    };
    /// Registers a request; it gets the scripted answer now, or later when pending.
    static std::shared_ptr<PendingAnswer> NewPermissionRequest();
};

}  // namespace sdk
