#pragma once
// One row of the table "dataNotification": a daily local notification with its channel, its
// time of day and its repeat interval.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "framework/data/CsvField.h"
#include "framework/data/EnumNames.h"

namespace BeatFramework {

/// Key of a notification record.
enum class NotificationType : int32_t { NotiDaily1 = 0, NotiDaily2 = 1, NotiDaily3 = 2 };

struct ContentNotification {
    NotificationType type = NotificationType::NotiDaily1;  // key; unique in the table
    std::string idChannel;                                 // id of the notification channel
    int32_t id = 0;                                        // id of the notification
    std::string chanelName;         // channel name shown in the system settings
    std::string chanelDescription;  // channel description
    std::string title;
    std::string subtitle;      // read, not used
    std::string content;       // the notification's text
    bool isRepeat = false;     // read, not used: every notification repeats
    int32_t timeHours = 0;     // hour of day, 0-23 (local time)
    int32_t timeMinutes = 0;   // 0-59
    int32_t timeSeconds = 0;   // 0-59
    float intervalTime = 0.f;  // hours between two showings (fractions allowed), above 0
    std::string smallIcon;     // icon names; empty: the app's default icon
    std::string largeIcon;

    /// The columns of "dataNotification"; type, idChannel, id, title, content, the time of day
    /// and the interval must be filled on every row.
    static std::span<const CsvField<ContentNotification>> CsvFields();
};

}  // namespace BeatFramework

template <>
struct EnumNames<BeatFramework::NotificationType> {
    static constexpr std::string_view typeName = "NotificationType";
    static constexpr std::array<EnumMember<BeatFramework::NotificationType>, 3> members{{
        {"NotiDaily1", BeatFramework::NotificationType::NotiDaily1},
        {"NotiDaily2", BeatFramework::NotificationType::NotiDaily2},
        {"NotiDaily3", BeatFramework::NotificationType::NotiDaily3},
    }};
};
