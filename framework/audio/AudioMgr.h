#pragma once
// AudioMgr: the framework's own sounds (the home tracks, the button click, the Audition node
// sounds) and the music and sound switches of the mixer. The beat characters play their own
// sources. Each sound is a template object with an audio source; one live copy of each (the
// shared copy) is kept for the life of the process, and overlapping plays use pooled copies.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/audio/AudioConfig.h"
#include "platform/engine/core/Object.h"

namespace engine {
class AudioSource;
class MixerAsset;
}  // namespace engine

namespace BeatFramework {

class GameMgr;

class AudioMgr {
public:
    /// Loads the mixer "MainMixed" and every sound template, then applies the saved music and
    /// sound switches. Throws std::runtime_error naming a missing sound template.
    explicit AudioMgr(GameMgr* root);

    GameMgr* gameMgr;
    std::map<SoundID, engine::Ref<engine::AudioSource>> dictAudiosource;
    std::shared_ptr<engine::MixerAsset> mainMixed;
    std::string IDMixer_music;
    std::string IDMixer_sound;
    std::vector<SoundID> musicHomes;
    std::function<void()> callbackLoadAsyncDone;
    int _maxojectloadasync = 0;

    void Init();
    /// Music on: the music parameter to 0 dB; off: -90 dB.
    void MusicOn(bool on);
    void SoundOn(bool on);
    /// At or below -50 dB the music parameter goes to -90 dB; any higher value as given.
    void MusicVolume(float dB);
    void SoundVolume(float dB);

    /// Plays a sound: exclusively (the shared copy restarts) or overlapping (a pooled copy
    /// that returns to the pool one clip length later, on game time).
    void PlaySound(SoundID soundId, bool ignoreDuplicate);
    /// Plays the shared copy and stops it after `duration` seconds of real time.
    void PlaySoundLoop(SoundID soundId, float duration);
    void StopSound(SoundID soundId);
    engine::AudioSource* GetAudioSource(SoundID soundId);
    /// Plays one home track drawn at random. The playing home track is stopped first, so
    /// only one is heard.
    void PlayRandomMusicHome();
    void StopAllMusicHome();
    void LoadAudioSync(std::function<void()> callback);
    void LoadAudioAsync(std::function<void()> callback);
    int MaxObjectLoadAsync() const { return _maxojectloadasync; }
    void SetMaxObjectLoadAsync(int value);

private:
    /// Loads one sound's shared copy into the map; false (logged) when its template is missing.
    bool LoadSound(SoundID id);
};

}  // namespace BeatFramework
