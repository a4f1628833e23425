#pragma once
// The preference table: for every key, the text it is stored under (which may hold a "{0}"
// placeholder) and its default, whose type is the key's type.

#include <map>
#include <string>
#include <variant>

#include "framework/settings/CurrencyType.h"
#include "framework/settings/PrefKeyDeclare.h"
#include "platform/engine/time/DateTime.h"

namespace BeatFramework {

/// A key of the table: members of different enumerations are different keys.
using PrefKey = std::variant<PrefKeyDeclare, CurrencyType>;

/// A key's default; the alternative held is the key's value type.
using PrefDefault = std::variant<bool, int, float, std::string, engine::DateTime>;

struct PrefEntry {
    std::string keyText;
    PrefDefault defaultValue;
};

class PrefConfig {
public:
    /// The table, built on first use and never changed; every member of both enumerations has
    /// an entry.
    static const std::map<PrefKey, PrefEntry>& KeyPrefs();
    /// The entry of `key`; asserts that the table holds it.
    static const PrefEntry& Entry(PrefKey key);
};

}  // namespace BeatFramework
