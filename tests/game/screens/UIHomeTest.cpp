// The home screen: the order and visibility of the theme cards from the remote values, the
// binding of each card to the theme it shows, the footer above a loaded banner, the "new"
// mark of the Looper entry and the rate button.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "framework/core/GeneralVariables.h"
#include "framework/core/UIMgr.h"
#include "framework/settings/PrefsMgr.h"
#include "framework/settings/RemoteConfigMgr.h"
#include "game/core/SceneMgr.h"
#include "game/screens/UIHome.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/RectTransform.h"
#include "platform/engine/ui/Button.h"
#include "platform/sdk/remoteconfig/RemoteConfig.h"
#include "support/GameSession.h"
#include "support/ScriptedAds.h"

using namespace session;
using namespace BeatFramework;
using Names = std::vector<std::string>;

namespace {

UIHome& Home() {
    return *Root().uiMgr->uiHome;
}

/// The theme cards in their order, and those of them shown.
Names Cards(bool shownOnly) {
    Names names;
    for (engine::Transform* c : Home().trContentMode->children())
        if (!shownOnly || c->gameObject()->activeSelf()) names.push_back(c->gameObject()->name());
    return names;
}

/// Serves `values` (key text to value) as the remote settings from now on.
void Serve(GameSession& g, const std::map<std::string, std::string>& values) {
    sdk::RemoteConfig::ScriptNextFetch({.values = values, .delaySeconds = 0.0});
    Root().remoteConfigMgr->UpdateConfig();
    g.harness().Step(3);
}

/// The home screen is shown again, as on a return home.
void Reshow(GameSession& g) {
    Root().popupMgr->HidePopUp(UIName::UIHome);
    Root().popupMgr->ShowPopup(UIName::UIHome, CanvasType::CanvasHome);
    g.harness().Step();
}

/// Every shown card starts the theme it is named after.
void ExpectEachCardStartsItsTheme(GameSession& g) {
    const Names shown = Cards(true);
    for (size_t i = 0; i < Home().trContentMode->children().size(); ++i) {
        engine::GameObject* card =
            Home().trContentMode->GetChild(static_cast<int>(i))->gameObject();
        if (!card->activeSelf()) continue;
        const std::string name = card->name();
        card->GetComponent<engine::Button>()->onClick.Invoke();
        EXPECT_EQ(GeneralVariables::gameMode, GameMode::Basic);
        EXPECT_EQ(EnumName(GeneralVariables::beatModeSelected), name) << "card " << i;
        Root().sceneMgr->LoadSceneHome();
        g.harness().Step();
        ASSERT_EQ(Cards(true), shown);  // the same remote values give the same order
    }
}

}  // namespace

TEST(UIHomeTest, RemoteOrderMovesTheNamedCardsFirstAndKeepsTheRestInTheirOrder) {
    GameSession g;
    ASSERT_TRUE(g.BootToHome());
    // The default order; Brainrot is withdrawn for good by default.
    EXPECT_EQ(Cards(false),
              (Names{"Baby", "Brainrot", "Children", "Meme", "Repo", "SquidGame", "Student", "Gym",
                     "RatDance", "Office", "Wedding", "Fruit", "Old", "Ghost"}));
    EXPECT_EQ(Cards(true).size(), 13u);
    EXPECT_FALSE(Shown(ThemeCard("Brainrot")));
    ExpectEachCardStartsItsTheme(g);

    struct Case {
        const char* sortMode;
        Names order;
    };
    const Case cases[] = {
        {"Gym,Office",
         {"Gym", "Office", "Baby", "Brainrot", "Children", "Meme", "Repo", "SquidGame", "Student",
          "RatDance", "Wedding", "Fruit", "Old", "Ghost"}},
        // Letter case does not matter; a theme written twice stands where it is named first.
        {"fruit,OLD,Fruit",
         {"Fruit", "Old", "Gym", "Office", "Baby", "Brainrot", "Children", "Meme", "Repo",
          "SquidGame", "Student", "RatDance", "Wedding", "Ghost"}},
        // Nothing to sort by: the order stays as it is.
        {"",
         {"Fruit", "Old", "Gym", "Office", "Baby", "Brainrot", "Children", "Meme", "Repo",
          "SquidGame", "Student", "RatDance", "Wedding", "Ghost"}},
        // A piece that names no theme is skipped; the rest applies.
        {"Gmy,Repo",
         {"Repo", "Fruit", "Old", "Gym", "Office", "Baby", "Brainrot", "Children", "Meme",
          "SquidGame", "Student", "RatDance", "Wedding", "Ghost"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("SortMode '") + c.sortMode + "'");
        Serve(g, {{"SortMode", c.sortMode}});
        Reshow(g);
        EXPECT_EQ(Cards(false), c.order);
        ExpectEachCardStartsItsTheme(g);
    }
    EXPECT_TRUE(engine::Log::Contains("'Gmy'"));
}

TEST(UIHomeTest, CardsAreWithdrawnForOneVersionOrForGood) {
    GameSession g;
    ASSERT_TRUE(g.BootToHome());
    const std::string version = RemoteConfigMgr::AppVersionText();
    struct Case {
        std::map<std::string, std::string> served;
        Names hidden;
        const char* first = "Baby";
    };
    const Case cases[] = {
        {{{"OffMode", "Gym"}, {"VersionOffMode", version}}, {"Brainrot", "Gym"}},
        {{{"OffMode", "Gym"}, {"VersionOffMode", "0.0.0-another"}}, {"Brainrot"}},
        {{{"OffMode", "Gym"}}, {"Brainrot"}},  // no version named
        // Matched against the card names exactly: a space or another case hides nothing.
        {{{"OffMode", " Gym,gym,"}, {"VersionOffMode", version}}, {"Brainrot"}},
        // Withdrawn for this version and sorted first: moved, and still hidden.
        {{{"OffMode", "Office"}, {"VersionOffMode", version}, {"SortMode", "Office,Gym"}},
         {"Brainrot", "Office"},
         "Office"},
        // For good, whatever the version; read in any case, bad pieces skipped.
        {{{"OffModeForever", "Brainrot,Nope,office"}}, {"Brainrot", "Office"}},
        {{{"OffModeForever", ""}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.served));
        Serve(g, c.served);
        Reshow(g);
        Names hidden;
        for (engine::Transform* t : Home().trContentMode->children())
            if (!t->gameObject()->activeSelf()) hidden.push_back(t->gameObject()->name());
        std::sort(hidden.begin(), hidden.end());
        EXPECT_EQ(hidden, c.hidden);
        EXPECT_EQ(Cards(false).front(), c.first);
    }
    EXPECT_TRUE(engine::Log::Contains("'Nope'"));
}

TEST(UIHomeTest, TheFooterRisesAboveALoadedBanner) {
    GameSession g({.beforeFirstFrame = [] { ScriptedAds::Install(); }});
    ASSERT_TRUE(g.BootToHome());
    engine::RectTransform& footer = *Home().rectFooter;
    const engine::Vec2 rest = Home().def_AnchorPos_Footer;
    EXPECT_EQ(footer.anchoredPosition, rest);

    ScriptedAds::loaded[AdsType::Banner] = true;
    footer.anchoredPosition = {40, rest.y};  // wherever it was, x goes back to 0
    Reshow(g);
    EXPECT_EQ(footer.anchoredPosition, (engine::Vec2{0, rest.y + 212}));
    Serve(g, {{"OffsetFooterMinigame", "150"}});
    Reshow(g);
    EXPECT_EQ(footer.anchoredPosition, (engine::Vec2{0, rest.y + 150}));

    ScriptedAds::loaded[AdsType::Banner] = false;
    Reshow(g);
    EXPECT_EQ(footer.anchoredPosition, rest);
}

TEST(UIHomeTest, TheLooperEntryIsMarkedNewUntilItIsFirstTapped) {
    GameSession g;
    ASSERT_TRUE(g.BootToHome());
    const std::string mark = kHome + "/footer/row/bt_looper/tagNew";
    EXPECT_TRUE(Shown(mark));
    g.Tap(kHome + "/footer/row/bt_looper");
    EXPECT_FALSE(Shown(mark));
    EXPECT_TRUE(PrefsMgr::IsClickMinigameLooper());
    Reshow(g);
    EXPECT_FALSE(Shown(mark));
}

TEST(UIHomeTest, TheLooperEntryIsNotMarkedOnceItWasTappedInAnEarlierLaunch) {
    GameSession g({.beforeFirstFrame = [] { PrefsMgr::SetIsClickMinigameLooper(true); }});
    ASSERT_TRUE(g.BootToHome());
    EXPECT_FALSE(Shown(kHome + "/footer/row/bt_looper/tagNew"));
}

TEST(UIHomeTest, RatingOpensTheStorePageAndTheReturnShowsNoAppOpenAd) {
    GameSession g({.beforeFirstFrame = [] { ScriptedAds::Install(); }});
    ASSERT_TRUE(g.BootToHome());
    g.Tap(kHome + "/top/bt_rate");
    EXPECT_EQ(GeneralVariables::causeLeaveGame, CauseLeaveGame::RateGame);
    ASSERT_FALSE(engine::Application::openedUrls().empty());
    EXPECT_NE(engine::Application::openedUrls().back().find("/store/apps/details?id="),
              std::string::npos);
    g.harness().LeaveAndReturn();
    EXPECT_EQ(ScriptedAds::Shows("ShowOpenAd"), 0);
    g.harness().LeaveAndReturn();
    EXPECT_EQ(ScriptedAds::Shows("ShowOpenAd"), 1);
}
