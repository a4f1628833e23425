// No control a player must reach lies under an ad. Every row boots the real game with the
// simulated networks serving every format (the header native ad, the bottom banners, the
// collapsible banner that opens expanded, the medium rectangle), plays to one screen or popup
// as a player gets there, and at each state it names asserts that no button, slot, tap area,
// pad or bar button that a finger could press lies under an ad's rectangle (see AdCoverage.h).
// Each checked state is also saved as a picture for review, in the build's screenshots folder
// ("ads_<row>_<state>_<width>x<height>.png").

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/core/GeneralVariables.h"
#include "framework/data/GameDataMgr.h"
#include "framework/settings/PrefsMgr.h"
#include "framework/ui/UIName.h"
#include "platform/engine/time/Time.h"
#include "support/AdCoverage.h"
#include "support/GameSession.h"
#include "support/Screenshots.h"

using namespace session;
using BeatFramework::CanvasType;
using BeatFramework::UIName;

namespace {

// Runs a table of named routes, each at two screen sizes, and fails where a control lies under an
// ad. The test picks a row and a size, builds a Player that owns one game session, and hands it to
// the row's route. The route boots the game first, moves on by taps, drags or popups shown
// directly, and calls Check at each state to be judged. Check counts its calls, so a route that
// never reaches one fails too. Helpers shared by several rows expect the home screen to be up when
// they start.
struct ScreenSize {
    int width;
    int height;
};

// The prefixes end in a slash, so the name of a popup or button is appended as it is.
const std::string kPopupHome = "CanvasPopupHome/";
const std::string kPopupGameplay = "CanvasPopupGameplay/";
const std::string kFooter = kHome + "/footer/row/";

// Declared ahead because the types refer to each other: a Route takes a Player, and a Player keeps
// the Row that holds its Route.
class Player;
using Route = std::function<void(Player&)>;

struct Row {
    const char* name;
    Route route;
};

/// One session of the game and the checks of one row.
class Player {
public:
    Player(const Row& row, ScreenSize size)
        : row_(row), size_(size), game_({.screenWidth = size.width, .screenHeight = size.height}) {}

    GameSession& game() { return game_; }
    engine::Harness& h() { return game_.harness(); }

    /// Boots to the home screen, leaving the collapsible banner as it opened (expanded).
    void Boot() {
        // Waits for all three conditions at once, with a limit of 8.0. The manager is tested
        // first, so the screen and the banner are not asked about before the game exists.
        ASSERT_TRUE(h().RunUntil(
            [] {
                return BeatFramework::GameMgr::instance && Shown(kHome) &&
                       sdk::TestAdViews::IsShown(testsupport::kCollapsibleBanner);
            },
            8.0));
        h().Advance(1.0);  // the switch curtain is gone and the header ad has loaded
        // The review card of the first return home would stand over later screens.
        BeatFramework::PrefsMgr::SetIsRateGame(true);
    }
    /// Boots and collapses the banner with its chevron, as a player does.
    void BootCollapsed() {
        Boot();
        // The press has to report success; otherwise the row would go on under an expanded banner
        // and judge another layout than the one it is meant for.
        EXPECT_TRUE(testsupport::CollapseBanner(h()));
        h().Advance(0.5);
    }
    // Lets 0.4 seconds of game time pass after the tap, so the next step of a route meets what the
    // tap opened. TapObject waits as long.
    void Tap(const std::string& path) {
        game_.Tap(path);
        h().Advance(0.4);
    }
    /// Taps the `index`th child of the object at `path` (items built at run time).
    void TapChild(const std::string& path, int index) {
        // The parent is looked up at the moment of the tap, so it must already be on screen. A
        // missing parent or an index past the last child ends the helper with the path in the
        // message, before anything is pressed.
        engine::GameObject* parent = engine::Harness::Find(path);
        ASSERT_NE(parent, nullptr) << path;
        ASSERT_LT(index, parent->transform()->childCount()) << path;
        TapObject(parent->transform()->GetChild(index)->gameObject());
    }
    void TapObject(engine::GameObject* go) {
        ASSERT_NE(go, nullptr);
        const std::string path = testsupport::PathOf(go);
        // The click below goes to a point on the screen, not to the object, so this first records
        // whether the object can be tapped at all. A failure here does not stop the click.
        EXPECT_TRUE(GameSession::Tappable(path)) << path;
        h().ClickAt(engine::Harness::ScreenPoint(go));
        h().Advance(0.4);
    }
    /// Waits until a screen switch is over.
    void Settle(double seconds = 1.5) {
        // The curtain is awaited first, so the extra seconds count from the end of the switch and
        // not from its start.
        game_.AwaitCurtain();
        h().Advance(seconds);
    }
    /// Shows a popup as the game's own rules do when its moment comes.
    void Show(UIName popup, CanvasType canvas) {
        // Asks the popup manager directly, so a route need not bring about the conditions under
        // which the game would open this popup.
        Root().popupMgr->ShowPopup(popup, canvas);
        h().Advance(0.5);
    }

    /// The assertion of the row at one state, with its picture.
    void Check(const std::string& state) {
        // One step first, so that the controls and ad rectangles are read after changes made just
        // before the call.
        h().Step();
        const auto covered = testsupport::ControlsUnderAds();
        EXPECT_TRUE(covered.empty()) << state << ":\n" << testsupport::Describe(covered);
        // Without an ad on screen the list of covered controls would be empty and the check above
        // would pass while proving nothing.
        EXPECT_FALSE(testsupport::AdRects().empty()) << state << ": no ad is up";
        // The row "stage" in state "full" gives ads_stage_full_1080x2520.png. State names must
        // differ within a row, or a later picture takes the file name of an earlier one.
        h().Screenshot(testsupport::ScreenshotFile("ads_" + std::string(row_.name) + "_" + state +
                                                   "_" + std::to_string(size_.width) + "x" +
                                                   std::to_string(size_.height) + ".png"));
        ++checks_;
    }
    int checks() const { return checks_; }

private:
    // Kept by reference, so the row must outlive the player. The rows of the static table in
    // Rows() do.
    const Row& row_;
    ScreenSize size_;
    GameSession game_;
    int checks_ = 0;
};

// --- routes shared by several rows ---

void ToStage(Player& p, const char* theme = "Gym") {
    p.game().TapCard(theme);
    p.Settle();
    // The tutorial is closed only if it is up, so the helper also works on a visit that does not
    // show it.
    if (Shown(kPopupGameplay + "PopupTutorial (1)"))
        p.Tap(kPopupGameplay + "PopupTutorial (1)/panel/bt_close");
}

// Drags a beat into each slot, row by row. The index into the ids runs on across rows: if row 0
// has four slots, row 1 starts at ids[4]. The list must therefore hold at least as many ids as
// there are slots, and the stage must have been entered with the Gym theme, which is the default
// of ToStage.
void FillStage(Player& p) {
    const auto& ids = *Root().gameDataMgr->dictModePlayBeats.Find(BeatMode::Gym);
    size_t next = 0;
    engine::Transform* rows = Stage().trContainSlots.get();
    for (int r = 0; r < rows->childCount(); ++r)
        for (int k = 0; k < rows->GetChild(r)->childCount(); ++k)
            p.game().DragBeat(ids[next++], SlotPoint(r, k));
    p.h().Advance(1.0);
}

/// Picks the first `count` collections that need no video and confirms.
void ChooseCollections(Player& p, int count) {
    const std::string popup = kPopupHome + "PopupChooseBeats (1)/panel/";
    engine::GameObject* list = engine::Harness::Find(popup + "containBeats");
    ASSERT_NE(list, nullptr);
    int picked = 0;
    for (int i = 0; i < list->transform()->childCount() && picked < count; ++i) {
        engine::GameObject* item = list->transform()->GetChild(i)->gameObject();
        engine::Transform* ads = item->transform()->Find("ads");
        // An item whose "ads" child is active is passed over without being counted; an item with
        // no such child counts as free. With count 2 and the mark on the first item, the second
        // and third are picked.
        if (ads && ads->gameObject()->activeSelf()) continue;
        p.TapObject(item);
        ++picked;
    }
    // Checked before confirming, so a list with too few free items fails here instead of starting
    // a game with fewer collections than the row names.
    ASSERT_EQ(picked, count);
    p.Tap(popup + "bt_confirm");
    p.Settle();
}

void ToClicker(Player& p, int collections) {
    p.Tap(kFooter + "bt_gameclicker");
    ChooseCollections(p, collections);
}

void ToLooper(Player& p) {
    p.Tap(kFooter + "bt_looper");
    // Taps no level first, so it plays whichever one the chooser has selected when it opens.
    p.Tap(kPopupHome + "PopupChooseLevelLoop (1)/panel/bt_play");
    p.Settle();
}

void ToSnake(Player& p) {
    p.Tap(kFooter + "bt_snakegame");
    // The level items are built at run time, so the first is reached by its index and not by a
    // name.
    p.TapChild(kPopupHome + "PopupChooseLevelSnake (1)/panel/containLevels", 0);
    p.Settle();
}

void ToAudition(Player& p) {
    p.Tap(kFooter + "bt_audition");
    engine::GameObject* list =
        engine::Harness::Find(kPopupHome + "PopupChooseLevelAu (1)/panel/levelList/viewport");
    ASSERT_NE(list, nullptr);
    std::vector<engine::GameObject*> plays;
    // The play buttons sit at some depth inside the list items, so the whole subtree is searched
    // by name and the first match is tapped.
    for (auto* t : list->GetComponentsInChildren<engine::Transform>())
        if (t->gameObject()->name() == "bt_play") plays.push_back(t->gameObject());
    ASSERT_FALSE(plays.empty());
    p.TapObject(plays.front());
    p.Settle();
}

/// The interstitial of a return home may be the fake-interstitial popup: the player waits for
/// its countdown, taps the ad (which brings the close button) and closes it.
void DismissFakeInterstitial(Player& p) {
    const std::string popup = "CanvasPopupGeneral/PopupNativeFakeInter (1)";
    // Returning at once when the popup is not up lets a route call this after any return home.
    if (!Shown(popup)) return;
    // The order matters: the ad is pressed, the wait of 6.0 follows, and only then is the close
    // button there for Tap, which expects something it can press.
    EXPECT_TRUE(sdk::TestAdViews::PressView(testsupport::kNativeFakeInter));
    p.h().Advance(6.0);
    p.Tap(popup + "/bt_close");
}

/// The Clicker with `n` collections, on the first visit (its tutorial, no medium rectangle)
/// and on a later one (the medium rectangle over "pointShowMRec").
void ClickerVisits(Player& p, int n) {
    p.BootCollapsed();
    ToClicker(p, n);
    p.Check("first_visit_tutorial");
    p.Tap(kPopupGameplay + "PopupTutorialGameClicker (1)/panel/bt_close");
    p.Check("first_visit");
    p.Tap("CanvasGameplay/UIGameplayClicker (1)/top/bt_home");
    p.Settle();
    // Has to come before the second visit, since a popup left open would stand over the footer
    // button that ToClicker taps.
    DismissFakeInterstitial(p);
    ToClicker(p, n);
    // Waits until at least three ad views are up, so that the check does not run before the medium
    // rectangle has joined the others.
    EXPECT_TRUE(p.h().RunUntil([] { return sdk::TestAdViews::ShownCount() >= 3; }, 2.0));
    p.Check("later_visit");
}

// The table is built on the first call, so the registration of the tests at the end can already
// ask for its size during start-up. The row names become part of test and picture names, so they
// must be unique and use only letters, digits and underscores.
const std::vector<Row>& Rows() {
    static const std::vector<Row> table = {
        {"home",
         [](Player& p) {
             // Uses Boot and not BootCollapsed, because the expanded banner is itself a state to
             // check before it is collapsed.
             p.Boot();
             p.Check("banner_expanded");
             EXPECT_TRUE(testsupport::CollapseBanner(p.h()));
             p.h().Advance(0.5);
             p.Check("banner_collapsed");
         }},
        {"home_settings",
         [](Player& p) {
             p.BootCollapsed();
             p.Tap(kHome + "/top/bt_setting");
             p.Check("open");
         }},
        {"first_run",
         [](Player& p) {
             // A new player goes straight for a theme, the banner still expanded.
             p.Boot();
             p.game().TapCard("Gym");
             p.Settle();
             ASSERT_TRUE(Shown(kPopupGameplay + "PopupTutorial (1)"));
             p.Check("tutorial");
             p.Tap(kPopupGameplay + "PopupTutorial (1)/panel/bt_close");
             p.Check("stage_with_bar");
         }},
        {"stage",
         [](Player& p) {
             p.BootCollapsed();
             ToStage(p);
             p.Check("empty");
             FillStage(p);
             p.Check("full");
         }},
        {"slot_menu",
         [](Player& p) {
             p.BootCollapsed();
             ToStage(p);
             FillStage(p);
             engine::Transform* rows = Stage().trContainSlots.get();
             for (int r = 0; r < rows->childCount(); ++r) {
                 const int last = rows->GetChild(r)->childCount() - 1;
                 // Tries the two ends of each row. A row of four slots gives k = 0 and k = 3,
                 // saved as row0_slot0 and row0_slot3 for the first row.
                 for (int k : {0, last}) {
                     p.game().TapSlot(SlotPoint(r, k));
                     p.h().Advance(0.6);
                     p.Check("row" + std::to_string(r) + "_slot" + std::to_string(k));
                 }
             }
         }},
        {"background_picker",
         [](Player& p) {
             p.BootCollapsed();
             ToStage(p);
             p.Tap(PlayButton("bt_changebg"));
             p.Check("open");
         }},
        {"ads_break",
         [](Player& p) {
             p.BootCollapsed();
             ToStage(p);
             p.Show(UIName::PopupAdsBreak, CanvasType::CanvasPopupGeneral);
             p.Check("countdown");
         }},
        {"medium_rectangle",
         [](Player& p) {
             p.BootCollapsed();
             ToStage(p);
             p.Show(UIName::PopupAdsMedium, CanvasType::CanvasPopupGeneral);
             p.Check("countdown");
             // The same popup is judged twice, since the close button is a further control that
             // must be clear of ads once the wait of 3.5 is over.
             p.h().Advance(3.5);
             p.Check("close_shown");
         }},
        {"fake_interstitial",
         [](Player& p) {
             p.BootCollapsed();
             ToStage(p);
             p.Show(UIName::PopupNativeFakeInter, CanvasType::CanvasPopupGeneral);
             p.Check("countdown");
             p.h().Advance(6.0);
             p.Check("done");
         }},
        {"clicker_chooser",
         [](Player& p) {
             p.BootCollapsed();
             p.Tap(kFooter + "bt_gameclicker");
             p.Check("open");
         }},
        {"clicker_1", [](Player& p) { ClickerVisits(p, 1); }},
        {"clicker_2", [](Player& p) { ClickerVisits(p, 2); }},
        {"clicker_3", [](Player& p) { ClickerVisits(p, 3); }},
        {"clicker_4", [](Player& p) { ClickerVisits(p, 4); }},
        {"clicker_5", [](Player& p) { ClickerVisits(p, 5); }},
        {"clicker_background_picker",
         [](Player& p) {
             p.BootCollapsed();
             ToClicker(p, 3);
             // This is the first visit of the session, so the tutorial is closed before the button
             // in the top bar is tapped.
             p.Tap(kPopupGameplay + "PopupTutorialGameClicker (1)/panel/bt_close");
             p.Tap("CanvasGameplay/UIGameplayClicker (1)/top/bt_changebg");
             p.Check("open");
         }},
        {"looper_choosers",
         [](Player& p) {
             p.BootCollapsed();
             p.Tap(kFooter + "bt_looper");
             p.Check("levels");
             p.Tap(kPopupHome + "PopupChooseLevelLoop (1)/panel/bt_ball");
             p.Check("balls");
         }},
        {"looper_play",
         [](Player& p) {
             p.BootCollapsed();
             ToLooper(p);
             p.Check("guide");
             p.Tap("CanvasGameplay/UIGameplayLooper (1)/bt_guide");
             p.Check("playing");
         }},
        {"looper_results",
         [](Player& p) {
             p.BootCollapsed();
             ToLooper(p);
             p.Show(UIName::UILooperVictory, CanvasType::CanvasPopupGameplay);
             p.Check("victory");
             // The victory screen is taken down before the failure screen goes up, so the second
             // check sees only the controls of its own popup.
             Root().popupMgr->HidePopUp(UIName::UILooperVictory);
             p.Show(UIName::UILooperFailed, CanvasType::CanvasPopupGameplay);
             p.Check("failure");
         }},
        {"snake_chooser",
         [](Player& p) {
             p.BootCollapsed();
             p.Tap(kFooter + "bt_snakegame");
             p.Check("open");
         }},
        {"snake_play",
         [](Player& p) {
             p.BootCollapsed();
             ToSnake(p);
             p.Check("tap_to_start");
             p.Tap("CanvasGameplay/UIGameplaySnake (1)/bt_TapToStart");
             p.Check("playing");
             p.Tap("CanvasGameplay/UIGameplaySnake (1)/top/bt_setting");
             p.Check("settings");
         }},
        {"snake_failure",
         [](Player& p) {
             p.BootCollapsed();
             ToSnake(p);
             p.Show(UIName::PopupSnakeGameFailed, CanvasType::CanvasPopupGameplay);
             p.Check("open");
         }},
        {"audition_chooser",
         [](Player& p) {
             p.BootCollapsed();
             p.Tap(kFooter + "bt_audition");
             p.Check("open");
         }},
        {"audition_play",
         [](Player& p) {
             p.BootCollapsed();
             ToAudition(p);
             // The tutorial is judged only if it appears, so this row makes two or three checks.
             if (Shown(kPopupGameplay + "PopupTutorialAudition (1)")) {
                 p.Check("tutorial");
                 p.Tap(kPopupGameplay + "PopupTutorialAudition (1)/panel/bt_close");
             }
             p.Check("tap_to_start");
             engine::GameObject* start = nullptr;
             for (auto* t : engine::Harness::Find("CanvasGameplay/UIGameplayAudition (1)")
                                ->GetComponentsInChildren<engine::Transform>())
                 if (t->gameObject()->name() == "bt_TapToStart") start = t->gameObject();
             p.TapObject(start);
             p.h().Advance(2.0);
             p.Check("running");
         }},
        {"audition_results",
         [](Player& p) {
             p.BootCollapsed();
             ToAudition(p);
             Root().popupMgr->HidePopUp(UIName::PopupTutorialAudition);
             const std::pair<UIName, const char*> popups[] = {
                 {UIName::PopupAuditionRevive, "revive"},
                 {UIName::PopupAuditionFailed, "failed"},
                 {UIName::PopupAuditionVictory, "victory"},
                 {UIName::PopupAuditionEndlessFailed, "endless_failed"},
             };
             for (const auto& [popup, state] : popups) {
                 p.Show(popup, CanvasType::CanvasPopupGameplay);
                 p.Check(state);
                 Root().popupMgr->HidePopUp(popup);
                 // Puts the clock back to normal speed in case the popup changed it, so the next
                 // one in the list gets its full time in Show.
                 engine::Time::SetTimeScale(1.f);
             }
         }},
    };
    return table;
}

using Param = std::tuple<size_t, ScreenSize>;

// The parameter is a row's index and not the row itself; the body looks the row up in the table.
class ControlsClearOfAds : public ::testing::TestWithParam<Param> {};

}  // namespace

TEST_P(ControlsClearOfAds, NoControlUnderAnAd) {
    const auto& [index, size] = GetParam();
    const Row& row = Rows()[index];
    Player player(row, size);
    row.route(player);
    // Catches a route that gave up early, or one written without a check, which could otherwise
    // pass having judged nothing.
    EXPECT_GT(player.checks(), 0);
}

// Each row is paired with each size. Both sizes have the same shape (1080/2520 and 450/1050 are
// both 3/7), so what varies is the scale in pixels and not the proportions of the layout.
INSTANTIATE_TEST_SUITE_P(Screens, ControlsClearOfAds,
                         ::testing::Combine(::testing::Range<size_t>(0, Rows().size()),
                                            ::testing::Values(ScreenSize{1080, 2520},
                                                              ScreenSize{450, 1050})),
                         [](const ::testing::TestParamInfo<Param>& param) {
                             // Builds names such as home_1080x2520, so a failing row and size can
                             // be read from the test's name and run alone with a filter.
                             const ScreenSize size = std::get<1>(param.param);
                             return std::string(Rows()[std::get<0>(param.param)].name) + "_" +
                                    std::to_string(size.width) + "x" + std::to_string(size.height);
                         });
