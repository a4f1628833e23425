#pragma once
// The typed facade over the preference store: every saved setting of the game is read and
// written here, by its PrefKeyDeclare (or CurrencyType) member, never by key text.
//
// Nothing is cached: every read asks the store and every write goes to it at once. Keys with a
// "{0}" placeholder take a parameter (an integer is written in decimal digits, a text as it
// is). Main thread only.
//
// Sections: generic operations; named accessors; the audio hook.

#include <fmt/format.h>

#include <concepts>
#include <functional>
#include <string>
#include <string_view>

#include "framework/settings/PrefConfig.h"

namespace BeatFramework {

/// The value types a preference key can have.
template <typename T>
concept PrefValueType = std::same_as<T, bool> || std::same_as<T, int> || std::same_as<T, float> ||
    std::same_as<T, std::string> || std::same_as<T, engine::DateTime>;

class PrefsMgr {
public:
    // --- generic operations ---
    // T must be the key's type in PrefConfig (asserted). A key whose text has a placeholder
    // must be given a parameter (asserted). An absent key reads as its default.

    /// The saved value of `key`. A bool is true exactly when the stored integer is 1. A saved
    /// date-time that does not read back is logged and gives the default.
    template <typename T, typename... Params>
    requires PrefValueType<T>
    static T GetValue(PrefKey key, const Params&... parameters) {
        const std::string keyText = KeyText(key, fmt::make_format_args(parameters...));
        if constexpr (std::same_as<T, bool>) {
            return ReadBool(key, keyText);
        } else if constexpr (std::same_as<T, int>) {
            return ReadInt(key, keyText);
        } else if constexpr (std::same_as<T, float>) {
            return ReadFloat(key, keyText);
        } else if constexpr (std::same_as<T, std::string>) {
            return ReadString(key, keyText);
        } else {
            return ReadDateTime(key, keyText);
        }
    }

    /// Saves `value` under `key` at once: a bool as the integer 1 or 0, a date-time as the text
    /// "MM/dd/yyyy HH:mm:ss".
    template <typename T, typename... Params>
    requires PrefValueType<T>
    static void SetValue(PrefKey key, const T& value, const Params&... parameters) {
        const std::string keyText = KeyText(key, fmt::make_format_args(parameters...));
        if constexpr (std::same_as<T, bool>) {
            WriteBool(key, keyText, value);
        } else if constexpr (std::same_as<T, int>) {
            WriteInt(key, keyText, value);
        } else if constexpr (std::same_as<T, float>) {
            WriteFloat(key, keyText, value);
        } else if constexpr (std::same_as<T, std::string>) {
            WriteString(key, keyText, value);
        } else {
            WriteDateTime(key, keyText, value);
        }
    }

    /// For int and float keys, saves the current value plus `value`; other types do nothing.
    template <typename T, typename... Params>
    requires PrefValueType<T>
    static void AddValue(PrefKey key, const T& value, const Params&... parameters) {
        if constexpr (std::same_as<T, int> || std::same_as<T, float>) {
            SetValue<T>(key, value + GetValue<T>(key, parameters...), parameters...);
        }
    }

    // --- named accessors (getter = the setting's name, setter = Set + the name) ---

    static bool IsSoundOn();
    /// Saves the sound switch, then passes it to the audio manager (see the audio hook).
    static void SetIsSoundOn(bool value);
    static bool IsMusicOn();
    /// Saves the music switch, then passes it to the audio manager (see the audio hook).
    static void SetIsMusicOn(bool value);
    static bool IsVibrateOn();
    static void SetIsVibrateOn(bool value);
    static bool IsClickChangeBg();
    static void SetIsClickChangeBg(bool value);
    static bool IsShowTutorialAudition();
    static void SetIsShowTutorialAudition(bool value);
    static bool IsShowTutorialClicker();
    static void SetIsShowTutorialClicker(bool value);
    static bool IsRateGame();
    static void SetIsRateGame(bool value);
    /// Best Snake score of the 0-based level `_level` (key "BestScoreLevelSnake_<level>").
    static int GetBestScoreLevelSnake(int _level);
    static void SetBestScoreLevelSnake(int _level, int _bestscore);
    static bool IsFirstPlayMiniGameSnake();
    static void SetIsFirstPlayMiniGameSnake(bool value);
    /// Looper progress: the index of the first level not yet completed.
    static int CurrentLevelLooper();
    static void SetCurrentLevelLooper(int value);
    /// The chosen Looper ball id.
    static std::string BallSelected();
    static void SetBallSelected(std::string_view value);
    /// True once the ball `idBall` has been unlocked (key "IsBallUnlocked_<id>").
    static bool IsBallUnlocked(std::string_view idBall);
    /// Marks the ball `idBall` unlocked for good.
    static void UnlockBall(std::string_view idBall);
    /// The launch counter.
    static int CntSecssionPlay();
    static void SetCntSecssionPlay(int value);
    static bool IsClickMinigameLooper();
    static void SetIsClickMinigameLooper(bool value);
    static bool IsShowTutorialLooper();
    static void SetIsShowTutorialLooper(bool value);

    // --- the audio hook ---

    /// Installs the functions through which the music and sound setters pass each new value on
    /// to the audio manager. The root installs them once its audio manager exists; empty
    /// functions (the default) mean no root, and the setters only save.
    static void SetAudioSwitchHooks(std::function<void(bool)> musicOn,
                                    std::function<void(bool)> soundOn);

private:
    static std::string KeyText(PrefKey key, fmt::format_args parameters);
    static bool ReadBool(PrefKey key, const std::string& keyText);
    static int ReadInt(PrefKey key, const std::string& keyText);
    static float ReadFloat(PrefKey key, const std::string& keyText);
    static std::string ReadString(PrefKey key, const std::string& keyText);
    static engine::DateTime ReadDateTime(PrefKey key, const std::string& keyText);
    static void WriteBool(PrefKey key, const std::string& keyText, bool value);
    static void WriteInt(PrefKey key, const std::string& keyText, int value);
    static void WriteFloat(PrefKey key, const std::string& keyText, float value);
    static void WriteString(PrefKey key, const std::string& keyText, const std::string& value);
    static void WriteDateTime(PrefKey key, const std::string& keyText,
                              const engine::DateTime& value);
};

}  // namespace BeatFramework
