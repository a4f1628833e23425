#include "framework/config/Settings.h"

#include <cstdlib>
#include <map>

namespace BeatFramework {
namespace {
std::map<std::string, std::string, std::less<>>& Overrides() {
    static std::map<std::string, std::string, std::less<>> m;
    return m;
}
}  // namespace

std::string Settings::Get(std::string_view name, std::string_view fallback) {
    if (auto it = Overrides().find(name); it != Overrides().end()) return it->second;
    if (const char* env = std::getenv(std::string(name).c_str()); env && *env) return env;
    return std::string(fallback);
}

void Settings::Set(std::string_view name, std::string_view value) { Overrides()[std::string(name)] = std::string(value); }

void Settings::Clear() { Overrides().clear(); }

}  // namespace BeatFramework
