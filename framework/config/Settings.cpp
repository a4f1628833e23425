/*
 * Looks up named text settings: a value set in this process comes first, then a non-empty
 * environment variable, then the caller's fallback. The overrides sit in one function-local map
 * that Set and Clear change and Get reads; GetNumber goes through Get.
 */
#include "framework/config/Settings.h"

#include <charconv>
#include <cstdlib>
#include <map>

#include "platform/engine/core/Log.h"

namespace BeatFramework {
namespace {
std::map<std::string, std::string, std::less<>>& Overrides() {
    static std::map<std::string, std::string, std::less<>> m;
    return m;
}
}  // namespace

std::string Settings::Get(std::string_view name, std::string_view fallback) {
    if (auto it = Overrides().find(name); it != Overrides().end()) return it->second;
    // A variable that exists but is empty counts as unset, while an empty override is returned as
    // it stands.
    if (const char* env = std::getenv(std::string(name).c_str()); env && *env) return env;
    return std::string(fallback);
}

double Settings::GetNumber(std::string_view name, double fallback) {
    const std::string text = Get(name);
    if (text.empty()) return fallback;
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "1.5x" would pass as 1.5 without
    // the check that the whole text was read.
    if (ec != std::errc() || end != text.data() + text.size()) {
        engine::Log::Error("setting {0} = '{1}' is not a number; {2} is used", name, text,
                           fallback);
        return fallback;
    }
    return value;
}

void Settings::Set(std::string_view name, std::string_view value) {
    Overrides()[std::string(name)] = std::string(value);
}

void Settings::Clear() {
    Overrides().clear();
}

}  // namespace BeatFramework
