#pragma once
// A calendar date and time of day, to the second, as a wall clock shows it (no time zone).
// Saved settings keep it as text in the invariant general form "MM/dd/yyyy HH:mm:ss"
// (two-digit month and day, four-digit year, 24-hour time).

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct DateTime {
    // Field order makes the defaulted comparison chronological.
    int year = 1;    // 1..9999
    int month = 1;   // 1..12
    int day = 1;     // 1..days in the month
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..59

    /// The earliest date-time, 01/01/0001 00:00:00 (the value of a date never saved).
    static DateTime MinValue() { return DateTime{}; }
    /// The local wall-clock time now, to the second (the set clock's answer when one is set).
    static DateTime Now();
    /// Replaces the wall clock (tests and the harness play a device at a chosen time of day);
    /// an empty function brings the real clock back.
    static void SetClock(std::function<DateTime()> clock);
    /// This date-time moved by `seconds` (negative: back), across days, months and years;
    /// a result outside years 1 to 9999 is clamped to that range.
    DateTime AddSeconds(int64_t seconds) const;
    DateTime AddDays(int days) const { return AddSeconds(int64_t{days} * 86400); }
    /// Seconds from 01/01/0001 00:00:00 (for ordering and differences).
    int64_t TotalSeconds() const;

    /// True when every field is in its range (the day checked against the month and leap years).
    bool IsValid() const;
    /// The invariant general form "MM/dd/yyyy HH:mm:ss"; an invalid value is written as it is.
    std::string ToInvariantString() const;
    /// Reads the invariant general form; one-digit month, day and time fields are accepted, and
    /// a date without a time means midnight. Anything else, or an impossible date, gives nullopt.
    static std::optional<DateTime> ParseInvariant(std::string_view text);

    auto operator<=>(const DateTime&) const = default;
};

}  // namespace engine
