#pragma once
// Settings of the build and the run: values that must not be compiled into the code (keys,
// tokens, unit ids, service hosts). Each is read from an environment variable, or set by a
// command-line flag of the executable, or by a test.

#include <string>
#include <string_view>

namespace BeatFramework {

class Settings {
public:
    /// The value of `name`: set by Set, else the environment variable, else `fallback`.
    static std::string Get(std::string_view name, std::string_view fallback = "");
    /// The value of `name` read as a decimal number (a full stop as the point): `fallback` when
    /// it is unset, and also, with an error line naming the setting, when it is not a number.
    static double GetNumber(std::string_view name, double fallback);
    /// Sets a value for this process (flags and tests); it wins over the environment.
    static void Set(std::string_view name, std::string_view value);
    static void Clear();
};

}  // namespace BeatFramework
