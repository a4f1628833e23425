#include "platform/engine/time/DateTime.h"

#include <fmt/format.h>

#include <charconv>
#include <ctime>

namespace engine {
namespace {

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && IsLeapYear(year)) return 29;
    return kDays[month - 1];
}

// Reads an unsigned decimal field of minDigits..maxDigits digits from the front of `text`.
bool TakeNumber(std::string_view& text, int minDigits, int maxDigits, int& out) {
    size_t n = 0;
    while (n < text.size() && n < static_cast<size_t>(maxDigits) && text[n] >= '0' &&
           text[n] <= '9') {
        ++n;
    }
    if (n < static_cast<size_t>(minDigits)) return false;
    std::from_chars(text.data(), text.data() + n, out);
    text.remove_prefix(n);
    return true;
}

bool TakeChar(std::string_view& text, char c) {
    if (text.empty() || text.front() != c) return false;
    text.remove_prefix(1);
    return true;
}

}  // namespace

DateTime DateTime::Now() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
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
        if (!TakeChar(text, ' ') || !TakeNumber(text, 1, 2, d.hour) || !TakeChar(text, ':') ||
            !TakeNumber(text, 2, 2, d.minute) || !TakeChar(text, ':') ||
            !TakeNumber(text, 2, 2, d.second) || !text.empty()) {
            return std::nullopt;
        }
    }
    if (!d.IsValid()) return std::nullopt;
    return d;
}

}  // namespace engine
