/*
 * Builds the level cards once, filters them by theme on each show, and starts the chosen level.
 * The row index ties everything together: it is the card's position in the container, the value
 * its button passes on, and the selected level that the play screen later reads. A tap goes
 * through OnClickLevel, which may ask for a rewarded video first, to EnterLevel, which fills the
 * shared game variables before it loads the gameplay. The optional shuffle edits the loaded level
 * table itself, so it too must come before the loading.
 */
#include "minigames/audition/PopupChooseLevelAudition.h"

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

#include "framework/core/GameMgr.h"
#include "framework/core/GeneralVariables.h"
#include "framework/data/GameDataMgr.h"
#include "framework/settings/RemoteConfigMgr.h"
#include "framework/util/UltilsFuntion.h"
#include "game/core/SceneMgr.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/StagePopups.h"
#include "minigames/audition/AuditionPopups.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/RectTransform.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "services/ads/AdsMgr.h"
#include "services/analytics/AnalyticsLogMgr.h"

using namespace BeatFramework;

namespace {

GameMgr* Root() {
    return GameMgr::instance;
}

// Points at the live table, not a copy, so the shuffle's writes reach the play screen. A non-null
// result also proves that the root and its data manager exist, which the callers rely on when they
// use Root() unchecked afterwards.
std::vector<DataMiniGameAudition>* Levels() {
    return Root() && Root()->gameDataMgr ? &Root()->gameDataMgr->dataAuditionMode : nullptr;
}

// Strips spaces and tabs only. The result is a view into the caller's text, which must outlive it;
// a part made of blanks comes back empty.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

void PopupChooseLevelAudition::Awake() {
    BaseUI::Awake();
    // Comes after the base set-up because the cards need trContainLevel as their parent.
    InitContent();
}

void PopupChooseLevelAudition::GetAllComponents() {
    BaseUI::GetAllComponents();
    if (engine::GameObject* g = FindPart(transform(), "containLevels"))
        trContainLevel = g->transform();
    else
        engine::Log::Error("the Audition level chooser has no containLevels");
}

void PopupChooseLevelAudition::SetUIEvents() {
    OnClick(transform(), "bt_close", [this] { ClosePopup(this); });
}

void PopupChooseLevelAudition::OnEnable() {
    LoadConfigOffLevel();
}

// Cards are added in row order, and LoadConfigOffLevel later matches them by child position. The
// container must therefore hold nothing else in front of them, and cards must not be reordered.
void PopupChooseLevelAudition::InitContent() {
    engine::GameObject* cardPrefab = engine::Resources::LoadPrefab("UI/levelAuditionPrefab");
    const auto* levels = Levels();
    if (!cardPrefab || !trContainLevel || !levels) {
        engine::Log::Error(
            "the Audition level chooser cannot build its cards (template "
            "'UI/levelAuditionPrefab')");
        return;
    }
    for (size_t i = 0; i < levels->size(); ++i) {
        const DataMiniGameAudition& row = (*levels)[i];
        engine::GameObject* card = engine::GameObject::Instantiate(cardPrefab, trContainLevel);
        // Names count from 1 with two digits: row 0 becomes "level_01".
        card->SetName(fmt::format("level_{0:02}", i + 1));
        engine::Transform* t = card->transform();
        if (engine::GameObject* marks = FindPart(t, "difficultly")) {
            // All marks go off first, so just one stays lit whatever the template had switched on.
            // Any difficulty other than Hard or Medium lights "easy".
            marks->transform()->ForEachChild(
                [](engine::Transform* c) { c->gameObject()->SetActive(false); });
            const char* shown = row.difficultly == Difficultly::Hard     ? "hard"
                                : row.difficultly == Difficultly::Medium ? "medium"
                                                                         : "easy";
            SetShown(FindPart(marks->transform(), shown), true);
        }
        if (engine::GameObject* g = FindPart(t, "txt_level"))
            if (auto* text = g->GetComponent<engine::Text>())
                text->text = fmt::format("Level {0}", i + 1);
        // A theme without a row or prefab costs the card only its picture: the error is logged and
        // the card still gets its badge and button.
        const DataMode* mode = Root()->gameDataMgr->dictDataMode.Find(row.mode);
        engine::GameObject* anim =
            mode ? engine::Resources::LoadPrefab(mode->animUIPrefab) : nullptr;
        engine::GameObject* mask = FindPart(t, "mask");
        if (anim && mask) {
            engine::GameObject* picture = engine::GameObject::Instantiate(anim, mask->transform());
            if (auto* rt = picture->rectTransform()) rt->anchoredPosition = {0, 0};
        } else {
            engine::Log::Error("Audition level {0}: no theme animation '{1}'", i + 1,
                               mode ? mode->animUIPrefab : "");
        }
        // The badge is display only; OnClickLevel checks isLock itself at the tap.
        SetShown(FindPart(t, "ads"), row.isLock);
        const int level = static_cast<int>(i);
        OnClick(t, "bt_play", [this, level] { OnClickLevel(level); });
    }
}

void PopupChooseLevelAudition::LoadConfigOffLevel() {
    // Starting from an empty set brings back the cards of themes that are no longer switched off.
    hiddenModes_.clear();
    const std::string version =
        RemoteConfigMgr::GetValueRemoteConfig<std::string>(FirebaseRemoteKey::VersionOffMode);
    const std::string offMode =
        RemoteConfigMgr::GetValueRemoteConfig<std::string>(FirebaseRemoteKey::OffMode);
    // The version must match exactly. For any other version, or an empty list, the set stays empty
    // and the loop below shows all the cards.
    if (version == RemoteConfigMgr::AppVersionText() && !offMode.empty()) {
        // Walks the list comma by comma. For "A, B" the first pass takes "A" and cuts two
        // characters; the second trims " B" to "B", finds no comma and stops. A trailing comma
        // yields one more, empty part, which is looked up like the others.
        std::string_view rest = offMode;
        for (;;) {
            const size_t comma = rest.find(',');
            const std::string_view part = Trim(rest.substr(0, comma));
            if (auto mode = FindEnumMemberIgnoreCase<BeatMode>(part))
                hiddenModes_.insert(*mode);
            else
                engine::Log::Warning(
                    "remote OffMode: '{0}' is not a theme; no level is hidden for it", part);
            if (comma == std::string_view::npos) break;
            rest.remove_prefix(comma + 1);
        }
    }
    const auto* levels = Levels();
    if (!trContainLevel || !levels) return;
    // Both states are set, not just hiding, so a card hidden at an earlier show can reappear.
    // Children beyond the table's rows are left as they are.
    trContainLevel->ForEachChild([&](engine::Transform* card, int i) {
        if (i < static_cast<int>(levels->size()))
            card->gameObject()->SetActive(
                !hiddenModes_.count((*levels)[static_cast<size_t>(i)].mode));
    });
}

void PopupChooseLevelAudition::OnClickLevel(int level) {
    const auto* levels = Levels();
    if (!levels || level < 0 || level >= static_cast<int>(levels->size())) {
        engine::Log::Error("Audition level index {0} is outside the table of {1} levels", level,
                           levels ? levels->size() : 0);
        return;
    }
    if (!(*levels)[static_cast<size_t>(level)].isLock) {
        EnterLevel(level);
        return;
    }
    if (!Root()->adsMgr) return;
    // The video may outlast the chooser, so the callback tests this reference before entering the
    // level.
    engine::Ref<PopupChooseLevelAudition> self(this);
    Root()->adsMgr->ShowAds(AdsNetwork::Applovin, AdsType::RewardVideo, AdditionAdsType::General,
                            [self, level] {
                                if (self) self->EnterLevel(level);
                            });
}

void PopupChooseLevelAudition::EnterLevel(int level) {
    auto* levels = Levels();
    // Checked again because the method is public and is also reached from the ad callback, some
    // time after the check at the tap.
    if (!levels || level < 0 || level >= static_cast<int>(levels->size())) return;
    ClosePopup(this);
    const DataMiniGameAudition& row = (*levels)[static_cast<size_t>(level)];
    // The mode, level and theme must be set before LoadGameplay: the play screen finds its steps
    // through levelAuditionSelected.
    GeneralVariables::gameMode = GameMode::Audition;
    GeneralVariables::levelAuditionSelected = level;
    GeneralVariables::beatModeSelected = row.mode;
    if (RemoteConfigMgr::GetValueRemoteConfig<bool>(FirebaseRemoteKey::IsShuffleBeatAudition))
        ShuffleBeatsOfLevel(level);
    if (Root()->sceneMgr) Root()->sceneMgr->LoadGameplay();
    AnalyticsLogMgr::FireBaseLogEvent(
        "PlayMiniGame", {{"GameType", "Audition"}, {"Level", std::to_string(level + 1)}});
}

void PopupChooseLevelAudition::ShuffleBeatsOfLevel(int level) {
    auto* levels = Levels();
    if (!levels || level < 0 || level >= static_cast<int>(levels->size())) return;
    DataMiniGameAudition& row = (*levels)[static_cast<size_t>(level)];
    const auto* ids = Root()->gameDataMgr->dictModePlayBeats.Find(row.mode);
    // Shuffles a copy, so the theme's own beat list keeps its order. A theme without a list gives
    // an empty copy, and no step is changed.
    std::vector<std::string> shuffled = ids ? *ids : std::vector<std::string>{};
    UltilsFuntion::ShuffleList(shuffled);
    if (shuffled.size() < row.dataLevel.size())
        engine::Log::Warning(
            "{0}: {1} steps but {2} has {3} beats; steps {4} on keep their table beats",
            row.dataLevelPath, row.dataLevel.size(), EnumName(row.mode), shuffled.size(),
            shuffled.size() + 1);
    // The new ids stay in the loaded table until the next shuffle of this level. With 7 beats and
    // 10 steps, steps 1 to 7 are rewritten and the warning names step 8 as the first that keeps
    // its table beat, so a beat may then occur twice.
    for (size_t k = 0; k < row.dataLevel.size() && k < shuffled.size(); ++k)
        row.dataLevel[k].idBeat = shuffled[k];
}
