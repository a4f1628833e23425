/*
 * Does date arithmetic by turning a date into seconds from 01/01/0001 and back, and converts dates
 * to and from text. TotalSeconds goes one way and AddSeconds the other, so the leap-day terms in
 * DaysFromYearOne must agree with IsLeapYear. Parsing eats the text from the front, field by
 * field, and checks the finished date last.
 */
#include "platform/engine/time/DateTime.h"

#include <fmt/format.h>

#include <charconv>
#include <ctime>

namespace engine {
namespace {

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, since it indexes the table directly.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && IsLeapYear(year)) return 29;
    return kDays[month - 1];
}

// Reads an unsigned decimal field of minDigits..maxDigits digits from the front of `text`.
bool TakeNumber(std::string_view& text, int minDigits, int maxDigits, int& out) {
    size_t n = 0;
    // Stops at maxDigits and leaves further digits in place, so the caller's next separator check
    // fails: "123/" read as a month leaves "3/".
    while (n < text.size() && n < static_cast<size_t>(maxDigits) && text[n] >= '0' &&
           text[n] <= '9') {
        ++n;
    }
    if (n < static_cast<size_t>(minDigits)) return false;
    // The result needs no check: the characters are known to be digits, and the callers ask for
    // four at most, which fits an int.
    std::from_chars(text.data(), text.data() + n, out);
    text.remove_prefix(n);
    return true;
}

bool TakeChar(std::string_view& text, char c) {
    if (text.empty() || text.front() != c) return false;
    text.remove_prefix(1);
    return true;
}

// A function-local static exists from the first call on, even if that call comes while other
// statics are being initialised.
std::function<DateTime()>& Clock() {
    static std::function<DateTime()> clock;
    return clock;
}

// Days from 01/01/0001 to the given date (proleptic Gregorian calendar).
int64_t DaysFromYearOne(int year, int month, int day) {
    const int64_t y = year - 1;
    // Counts the full years before this one and their leap days: year 5 gives 4 * 365 + 1 = 1461.
    int64_t days = y * 365 + y / 4 - y / 100 + y / 400;
    for (int m = 1; m < month; ++m) days += DaysInMonth(year, m);
    return days + day - 1;
}

}  // namespace

void DateTime::SetClock(std::function<DateTime()> clock) {
    Clock() = std::move(clock);
}

int64_t DateTime::TotalSeconds() const {
    return DaysFromYearOne(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

DateTime DateTime::AddSeconds(int64_t seconds) const {
    static const int64_t kMax = DateTime{9999, 12, 31, 23, 59, 59}.TotalSeconds();
    int64_t total = TotalSeconds() + seconds;
    // Clamping before the split keeps the remainders from going negative and the year within 1 to
    // 9999.
    total = total < 0 ? 0 : (total > kMax ? kMax : total);
    int64_t days = total / 86400;
    const int64_t rest = total % 86400;
    DateTime d;
    d.hour = static_cast<int>(rest / 3600);
    d.minute = static_cast<int>(rest % 3600 / 60);
    d.second = static_cast<int>(rest % 60);
    // Whole 400-year cycles (146097 days), then single years.
    d.year = 1 + static_cast<int>(days / 146097) * 400;
    // What is left is under one cycle, so at most 399 years are stepped through. For 1461 days the
    // loop takes off 365 three times and 366 once, ending on 1 January of year 5.
    days %= 146097;
    while (days >= (IsLeapYear(d.year) ? 366 : 365)) {
        days -= IsLeapYear(d.year) ? 366 : 365;
        ++d.year;
    }
    d.month = 1;
    while (days >= DaysInMonth(d.year, d.month)) {
        days -= DaysInMonth(d.year, d.month);
        ++d.month;
    }
    // The remaining days count from 0, while the day of the month counts from 1.
    d.day = static_cast<int>(days) + 1;
    return d;
}

DateTime DateTime::Now() {
    if (const auto& clock = Clock()) return clock();
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills the caller's own struct, unlike localtime, which returns a shared buffer.
    localtime_r(&now, &local);
    return DateTime{.year = local.tm_year + 1900,
                    .month = local.tm_mon + 1,
                    .day = local.tm_mday,
                    .hour = local.tm_hour,
                    .minute = local.tm_min,
                    // A leap second (60) is folded into the last ordinary second.
                    .second = local.tm_sec > 59 ? 59 : local.tm_sec};
}

bool DateTime::IsValid() const {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return false;
    // Comes after the month check because DaysInMonth needs a month in range.
    if (day < 1 || day > DaysInMonth(year, month)) return false;
    return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

std::string DateTime::ToInvariantString() const {
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", month, day, year, hour, minute,
                       second);
}

std::optional<DateTime> DateTime::ParseInvariant(std::string_view text) {
    DateTime d;
    if (!TakeNumber(text, 1, 2, d.month) || !TakeChar(text, '/') ||
        !TakeNumber(text, 1, 2, d.day) || !TakeChar(text, '/') || !TakeNumber(text, 4, 4, d.year)) {
        return std::nullopt;
    }
    if (!text.empty()) {
        // Text after the year must be a complete time: a lone trailing space, or "12:30" without
        // seconds, is refused.
        if (!TakeChar(text, ' ') || !TakeNumber(text, 1, 2, d.hour) || !TakeChar(text, ':') ||
            !TakeNumber(text, 2, 2, d.minute) || !TakeChar(text, ':') ||
            !TakeNumber(text, 2, 2, d.second) || !text.empty()) {
            return std::nullopt;
        }
    }
    // Up to here only the digit counts and separators are checked; this turns away 02/30/2024 or
    // an hour of 24.
    if (!d.IsValid()) return std::nullopt;
    return d;
}

}  // namespace engine
