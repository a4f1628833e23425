/*
 * Runs one slot of the stage, which holds either a dimmed idle placeholder or a pooled character
 * playing a beat. ApplyBeat checks a beat's template, spawns its character and hands over to
 * PlayMatchingOrchestra, which works out from the shared clock values where the beat must join.
 * After that ReplayBeat starts each further pass and moves currentIndexSound through the clips.
 * Pausing blocks those replays, and resuming joins the clock again instead of continuing from the
 * old position. RemoveBeat and ResetSlot both release the character and bring the placeholder
 * back. The touch handlers at the end act in basic mode only.
 */
#include "game/stage/SlotBeatController.h"

#include <cmath>

#include <fmt/format.h>

#include "framework/config/GameConfig.h"
#include "framework/core/GameEvents.h"
#include "framework/core/GameMgr.h"
#include "framework/core/GeneralVariables.h"
#include "framework/core/TimeMgr.h"
#include "framework/core/UIMgr.h"
#include "framework/data/GameDataMgr.h"
#include "framework/ui/SimplePool.h"
#include "framework/util/UltilsFuntion.h"
#include "game/screens/UIGameplay.h"
#include "game/stage/BeatCharacterPool.h"
#include "game/stage/GameplayMgr.h"
#include "game/stage/SlotConfig.h"
#include "game/stage/StageAds.h"
#include "platform/engine/animation/FrameAnimator.h"
#include "platform/engine/animation/SkeletonAnimation.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/time/Random.h"
#include "platform/engine/time/Time.h"

using namespace BeatFramework;

namespace {

GameMgr* Root() {
    return GameMgr::instance;
}

GameplayMgr* Stage() {
    return Root() ? Root()->gameplayMgr.get() : nullptr;
}

// Goes through Root() unchecked, so a GameMgr must exist before anything here asks for the step
// length; Stage() below the same root tolerates its absence.
float StepLength() {
    return Root()->gameDataMgr->GetTimeLoopMode();
}

// Follows touch 0 only, and gives the world origin when there is no main camera.
engine::Vec3 TouchWorldPoint() {
    engine::Camera* cam = engine::Camera::main();
    engine::Vec2 p = engine::Input::GetTouch(0).position;
    return cam ? cam->ScreenToWorldPoint({p.x, p.y, 0}) : engine::Vec3{};
}

}  // namespace

// --- animation and look of the placed character ---

void SlotBeatController::SetAnimationSpeed(float speed) {
    if (beatGuyAnimator) beatGuyAnimator->timeScale = speed;
}

// Clears the tracks and sets the speed back to 1, so a character frozen by PauseBeat moves again.
// The loop then starts trackTime seconds in, which lets a joining character match a pass already
// under way.
void SlotBeatController::StartPlayAnimation(float trackTime) {
    if (!beatGuyAnimator) return;
    engine::AnimationState& state = beatGuyAnimator->state();
    state.ClearTracks();
    beatGuyAnimator->timeScale = 1.f;
    if (engine::TrackEntry* entry = state.SetAnimation(0, "Play", true))
        entry->SetTrackTime(trackTime);
}

void SlotBeatController::SetFillPhase(float phase) {
    if (beatGuyAnimator) beatGuyAnimator->SetMaterialFloat("_FillPhase", phase);
}

void SlotBeatController::SetSortingOrder(int order) {
    if (auto* group = gameObject()->GetComponent<engine::SortingGroup>())
        group->sortingOrder = order;
}

// --- placeholder ---

void SlotBeatController::LoadDefaulGuy() {
    // The old placeholder goes first, so a second call, for example after a theme change, does not
    // leave two in the slot.
    if (defaultGuy) engine::GameObject::Destroy(defaultGuy.get());
    defaultGuy = nullptr;
    const DataMode* mode =
        Root()->gameDataMgr->dictDataMode.Find(GeneralVariables::beatModeSelected);
    engine::GameObject* tmpl =
        mode ? engine::Resources::LoadPrefab(mode->charDefaultPrefab) : nullptr;
    if (!tmpl) {
        engine::Log::Error("the placeholder of the theme is missing; the slot stays empty");
        return;
    }
    engine::GameObject* guy = engine::GameObject::Instantiate(tmpl, transform());
    guy->transform()->SetLocalPosition({0, 0, 0});
    defaultGuy = guy;
    // Needs defaultGuy to be set already, since both calls return at once without it.
    PlayRandomAnimIdle();
    HighLight(false);
}

// Each call plays one idle animation and books the next call 2.3 to 5 seconds later, so the chain
// feeds itself. Killing the handle first keeps a single chain per slot however often this is
// called. Without a placeholder the chain ends here.
void SlotBeatController::PlayRandomAnimIdle() {
    tweenPlayAnimDefGuy.Kill();
    if (!defaultGuy) return;
    if (auto* animator = defaultGuy->GetComponent<engine::FrameAnimator>()) {
        animator->speed = engine::Random::Range(1.f, 1.2f);
        animator->Play(fmt::format("Idle_{0}", engine::Random::Range(1, 4)), 0, 0.f);
    }
    tweenPlayAnimDefGuy =
        engine::Tweens::DelayedCall({.clock = engine::Clock::Game,
                                     .periodSeconds = engine::Random::Range(2.3f, 5.f),
                                     .label = "idleAnim"},
                                    [this] { PlayRandomAnimIdle(); })
            .SetLink(this);
}

void SlotBeatController::HighLight(bool isOn) {
    if (!defaultGuy) return;
    engine::Color c = isOn ? engine::Color::White() : GameConfig::COLOR_DEFAULTGUY_OFF;
    // The true argument takes in inactive children too, so the tint is also right on a placeholder
    // hidden behind a character.
    for (auto* r : defaultGuy->GetComponentsInChildren<engine::SpriteRenderer>(true)) r->color = c;
}

// --- placing and playing ---

void SlotBeatController::ApplyBeat(const std::string& idBeat, bool isShowAds) {
    // All checks run on the template before the slot is touched, so a beat that fails them leaves
    // the slot's state as it was. PlayMatchingOrchestra relies on the clip list being non-empty.
    const DataBeat* beat = Root()->gameDataMgr->dictDataBeat.Find(idBeat);
    engine::GameObject* tmpl = beat ? beat->guyPrefab : nullptr;
    auto* config = tmpl ? tmpl->GetComponent<SlotConfig>() : nullptr;
    if (!beat || !tmpl || !config || config->frequenceSounds.empty() ||
        !tmpl->GetComponent<engine::SkeletonAnimation>() ||
        !tmpl->GetComponent<engine::AudioSource>()) {
        engine::Log::Error(
            "beat '{}' cannot be placed: it is missing from the table or its template is incomplete",
            idBeat);
        return;
    }
    // The slot holds the beat now; the placeholder steps aside.
    id = idBeat;
    currentIndexSound = 0;
    isEmpty = false;
    if (defaultGuy) defaultGuy->SetActive(false);
    // Read from the template because a pooled character may still carry the scale of its last use;
    // it is put back after parenting.
    engine::Vec3 templateScale = tmpl->transform()->localScale();
    // The beat's character from the pool, on the slot, with its clips and cycle.
    engine::GameObject* guy = SimplePool::Spawn(tmpl, transform()->position(), 0.f);
    beatGuyAnimator = guy->GetComponent<engine::SkeletonAnimation>();
    auto* guyConfig = guy->GetComponent<SlotConfig>();
    cycleLoop = guyConfig->cycleLoop;
    frequenceSounds = guyConfig->frequenceSounds;
    isReplayNextStep = guyConfig->isReplayAnimNextStep;
    soundBeat = guy->GetComponent<engine::AudioSource>();
    guy->transform()->SetParent(transform(), false);
    guy->transform()->SetLocalScale(templateScale);
    guy->transform()->SetLocalPosition({0, 0, 0});
    SetFillPhase(0.f);
    // In step with the clock, announced to the stage; the placeholder's idle timer ends.
    PlayMatchingOrchestra();
    // Raised only once the character, clips and cycle are set, so listeners see a slot that is
    // already playing.
    if (Root()->gameEvents) Root()->gameEvents->onAddNewBeat.Invoke(this);
    tweenPlayAnimDefGuy.Kill();
    // The drag interstitial, paced from the last stamp.
    GameplayMgr* stage = Stage();
    float now = static_cast<float>(engine::Time::time());
    // With fewer than two filled slots the stamp just moves to now, so the wait starts from the
    // latest such placement. Beyond that, the stamp is renewed once the delay has passed, even if
    // isShowAds is false and nothing is shown.
    if (!stage || stage->CountSlotFilled() < 2) {
        TimeMgr::lastTimeShowInterDragItem = now;
    } else if (StageAds::IsShowInterDragItem() &&
               now - TimeMgr::lastTimeShowInterDragItem > StageAds::DelayShowInterDragItem()) {
        TimeMgr::lastTimeShowInterDragItem = now;
        if (isShowAds) StageAds::ShowInterstitial();
    }
}

// Joins the beat to the running clock, both when it is placed and when it is resumed. The clip
// comes from the global step index and the offset from the time played, so nothing depends on when
// the slot last sounded. The step length and cycleLoop form a divisor and must be above zero.
void SlotBeatController::PlayMatchingOrchestra() {
    if (frequenceSounds.empty()) return;
    const float t = GeneralVariables::timeBeatPlaying;
    const int s = GeneralVariables::currentIndexClipBeat;
    const int n = static_cast<int>(frequenceSounds.size());
    const int c = cycleLoop;
    const float L = StepLength();
    // The double modulo keeps the index in range for a negative step too: with 3 clips, step 5
    // gives 2 and step -1 gives 2.
    currentIndexSound = ((s % n) + n) % n;
    // The offset into the beat's pass, in single precision and in this order of operations.
    const float passes = std::trunc(t / (L * static_cast<float>(c)));
    // With a step of 2 s, a cycle of 4 and 19 s played, a pass lasts 8 s; two are complete, so the
    // offset is 3 s.
    const float o = t - ((passes * L) * static_cast<float>(c));
    float trackTime = o;
    // An animation that spans several clips must also skip the earlier ones: at index 2 with 2 s
    // steps, an offset of 3 s becomes a track time of 7 s. The audio offset stays at 3 s.
    if (n >= 2 && currentIndexSound >= 1 && !isReplayNextStep)
        trackTime = o + L * static_cast<float>(currentIndexSound);
    StartPlayAnimation(trackTime);
    // The index is kept for the audio below, while the field already moves on to the clip
    // ReplayBeat will play next.
    const int index = currentIndexSound;
    currentIndexSound = (currentIndexSound + 1) % n;
    if (!soundBeat) return;
    GameplayMgr* stage = Stage();
    // With no stage there is no exact clock to schedule against, so the clip simply starts at the
    // offset.
    if (!stage) {
        soundBeat->SetClip(frequenceSounds[static_cast<size_t>(index)]);
        soundBeat->SetTime(o);
        soundBeat->Play();
        return;
    }
    // The audio joins the pass that began at the same boundary, measured on the exact clock,
    // so that the joining beat is in phase with the others to the sample at any frame rate.
    const double pass = static_cast<double>(L * static_cast<float>(c));
    soundBeat->PlayPass({.clips = frequenceSounds,
                         .index = index,
                         .passStartSeconds = stage->markTimeStartPlayBeatExact() +
                                             static_cast<double>(passes) * pass,
                         .passSeconds = pass});
}

// Starts the next pass at a cycle boundary. A paused slot is skipped and its index stands still,
// which does no harm because ResumeBeat derives it afresh from the clock.
void SlotBeatController::ReplayBeat() {
    if (isPausing_ || frequenceSounds.empty()) return;
    SetAnimationSpeed(1.f);
    // The animation restarts only when the clips wrap round. With 3 clips it runs on through
    // indexes 1 and 2 and restarts at 0; with a single clip it restarts on every pass.
    if (currentIndexSound == 0) StartPlayAnimation(0.f);
    if (!soundBeat) return;
    const int index = currentIndexSound;
    currentIndexSound = (currentIndexSound + 1) % static_cast<int>(frequenceSounds.size());
    // The pass begins now, at the cycle timer's due time.
    soundBeat->PlayPass(
        {.clips = frequenceSounds,
         .index = index,
         .passStartSeconds = engine::Time::time(),
         .passSeconds = static_cast<double>(StepLength() * static_cast<float>(cycleLoop))});
}

// Freezes the animation, holds the audio and half-fills the character's colour as the visible sign
// of a pause. isPausing_ is what keeps ReplayBeat from starting the sound again.
void SlotBeatController::PauseBeat() {
    SetAnimationSpeed(0.f);
    if (soundBeat) soundBeat->Pause();
    SetFillPhase(0.5f);
    isPausing_ = true;
    isPauseOthers_ = false;
}

void SlotBeatController::ResumeBeat() {
    SetAnimationSpeed(defSpeedAnim);
    SetFillPhase(0.f);
    PlayMatchingOrchestra();
    isPausing_ = false;
    isPauseOthers_ = false;
}

// Touches the audio alone: the animation runs on and isPausing_ keeps its value.
void SlotBeatController::PauseOnlySound() {
    if (soundBeat) soundBeat->Pause();
}

void SlotBeatController::ResumeOnlySound() {
    if (soundBeat) soundBeat->UnPause();
}

// --- clearing ---

void SlotBeatController::DetachCharacter() {
    ReleaseBeatCharacter(beatGuyAnimator.get());
    beatGuyAnimator = nullptr;
    soundBeat = nullptr;
}

// Lets the other beats sound again if this slot had silenced them. The flag is cleared before the
// event, so a listener that comes back here does not raise it twice.
void SlotBeatController::EndSolo() {
    if (!isPauseOthers_) return;
    isPauseOthers_ = false;
    if (Root() && Root()->gameEvents) Root()->gameEvents->onResumeOtherBeats.Invoke(this);
}

void SlotBeatController::RemoveBeat() {
    // Must run before the flags are cleared below, or the other beats would stay paused after the
    // solo slot is gone.
    EndSolo();
    DetachCharacter();
    if (defaultGuy) {
        defaultGuy->SetActive(true);
        if (auto* animator = defaultGuy->GetComponent<engine::FrameAnimator>())
            animator->Play("Remove", 0, 0.f);
    }
    // Gives the "Remove" animation half a second before the idle chain takes over; the same handle
    // is used, so a pending idle cannot cut in.
    tweenPlayAnimDefGuy.Kill();
    tweenPlayAnimDefGuy =
        engine::Tweens::DelayedCall(
            {.clock = engine::Clock::Game, .periodSeconds = 0.5, .label = "idleAnim"},
            [this] { PlayRandomAnimIdle(); })
            .SetLink(this);
    // Listeners run while isEmpty is still false, but the character and its audio source are
    // already detached.
    if (Root() && Root()->gameEvents && Root()->gameEvents->onRemoveBeat.HasListeners())
        Root()->gameEvents->onRemoveBeat.Invoke(this);
    isEmpty = true;
    isPausing_ = false;
    isPauseOthers_ = false;
    HighLight(false);
    if (Root() && Root()->uiMgr && Root()->uiMgr->uiGameplay)
        Root()->uiMgr->uiGameplay->HideMenuOption();
    // Ends the swipe watch, which could otherwise call RemoveBeat again on a later frame of the
    // same drag.
    tweenCheckRemove.Kill();
}

// Unlike RemoveBeat, this raises no onRemoveBeat, plays no "Remove" animation and starts the idle
// chain at once.
void SlotBeatController::ResetSlot() {
    engine::Log::Debug("reset slot");
    EndSolo();
    HighLight(false);
    isPausing_ = false;
    isPauseOthers_ = false;
    isEmpty = true;
    DetachCharacter();
    currentIndexSound = 0;
    if (defaultGuy) defaultGuy->SetActive(true);
    PlayRandomAnimIdle();
}

void SlotBeatController::OnEnable() {
    ResetSlot();
}

// --- touches (basic mode only) ---

void SlotBeatController::OnMouseDown() {
    if (GeneralVariables::gameMode != GameMode::Basic) return;
    if (!UltilsFuntion::isClickOverUI() || isEmpty) return;
    pressWorldPoint_ = TouchWorldPoint();
    // The watch follows the finger that pressed, until it lifts: a later tap elsewhere (on
    // the menu, the bar or another character) is no swipe of this one.
    const int finger = engine::Input::GetTouch(0).fingerId;
    const int64_t pressFrame = engine::Time::frameCount();
    tweenCheckRemove.Kill();
    // The watch lasts at most half a second and does its work in the per-frame update; the final
    // callback is empty because running out means no swipe happened.
    tweenCheckRemove =
        engine::Tweens::DelayedCall(
            {.clock = engine::Clock::Game, .periodSeconds = 0.5, .label = "swipeWatch"}, [] {})
            .OnUpdate([this, finger, pressFrame] {
                if (engine::Input::touchCount() < 1) return;
                engine::Touch t = engine::Input::GetTouch(0);
                // Finger ids can be reused, so the id alone is not enough: a Began phase on any
                // frame after the press is a new tap and ends the watch.
                bool samePress = t.fingerId == finger && (t.phase != engine::TouchPhase::Began ||
                                                          engine::Time::frameCount() == pressFrame);
                if (!samePress) {
                    tweenCheckRemove.Kill();
                    return;
                }
                // Only a downward drag counts. Pressing at y 1.0 and reaching 0.1 is a drop of 0.9
                // and removes the beat; reaching 0.3 is 0.7 and does not, and moving up gives a
                // negative value.
                if (pressWorldPoint_.y - TouchWorldPoint().y > 0.8f) RemoveBeat();
                if (t.phase == engine::TouchPhase::Ended) tweenCheckRemove.Kill();
            })
            .SetLink(this);
}

void SlotBeatController::OnMouseUpAsButton() {
    if (GeneralVariables::gameMode != GameMode::Basic) return;
    // A swipe that removed the beat has already set isEmpty, so lifting the finger does not open
    // the menu.
    if (isEmpty || !UltilsFuntion::isClickOverUI()) return;
    // Set before the menu opens, so the selection already points to this slot when it appears.
    GeneralVariables::slotSelected = this;
    if (Root() && Root()->uiMgr && Root()->uiMgr->uiGameplay)
        Root()->uiMgr->uiGameplay->ShowMenuOption();
}

void SlotBeatController::OnMouseEnter() {
    if (GeneralVariables::gameMode != GameMode::Basic) return;
    // The placeholder lights up only while a beat is being dragged, marking the slot under the
    // pointer; leaving the slot dims it in either case.
    if (GeneralVariables::isDraggingBeat) HighLight(true);
}

void SlotBeatController::OnMouseExit() {
    if (GeneralVariables::gameMode != GameMode::Basic) return;
    HighLight(false);
}
