/*
 * Turns taps into progress and progress into a new character. A tap adds progress and arms a wait;
 * a full bar goes through EvoluateBeat to ApplyBeat, which swaps the pooled character, and on to
 * PlayBeat, which starts the clip timer. The wait and the drain after it share one tween handle,
 * and isOffUpdateProgress decides whether Update or the drain draws the fill. SetKeyCollectionBeat
 * has to come before the taps, as it fills the list that EvoluateBeat draws from.
 */
#include "minigames/clicker/SlotBeatClickController.h"

#include <algorithm>

#include "framework/config/ResourceCaches.h"
#include "framework/core/GameMgr.h"
#include "framework/data/GameDataMgr.h"
#include "framework/ui/SimplePool.h"
#include "framework/util/TransformExtension.h"
#include "game/stage/BeatCharacterPool.h"
#include "game/stage/SlotConfig.h"
#include "minigames/clicker/ClickBeatMinigameMgr.h"
#include "platform/engine/animation/SkeletonAnimation.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/time/Random.h"
#include "platform/engine/time/Time.h"

using namespace BeatFramework;

namespace {

GameMgr* Root() {
    return GameMgr::instance;
}

// Raise of the transformation effect above the slot's feet, world units.
constexpr engine::Vec3 kMagicOffset{0.f, 0.7f, 0.f};

void SpawnEffect(PrefabName name, engine::Vec3 position) {
    engine::GameObject* tmpl =
        Root() && Root()->prefabMgr ? Root()->prefabMgr->GetPrefab(name) : nullptr;
    if (tmpl) SimplePool::Spawn(tmpl, position, 0.f);
}

}  // namespace

// --- creation ---

void SlotBeatClickController::Awake() {
    audioSource = gameObject()->GetComponent<engine::AudioSource>();
    engine::Transform* progress =
        TransformExtension::FindTransformRecursive(transform(), "progress");
    goProgressBar = progress ? progress->gameObject() : nullptr;
    engine::Transform* fill =
        progress ? TransformExtension::FindTransformRecursive(progress, "fillbar") : nullptr;
    spriteFillBar = fill ? fill->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
    // SetFillWidth writes both axes of the size, so the height has to be read here, before the
    // first resize.
    if (spriteFillBar) defHeightFillBar = spriteFillBar->size.y;
    if (!audioSource || !spriteFillBar)
        engine::Log::Error(
            "the Clicker slot '{}' lacks its audio source or its \"progress/fillbar\" sprite",
            gameObject()->name());
}

void SlotBeatClickController::SetKeyCollectionBeat(int _keyCollection) {
    keyCollection = _keyCollection;
    currentProgress = 0.f;
    ShowBar(false);
    variants_ = ClickBeatMinigameMgr::PlayableVariants(_keyCollection);
}

// --- the bar ---

bool SlotBeatClickController::IsBarShown() const {
    return goProgressBar && goProgressBar->activeSelf();
}

void SlotBeatClickController::ShowBar(bool on) {
    if (goProgressBar) goProgressBar->SetActive(on);
}

void SlotBeatClickController::SetFillWidth(float width) {
    // The last decay step can take the progress a little below 0; the fill then draws empty.
    if (spriteFillBar) spriteFillBar->size = {std::max(width, 0.f), defHeightFillBar};
}

void SlotBeatClickController::OnMouseUpAsButton() {
    // A tap during the drain hands the bar back to Update. The drain has not lowered the progress,
    // so at 0.5 with the bar half drained the tap gives 0.568 and the fill jumps back up.
    isOffUpdateProgress = false;
    engine::Camera* camera =
        Root() && Root()->mainCamera ? Root()->mainCamera.get() : engine::Camera::main();
    if (camera) {
        engine::Vec2 pointer = engine::Input::mousePosition();
        SpawnEffect(PrefabName::EffectClickBeat,
                    camera->ScreenToWorldPoint({pointer.x, pointer.y, 10.f}));
    }
    // Fifteen taps fill the bar when no frame decays it in between: 14 taps give 0.952, the 15th
    // 1.02. What lies above 1 is dropped, since the progress restarts at 0.
    currentProgress += kProgressPerTap;
    if (currentProgress >= 1.f) {
        EvoluateBeat();
        currentProgress = 0.f;
        SpawnEffect(PrefabName::EffectMagicTransform, transform()->position() + kMagicOffset);
    }
    ShowBar(true);
    // Each tap restarts the one-second wait. Without the kill an earlier wait or drain would still
    // run out and hide the bar under the player's taps.
    tweenAutoHideFillBar.Kill();
    tweenAutoHideFillBar = engine::Tweens::DelayedCall({.clock = engine::Clock::Game,
                                                        .periodSeconds = kWaitBeforeDrain,
                                                        .label = "waitBeforeDrain"},
                                                       [this] { StartDrain(); })
                               .SetLink(this);
}

void SlotBeatClickController::StartDrain() {
    isOffUpdateProgress = true;
    // The drain moves the bar only: the progress keeps its value until the end.
    tweenAutoHideFillBar =
        engine::Tweens::Float(
            {.clock = engine::Clock::Game, .durationSeconds = kDrainSeconds, .label = "drain"},
            currentProgress, 0.f, [this](float value) { SetFillWidth(MAX_FILL_BAR * value); })
            .SetEase(engine::Ease::OutSine)
            .OnComplete([this] {
                ShowBar(false);
                // Without the reset the progress saved up before the drain would still count
                // towards the next tap.
                currentProgress = 0.f;
                isOffUpdateProgress = false;
            })
            .SetLink(this);
}

void SlotBeatClickController::Update() {
    if (isOffUpdateProgress) return;
    if (currentProgress > 0.f) {
        // One tap's 0.068 lasts 124 frames: the last step ends at -0.0002, and the Update after
        // that hides the bar. At 60 frames per second this is about two seconds, so after a single
        // tap the drain comes first.
        currentProgress -= kDecayPerFrame;
        SetFillWidth(currentProgress * MAX_FILL_BAR);
    } else if (IsBarShown()) {
        ShowBar(false);
    }
}

// --- variants ---

void SlotBeatClickController::ApplyBeat(const std::string& idBeat) {
    std::string why;
    engine::GameObject* tmpl = ClickBeatMinigameMgr::BeatTemplate(idBeat, &why);
    if (!tmpl) {
        engine::Log::Error("beat '{}' cannot stand on a Clicker slot: {}", idBeat, why);
        return;
    }
    currentIdBeat = idBeat;
    // BeatTemplate has found the row.
    currentMode = Root()->gameDataMgr->dictDataBeat.Find(idBeat)->modeType;
    // The old character has to go before beatAnimator is overwritten, because DetachCharacter
    // finds it through that field.
    DetachCharacter();
    engine::GameObject* guy = SimplePool::Spawn(tmpl, transform()->position(), 0.f);
    guy->transform()->SetParent(transform(), true);
    guy->transform()->SetLocalScale(tmpl->transform()->localScale());
    beatAnimator = guy->GetComponent<engine::SkeletonAnimation>();
    beatConfig = guy->GetComponent<SlotConfig>();
    // The pool is shared with the stage, which may have given the character back muted.
    beatAnimator->SetMaterialFloat("_FillPhase", 0.f);
    PlayBeat();
}

void SlotBeatClickController::PlayBeat() {
    // Killed before the early return, so that a character without clips leaves no timer running
    // from the one before.
    tweenPlay.Kill();
    indexSound = 0;
    if (!beatConfig || beatConfig->frequenceSounds.empty()) return;
    const DataMode* mode = Root()->gameDataMgr->dictDataMode.Find(currentMode);
    const bool timed = mode && mode->timeLoop > 0.f;
    // Each clip is one step of the theme; the steps run from now.
    if (audioSource) PlayStep(engine::Time::time(), timed ? mode->timeLoop : 0.0);
    if (beatAnimator) {
        beatAnimator->state().ClearTracks();
        beatAnimator->timeScale = 1.f;
        beatAnimator->loop = false;
        beatAnimator->state().SetAnimation(0, "Play", false);
    }
    if (!timed) {
        engine::Log::Error(
            "theme {} has no step length; the Clicker slot plays its first clip once",
            EnumName(currentMode));
        return;
    }
    const double step = mode->timeLoop;
    // With 3 clips and a step of 2 s, clip 0 starts at 0 s, clip 1 at 2 s and clip 2 at 4 s; at 6
    // s the index reaches 3 and PlayBeat begins again, replacing this timer with a new one. The
    // step is captured by value, so the callback does not hold on to the theme's row.
    tweenPlay = engine::Tweens::DelayedCall(
                    {.clock = engine::Clock::Game, .periodSeconds = step, .label = "clickerStep"},
                    [this, step] {
                        if (!beatConfig) return;
                        const auto& clips = beatConfig->frequenceSounds;
                        ++indexSound;
                        if (indexSound >= static_cast<int>(clips.size())) {
                            PlayBeat();
                        } else if (audioSource) {
                            PlayStep(engine::Time::time(), step);
                        }
                    })
                    .SetLoops(-1)
                    .SetLink(this);
}

void SlotBeatClickController::PlayStep(double start, double step) {
    audioSource->PlayPass({.clips = beatConfig->frequenceSounds,
                           .index = indexSound,
                           .passStartSeconds = start,
                           .passSeconds = step});
}

void SlotBeatClickController::EvoluateBeat() {
    // False for an empty list as well, so the draw below is not reached with nothing to draw from.
    const bool another = std::any_of(variants_.begin(), variants_.end(),
                                     [this](const std::string& v) { return v != currentIdBeat; });
    if (!another) {
        // Nothing else to turn into: the same variant starts again.
        if (!currentIdBeat.empty()) ApplyBeat(currentIdBeat);
        return;
    }
    std::string next;
    // Ends because at least one variant differs from the current one. With A, B and C and B on the
    // slot, a draw of B is thrown away and A or C is taken.
    do {
        next = variants_[static_cast<size_t>(
            engine::Random::Range(0, static_cast<int>(variants_.size())))];
    } while (next == currentIdBeat);
    ApplyBeat(next);
}

// --- clearing ---

void SlotBeatClickController::DetachCharacter() {
    ReleaseBeatCharacter(beatAnimator.get());
    beatAnimator = nullptr;
    beatConfig = nullptr;
}

void SlotBeatClickController::ClearBeat() {
    tweenAutoHideFillBar.Kill();
    tweenPlay.Kill();
    // A drain cut off here does not get to its end, so the flag is cleared by hand; left set, it
    // would keep Update from lowering the bar.
    isOffUpdateProgress = false;
    DetachCharacter();
}
