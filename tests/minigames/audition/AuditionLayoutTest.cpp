// The hand-written Audition layouts: every sprite they name resolves, every screen finds the
// parts its code looks up (no "lacks" or "no ..." line when it is shown), the play screen has
// the two rows of seven arrow nodes, and each level card shows its theme's dancing picture.

#include <fstream>
#include <nlohmann/json.hpp>

#include "framework/data/GameDataMgr.h"
#include "framework/util/UltilsFuntion.h"
#include "platform/engine/animation/FrameAnimator.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/ui/Image.h"
#include "tests/minigames/audition/AuditionFixture.h"

using namespace auditiontest;
using BeatFramework::UIName;

namespace {

// Checks the game's shipped content, not the fixture's small table: ownTable() is false here, so
// SetUp writes no CSV files and puts no temporary root ahead of the real one. One test reads the
// layout files straight from disk as JSON. The others work on the booted game, where they show
// popups or enter a level and then walk the live transform tree or search the log.
class AuditionLayout : public AuditionTest {
protected:
    bool ownTable() const override { return false; }
};

// Walks the JSON depth first and appends to `out` without clearing it or dropping duplicates. A
// "sprite" entry counts only when its value is a string. Every value is descended into as well, so
// nested children are reached, and plain values end the recursion.
void CollectSprites(const nlohmann::json& node, std::vector<std::string>& out) {
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            if (key == "sprite" && value.is_string()) out.push_back(value.get<std::string>());
            CollectSprites(value, out);
        }
    } else if (node.is_array()) {
        for (const auto& v : node) CollectSprites(v, out);
    }
}

// Paths are relative to the content root and carry no extension; the caller adds ".prefab". The
// result is 8 screen and card layouts plus 14 theme pictures, 22 in all. The themes are listed by
// hand, so a new one is covered only once it is added here.
std::vector<std::string> Layouts() {
    std::vector<std::string> paths = {"UI/UIGameplayAudition",         "UI/PopupAuditionRevive",
                                      "UI/PopupAuditionFailed",        "UI/PopupAuditionVictory",
                                      "UI/PopupAuditionEndlessFailed", "UI/PopupTutorialAudition",
                                      "UI/PopupChooseLevelAu",         "UI/levelAuditionPrefab"};
    for (const char* theme :
         {"Gym", "Wedding", "Ghost", "SquidGame", "Old", "Office", "Baby", "Children", "Student",
          "RatDance", "Repo", "Brainrot", "Fruit", "Meme"})
        paths.push_back(std::string("UI/AnimModes/") + theme);
    return paths;
}

}  // namespace

TEST_F(AuditionLayout, EverySpriteTheLayoutsNameResolves) {
    for (const std::string& path : Layouts()) {
        std::ifstream in(std::filesystem::path(BEATMIX_SOURCE_CONTENT) / (path + ".prefab"));
        // Stops the test here, since parsing a stream that failed to open would throw instead of
        // naming the path.
        ASSERT_TRUE(in) << path;
        std::vector<std::string> sprites;
        CollectSprites(nlohmann::json::parse(in), sprites);
        // Without this, a layout in which no sprite was found would pass the loop below without
        // checking anything.
        EXPECT_FALSE(sprites.empty()) << path;
        for (const std::string& s : sprites)
            EXPECT_NE(BeatFramework::UltilsFuntion::LoadSpriteFromPath(s), nullptr)
                << path << ": " << s;
    }
}

TEST_F(AuditionLayout, EveryScreenFindsItsParts) {
    for (UIName name :
         {UIName::UIGameplayAudition, UIName::PopupAuditionRevive, UIName::PopupAuditionFailed,
          UIName::PopupAuditionVictory, UIName::PopupAuditionEndlessFailed,
          UIName::PopupTutorialAudition, UIName::PopupChooseLevelAudition}) {
        ASSERT_NE(root->popupMgr->ShowPopup(name, BeatFramework::CanvasType::CanvasPopupGameplay),
                  nullptr);
        root->popupMgr->HidePopUp(name);
    }
    // One more frame runs before the log is searched, so lines written during that frame count
    // too.
    h->Step();
    // The lines the screens write for a part they cannot find.
    for (const char* missing :
         {"has no button", "lacks", "has no pad", "has no txt_maxStep", "has no containLevels",
          "cannot build its cards", "no theme animation", "arrow nodes; a step may need"})
        EXPECT_FALSE(engine::Log::Contains(missing)) << missing;
}

TEST_F(AuditionLayout, ThePlayScreenHasTwoRowsOfSevenNodesWithTheirMarks) {
    EnterDirect(0);
    UIGameplayAudition* s = Screen();
    ASSERT_EQ(s->trContainNode->childCount(), 2);
    for (engine::Transform* row : s->trContainNode->children()) {
        ASSERT_EQ(row->childCount(), UIGameplayAudition::MAX_NODE_PERROW);
        for (engine::Transform* node : row->children())
            for (const char* part : {"arrow", "right", "right/arrow", "wrong", "wrong/arrow"})
                EXPECT_NE(node->Find(part), nullptr) << node->gameObject()->name() << " " << part;
    }
    EXPECT_EQ(s->dictComboText.size(), 4u);
    EXPECT_EQ(s->img_TimeCooldown->type, engine::Image::Type::Filled);
}

TEST_F(AuditionLayout, EachCardDancesWithItsThemesBand) {
    ASSERT_TRUE(Tap(UIName::UIHome, "footer/row/bt_audition"));
    h->Step();
    const auto& levels = root->gameDataMgr->dataAuditionMode;
    engine::GameObject* chooser = BeatFramework::SimplePool::GetLastActiveobj(
        root->popupMgr->uiPrefabs[UIName::PopupChooseLevelAudition].uiPrefab);
    ASSERT_NE(chooser, nullptr);
    engine::Transform* cards = chooser->transform()->Find("panel/levelList/viewport/containLevels");
    ASSERT_EQ(cards->childCount(), static_cast<int>(levels.size()));
    // Card i is compared with table row i, so this also holds the cards to the order of the table.
    // A Gym level, for example, must give "MiniGameAudition/Modes/Gym".
    for (int i = 0; i < cards->childCount(); ++i) {
        engine::Transform* mask = cards->GetChild(i)->Find("frame/mask");
        // Exactly one child is required because the next lookup takes child 0 as the theme's
        // picture.
        ASSERT_EQ(mask->childCount(), 1) << i;
        engine::Transform* band = mask->GetChild(0)->Find("band");
        ASSERT_NE(band, nullptr);
        auto* animator = band->gameObject()->GetComponent<engine::FrameAnimator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_EQ(animator->animation->path,
                  "MiniGameAudition/Modes/" + EnumName(levels[static_cast<size_t>(i)].mode));
        // The frames turn on the card's image as time goes by.
        auto* image = band->gameObject()->GetComponent<engine::Image>();
        auto first = image->sprite;
        h->Advance(0.2);
        EXPECT_NE(image->sprite, first) << "card " << i;
    }
}
