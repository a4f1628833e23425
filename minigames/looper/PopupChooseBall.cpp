/*
 * Builds one item per entry of the ball table and turns clicks into a saved choice. dictTrBalls
 * links each ball id to its item. ReloadStatusBall turns progress and unlocks into lock marks, and
 * OnClickBall decides by those visible marks, not by the table, so they must be refreshed before a
 * click is handled. SelectBall does the actual choosing and checks no lock itself.
 */
#include "minigames/looper/PopupChooseBall.h"

#include <fmt/format.h>

#include "framework/core/GameMgr.h"
#include "framework/core/UIMgr.h"
#include "framework/data/GameDataMgr.h"
#include "framework/settings/PrefsMgr.h"
#include "framework/ui/PopupMgr.h"
#include "framework/ui/SimplePool.h"
#include "framework/util/UltilsFuntion.h"
#include "game/screens/ScreenParts.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "services/ads/AdsMgr.h"

using namespace BeatFramework;

namespace {

GameMgr* Root() {
    return GameMgr::instance;
}

const GameDataMgr* Data() {
    return Root() ? Root()->gameDataMgr.get() : nullptr;
}

}  // namespace

bool PopupChooseBall::IsLockedByLevel(int para) {
    // `para` counts levels from 1 while progress is a zero-based index. For para 5, progress 4
    // means that level 5 is still to be completed, so the ball is locked; progress 5 opens it.
    return PrefsMgr::CurrentLevelLooper() < para;
}

void PopupChooseBall::Awake() {
    BaseUI::Awake();
    if (Root() && Root()->uiMgr) Root()->uiMgr->popupChooseBall = this;
}

void PopupChooseBall::GetAllComponents() {
    BaseUI::GetAllComponents();
    BuildItems();
}

void PopupChooseBall::BuildItems() {
    engine::GameObject* contain = FindPart(transform(), "containBalls");
    engine::GameObject* itemPrefab = engine::Resources::LoadPrefab("UI/ballUIPrefab");
    // If this fails dictTrBalls stays empty, so ReloadStatusBall changes nothing and OnClickBall
    // logs each id as unknown.
    if (!contain || !itemPrefab || !Data()) {
        engine::Log::Error(
            "the ball chooser has no 'containBalls' or no item template 'UI/ballUIPrefab'");
        return;
    }
    for (const auto& [id, ball] : Data()->dictDataBalls) {
        engine::GameObject* item =
            engine::GameObject::Instantiate(itemPrefab, contain->transform());
        if (engine::GameObject* icon = FindPart(item->transform(), "icon"))
            if (auto* image = icon->GetComponent<engine::Image>())
                image->sprite = UltilsFuntion::LoadSpriteFromPath(ball.iconPath);
        // Every mark starts hidden whatever the template shows. ReloadStatusBall later shows the
        // lock that applies, and SelectBall the selection.
        for (const char* part : {"selected", "lockByReward", "lockByLevel"})
            SetShown(FindPart(item->transform(), part), false);
        if (engine::GameObject* label = FindPart(item->transform(), "txt_levelunlock"))
            if (auto* text = label->GetComponent<engine::Text>())
                text->text = fmt::format("Level {0}", ball.para);
        // The click handler outlives this loop, so it needs its own copy of the id instead of a
        // reference into the table.
        const std::string ballId = id;
        if (auto* button = item->GetComponent<engine::Button>())
            button->onClick.AddListener([this, ballId] { OnClickBall(ballId); });
        dictTrBalls[id] = item->transform();
    }
}

void PopupChooseBall::SetUIEvents() {
    OnClick(transform(), "bt_close", [this] { SimplePool::Despawn(gameObject(), false); });
}

void PopupChooseBall::Start() {
    // The saved ball takes the same path as a click, so an id that is no longer in the table is
    // logged and nothing is marked.
    OnClickBall(PrefsMgr::BallSelected());
}

void PopupChooseBall::OnEnable() {
    // Progress and unlocks can change while the popup is closed, so the marks are worked out again
    // at each opening.
    ReloadStatusBall();
}

void PopupChooseBall::ReloadStatusBall() {
    if (!Data()) return;
    for (const auto& [id, ball] : Data()->dictDataBalls) {
        auto it = dictTrBalls.find(id);
        if (it == dictTrBalls.end() || !it->second) continue;
        engine::GameObject* byReward = FindPart(it->second.get(), "lockByReward");
        engine::GameObject* byLevel = FindPart(it->second.get(), "lockByLevel");
        // Both marks are cleared first, so a lock that has been lifted since the last refresh
        // disappears and at most one mark is left showing.
        SetShown(byReward, false);
        SetShown(byLevel, false);
        switch (ball.lockType) {
            case LockItemType::Level:
                SetShown(byLevel, IsLockedByLevel(ball.para));
                break;
            case LockItemType::Reward:
                SetShown(byReward, !PrefsMgr::IsBallUnlocked(id));
                break;
            // Neither mark is shown for these types, so a click goes straight to SelectBall.
            case LockItemType::Free:
            case LockItemType::Vip:
                break;
        }
    }
}

void PopupChooseBall::OnClickBall(const std::string& idBall) {
    auto it = dictTrBalls.find(idBall);
    if (it == dictTrBalls.end() || !it->second) {
        engine::Log::Error("the ball chooser has no ball '{0}'", idBall);
        return;
    }
    engine::Transform* item = it->second.get();
    if (Shown(FindPart(item, "lockByReward"))) {
        if (!Root() || !Root()->adsMgr) return;
        engine::Ref<PopupChooseBall> self(this);
        Root()->adsMgr->ShowAds(AdsNetwork::Applovin, AdsType::RewardVideo,
                                AdditionAdsType::General, [self, idBall] {
                                    // The unlock is saved before the popup is tested, so a watched
                                    // video counts even if the chooser has been closed and
                                    // destroyed meanwhile.
                                    PrefsMgr::UnlockBall(idBall);
                                    if (!self) return;
                                    // The refresh comes first so that the item loses its video
                                    // lock before it is marked as selected.
                                    self->ReloadStatusBall();
                                    self->SelectBall(idBall);
                                });
        return;
    }
    if (Shown(FindPart(item, "lockByLevel"))) {
        // The table is read only for the number in the message; 0 stands in if the id has no
        // entry.
        const DataBallLooper* ball = Data() ? Data()->dictDataBalls.Find(idBall) : nullptr;
        if (Root() && Root()->popupMgr)
            Root()->popupMgr->ShowPopupText(
                fmt::format("Complete level {0} to unlock this ball.", ball ? ball->para : 0),
                CanvasType::CanvasPopupGeneral);
        return;
    }
    SelectBall(idBall);
}

void PopupChooseBall::SelectBall(const std::string& idBall) {
    auto it = dictTrBalls.find(idBall);
    if (it == dictTrBalls.end() || !it->second) return;
    // The old mark is hidden before the new one is shown. In the reverse order, choosing the same
    // ball again would hide its own mark.
    SetShown(lastSelected.get(), false);
    lastSelected =
        it->second->Find("selected") ? it->second->Find("selected")->gameObject() : nullptr;
    SetShown(lastSelected.get(), true);
    PrefsMgr::SetBallSelected(idBall);
}
