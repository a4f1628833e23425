/*
 * Turns typed reads and writes of settings into calls on the preference store. The templates in
 * the header first build the stored text with KeyText, then pick the helper for the value's type;
 * that helper checks the type against the table through DefaultOf before it touches the store. The
 * named accessors are thin calls to those templates, each with its key fixed. The only state kept
 * here is the pair of audio hooks, which the sound and music setters call after saving.
 */
#include "framework/settings/PrefsMgr.h"

#include "platform/engine/core/Assert.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/PreferenceStore.h"

namespace BeatFramework {
namespace {

using engine::PreferenceStore;

// Both members have the same type, so their order matters to the brace initialisation in
// SetAudioSwitchHooks: music first, then sound.
struct AudioSwitchHooks {
    std::function<void(bool)> musicOn;
    std::function<void(bool)> soundOn;
};

AudioSwitchHooks& Hooks() {
    // Built on first use, so a setter that runs before any hooks are installed finds two empty
    // functions and only saves.
    static AudioSwitchHooks hooks;
    return hooks;
}

// The default of `key`, which must be of type T: reading a key with another type is a
// programmer error.
template <typename T>
const T& DefaultOf(PrefKey key) {
    const PrefEntry& entry = PrefConfig::Entry(key);
    const T* value = std::get_if<T>(&entry.defaultValue);
    if (!value) {
        // Logged before the assert because the fixed assert message cannot name the key.
        engine::Log::Error("preference '{0}' used with a type other than its own", entry.keyText);
    }
    ENGINE_ASSERT(value != nullptr, "preference read or written with a type other than its own");
    return *value;
}

}  // namespace

// Fills the placeholder: BestScoreLevelSnake with the parameter 3 gives "BestScoreLevelSnake_3". A
// text without a placeholder comes back unchanged, and surplus parameters are ignored.
std::string PrefsMgr::KeyText(PrefKey key, fmt::format_args parameters) {
    const PrefEntry& entry = PrefConfig::Entry(key);
    try {
        return fmt::vformat(entry.keyText, parameters);
    } catch (const fmt::format_error& e) {
        // fmt throws when the placeholder has no argument. Control then falls through to the
        // assert below, which the success path never reaches because it has already returned.
        engine::Log::Error("preference key '{0}' needs a parameter for its placeholder ({1})",
                           entry.keyText, e.what());
    }
    ENGINE_ASSERT(false, "preference key with a placeholder used without its parameter");
    return {};
}

bool PrefsMgr::ReadBool(PrefKey key, const std::string& keyText) {
    // Stored as an integer: only 1 is true, so a 2 written by another program reads false.
    return PreferenceStore::GetInt(keyText, DefaultOf<bool>(key) ? 1 : 0) == 1;
}

int PrefsMgr::ReadInt(PrefKey key, const std::string& keyText) {
    return PreferenceStore::GetInt(keyText, DefaultOf<int>(key));
}

float PrefsMgr::ReadFloat(PrefKey key, const std::string& keyText) {
    return PreferenceStore::GetFloat(keyText, DefaultOf<float>(key));
}

std::string PrefsMgr::ReadString(PrefKey key, const std::string& keyText) {
    return PreferenceStore::GetString(keyText, DefaultOf<std::string>(key));
}

engine::DateTime PrefsMgr::ReadDateTime(PrefKey key, const std::string& keyText) {
    const engine::DateTime& def = DefaultOf<engine::DateTime>(key);
    // The default is passed as text, so an absent key takes the same parsing path as a saved one.
    const std::string text = PreferenceStore::GetString(keyText, def.ToInvariantString());
    if (std::optional<engine::DateTime> parsed = engine::DateTime::ParseInvariant(text)) {
        return *parsed;
    }
    // A damaged text must not stop every later launch: it reads as the default until the
    // next write replaces it.
    engine::Log::Error(
        "preference '{0}': '{1}' is not a date-time of the form MM/dd/yyyy "
        "HH:mm:ss; reading the default {2}",
        keyText, text, def.ToInvariantString());
    return def;
}

void PrefsMgr::WriteBool(PrefKey key, const std::string& keyText, bool value) {
    // Called for its type check alone; the returned default is not used. The other writers do the
    // same.
    DefaultOf<bool>(key);
    PreferenceStore::SetInt(keyText, value ? 1 : 0);
}

void PrefsMgr::WriteInt(PrefKey key, const std::string& keyText, int value) {
    DefaultOf<int>(key);
    PreferenceStore::SetInt(keyText, value);
}

void PrefsMgr::WriteFloat(PrefKey key, const std::string& keyText, float value) {
    DefaultOf<float>(key);
    PreferenceStore::SetFloat(keyText, value);
}

void PrefsMgr::WriteString(PrefKey key, const std::string& keyText, const std::string& value) {
    DefaultOf<std::string>(key);
    PreferenceStore::SetString(keyText, value);
}

void PrefsMgr::WriteDateTime(PrefKey key, const std::string& keyText,
                             const engine::DateTime& value) {
    DefaultOf<engine::DateTime>(key);
    // Checked at the write, while the caller that produced the value is still on the stack.
    ENGINE_ASSERT(value.IsValid(), "saving an impossible date-time");
    PreferenceStore::SetString(keyText, value.ToInvariantString());
}

bool PrefsMgr::IsSoundOn() {
    return GetValue<bool>(PrefKeyDeclare::Sound);
}
void PrefsMgr::SetIsSoundOn(bool value) {
    SetValue(PrefKeyDeclare::Sound, value);
    // The save comes first, so a hook that reads the setting sees the new value. The hook runs on
    // every call, even when the value has not changed.
    if (Hooks().soundOn) Hooks().soundOn(value);
}

bool PrefsMgr::IsMusicOn() {
    return GetValue<bool>(PrefKeyDeclare::Music);
}
void PrefsMgr::SetIsMusicOn(bool value) {
    SetValue(PrefKeyDeclare::Music, value);
    if (Hooks().musicOn) Hooks().musicOn(value);
}

bool PrefsMgr::IsVibrateOn() {
    return GetValue<bool>(PrefKeyDeclare::Vibrate);
}
void PrefsMgr::SetIsVibrateOn(bool value) {
    SetValue(PrefKeyDeclare::Vibrate, value);
}

bool PrefsMgr::IsClickChangeBg() {
    return GetValue<bool>(PrefKeyDeclare::IsClickChangeBg);
}
void PrefsMgr::SetIsClickChangeBg(bool value) {
    SetValue(PrefKeyDeclare::IsClickChangeBg, value);
}

bool PrefsMgr::IsShowTutorialAudition() {
    return GetValue<bool>(PrefKeyDeclare::IsShowTutorialAudition);
}
void PrefsMgr::SetIsShowTutorialAudition(bool value) {
    SetValue(PrefKeyDeclare::IsShowTutorialAudition, value);
}

bool PrefsMgr::IsShowTutorialClicker() {
    return GetValue<bool>(PrefKeyDeclare::IsShowTutorialClicker);
}
void PrefsMgr::SetIsShowTutorialClicker(bool value) {
    SetValue(PrefKeyDeclare::IsShowTutorialClicker, value);
}

bool PrefsMgr::IsRateGame() {
    return GetValue<bool>(PrefKeyDeclare::RateGame);
}
void PrefsMgr::SetIsRateGame(bool value) {
    SetValue(PrefKeyDeclare::RateGame, value);
}

int PrefsMgr::GetBestScoreLevelSnake(int _level) {
    return GetValue<int>(PrefKeyDeclare::BestScoreLevelSnake, _level);
}
void PrefsMgr::SetBestScoreLevelSnake(int _level, int _bestscore) {
    // The value goes before the key parameter, the reverse of this method's own order; both are
    // int, so a swap would still compile. Level 3 with score 120 stores 120 under
    // "BestScoreLevelSnake_3". The old score is overwritten without comparison, so the caller
    // decides what counts as a best.
    SetValue(PrefKeyDeclare::BestScoreLevelSnake, _bestscore, _level);
}

bool PrefsMgr::IsFirstPlayMiniGameSnake() {
    return GetValue<bool>(PrefKeyDeclare::FirstPlaySnake);
}
void PrefsMgr::SetIsFirstPlayMiniGameSnake(bool value) {
    SetValue(PrefKeyDeclare::FirstPlaySnake, value);
}

int PrefsMgr::CurrentLevelLooper() {
    return GetValue<int>(PrefKeyDeclare::CurrentLevelLooper);
}
void PrefsMgr::SetCurrentLevelLooper(int value) {
    SetValue(PrefKeyDeclare::CurrentLevelLooper, value);
}

std::string PrefsMgr::BallSelected() {
    return GetValue<std::string>(PrefKeyDeclare::BallSelected);
}
void PrefsMgr::SetBallSelected(std::string_view value) {
    // The view is copied into a std::string because PrefValueType does not admit string_view.
    SetValue<std::string>(PrefKeyDeclare::BallSelected, std::string(value));
}

bool PrefsMgr::IsBallUnlocked(std::string_view idBall) {
    // Each id has its own flag, which reads false until UnlockBall writes it; that includes
    // "basic", the default selection.
    return GetValue<bool>(PrefKeyDeclare::IsBallUnlocked, idBall);
}
void PrefsMgr::UnlockBall(std::string_view idBall) {
    SetValue(PrefKeyDeclare::IsBallUnlocked, true, idBall);
}

int PrefsMgr::CntSecssionPlay() {
    return GetValue<int>(PrefKeyDeclare::CntSecssionPlay);
}
void PrefsMgr::SetCntSecssionPlay(int value) {
    SetValue(PrefKeyDeclare::CntSecssionPlay, value);
}

bool PrefsMgr::IsClickMinigameLooper() {
    return GetValue<bool>(PrefKeyDeclare::IsClickMinigameLoop);
}
void PrefsMgr::SetIsClickMinigameLooper(bool value) {
    SetValue(PrefKeyDeclare::IsClickMinigameLoop, value);
}

bool PrefsMgr::IsShowTutorialLooper() {
    return GetValue<bool>(PrefKeyDeclare::IsShowTutorialLooper);
}
void PrefsMgr::SetIsShowTutorialLooper(bool value) {
    SetValue(PrefKeyDeclare::IsShowTutorialLooper, value);
}

void PrefsMgr::SetAudioSwitchHooks(std::function<void(bool)> musicOn,
                                   std::function<void(bool)> soundOn) {
    // Replaces both hooks together; passing empty functions detaches the audio side.
    Hooks() = {std::move(musicOn), std::move(soundOn)};
}

}  // namespace BeatFramework
