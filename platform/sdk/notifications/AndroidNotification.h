#pragma once
// The records of the local-notification service stand-in: channels, notifications and the
// answers of the service (see AndroidNotificationCenter).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/time/DateTime.h"

namespace sdk {

enum class Importance { None = 0, Low = 2, Default = 3, High = 4 };
/// How much of a notification the lock screen shows.
enum class LockScreenVisibility { Secret = -1, Private = 0, Public = 1 };
/// What the service knows of a notification id.
enum class NotificationStatus {
    Unavailable,  ///< the service cannot tell (not initialised)
    Unknown,      ///< no such notification
    Scheduled,    ///< waiting for its fire time
    Delivered,    ///< shown in the tray
};
/// The answer to a notification-permission request.
enum class PermissionStatus {
    NotRequested,
    Allowed,
    Denied,
    DeniedDontAskAgain,
    RequestPending,
    NotificationsBlockedForThisApp
};

const char* PermissionStatusName(PermissionStatus status);

/// A notification channel (the system settings list it by name).
struct AndroidNotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    Importance importance = Importance::Default;
    bool canBypassDnd = false;
    bool canShowBadge = true;
    bool enableLights = false;
    bool enableVibration = true;
    /// Milliseconds off, on, off, on...; empty: the system's pattern.
    std::vector<int64_t> vibrationPattern;
    /// Channel group id; empty: none.
    std::string group;
    LockScreenVisibility lockScreenVisibility = LockScreenVisibility::Public;
};

/// A notification to schedule.
struct AndroidNotification {
    std::string title;
    std::string text;
    /// Local wall-clock time of the first showing (a past time shows at once).
    engine::DateTime fireTime;
    /// Hours between showings (fractions allowed); unset: it shows once.
    std::optional<double> repeatIntervalHours;
    /// Icon names; empty: the app's default icon.
    std::string smallIcon;
    std::string largeIcon;
};

/// One notification the service keeps, as in its schedule file.
struct ScheduledNotification {
    int id = 0;
    std::string channelId;
    AndroidNotification notification;
    /// Next showing; unset once a one-time notification has shown.
    std::optional<engine::DateTime> nextFireTime;
    /// Shown and not yet dismissed by the player.
    bool inTray = false;
};

/// One call of the game into the service, for tests.
struct NotificationCall {
    std::string
        operation;  ///< "RegisterChannel", "Send", "Update", "Cancel", "CheckStatus", "GetChannel"
    int id = 0;
    std::string channelId;
    AndroidNotification notification;
};

}  // namespace sdk
