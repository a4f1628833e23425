/*
 * Runs the play screen: a bar of beat buttons, the drag of a beat onto a slot, the menu of the
 * selected slot and the autoplay switch. A press on a bar button starts a tween that calls
 * DragStep until the touch ends; the drop then finds the slot under the picture and applies the
 * beat. A button's "off" mark means that its beat is in use and doubles as the lock against a
 * second drag. The marks follow the add, remove and restart events, while the selected slot, the
 * autoplay flag and the dragging flag live in GeneralVariables, shared with the stage.
 */
#include "game/screens/UIGameplay.h"

#include <algorithm>

#include "framework/core/GameEvents.h"
#include "framework/core/GameMgr.h"
#include "framework/core/GeneralVariables.h"
#include "framework/core/UIMgr.h"
#include "framework/data/GameDataMgr.h"
#include "framework/settings/PrefsMgr.h"
#include "framework/ui/PopupMgr.h"
#include "framework/util/GameobjectExtension.h"
#include "framework/util/TransformExtension.h"
#include "framework/util/UltilsFuntion.h"
#include "game/core/SceneMgr.h"
#include "game/screens/ScreenParts.h"
#include "game/stage/GameplayMgr.h"
#include "game/stage/SlotBeatController.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/RectTransform.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/physics/Physics2D.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "services/ads/AdsMgr.h"

using namespace BeatFramework;

namespace {

GameMgr* Root() {
    return GameMgr::instance;
}

// The icon tint of the autoplay button while it is on.
constexpr engine::Color kAutoPlayOn{1.f, 0.92156863f, 0.015686275f, 1.f};

// The least distance of the slot menu from the edges of the screen, canvas units.
constexpr float kMenuMargin = 16.f;

}  // namespace

engine::GameObject* UIGameplay::Part(const char* name) const {
    return FindPart(transform(), name);
}

// --- creation ---

void UIGameplay::Awake() {
    BaseUI::Awake();
    if (Root() && Root()->uiMgr) Root()->uiMgr->uiGameplay = this;
}

void UIGameplay::LoadPrefab() {
    // If the template is missing, SetUiBeat returns at once and the bar is not filled.
    btBeatPrefab = engine::Resources::LoadPrefab("UI/bt_beat");
    if (!btBeatPrefab) engine::Log::Error("the beat button template 'UI/bt_beat' is missing");
}

void UIGameplay::GetAllComponents() {
    BaseUI::GetAllComponents();
    if (engine::GameObject* g = Part("beatDraging")) rectBeatDraging = g->rectTransform();
    if (engine::GameObject* g = Part("ContentBeat")) trContentBeats = g->transform();
    goMenuOption = Part("menuOption");
    engine::Transform* menu = goMenuOption ? goMenuOption->transform() : nullptr;
    if (engine::GameObject* g = FindPart(menu, "panel")) {
        rectMenuPanel_ = g->rectTransform();
        // The resting place of the panel is read once, before PlaceMenuAt moves it. Reading it
        // again later would take an earlier shift for the resting place, and shifts would pile up.
        if (rectMenuPanel_) menuPanelPosition_ = rectMenuPanel_->anchoredPosition;
    }
    if (engine::GameObject* g = FindPart(menu, "bt_pausecurrent"))
        bt_pauseCurrentSound = g->GetComponent<engine::Button>();
    if (engine::GameObject* g = FindPart(menu, "bt_pauseother"))
        bt_pauseOtherSound = g->GetComponent<engine::Button>();
    if (engine::GameObject* g = Part("bt_auto")) {
        bt_autoplay = g->GetComponent<engine::Button>();
        goActiveAutoPlay = FindPart(g->transform(), "rotate");
    }
    if (engine::GameObject* g = Part("bt_changebg"))
        bt_changeBg = g->GetComponent<engine::Button>();
}

void UIGameplay::SetUIEvents() {
    auto onClick = [this](const char* name, std::function<void()> fn) {
        OnClick(transform(), name, std::move(fn));
    };
    onClick("bt_home", [] {
        if (Root() && Root()->sceneMgr) Root()->sceneMgr->BackToHome();
    });
    onClick("bt_restart", [] {
        Root()->gameEvents->onRestart.Invoke();
        if (Root()->adsMgr)
            Root()->adsMgr->ShowAds(AdsNetwork::Applovin, AdsType::Interstitial,
                                    AdditionAdsType::General);
    });
    onClick("bt_changebg", [this] {
        PrefsMgr::SetIsClickChangeBg(true);
        SetShown(bt_changeBg ? FindPart(bt_changeBg->transform(), "tagNew") : nullptr, false);
        Root()->popupMgr->ShowPopup(UIName::PopupChooseBackground, CanvasType::CanvasPopupGameplay);
    });
    onClick("bt_auto", [this] {
        // The badge decides whether a press costs a video. OnEnable and a restart hide it, so the
        // first press turns autoplay on for free; the next turns it off and shows the badge; the
        // one after that goes through the reward ad, whose callback does the switching.
        engine::GameObject* badge =
            bt_autoplay ? FindPart(bt_autoplay->transform(), "ads") : nullptr;
        if (Shown(badge)) {
            if (Root()->adsMgr)
                Root()->adsMgr->ShowAds(AdsNetwork::Applovin, AdsType::RewardVideo,
                                        AdditionAdsType::General, [this] { SwitchAutoPlay(); });
        } else {
            SwitchAutoPlay();
        }
    });
    onClick("bt_closemenu", [this] {
        HideMenuOption();
        // This button does more than hide the menu: it also takes the beat off the selected slot.
        // HideMenuOption alone leaves the beat playing.
        if (auto* slot = GeneralVariables::slotSelected.get()) slot->RemoveBeat();
    });
    onClick("bt_pausecurrent", [this] {
        engine::GameObject* on =
            bt_pauseCurrentSound ? FindPart(bt_pauseCurrentSound->transform(), "on") : nullptr;
        SlotBeatController* slot = GeneralVariables::slotSelected.get();
        // A visible "on" mark means the beat is paused now, so the press resumes it. The mark is
        // flipped only after the event, since it is what tells the two cases apart.
        if (Shown(on))
            Root()->gameEvents->onResumeBeat.Invoke(slot);
        else
            Root()->gameEvents->onPauseBeat.Invoke(slot);
        SetShown(on, !Shown(on));
    });
    onClick("bt_pauseother", [this] {
        engine::GameObject* on =
            bt_pauseOtherSound ? FindPart(bt_pauseOtherSound->transform(), "on") : nullptr;
        SlotBeatController* slot = GeneralVariables::slotSelected.get();
        // Works like the button above, but the event names the slot that is to be spared: the
        // pause or resume concerns the other beats.
        if (Shown(on))
            Root()->gameEvents->onResumeOtherBeats.Invoke(slot);
        else
            Root()->gameEvents->onPauseOtherBeats.Invoke(slot);
        SetShown(on, !Shown(on));
    });
    onClick("bt_showhideMenu", [this] {
        menuButtonsShown_ = !menuButtonsShown_;
        for (const char* n : {"bt_auto", "bt_changebg", "bt_restart", "bt_home"})
            SetShown(Part(n), menuButtonsShown_);
    });
    SetShown(Part("bt_showhideMenu"), false);
}

void UIGameplay::AddDelegateEvent() {
    if (!Root() || !Root()->gameEvents) return;
    GameEvents& ev = *Root()->gameEvents;
    // The listeners capture `this`, so the tokens are kept for RemoveDelegateEvent to take off
    // these very listeners before the screen goes away.
    addToken_ = ev.onAddNewBeat.AddListener([this](SlotBeatController* s) { OnAddBeatHandle(s); });
    removeToken_ =
        ev.onRemoveBeat.AddListener([this](SlotBeatController* s) { OnRemoveBeatHandle(s); });
    restartToken_ = ev.onRestart.AddListener([this] { OnRestartHandle(); });
}

void UIGameplay::RemoveDelegateEvent() {
    if (!Root() || !Root()->gameEvents) return;
    GameEvents& ev = *Root()->gameEvents;
    ev.onAddNewBeat.RemoveListener(addToken_);
    ev.onRemoveBeat.RemoveListener(removeToken_);
    ev.onRestart.RemoveListener(restartToken_);
}

void UIGameplay::Start() {
    if (PrefsMgr::GetValue<bool>(PrefKeyDeclare::FirstEnterGameplay)) {
        // The flag is cleared before the tutorial opens, so it is shown on the first entry only.
        PrefsMgr::SetValue<bool>(PrefKeyDeclare::FirstEnterGameplay, false);
        Root()->popupMgr->ShowPopup(UIName::PopupTutorial, CanvasType::CanvasPopupGameplay);
    }
    SetShown(bt_changeBg ? FindPart(bt_changeBg->transform(), "tagNew") : nullptr,
             !PrefsMgr::IsClickChangeBg());
}

void UIGameplay::OnEnable() {
    // Runs at every showing, since the theme may have changed in between: the bar is refilled, and
    // a drag picture, menu or autoplay state left from an earlier game is reset.
    SetUiBeat();
    SetShown(rectBeatDraging ? rectBeatDraging->gameObject() : nullptr, false);
    HideMenuOption();
    GeneralVariables::isAutoPlayRandom = false;
    UpdateStatusAutoPlay();
    SetShown(bt_autoplay ? FindPart(bt_autoplay->transform(), "ads") : nullptr, false);
}

// --- the bar ---

void UIGameplay::SetUiBeat() {
    if (!trContentBeats || !btBeatPrefab || !Root() || !Root()->gameDataMgr) return;
    const auto* ids =
        Root()->gameDataMgr->dictModePlayBeats.Find(GeneralVariables::beatModeSelected);
    // An unknown theme counts as an empty one, which hides every button of the bar.
    size_t count = ids ? ids->size() : 0;
    dictButtonBeats.clear();
    // Buttons are added but never destroyed. With 20 in the bar, a theme of 16 beats fills 16 and
    // hides 4; a later theme of 24 creates 4 more.
    while (static_cast<size_t>(trContentBeats->childCount()) < count) {
        engine::GameObject* b = engine::GameObject::Instantiate(btBeatPrefab, trContentBeats);
        // The new button is the last child, so this is its place in the bar. The handler below
        // keeps that number for good, so the children must not be reordered.
        int index = trContentBeats->childCount() - 1;
        // The button answers with the beat at its index in the theme chosen at the moment of the
        // press.
        GameobjectExtension::AddEventTriggerEvent(
            b, engine::EventTriggerType::PointerDown, [this, index](engine::PointerEventData&) {
                const auto* list =
                    Root()->gameDataMgr->dictModePlayBeats.Find(GeneralVariables::beatModeSelected);
                // The theme may hold fewer beats than the bar has buttons, so the index is checked
                // at each press.
                if (list && index < static_cast<int>(list->size()))
                    OnPointerDownBeat((*list)[static_cast<size_t>(index)]);
            });
    }
    // Switching a button runs its hooks: the walk goes over a snapshot of the bar.
    trContentBeats->ForEachChild([&](engine::Transform* child, int i) {
        // Also guards `ids`: when it is null, `count` is 0 and every child leaves here before the
        // pointer is used.
        if (static_cast<size_t>(i) >= count) {
            child->gameObject()->SetActive(false);
            return;
        }
        const std::string& id = (*ids)[static_cast<size_t>(i)];
        // Named after the beat it carries now, so that a button can be found by its path.
        child->gameObject()->SetName(id);
        child->gameObject()->SetActive(true);
        // Marks from an earlier theme belong to other beats, since the same button now carries a
        // new id.
        SetShown(FindPart(child, "off"), false);
        if (const DataBeat* beat = Root()->gameDataMgr->dictDataBeat.Find(id))
            SetInfoButtonBeat(child, *beat);
        dictButtonBeats[id] = child;
    });
}

void UIGameplay::SetInfoButtonBeat(engine::Transform* btBeat, const DataBeat& dataBeat) {
    engine::GameObject* icon = btBeat ? FindPart(btBeat, "icon") : nullptr;
    if (auto* img = icon ? icon->GetComponent<engine::Image>() : nullptr)
        img->sprite = UltilsFuntion::LoadSpriteFromPath(dataBeat.iconOnPath);
}

void UIGameplay::SetButtonOff(const std::string& id, bool off) {
    auto it = dictButtonBeats.find(id);
    if (it != dictButtonBeats.end() && it->second) SetShown(FindPart(it->second.get(), "off"), off);
}

// --- dragging ---

void UIGameplay::SetDragPictureAt(engine::Vec2 screenPoint) {
    if (!rectBeatDraging) return;
    engine::Canvas* canvas = engine::Canvas::Of(rectBeatDraging);
    if (!canvas) return;
    // Goes from screen pixels back to canvas units and from there to world space. If the canvas is
    // drawn at twice its size with no offset, the screen point (400, 300) becomes (200, 150) on
    // the canvas before LocalToWorld is applied.
    engine::Affine2D toWorld =
        canvas->transform()->LocalToWorld() * canvas->CanvasToScreen().Inverse();
    rectBeatDraging->SetPosition(toWorld.Apply({screenPoint.x, screenPoint.y, 0}));
}

void UIGameplay::OnPointerDownBeat(const std::string& id) {
    if (GeneralVariables::isDraggingBeat) return;
    auto it = dictButtonBeats.find(id);
    if (it == dictButtonBeats.end() || !it->second) return;
    engine::GameObject* off = FindPart(it->second.get(), "off");
    // The beat already stands on a slot, so it cannot be dragged a second time.
    if (Shown(off)) return;
    HideMenuOption();
    GeneralVariables::isDraggingBeat = true;
    // Set for the length of the drag; DragStep decides at the drop whether it stays.
    SetShown(off, true);
    tweenDragging.Kill();
    draggingId_ = id;
    if (rectBeatDraging) {
        rectBeatDraging->gameObject()->SetActive(true);
        auto* picture = rectBeatDraging->gameObject()->GetComponent<engine::Image>();
        engine::GameObject* icon = FindPart(it->second.get(), "icon");
        auto* iconImage = icon ? icon->GetComponent<engine::Image>() : nullptr;
        if (picture && iconImage) picture->sprite = iconImage->sprite;
        // The picture starts where the finger pressed, so a quick tap never drops it where an
        // earlier drag ended.
        if (engine::Input::touchCount() > 0) SetDragPictureAt(engine::Input::GetTouch(0).position);
    }
    // This tween serves only as a per-frame tick: its callback is empty and it loops without end,
    // so the 10 seconds set no limit on the drag. `id` is captured by value because the caller's
    // string may not outlast the press, and the link ends the tween along with this screen.
    tweenDragging =
        engine::Tweens::DelayedCall(
            {.clock = engine::Clock::Game, .periodSeconds = 10.0, .label = "beatDrag"}, [] {})
            .SetLoops(-1)
            .OnUpdate([this, id] { DragStep(id); })
            .SetLink(this);
}

void UIGameplay::DragStep(const std::string& id) {
    // While a finger is down the picture just follows it. The first step without a touch is the
    // drop, taken at the picture's last position, as there is no finger left to ask.
    if (engine::Input::touchCount() > 0) {
        SetDragPictureAt(engine::Input::GetTouch(0).position);
        return;
    }
    // The drop: what lies under the picture.
    engine::Camera* cam = Root()->mainCamera ? Root()->mainCamera.get() : engine::Camera::main();
    SlotBeatController* slot = nullptr;
    if (cam && rectBeatDraging) {
        engine::Canvas* canvas = engine::Canvas::Of(rectBeatDraging);
        // The reverse of SetDragPictureAt: from world to canvas units to screen pixels. The camera
        // then turns that screen point into the stage's world, where the colliders are.
        engine::Vec3 screen = canvas
                                  ? (canvas->CanvasToScreen() * canvas->transform()->WorldToLocal())
                                        .Apply(rectBeatDraging->position())
                                  : engine::Vec3{};
        engine::Vec3 world = cam->ScreenToWorldPoint(screen);
        // With length 0 the ray is a test of a single point, so its direction has no effect. The
        // collider may sit on a child of the slot, hence the search through the parents.
        engine::RaycastHit2D hit = engine::Physics2D::Raycast(world.xy(), {1, 0}, 0.f);
        if (hit) slot = hit.collider->gameObject()->GetComponentInParent<SlotBeatController>();
    }
    // A beat stands on one slot at most: autoplay may have placed the dragged beat while the
    // finger held it, and then the drop places nothing. The bar button stays off while the
    // beat stands on the stage.
    if (!slot || BeatOnStage(id)) {
        // A drop beside the slots frees the button again, while a beat that autoplay has placed in
        // the meantime keeps it off.
        SetButtonOff(id, BeatOnStage(id));
    } else {
        // An occupied slot is emptied first, so the dropped beat replaces the one that stood
        // there.
        if (!slot->isEmpty) slot->RemoveBeat();
        slot->ApplyBeat(id, true);
        if (GameplayMgr* stage = Root()->gameplayMgr.get()) {
            stage->ResetFrequencyShowCollap();
            stage->ResetFrequencyShowAdsBreak();
        }
    }
    // Must stay last: it kills the tween whose callback owns the string that `id` refers to.
    EndDrag();
}

bool UIGameplay::BeatOnStage(const std::string& id) const {
    GameplayMgr* stage = Root() ? Root()->gameplayMgr.get() : nullptr;
    if (!stage) return false;
    // Entries may be null or already emptied, so a matching id counts only on a slot that still
    // holds a beat. No stage or no filled slots gives false.
    return std::any_of(stage->slotsFilled.begin(), stage->slotsFilled.end(),
                       [&id](const auto& s) { return s && !s->IsSlotEmpty() && s->id == id; });
}

void UIGameplay::EndDrag() {
    // Lowering this flag is what lets OnPointerDownBeat accept the next press, so every end of a
    // drag has to come through here.
    GeneralVariables::isDraggingBeat = false;
    SetShown(rectBeatDraging ? rectBeatDraging->gameObject() : nullptr, false);
    draggingId_.clear();
    tweenDragging.Kill();
}

// --- beat events ---

void UIGameplay::OnAddBeatHandle(SlotBeatController* slot) {
    // The other game modes raise the same events, but only the Basic mode uses this bar. The mark
    // also covers beats that were placed without a drag.
    if (GeneralVariables::gameMode != GameMode::Basic || !slot) return;
    SetButtonOff(slot->id, true);
}

void UIGameplay::OnRemoveBeatHandle(SlotBeatController* slot) {
    if (GeneralVariables::gameMode != GameMode::Basic || !slot) return;
    // Relies on `slot->id` still naming the removed beat when the event is raised; otherwise the
    // wrong button, or none, would be freed.
    SetButtonOff(slot->id, false);
}

void UIGameplay::OnRestartHandle() {
    // A button whose object is gone is skipped. All marks are cleared here directly, without
    // waiting for a remove event for each beat.
    for (auto& [id, button] : dictButtonBeats)
        if (button) SetShown(FindPart(button.get(), "off"), false);
    // A restart in the middle of a drag ends the drag.
    if (tweenDragging.IsActive()) EndDrag();
    SetShown(rectBeatDraging ? rectBeatDraging->gameObject() : nullptr, false);
    HideMenuOption();
    // Brings autoplay back to the state OnEnable sets: off, with no badge, so the next press is
    // free again.
    GeneralVariables::isAutoPlayRandom = false;
    UpdateStatusAutoPlay();
    SetShown(bt_autoplay ? FindPart(bt_autoplay->transform(), "ads") : nullptr, false);
}

// --- menu and autoplay ---

void UIGameplay::ShowMenuOption() {
    if (!goMenuOption) return;
    // Switching it off first makes the menu's enable hooks run even if it was already open for
    // another slot.
    goMenuOption->SetActive(false);
    goMenuOption->SetActive(true);
    SlotBeatController* slot = GeneralVariables::slotSelected.get();
    // With no slot selected the menu opens where it last stood, with its marks unchanged.
    if (!slot) return;
    SetShown(bt_pauseOtherSound ? FindPart(bt_pauseOtherSound->transform(), "on") : nullptr,
             slot->IsPauseOthers());
    SetShown(bt_pauseCurrentSound ? FindPart(bt_pauseCurrentSound->transform(), "on") : nullptr,
             slot->IsPausing());
    engine::Camera* cam = Root()->mainCamera ? Root()->mainCamera.get() : engine::Camera::main();
    if (cam) {
        engine::Vec3 screen = cam->WorldToScreenPoint(slot->transform()->position());
        PlaceMenuAt({screen.x, screen.y});
    }
}

void UIGameplay::PlaceMenuAt(engine::Vec2 screenPoint) {
    engine::RectTransform* rt = goMenuOption ? goMenuOption->rectTransform() : nullptr;
    engine::Canvas* canvas = rt ? engine::Canvas::Of(rt) : nullptr;
    if (!canvas) return;
    rt->SetPosition((canvas->transform()->LocalToWorld() * canvas->CanvasToScreen().Inverse())
                        .Apply({screenPoint.x, screenPoint.y, 0}));
    // The panel floats above the character, its pointer on the character; next to an edge of
    // the screen the panel alone is moved in, just enough to be seen whole.
    if (!rectMenuPanel_) return;
    // Back to the resting place before measuring, or the shift made for the previous slot would
    // count as part of the panel's position.
    rectMenuPanel_->anchoredPosition = menuPanelPosition_;
    engine::Rect r = engine::Canvas::ScreenRectOf(rectMenuPanel_);
    const float scale = canvas->scaleFactor();
    // The rectangle is in screen pixels, so the margin and the canvas size are scaled to match: at
    // scale 2 the margin of 16 units is 32 pixels.
    const float margin = kMenuMargin * scale;
    const engine::Vec2 screen = canvas->size() * scale;
    // Returns how far to move along one axis, or 0 when the panel fits. With margin 32 and limit
    // 1080, a panel from 10 to 410 moves by 22, and one from 700 to 1060 by 1048 - 1060 = -12. If
    // it is too long for both edges, the low edge wins.
    auto inside = [margin](float lo, float hi, float limit) {
        if (lo < margin) return margin - lo;
        if (hi > limit - margin) return limit - margin - hi;
        return 0.f;
    };
    engine::Vec2 shift{inside(r.xMin(), r.xMax(), screen.x), inside(r.yMin(), r.yMax(), screen.y)};
    // anchoredPosition is in canvas units, so the pixels are divided back: 22 pixels at scale 2
    // are 11 units.
    rectMenuPanel_->anchoredPosition =
        menuPanelPosition_ + engine::Vec2{shift.x / scale, shift.y / scale};
}

void UIGameplay::HideMenuOption() {
    SetShown(goMenuOption, false);
}

void UIGameplay::UpdateStatusAutoPlay() {
    // Only displays the flag and never changes it, so it has to be called after each write to
    // `isAutoPlayRandom`.
    SetShown(goActiveAutoPlay, GeneralVariables::isAutoPlayRandom);
    engine::GameObject* icon = bt_autoplay ? FindPart(bt_autoplay->transform(), "icon") : nullptr;
    if (auto* img = icon ? icon->GetComponent<engine::Image>() : nullptr)
        img->color = GeneralVariables::isAutoPlayRandom ? kAutoPlayOn : engine::Color::White();
}

void UIGameplay::SwitchAutoPlay() {
    // Flipped first, as all the lines below read the new value.
    GeneralVariables::isAutoPlayRandom = !GeneralVariables::isAutoPlayRandom;
    UpdateStatusAutoPlay();
    // The stage is called only when autoplay turns on; turning it off just lowers the shared flag.
    if (GeneralVariables::isAutoPlayRandom && Root()->gameplayMgr)
        Root()->gameplayMgr->TurnOnPlayRandomBeat();
    // The badge shows while autoplay is off, which makes the next turning on go through the reward
    // ad.
    SetShown(bt_autoplay ? FindPart(bt_autoplay->transform(), "ads") : nullptr,
             !GeneralVariables::isAutoPlayRandom);
}
