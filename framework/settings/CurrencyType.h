#pragma once
// The game's currencies; each member is also a key of the preference table (PrefConfig).

enum class CurrencyType {
    Gold,
};
