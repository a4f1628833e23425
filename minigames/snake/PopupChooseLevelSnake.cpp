/*
 * Fills the chooser with one card per row of dataLevelsSnake and turns a tap on a card into a
 * loaded Snake game. A card's position under the container is its level index, which travels from
 * the click handler through OnClickLevel to EnterGame. EnterGame leaves the level, the game mode
 * and the theme in GeneralVariables, where SnakeGameMgr::LoadGame picks up the level and the
 * theme. After the build, the lock part on the card, not the table, decides whether a tap enters
 * directly.
 */
#include "minigames/snake/PopupChooseLevelSnake.h"

#include <string>

#include "framework/core/GameMgr.h"
#include "framework/core/GeneralVariables.h"
#include "framework/data/GameDataMgr.h"
#include "framework/settings/PrefsMgr.h"
#include "framework/ui/SimplePool.h"
#include "framework/util/UltilsFuntion.h"
#include "game/core/SceneMgr.h"
#include "game/screens/ScreenParts.h"
#include "minigames/snake/SnakeGameMgr.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/time/Random.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "services/ads/AdsMgr.h"
#include "services/analytics/AnalyticsLogMgr.h"

using namespace BeatFramework;

namespace {

GameMgr* Root() {
    return GameMgr::instance;
}

engine::GameObject* CardLock(engine::Transform* containLevels, int index) {
    engine::Transform* card = containLevels ? containLevels->GetChild(index) : nullptr;
    return card ? FindPart(card, "lock") : nullptr;
}

}  // namespace

// The array is built on the first call and lives until the program ends, so callers may keep the
// reference. A new theme also needs the array length changed, here and in the header.
const std::array<BeatMode, 13>& PopupChooseLevelSnake::ThemesSnake() {
    static const std::array<BeatMode, 13> themes{
        BeatMode::Baby,   BeatMode::Children,  BeatMode::Gym,      BeatMode::Wedding,
        BeatMode::Office, BeatMode::SquidGame, BeatMode::RatDance, BeatMode::Repo,
        BeatMode::Old,    BeatMode::Student,   BeatMode::Ghost,    BeatMode::Fruit,
        BeatMode::Meme};
    return themes;
}

void PopupChooseLevelSnake::GetAllComponents() {
    BaseUI::GetAllComponents();
    engine::GameObject* contain = FindPart(transform(), "containLevels");
    trContainLevel = contain ? contain->transform() : nullptr;
    // Has to follow the lookup above, because LoadUI puts its cards under trContainLevel. LoadUI
    // only appends, so a second call would add a second set and break the match between child and
    // level.
    LoadUI();
}

void PopupChooseLevelSnake::SetUIEvents() {
    OnClick(transform(), "bt_close", [this] { SimplePool::Despawn(gameObject(), false); });
}

void PopupChooseLevelSnake::LoadUI() {
    engine::GameObject* cardTmpl = engine::Resources::LoadPrefab("UI/btMapSnakePrefab");
    if (!trContainLevel || !cardTmpl || !Root() || !Root()->gameDataMgr) {
        engine::Log::Error(
            "the Snake level chooser has no 'containLevels' or no card template 'UI/btMapSnakePrefab'");
        return;
    }
    const auto& levels = Root()->gameDataMgr->dataLevelsSnake;
    for (size_t i = 0; i < levels.size(); ++i) {
        engine::GameObject* card = engine::GameObject::Instantiate(cardTmpl, trContainLevel.get());
        if (engine::GameObject* icon = FindPart(card->transform(), "iconMap"))
            if (auto* img = icon->GetComponent<engine::Image>())
                img->sprite = UltilsFuntion::LoadSpriteFromPath(levels[i].iconMapPath);
        SetShown(FindPart(card->transform(), "lock"), levels[i].isLock);
        // Copied into the click handler by value, since the loop counter is gone by the time a
        // card is tapped.
        const int index = static_cast<int>(i);
        if (auto* button = card->GetComponent<engine::Button>())
            button->onClick.AddListener([this, index] { OnClickLevel(index); });
    }
}

void PopupChooseLevelSnake::OnClickLevel(int index) {
    // With 12 cards the indices 0 to 11 pass and 12 is refused.
    if (!trContainLevel || index < 0 || index >= trContainLevel->childCount()) {
        engine::Log::Warning("Snake level card {0} does not exist", index);
        return;
    }
    engine::GameObject* lock = CardLock(trContainLevel.get(), index);
    if (!Shown(lock)) {
        EnterGame(index);
        return;
    }
    // The lock falls at the tap; only the start of this first game waits for the reward.
    SetShown(lock, false);
    if (AdsMgr* ads = Root()->adsMgr.get())
        ads->ShowAds(AdsNetwork::Applovin, AdsType::RewardVideo, AdditionAdsType::General,
                     [this, index] { EnterGame(index); });
}

// The three globals must be set before LoadGame runs, because it builds the board and the beat
// list from them. The snake stands still afterwards until StartGame is called.
void PopupChooseLevelSnake::EnterGame(int index) {
    GeneralVariables::levelSnakeSelected = index;
    GeneralVariables::gameMode = GameMode::Snake;
    const auto& themes = ThemesSnake();
    GeneralVariables::beatModeSelected =
        themes[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(themes.size())))];
    // The first game overwrites the theme drawn above: draws 0 to 49 give Children, 50 to 99 give
    // Baby. Clearing the flag lets later games keep their draw.
    if (PrefsMgr::IsFirstPlayMiniGameSnake()) {
        PrefsMgr::SetIsFirstPlayMiniGameSnake(false);
        GeneralVariables::beatModeSelected =
            engine::Random::Range(0, 100) < 50 ? BeatMode::Children : BeatMode::Baby;
    }
    Root()->sceneMgr->LoadGameplay();
    if (Root()->snakeGameMgr) Root()->snakeGameMgr->LoadGame();
    SimplePool::Despawn(gameObject(), false);
    // The log counts levels from 1, so index 0 is sent as "1".
    AnalyticsLogMgr::FireBaseLogEvent(
        "PlayMiniGame", {{"GameType", "Snake"}, {"PlayLevel", std::to_string(index + 1)}});
}
