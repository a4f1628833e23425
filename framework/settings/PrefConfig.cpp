/*
 * Builds the preference table once and hands out references into it, so callers share one copy
 * instead of making their own.
 */
#include "framework/settings/PrefConfig.h"

#include "platform/engine/core/Assert.h"

namespace BeatFramework {

const std::map<PrefKey, PrefEntry>& PrefConfig::KeyPrefs() {
    // The literal's type fixes the key's value type: 0 makes an int key, so a float key would need
    // 0.f. Changing a key text orphans values already saved under the old one, and those settings
    // read as their defaults again.
    static const std::map<PrefKey, PrefEntry> table = {
        {PrefKeyDeclare::FirstPlay, {"FirstPlay", true}},
        {PrefKeyDeclare::DailyRefresh, {"DailyRefresh", engine::DateTime::MinValue()}},
        {PrefKeyDeclare::Sound, {"Sound", true}},
        {PrefKeyDeclare::Music, {"Music", true}},
        {PrefKeyDeclare::Vibrate, {"Vibrate", true}},
        {PrefKeyDeclare::FirstEnterGameplay, {"FirstEnterGameplay", true}},
        {PrefKeyDeclare::IsClickChangeBg, {"IsClickChangeBg", false}},
        {PrefKeyDeclare::IsShowTutorialAudition, {"IsShowTutorialAudition", false}},
        {PrefKeyDeclare::RateGame, {"rated", false}},
        {PrefKeyDeclare::BestScoreLevelSnake, {"BestScoreLevelSnake_{0}", 0}},
        {PrefKeyDeclare::FirstPlaySnake, {"FirstPlaySnake", true}},
        {PrefKeyDeclare::IsShowTutorialClicker, {"IsShowTutorialClicker", false}},
        {PrefKeyDeclare::CurrentLevelLooper, {"CurrentLevelLooper", 0}},
        {PrefKeyDeclare::BallSelected, {"BallSelected", std::string("basic")}},
        {PrefKeyDeclare::IsBallUnlocked, {"IsBallUnlocked_{0}", false}},
        {PrefKeyDeclare::CntSecssionPlay, {"CntSecssionPlay", 0}},
        {PrefKeyDeclare::IsClickMinigameLoop, {"IsClickMinigameLoop", false}},
        {PrefKeyDeclare::IsShowTutorialLooper, {"IsShowTutorialLooper", false}},
        {CurrencyType::Gold, {"gold", 0}},
    };
    return table;
}

const PrefEntry& PrefConfig::Entry(PrefKey key) {
    const auto& table = KeyPrefs();
    // Variant keys compare by alternative before value, so FirstPlay and Gold, both 0 in their
    // enumerations, stay distinct.
    auto it = table.find(key);
    // A member added to either enumeration needs a row in the table, or its first lookup trips
    // this assert.
    ENGINE_ASSERT(it != table.end(), "preference key missing from PrefConfig::KeyPrefs");
    return it->second;
}

}  // namespace BeatFramework
