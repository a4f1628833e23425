/*
 * Plays sounds through a map from key to one long-lived copy, which also serves as the source that
 * pooled copies are spawned from. Construction fills the map and then applies the saved switches
 * to the mixer. Play calls look the key up and try to load it on a miss, while stop calls only
 * look it up. Stopping acts on the shared copy alone, so an overlapping pooled copy plays on until
 * its timer returns it.
 */
#include "framework/audio/AudioMgr.h"

#include <stdexcept>

#include "framework/core/GameMgr.h"
#include "framework/settings/PrefsMgr.h"
#include "framework/ui/SimplePool.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/audio/MixerAsset.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/time/Random.h"
#include "platform/engine/time/Tween.h"

namespace BeatFramework {

AudioMgr::AudioMgr(GameMgr* root)
    : gameMgr(root), IDMixer_music("MusicVolume"), IDMixer_sound("SoundVolume") {
    // A missing mixer is tolerated, since each volume method checks the pointer; a missing sound
    // template makes Init throw out of this constructor.
    mainMixed = engine::Resources::Load<engine::MixerAsset>("MainMixed");
    if (!mainMixed)
        engine::Log::Error("the mixer 'MainMixed' is missing: music and sound switches do nothing");
    Init();
    MusicOn(PrefsMgr::IsMusicOn());
    SoundOn(PrefsMgr::IsSoundOn());
}

bool AudioMgr::LoadSound(SoundID id) {
    std::string path = AudioConfig::PathOf(id);
    engine::GameObject* tmpl = engine::Resources::LoadPrefab(path);
    engine::AudioSource* source = tmpl ? tmpl->GetComponent<engine::AudioSource>() : nullptr;
    if (!source) {
        engine::Log::Error("sound template '{}' is missing or has no audio source", path);
        return false;
    }
    engine::GameObject* copy = engine::GameObject::Instantiate(tmpl);
    engine::GameObject::DontDestroyOnLoad(copy);
    // The copy rests inactive; the calls that play it directly activate it before Play.
    copy->SetActive(false);
    dictAudiosource[id] = copy->GetComponent<engine::AudioSource>();
    return true;
}

void AudioMgr::Init() {
    dictAudiosource.clear();
    for (const auto& [id, path] : AudioConfig::dictAudioPaths())
        if (!LoadSound(id)) throw std::runtime_error("sound template '" + path + "' is missing");
    for (SoundID id : {SoundID::BackgroundMusicHome_1, SoundID::BackgroundMusicHome_2,
                       SoundID::BackgroundMusicHome_3, SoundID::BackgroundMusicHome_4,
                       SoundID::BackgroundMusicHome_5})
        musicHomes.push_back(id);
}

// This writes the same mixer parameter as MusicVolume, so the later call wins: switching music on
// sets 0 dB even if a lower volume was set before.
void AudioMgr::MusicOn(bool on) {
    if (mainMixed) mainMixed->SetFloat(IDMixer_music, on ? 0.f : AudioConfig::VOLUME_OFF);
}

void AudioMgr::SoundOn(bool on) {
    if (mainMixed) mainMixed->SetFloat(IDMixer_sound, on ? 0.f : AudioConfig::VOLUME_OFF);
}

void AudioMgr::MusicVolume(float dB) {
    if (mainMixed)
        mainMixed->SetFloat(IDMixer_music,
                            dB <= AudioConfig::MIN_MUSIC_VOLUME ? AudioConfig::VOLUME_OFF : dB);
}

void AudioMgr::SoundVolume(float dB) {
    if (mainMixed)
        mainMixed->SetFloat(IDMixer_sound,
                            dB <= AudioConfig::MIN_SFX_VOLUME ? AudioConfig::VOLUME_OFF : dB);
}

void AudioMgr::PlaySound(SoundID soundId, bool ignoreDuplicate) {
    // A load that fails here is logged by LoadSound and the call ends quietly, unlike in Init,
    // where it throws.
    if (!dictAudiosource.count(soundId) && !LoadSound(soundId)) return;
    engine::AudioSource* shared = dictAudiosource[soundId].get();
    // A key whose reference has become empty plays nothing, and is not reloaded because the map
    // still holds the key.
    if (!shared) return;
    // True means the shared copy is reused, so a repeated call restarts the sound instead of
    // layering it.
    if (ignoreDuplicate) {
        shared->gameObject()->SetActive(true);
        shared->Play();
        return;
    }
    engine::GameObject* copy = SimplePool::Spawn(shared->gameObject(), {}, 0.f);
    auto* source = copy->GetComponent<engine::AudioSource>();
    source->Play();
    // With no clip the length is 0, and the copy's return is scheduled without delay.
    double length = shared->clip() ? shared->clip()->length() : 0.0;
    // The timer holds a Ref rather than a raw pointer, because the copy may be destroyed before
    // the clip length has passed; the callback then does nothing.
    engine::Ref<engine::GameObject> ref(copy);
    engine::Tweens::DelayedCall(
        {.clock = engine::Clock::Game, .periodSeconds = length, .label = "soundCopyDespawn"},
        [ref] {
            if (ref) SimplePool::Despawn(ref.get(), false);
        });
}

void AudioMgr::PlaySoundLoop(SoundID soundId, float duration) {
    if (!dictAudiosource.count(soundId) && !LoadSound(soundId)) return;
    engine::AudioSource* shared = dictAudiosource[soundId].get();
    if (!shared) return;
    shared->gameObject()->SetActive(true);
    shared->SetTime(0);
    shared->Play();
    // The callback captures this manager, so the manager must outlive the delay. It looks the
    // sound up again by key when it fires.
    gameMgr->DelayAction(duration, [this, soundId] { StopSound(soundId); });
}

// An unknown key or an empty reference is ignored. The object stays active; only its source stops.
void AudioMgr::StopSound(SoundID soundId) {
    auto it = dictAudiosource.find(soundId);
    if (it != dictAudiosource.end() && it->second) it->second->Stop();
}

engine::AudioSource* AudioMgr::GetAudioSource(SoundID soundId) {
    auto it = dictAudiosource.find(soundId);
    return it == dictAudiosource.end() ? nullptr : it->second.get();
}

void AudioMgr::PlayRandomMusicHome() {
    if (musicHomes.empty()) return;
    // The upper bound must be exclusive for the index to stay in range: five tracks give 0 to 4.
    int index = engine::Random::Range(0, static_cast<int>(musicHomes.size()));
    // Exclusive play restarts only the chosen track's own copy, so a different track would go on
    // sounding without this.
    StopAllMusicHome();
    PlaySound(musicHomes[static_cast<size_t>(index)], true);
}

void AudioMgr::StopAllMusicHome() {
    for (SoundID id : musicHomes) StopSound(id);
}

// Only keys absent from the map are loaded. The callback runs before this returns, even if a load
// failed.
void AudioMgr::LoadAudioSync(std::function<void()> callback) {
    for (const auto& [id, path] : AudioConfig::dictAudioPaths())
        if (!dictAudiosource.count(id)) LoadSound(id);
    if (callback) callback();
}

void AudioMgr::LoadAudioAsync(std::function<void()> callback) {
    callbackLoadAsyncDone = std::move(callback);
    _maxojectloadasync = static_cast<int>(AudioConfig::dictAudioPaths().size());
}

// Setting 0 runs the stored callback inside this call; other values are only recorded.
void AudioMgr::SetMaxObjectLoadAsync(int value) {
    _maxojectloadasync = value;
    if (value == 0 && callbackLoadAsyncDone) callbackLoadAsyncDone();
}

}  // namespace BeatFramework
