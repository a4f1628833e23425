/*
 * Runs the stage: lays out the slots, keeps their beats looping in step, and handles autoplay,
 * backgrounds and the timed ads. StartGame clears the old clock and sets up the selected mode;
 * slots then report through GameEvents, and the handlers here keep slotsFilled and call the slots
 * back. The first filled slot starts the clock, which is one repeating timer per cycle length in
 * dictTweenBeatLoop, and the last one removed stops it. An empty timer map therefore means a
 * stopped clock. Calls into slots can change slotsFilled, so most walks use a copy.
 */
#include "game/stage/GameplayMgr.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "framework/config/GameConfig.h"
#include "framework/core/GameEvents.h"
#include "framework/core/GameMgr.h"
#include "framework/core/GeneralVariables.h"
#include "framework/data/GameDataMgr.h"
#include "framework/util/TransformExtension.h"
#include "framework/util/UltilsFuntion.h"
#include "game/stage/SlotBeatController.h"
#include "game/stage/StageAds.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/time/Random.h"
#include "platform/engine/time/Time.h"

using namespace BeatFramework;

namespace {

// Needs a live GameMgr with its data manager; neither is tested here.
GameDataMgr& Data() {
    return *GameMgr::instance->gameDataMgr;
}

// The length of one step. A timer reads it when created, so a running timer keeps its old period.
float StepLength() {
    return Data().GetTimeLoopMode();
}

// A part not found is logged and comes back null, which is why the methods below test the parts
// before use.
engine::Ref<engine::Transform> Part(engine::Transform* root, const char* name) {
    engine::Transform* t = TransformExtension::FindTransformRecursive(root, name);
    if (!t) engine::Log::Error("the stage has no part '{}'", name);
    return t;
}

}  // namespace

float GameplayMgr::Now() const {
    return static_cast<float>(engine::Time::time());
}

// --- creation ---

void GameplayMgr::Awake() {
    slotBeatPrefab = engine::Resources::LoadPrefab("Gameplay/SlotBeatPrefab");
    if (!slotBeatPrefab)
        engine::Log::Error("the slot template 'Gameplay/SlotBeatPrefab' is missing");
    engine::Transform* root = transform();
    trContainSlots = Part(root, "containSlots");
    trContainBeatsBasicMode = Part(root, "containBeatsBasic");
    trContainBg = Part(root, "containBg");
    trContainBeatAudition = Part(root, "containBeatsAudition");
    trContainPointAlignYSlot = Part(root, "ContainPointAlignYSlot");
    containPointGameClick = Part(root, "containPointGameClick");
    // Searched for directly instead of through Part, so a stage without it logs no error.
    if (engine::Transform* looper =
            TransformExtension::FindTransformRecursive(root, "BackgroundGameLooper"))
        bgMinigameLooper = looper->gameObject();
    // Each background picture is named after its BackgroundType member.
    if (trContainBg)
        for (engine::Transform* c : trContainBg->children())
            if (auto type = FindEnumMember<BackgroundType>(c->gameObject()->name()))
                dictBg[*type] = c->gameObject();
    // Must run before a game is set up: InitBeat copies the places of these points, and
    // InitSlotsAudition divides the widthView computed here.
    AlignSlotBeats();
}

void GameplayMgr::Start() {
    // The link ties the delayed call to this object's life, so the captured pointer is not used
    // after it.
    engine::Tweens::DelayedCall(
        {.clock = engine::Clock::Game, .periodSeconds = 0.1, .label = "addDelegateEvents"},
        [this] { AddDelegateEvents(); })
        .SetLink(this);
}

void GameplayMgr::OnDestroy() {
    RemoveDelegateEvents();
}

void GameplayMgr::AddDelegateEvents() {
    // The flag makes a second call harmless; otherwise each event would reach its handler twice.
    if (subscribed_ || !GameMgr::instance || !GameMgr::instance->gameEvents) return;
    GameEvents& ev = *GameMgr::instance->gameEvents;
    subscribed_ = true;
    // Each subscription keeps the call that removes it.
    auto listen = [this](auto& event, auto fn) {
        EventToken token = event.AddListener(std::move(fn));
        // Holds a reference to the event itself, so it may only run while the hub exists.
        unsubscribe_.push_back([&event, token] { event.RemoveListener(token); });
    };
    listen(ev.onAddNewBeat, [this](SlotBeatController* s) { OnAddNewBeatHandle(s); });
    listen(ev.onPauseBeat, [this](SlotBeatController* s) { OnPauseBeatHandle(s); });
    listen(ev.onResumeBeat, [this](SlotBeatController* s) { OnResumeBeatHandle(s); });
    listen(ev.onPauseOtherBeats, [this](SlotBeatController* s) { OnPauseOtherBeatHandle(s); });
    listen(ev.onResumeOtherBeats, [this](SlotBeatController* s) { OnResumeOtherBeatHandle(s); });
    listen(ev.onRemoveBeat, [this](SlotBeatController* s) { OnRemoveBeatHandle(s); });
    listen(ev.onRestart, [this] { OnRestartHandle(); });
    // Leaving clears the stage in the same way as a restart.
    listen(ev.onLeaveGame, [this] { OnRestartHandle(); });
}

void GameplayMgr::RemoveDelegateEvents() {
    // The event hub may already be gone at shutdown: then there is nothing to remove from.
    if (!subscribed_ || !GameMgr::instance || !GameMgr::instance->gameEvents) return;
    for (auto& remove : unsubscribe_) remove();
    unsubscribe_.clear();
    subscribed_ = false;
}

// --- clock ---

void GameplayMgr::OnAddNewBeatHandle(SlotBeatController* slot) {
    slotsFilled.emplace_back(slot);
    // The slot is in the list by now, so the next firing of a timer picks it up on the beat. Only
    // a stopped clock has to be started here.
    if (!dictTweenBeatLoop.empty()) return;  // joined the running clock already
    longestCycleBeat = 1;
    GeneralVariables::timeBeatPlaying = 0.f;
    markTimeStartPlayBeat = Now();
    // Now() narrows to float, which grows coarser as the time rises; this mark is taken from the
    // clock directly.
    markExact_ = engine::Time::time();
    slot->currentIndexSound = 0;
    // Plays the slot at once and creates its timer. It depends on the slot being in slotsFilled
    // already.
    LoopBeatHandle(slot->cycleLoop);
    // The old counter is stopped first, so that two never raise the clip index together, and the
    // index starts from zero along with the clock.
    StopStepTimer();
    GeneralVariables::currentIndexClipBeat = 0;
    tweenLoopStep =
        engine::Tweens::DelayedCall(
            {.clock = engine::Clock::Game, .periodSeconds = StepLength(), .label = "loopStep"},
            [] { ++GeneralVariables::currentIndexClipBeat; })
            .SetLoops(-1)
            .SetLink(this);
}

// Serves both as the first start of a cycle and as its timer's callback, with c the cycle length
// in steps. It calls itself for cycles that have no timer; this ends because each call enters its
// timer in the map before looking for others.
void GameplayMgr::LoopBeatHandle(int c) {
    // 1. The slots of this cycle start their next clip now.
    std::vector<engine::Ref<SlotBeatController>> filled = slotsFilled;
    for (auto& s : filled)
        if (s && s->cycleLoop == c) s->ReplayBeat();
    // 2. The longest cycle resets the clock; autoplay arranges anew at that boundary.
    if (c == longestCycleBeat) {
        GeneralVariables::timeBeatPlaying = 0.f;
        markTimeStartPlayBeat = Now();
        markExact_ = engine::Time::time();
        if (GeneralVariables::isAutoPlayRandom) PlayRandomBeats();
    }
    // 3. This cycle's own repeating timer, from this moment.
    if (!dictTweenBeatLoop.count(c)) {
        // With a step of 2 seconds, cycle 4 fires every 8. The map is tested after step 2 because
        // autoplay may just have emptied it, this cycle's timer included.
        double period = static_cast<double>(StepLength() * static_cast<float>(c));
        dictTweenBeatLoop[c] =
            engine::Tweens::DelayedCall(
                {.clock = engine::Clock::Game, .periodSeconds = period, .label = "beatLoop"},
                [this, c] { LoopBeatHandle(c); })
                .SetLoops(-1)
                .OnUpdate(
                    [this] { GeneralVariables::timeBeatPlaying = Now() - markTimeStartPlayBeat; })
                .SetLink(this);
        // The longest cycle only grows while the clock runs. Removing its slot neither lowers it
        // nor stops its timer; both last until the clock is reset.
        if (c > longestCycleBeat) longestCycleBeat = c;
    }
    // 4. Beats of cycles that have no timer yet start now, with their own timers.
    filled = slotsFilled;
    // The list is read again, since the steps above may have changed it. Example: with cycle 1
    // running, a beat of cycle 2 is dropped in mid-step. It waits for the next firing of cycle 1,
    // is found here without a timer and starts, so its loop lies on a boundary of the shorter one.
    for (auto& s : filled) {
        if (!s) continue;
        int cycle = s->cycleLoop;
        if (dictTweenBeatLoop.count(cycle)) continue;
        LoopBeatHandle(cycle);
        if (cycle > longestCycleBeat) longestCycleBeat = cycle;
    }
}

// Takes out one entry and ignores a slot that is not listed. Once the stage is empty the clock
// stops, so the next beat starts at once instead of waiting for a boundary.
void GameplayMgr::OnRemoveBeatHandle(SlotBeatController* slot) {
    auto it = std::find_if(slotsFilled.begin(), slotsFilled.end(),
                           [slot](const auto& r) { return r.get() == slot; });
    if (it != slotsFilled.end()) slotsFilled.erase(it);
    if (slotsFilled.empty()) ResetTweenLoop();
}

void GameplayMgr::ResetTweenLoop() {
    // Copy first: a timer may be killed from inside its own firing.
    std::map<int, engine::TweenHandle> timers;
    // The member map is empty before the first Kill, so any code that runs meanwhile sees a
    // stopped clock.
    timers.swap(dictTweenBeatLoop);
    for (auto& [c, t] : timers) t.Kill();
}

// The step counter is separate from the loop timers: emptying the stage leaves it running, and the
// next first beat replaces it.
void GameplayMgr::StopStepTimer() {
    tweenLoopStep.Kill();
}

// The slot stays in slotsFilled and the loop timers run on, so the shared clock does not shift
// while it is muted.
void GameplayMgr::OnPauseBeatHandle(SlotBeatController* slot) {
    if (slot) slot->PauseBeat();
}

void GameplayMgr::OnResumeBeatHandle(SlotBeatController* slot) {
    if (slot) slot->ResumeBeat();
}

// Marks this slot as the solo one, then pauses the others and clears their marks, so that no two
// filled slots are solo at once.
void GameplayMgr::OnPauseOtherBeatHandle(SlotBeatController* slot) {
    if (!slot) return;
    slot->SetIsPauseOthers(true);
    std::vector<engine::Ref<SlotBeatController>> filled = slotsFilled;
    for (auto& s : filled) {
        if (!s || s.get() == slot) continue;
        s->PauseBeat();
        s->SetIsPauseOthers(false);
    }
}

// Resumes every other filled slot, including those that were muted one by one before the solo.
void GameplayMgr::OnResumeOtherBeatHandle(SlotBeatController* slot) {
    if (!slot) return;
    slot->SetIsPauseOthers(false);
    std::vector<engine::Ref<SlotBeatController>> filled = slotsFilled;
    // A slot already cleared in the same pass (a stage reset walks them in turn) stays silent.
    for (auto& s : filled)
        if (s && s.get() != slot && !s->IsSlotEmpty()) s->ResumeBeat();
}

// --- autoplay ---

void GameplayMgr::TurnOnPlayRandomBeat() {
    // With the clock running, the new arrangement waits for the end of the longest cycle in
    // LoopBeatHandle. With it stopped no boundary would come, so the beats are placed now.
    if (dictTweenBeatLoop.empty()) PlayRandomBeats();
}

void GameplayMgr::PlayRandomBeats() {
    float now = Now();
    // Placing a beat can lead back here through OnAddNewBeatHandle and LoopBeatHandle while
    // autoplay is on. The time is stored before anything is removed or placed, so such a nested
    // call falls within the second and returns.
    if (now - lastTimePlayRandom < 1.0f) return;
    lastTimePlayRandom = now;
    std::vector<engine::Ref<SlotBeatController>> filled = slotsFilled;
    // Walks a copy, because removing a beat can take its entry out of slotsFilled through
    // OnRemoveBeatHandle.
    for (auto it = filled.rbegin(); it != filled.rend(); ++it)
        if (*it) (*it)->RemoveBeat();
    slotsFilled.clear();
    if (!trContainBeatsBasicMode) return;
    // ApplyBeat runs the slots' hooks: the slots are drawn from a snapshot.
    const std::vector<engine::Ref<engine::Transform>> slotsInOrder =
        trContainBeatsBasicMode->ChildrenSnapshot();
    int n = static_cast<int>(slotsInOrder.size());
    int pool = static_cast<int>(idBeatAvailables.size());
    // A stage with fewer slots than the smallest arrangement, or a theme with fewer free beats
    // than the draw, is bounded by what exists.
    int lo = std::min(GameConfig::MinBeatPlayRandom, n);
    // The bound n + 1 lets a draw fill all the slots. With a minimum of 3, seven slots and five
    // free beats, a draw of 6 is cut to 5 by the next line.
    int count = engine::Random::Range(lo, n + 1);
    count = std::min({count, n, pool});
    // Shuffling the indices and taking the first few picks each slot at most once.
    std::vector<int> slots(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) slots[static_cast<size_t>(i)] = i;
    UltilsFuntion::ShuffleList(slots);
    // Shuffled in place, which is fine because the order of this list carries no meaning elsewhere
    // here.
    UltilsFuntion::ShuffleList(idBeatAvailables);
    for (int i = 0; i < count; ++i) {
        engine::Transform* t =
            slotsInOrder[static_cast<size_t>(slots[static_cast<size_t>(i)])].get();
        auto* slot = t ? t->gameObject()->GetComponent<SlotBeatController>() : nullptr;
        // A slot on its way out is passed over, so fewer beats than count may be placed.
        if (slot && !slot->isDestroying())
            slot->ApplyBeat(idBeatAvailables[static_cast<size_t>(i)], true);
    }
}

// --- games ---

void GameplayMgr::StartGame() {
    StopStepTimer();
    GeneralVariables::currentIndexClipBeat = 0;
    if (trContainBg) trContainBg->gameObject()->SetActive(true);
    // Timers left from the previous game would go on firing into the new one, so they end before
    // the mode is set up.
    ResetTweenLoop();
    longestCycleBeat = 1;
    SelectBackground(GeneralVariables::backgroundSelected);
    lastTimePlayRandom = kNeverPlayedRandom;
    GeneralVariables::isAutoPlayRandom = false;
    // Called in every mode: both resets stop their old timer first and start a new one only in the
    // basic mode.
    ResetFrequencyShowCollap();
    ResetFrequencyShowAdsBreak();
    switch (GeneralVariables::gameMode) {
        case GameMode::Basic:
            LoadBasicMode();
            break;
        case GameMode::Audition:
            LoadAuditionMode();
            break;
        case GameMode::Snake:
            if (trContainBeatsBasicMode) trContainBeatsBasicMode->gameObject()->SetActive(false);
            if (trContainBeatAudition) trContainBeatAudition->gameObject()->SetActive(false);
            break;
        case GameMode::Looper:
            if (trContainBeatsBasicMode) trContainBeatsBasicMode->gameObject()->SetActive(false);
            if (trContainBeatAudition) trContainBeatAudition->gameObject()->SetActive(false);
            // The backgrounds were switched on above for all modes; this mode turns them off
            // again.
            if (trContainBg) trContainBg->gameObject()->SetActive(false);
            break;
        // The slot containers stay as the previous game left them.
        case GameMode::Clicker:
            break;
    }
}

void GameplayMgr::LoadBasicMode() {
    if (trContainBeatsBasicMode) trContainBeatsBasicMode->gameObject()->SetActive(true);
    if (trContainBeatAudition) trContainBeatAudition->gameObject()->SetActive(false);
    // Only adds slots, so those of an earlier game must have been cleared by QuitGame, or each
    // place would hold two.
    InitBeat();
    idBeatAvailables.clear();
    // A theme without a beat list leaves the autoplay pool empty, and PlayRandomBeats then places
    // nothing.
    const auto* ids = Data().dictModePlayBeats.Find(GeneralVariables::beatModeSelected);
    if (!ids) return;
    for (const std::string& id : *ids) {
        const DataBeat* beat = Data().dictDataBeat.Find(id);
        // Autoplay draws only from beats that are not locked behind ads; ids without data are left
        // out as well.
        if (beat && !beat->isLockByAds) idBeatAvailables.push_back(id);
    }
}

void GameplayMgr::LoadAuditionMode() {
    if (trContainBeatsBasicMode) trContainBeatsBasicMode->gameObject()->SetActive(false);
    if (trContainBeatAudition) trContainBeatAudition->gameObject()->SetActive(true);
    auto& levels = Data().dataAuditionMode;
    int index = GeneralVariables::levelAuditionSelected;
    // With three levels, 0 to 2 pass. A bad index is logged and the audition slots stay as they
    // were.
    if (index < 0 || index >= static_cast<int>(levels.size())) {
        engine::Log::Error("Audition level {} does not exist", index);
        return;
    }
    // One slot for each entry of the level's data.
    InitSlotsAudition(static_cast<int>(levels[static_cast<size_t>(index)].dataLevel.size()));
}

// Empties the slots but keeps their objects, unlike QuitGame, so play can go on at once. Autoplay
// is switched off too.
void GameplayMgr::OnRestartHandle() {
    std::vector<engine::Ref<SlotBeatController>> filled = slotsFilled;
    // A slot whose object is already gone (a Snake segment) is skipped.
    for (auto& s : filled)
        if (s) s->ResetSlot();
    slotsFilled.clear();
    GeneralVariables::isDraggingBeat = false;
    ResetTweenLoop();
    longestCycleBeat = 1;
    lastTimePlayRandom = kNeverPlayedRandom;
    GeneralVariables::isAutoPlayRandom = false;
}

void GameplayMgr::QuitGame() {
    GeneralVariables::isDraggingBeat = false;
    if (trContainBeatsBasicMode) trContainBeatsBasicMode->gameObject()->SetActive(false);
    if (trContainBg) trContainBg->gameObject()->SetActive(false);
    // Only the basic mode's slots are destroyed; the audition slots stay and are used again by
    // InitSlotsAudition.
    if (trContainBeatsBasicMode) TransformExtension::ClearChilds(trContainBeatsBasicMode.get());
    slotsFilled.clear();
    // Needed here because clearing the list directly bypasses OnRemoveBeatHandle, which would
    // otherwise stop the clock.
    ResetTweenLoop();
    tweenShowCollapBanner.Kill();
    tweenShowAdsBreak.Kill();
    GeneralVariables::currentIndexClipBeat = 0;
    StopStepTimer();
}

// The index counts through the rows one after another, in the order InitSlotsAudition places the
// slots.
void GameplayMgr::ApplyBeatAuditionToSlot(int _indexSlot, const std::string& _idBeat) {
    engine::Transform* t =
        trContainBeatAudition ? trContainBeatAudition->GetChild(_indexSlot) : nullptr;
    auto* slot = t ? t->gameObject()->GetComponent<SlotBeatController>() : nullptr;
    if (!slot) {
        engine::Log::Error("no audition slot {} for beat '{}'", _indexSlot, _idBeat);
        return;
    }
    slot->ApplyBeat(_idBeat, false);
}

// Works on the sound sources directly, past PauseBeat, and leaves the loop timers alone;
// ResumeAllSlot is its counterpart.
void GameplayMgr::PauseAllSlot() {
    for (auto& s : slotsFilled)
        if (s && s->soundBeat) s->soundBeat->Pause();
}

void GameplayMgr::ResumeAllSlot() {
    for (auto& s : slotsFilled)
        if (s && s->soundBeat) s->soundBeat->UnPause();
}

// Looks at the clip each filled slot holds at this moment; the result is 0 when there is none.
float GameplayMgr::RecaculatorLongestBeat() const {
    float longest = 0.f;
    for (auto& s : slotsFilled)
        if (s && s->soundBeat && s->soundBeat->clip())
            longest = std::max(longest, static_cast<float>(s->soundBeat->clip()->length()));
    return longest;
}

// --- backgrounds ---

void GameplayMgr::SelectBackground(BackgroundType type) {
    // Stored before the picture is looked up, so StartGame selects the same type again. A type
    // without a picture leaves all of them off.
    GeneralVariables::backgroundSelected = type;
    if (trContainBg)
        trContainBg->ForEachChild([](engine::Transform* c) { c->gameObject()->SetActive(false); });
    auto it = dictBg.find(type);
    if (it != dictBg.end() && it->second) it->second->SetActive(true);
}

// --- ad timers of the basic mode ---

void GameplayMgr::ResetFrequencyShowCollap() {
    // Restarting makes the next showing wait a full period from now. The timer is killed before
    // the mode is tested, so leaving the basic mode also ends it.
    tweenShowCollapBanner.Kill();
    if (GeneralVariables::gameMode != GameMode::Basic) return;
    tweenShowCollapBanner =
        engine::Tweens::DelayedCall({.clock = engine::Clock::Game,
                                     .periodSeconds = StageAds::DelayShowCollapGameplay(),
                                     .label = "collapsibleBanner"},
                                    [] { StageAds::OnCollapTimer(); })
            .SetLoops(-1)
            .SetLink(this);
}

void GameplayMgr::ResetFrequencyShowAdsBreak() {
    tweenShowAdsBreak.Kill();
    if (GeneralVariables::gameMode != GameMode::Basic) return;
    tweenShowAdsBreak = engine::Tweens::DelayedCall({.clock = engine::Clock::Game,
                                                     .periodSeconds = StageAds::DelayShowAdsBreak(),
                                                     .label = "adsBreak"},
                                                    [] { StageAds::OnAdsBreakTimer(); })
                            .SetLoops(-1)
                            .SetLink(this);
}

// --- slot layout ---

void GameplayMgr::AlignSlotBeats() {
    engine::Camera* cam = GameMgr::instance && GameMgr::instance->mainCamera
                              ? GameMgr::instance->mainCamera.get()
                              : engine::Camera::main();
    float size = cam ? cam->orthographicSize : 5.f;
    // The orthographic size is half the view's height, so this is half its width: size 5 on a 1080
    // by 1920 screen gives 2.8125, and widthView 5.625.
    float a = size * static_cast<float>(engine::Screen::width()) /
              static_cast<float>(engine::Screen::height());
    widthView = 2 * a;
    // On wide screens the basic slots stay within 5 units of the middle; widthView keeps the full
    // width for the audition layout.
    float ap = std::clamp(a, 0.f, 5.f);
    if (!trContainSlots) return;
    for (engine::Transform* row : trContainSlots->children()) {
        int n = row->childCount();
        if (n == 0) continue;
        // Spreads n points evenly around the centre, with a margin at the sides. For a half width
        // of 3.5 and three points c is 2, and the places are -2, 0 and 2.
        float c = 2 * ap / (static_cast<float>(n) + 0.5f);
        for (int k = 1; k <= n; ++k)
            row->GetChild(k - 1)->SetLocalPosition({-ap - c / 4 + c * static_cast<float>(k), 0, 0});
    }
}

void GameplayMgr::InitBeat() {
    if (!trContainSlots || !trContainBeatsBasicMode || !slotBeatPrefab) return;
    // A new slot's creation hooks run inside the walk: the rows and points are walked as snapshots.
    trContainSlots->ForEachChild([&](engine::Transform* row, int r) {
        row->ForEachChild([&](engine::Transform* point, int k) {
            engine::GameObject* go =
                engine::GameObject::Instantiate(slotBeatPrefab, trContainBeatsBasicMode.get());
            go->SetName(fmt::format("slot_{}_{}", r, k));  // found by its row and place
            auto* slot = go->GetComponent<SlotBeatController>();
            if (slot) slot->LoadDefaulGuy();
            // Set as a world position, because the slot and the point have different parents.
            go->transform()->SetPosition(point->position());
            if (slot) slot->SetSortingOrder(r);
        });
    });
}

// Shares maxSlot among two to four rows, and the sizes always add up to it. A width that holds no
// slot counts as one row and ends up as two; above four rows the rows get fuller than perRow.
std::vector<int> GameplayMgr::AuditionRowSizes(int maxSlot, int perRow) {
    int rows = perRow <= 0 ? 1 : maxSlot / perRow + (maxSlot % perRow != 0 ? 1 : 0);
    rows = std::min(rows, 4);
    if (rows < 3) rows = 2;
    int b = maxSlot / rows;
    std::vector<int> sizes(static_cast<size_t>(rows), b);
    // The last row takes the remainder of the division.
    sizes.back() = maxSlot - b * (rows - 1);
    // Evens out a last row that is too full: 11 slots at 3 per row make four rows of 2, 2, 2 and
    // 5, which become 2, 2, 3 and 4. Two rows at least guarantee the neighbour read here.
    if (sizes.back() > sizes[sizes.size() - 2] + 1) {
        --sizes.back();
        ++sizes[sizes.size() - 2];
    }
    return sizes;
}

void GameplayMgr::InitSlotsAudition(int maxSlot) {
    if (!trContainBeatAudition || !slotBeatPrefab) return;
    // Slots from earlier levels are reused and only the shortfall is created. The walk below
    // resets them all and switches off those beyond maxSlot.
    while (trContainBeatAudition->childCount() < maxSlot)
        engine::GameObject::Instantiate(slotBeatPrefab, trContainBeatAudition.get());
    trContainBeatAudition->ForEachChild([&](engine::Transform* child, int i) {
        engine::GameObject* go = child->gameObject();
        auto* slot = go->GetComponent<SlotBeatController>();
        if (slot) {
            slot->LoadDefaulGuy();
            slot->SetSortingOrder(i);
        }
        go->SetActive(i < maxSlot);
    });
    int perRow = static_cast<int>(std::floor(widthView / minDistance2Slot));
    std::vector<int> sizes = AuditionRowSizes(maxSlot, perRow);
    // The row count is always 2, 3 or 4, so one of these names fits. Each holds one point per row,
    // which gives the row's height.
    const char* limitName =
        sizes.size() == 2 ? "2RowLimit" : (sizes.size() == 3 ? "3RowLimit" : "4RowLimit");
    engine::Transform* limits =
        trContainPointAlignYSlot
            ? TransformExtension::FindTransformRecursive(trContainPointAlignYSlot.get(), limitName)
            : nullptr;
    int index = 0;
    for (size_t r = 0; r < sizes.size(); ++r) {
        int n = sizes[r];
        engine::Log::Debug("row {0} slot {1}", r, n);
        // The same centred spacing as in AlignSlotBeats, over the full view width: width 7 and
        // three slots give -2, 0 and 2.
        float h = widthView / (static_cast<float>(n) + 0.5f);
        engine::Transform* rowPoint = limits ? limits->GetChild(static_cast<int>(r)) : nullptr;
        float y = rowPoint ? rowPoint->position().y : 0.f;
        // The index runs on across the rows, so each row continues with the next children.
        for (int i = 0; i < n; ++i, ++index) {
            engine::Transform* t = trContainBeatAudition->GetChild(index);
            if (!t) continue;
            t->SetLocalPosition({h * static_cast<float>(i + 1) - widthView / 2 - h / 4, y, 0});
            // Replaces the order set above so that lower rows are drawn in front: y 1.2 gives 38,
            // y -2 gives 70.
            if (auto* slot = t->gameObject()->GetComponent<SlotBeatController>())
                slot->SetSortingOrder(50 - static_cast<int>(std::nearbyint(10 * y)));
        }
    }
}
