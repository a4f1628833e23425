#pragma once
// One value of the remote settings as the service answers it: its text, where it comes from,
// and typed readings of that text.

#include <cstdint>
#include <optional>
#include <string>

namespace sdk {

/// Where a value comes from.
enum class ValueSource {
    StaticValue,   // the key has neither a served value nor an in-app default
    DefaultValue,  // the in-app default
    RemoteValue,   // a served value, activated
};

class RemoteConfigValue {
public:
    /// The static value: empty text, reading as false, 0 and 0.0.
    RemoteConfigValue() = default;
    RemoteConfigValue(std::string text, ValueSource source);

    ValueSource Source() const { return source_; }
    /// The value's text, exactly as served or as the default was written.
    const std::string& StringValue() const { return text_; }
    /// True for "1", "true", "t", "yes", "y", "on"; false for "0", "false", "f", "no", "n",
    /// "off" and the empty text (letters in any case); nullopt for any other text.
    std::optional<bool> BooleanValue() const;
    /// A decimal integer (optional sign, no blanks) in the 64-bit range; nullopt otherwise.
    std::optional<int64_t> LongValue() const;
    /// A finite decimal number ("20", "0.15", "1e3"); nullopt otherwise.
    std::optional<double> DoubleValue() const;

private:
    std::string text_;
    ValueSource source_ = ValueSource::StaticValue;
};

}  // namespace sdk
