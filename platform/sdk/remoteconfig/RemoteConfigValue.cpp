/*
 * Reads the text of a setting as a bool, an integer or a double, afresh on each call. The readings
 * answer false or zero at once for the static source; otherwise the whole text has to fit the
 * type. A text that does not fit gives nullopt, so a caller can tell it from a real false or 0.
 */
#include "platform/sdk/remoteconfig/RemoteConfigValue.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>

namespace sdk {
namespace {

// Folds only A to Z, whatever the locale. The size test comes first because std::equal reads as
// many characters of `b` as `a` has.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

// from_chars takes a leading '-' but not '+'; a '+' is allowed before a digit or a point.
std::string_view WithoutPlusSign(std::string_view t) {
    // "+5" becomes "5", but "+-5" keeps its plus, so from_chars rejects the doubled sign.
    if (t.size() >= 2 && t.front() == '+' &&
        (std::isdigit(static_cast<unsigned char>(t[1])) || t[1] == '.')) {
        t.remove_prefix(1);
    }
    return t;
}

}  // namespace

RemoteConfigValue::RemoteConfigValue(std::string text, ValueSource source)
    : text_(std::move(text)), source_(source) {}

std::optional<bool> RemoteConfigValue::BooleanValue() const {
    if (source_ == ValueSource::StaticValue) return false;
    static constexpr std::array<std::string_view, 6> kTrue = {"1", "true", "t", "yes", "y", "on"};
    static constexpr std::array<std::string_view, 7> kFalse = {"0", "false", "f", "no",
                                                               "n", "off",   ""};
    for (std::string_view t : kTrue) {
        if (EqualsIgnoreCase(text_, t)) return true;
    }
    for (std::string_view f : kFalse) {
        if (EqualsIgnoreCase(text_, f)) return false;
    }
    return std::nullopt;
}

std::optional<int64_t> RemoteConfigValue::LongValue() const {
    // Without this the empty static text would hold no digits and give nullopt.
    if (source_ == ValueSource::StaticValue) return int64_t{0};
    std::string_view t = WithoutPlusSign(text_);
    int64_t value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // "12abc" parses as 12 with `end` at the 'a', so the second test refuses it; a number beyond
    // 64 bits sets `ec`.
    if (ec != std::errc{} || end != t.data() + t.size()) return std::nullopt;
    return value;
}

std::optional<double> RemoteConfigValue::DoubleValue() const {
    if (source_ == ValueSource::StaticValue) return 0.0;
    std::string_view t = WithoutPlusSign(text_);
    double value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // from_chars also accepts "inf" and "nan", which the finite test turns away.
    if (ec != std::errc{} || end != t.data() + t.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace sdk
