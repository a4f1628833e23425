// Pointer events: which object a tap reaches, clicks versus drags, event-trigger entries,
// masks and the screen size.

#include <functional>

#include "UIFixture.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/ContentSizeFitter.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/EventTrigger.h"
#include "platform/engine/ui/RectMask2D.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Toggle.h"
#include "platform/engine/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {

// What the game does to add a pointer callback: take or add the trigger, append an entry.
void AddEventTriggerEvent(GameObject* go, EventTriggerType type,
                          std::function<void(PointerEventData&)> fn) {
    auto* trigger = go->GetComponent<EventTrigger>();
    if (!trigger) trigger = go->AddComponent<EventTrigger>();
    trigger->AddEntry(type, std::move(fn));
}

// One way to change the upper of two overlapping buttons, with the clicks that each should count
// after a single tap on the overlap. The setup runs once both buttons exist, so whatever it adds
// to the canvas becomes a later sibling of both.
struct OverlapCase {
    const char* name;
    std::function<void(Button* below, Button* above)> setup;
    int belowClicks;
    int aboveClicks;
};

}  // namespace

TEST_F(UITest, ATapReachesOnlyTheTopMostButton) {
    const OverlapCase cases[] = {
        {"the later sibling is on top", [](Button*, Button*) {}, 0, 1},
        {"a group that lets raycasts through",
         [](Button*, Button* above) {
             // With its raycasts let through, the upper button is passed over and the tap lands on
             // the one below: 1 and 0.
             above->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
         },
         1, 0},
        {"a non-interactable button still takes the tap",
         [](Button*, Button* above) { above->interactable = false; }, 0, 0},
        {"a non-interactable group still takes the tap",
         [](Button*, Button* above) {
             // Losing interactability does not take the button out of the raycast. It still stops
             // the tap but does not click, so neither counter moves.
             above->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
         },
         0, 0},
        {"an image that is no raycast target",
         [](Button*, Button* above) { above->GetComponent<Image>()->raycastTarget = false; }, 1, 0},
        {"a hidden button", [](Button*, Button* above) { above->gameObject()->SetActive(false); },
         1, 0},
        {"an overlay in a group that blocks raycasts, faded out",
         [](Button*, Button* above) {
             // The overlay goes on the canvas itself, after both buttons, and at 1080 x 2520 it
             // covers them completely. An alpha of 0 makes it invisible, but it still blocks the
             // tap.
             GameObject* canvas = above->transform()->parent()->gameObject();
             Image* overlay =
                 UITest::MakeImage(canvas, "overlay", {0, 0}, {1080, 2520}, Color::Black());
             auto* g = overlay->gameObject()->AddComponent<CanvasGroup>();
             g->alpha = 0.f;
             g->blocksRaycasts = true;
         },
         0, 0},
    };
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* canvas = MakeCanvas();
        int below = 0, above = 0;
        // The lower button spans -150 to 150 on both axes and the upper one -50 to 250. The tap at
        // (120, 120) from the canvas centre is therefore inside both, and only the stacking
        // decides who gets it.
        Button* a = MakeButton(canvas, "below", {0, 0}, {300, 300}, &below);
        Button* b = MakeButton(canvas, "above", {100, 100}, {300, 300}, &above);
        c.setup(a, b);
        harness->ClickAt(At(canvas) + Vec2{120, 120});
        EXPECT_EQ(below, c.belowClicks);
        EXPECT_EQ(above, c.aboveClicks);
        GameObject::Destroy(canvas);
        // Destroy is followed by a frame so that the old canvas is gone before the next case
        // builds one with the same name in the same place.
        harness->Step();
    }
}

TEST_F(UITest, AHigherCanvasTakesTheTapFirst) {
    // The sorting orders decide here, not the names: "Back" has order 5 and covers "Front" with
    // order 1, although "Front" is created later.
    GameObject* back = MakeCanvas("Back", 5);
    GameObject* front = MakeCanvas("Front", 1);
    int backClicks = 0, frontClicks = 0;
    MakeButton(back, "b", {0, 0}, {200, 200}, &backClicks);
    MakeButton(front, "f", {0, 0}, {200, 200}, &frontClicks);
    EXPECT_TRUE(harness->Click("Back/b"));
    EXPECT_FALSE(harness->Click("Front/f"));  // covered: the harness refuses rather than tap
    EXPECT_EQ(backClicks, 1);
    EXPECT_EQ(frontClicks, 0);
    // RaycastAll also returns the covered button, with the topmost object first, whereas a tap
    // goes to the first one alone.
    auto hits = EventSystem::RaycastAll(At(back));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0]->name(), "b");
    EXPECT_EQ(hits[1]->name(), "f");
}

TEST_F(UITest, APressReleasedElsewhereDoesNotClick) {
    GameObject* canvas = MakeCanvas();
    int a = 0, b = 0;
    // The buttons span -400 to -200 and 200 to 400 across, so there is a gap between them, and a
    // release 600 above the centre is well clear of the 100 units that a button reaches upwards.
    MakeButton(canvas, "a", {-300, 0}, {200, 200}, &a);
    MakeButton(canvas, "b", {300, 0}, {200, 200}, &b);
    Vec2 pa = At(Harness::Find("Canvas/a")), pb = At(Harness::Find("Canvas/b"));
    harness->Drag(pa, pa + Vec2{0, 600});  // off onto nothing
    harness->Drag(pa, pb);                 // onto the other button
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    harness->Drag(pa, pa + Vec2{5, 5}, 0.1, 2);  // a wobble under the drag threshold is a tap
    // Exactly one click also shows that the two long drags before left nothing behind that this
    // tap could complete.
    EXPECT_EQ(a, 1);
    EXPECT_TRUE(harness->Click("Canvas/b"));
    EXPECT_EQ(b, 1);
}

TEST_F(UITest, PointerOverUiFollowsTheTouch) {
    GameObject* canvas = MakeCanvas();
    MakeButton(canvas, "a", {0, 0}, {200, 200}, nullptr);
    Vec2 on = At(Harness::Find("Canvas/a")), off = on + Vec2{0, 800};
    harness->Press(on);
    harness->Step();
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(0));
    // Pointer -1 gives the same answer as touch 0 while that touch is down. Id 3 belongs to no
    // pressed pointer, so it is over nothing.
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(-1));
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(3));
    harness->Move(off);
    harness->Step();
    // The touch is still held here. The answer follows its present position, not the object on
    // which the press began.
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(0));
    harness->Release(off);
    harness->Step();
}

TEST_F(UITest, EnterAndExitFollowThePointerAndTheButtonTints) {
    GameObject* canvas = MakeCanvas();
    Button* btn = MakeButton(canvas, "a", {0, 0}, {200, 200}, nullptr);
    // Without a fade the tint takes its new colour at once, so the checks below can compare exact
    // colours instead of a blend.
    btn->fadeDuration = 0;
    std::vector<std::string> log;
    AddEventTriggerEvent(btn->gameObject(), EventTriggerType::PointerEnter,
                         [&](PointerEventData&) { log.push_back("enter"); });
    AddEventTriggerEvent(btn->gameObject(), EventTriggerType::PointerExit,
                         [&](PointerEventData&) { log.push_back("exit"); });
    Vec2 on = At(btn->gameObject());
    harness->Press(on);
    harness->Step(2);
    EXPECT_EQ(btn->currentSelectionState(), Selectable::SelectionState::Pressed);
    EXPECT_EQ(btn->GetComponent<Image>()->tint(), btn->pressedColor);
    // The button reaches 100 units up from its centre, so 500 is outside it. The exit comes from
    // this move; the later release adds no second one, and the log must hold exactly two entries.
    harness->Move(on + Vec2{0, 500});
    harness->Step(2);
    harness->Release(on + Vec2{0, 500});
    harness->Step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "exit"}));
    EXPECT_EQ(btn->GetComponent<Image>()->tint(), btn->normalColor);
    btn->interactable = false;
    // The flag is a plain field, and the disabled tint is checked only after the next frame has
    // run.
    harness->Step();
    EXPECT_EQ(btn->GetComponent<Image>()->tint(), btn->disabledColor);
}

TEST_F(UITest, EventTriggerEntriesAppendedTwiceBothRun) {
    GameObject* canvas = MakeCanvas();
    GameObject* beat = MakeImage(canvas, "beat", {0, 0}, {200, 200})->gameObject();
    std::vector<std::string> log;
    AddEventTriggerEvent(beat, EventTriggerType::PointerDown, [&](PointerEventData& d) {
        log.push_back("down1");
        EXPECT_EQ(d.pointerPress.get(), nullptr);  // set once the down has been handled
    });
    AddEventTriggerEvent(beat, EventTriggerType::PointerDown,
                         [&](PointerEventData&) { log.push_back("down2"); });
    AddEventTriggerEvent(beat, EventTriggerType::PointerClick,
                         [&](PointerEventData&) { log.push_back("click"); });
    // Three calls to the helper share one trigger component, because it reuses the one it finds.
    // Two entries of the same type stay separate, which makes three entries in all.
    ASSERT_EQ(beat->GetComponents<EventTrigger>().size(), 1u);
    EXPECT_EQ(beat->GetComponent<EventTrigger>()->triggers.size(), 3u);
    EXPECT_TRUE(harness->Click("Canvas/beat"));
    // Entries of one type run in the order they were appended, and both down entries come before
    // the click.
    EXPECT_EQ(log, (std::vector<std::string>{"down1", "down2", "click"}));
}

TEST_F(UITest, AToggleFlipsOnClickAndShowsItsMark) {
    GameObject* canvas = MakeCanvas();
    Image* bg = MakeImage(canvas, "toggle", {0, 0}, {100, 100});
    Image* mark = MakeImage(bg->gameObject(), "on", {0, 0}, {60, 60});
    // The mark lies over the middle of the toggle. Taking it out of the raycast leaves the
    // toggle's own image to receive the tap there.
    mark->raycastTarget = false;
    auto* t = bg->gameObject()->AddComponent<Toggle>();
    t->graphic = mark;
    // Sets the starting state to off without raising onValueChanged. The mark follows all the
    // same, so its alpha is 0 before the first click.
    t->SetIsOnWithoutNotify(false);
    std::vector<bool> seen;
    t->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    EXPECT_EQ(mark->crossFadeAlpha(), 0.f);
    harness->Click("Canvas/toggle");
    harness->Click("Canvas/toggle");
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    // Unlike the call that starts the toggle off, SetIsOn notifies listeners, so the two clicks
    // and this change make three values.
    t->SetIsOn(true);
    EXPECT_EQ(mark->crossFadeAlpha(), 1.f);
    EXPECT_EQ(seen.size(), 3u);
}

namespace {

// A vertical list of 12 buttons 200 tall in a viewport 600 tall; returns the scroll rect.
ScrollRect* MakeList(GameObject* canvas, int* clicks) {
    GameObject* list =
        UITest::MakeImage(canvas, "list", {0, 0}, {500, 600}, Color::FromBytes(40, 40, 60))
            ->gameObject();
    auto* scroll = list->AddComponent<ScrollRect>();
    GameObject* viewport =
        UITest::MakeImage(list, "viewport", {0, 0}, {0, 0}, Color::Clear())->gameObject();
    // The viewport is created with size 0 and takes its 500 x 600 from the list by stretching over
    // it.
    viewport->rectTransform()->Stretch();
    viewport->AddComponent<RectMask2D>();
    GameObject* content = UITest::MakeRect(viewport, "content", {0, 0}, {0, 0});
    auto* crt = content->rectTransform();
    // Anchoring to the parent's top edge with the pivot at the top makes the content grow
    // downwards. Its anchoredPosition.y then starts at 0 and rises as the list scrolls, which the
    // drag test relies on.
    crt->anchorMin = {0, 1};
    crt->anchorMax = {1, 1};
    crt->pivot = {0.5f, 1};
    auto* vlg = content->AddComponent<VerticalLayoutGroup>();
    vlg->spacing = 10;
    // The items are made with width 0 and get their width from the layout. Their height of 200 is
    // kept, since the layout does not expand it.
    vlg->childControlWidth = true;
    vlg->childForceExpandHeight = false;
    // The content's height follows from its items: 12 x 200 + 11 x 10 = 2510. Less the viewport's
    // 600, that leaves 1910 units to scroll.
    content->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 12; ++i)
        UITest::MakeButton(content, "item" + std::to_string(i), {0, 0}, {0, 200}, clicks);
    scroll->content = crt;
    scroll->viewport = viewport->rectTransform();
    scroll->horizontal = false;
    // Clamped movement keeps the content within those 1910 units, so inertia cannot carry it past
    // either end.
    scroll->movementType = ScrollRect::MovementType::Clamped;
    return scroll;
}

}  // namespace

TEST_F(UITest, ADragOnAButtonInAScrollListScrollsAndDoesNotClick) {
    GameObject* canvas = MakeCanvas();
    int clicks = 0;
    ScrollRect* scroll = MakeList(canvas, &clicks);
    int downs = 0;
    // A trigger with only a down entry leaves the drag to the list.
    AddEventTriggerEvent(Harness::Find("Canvas/list/viewport/content/item1"),
                         EventTriggerType::PointerDown, [&](PointerEventData&) { ++downs; });
    // The layout needs a frame before the content has its height and the items their places; the
    // positions read below depend on it.
    harness->Step();
    EXPECT_FLOAT_EQ(scroll->content->rect().height, 12 * 200 + 11 * 10);
    // A normalized position of 1 is the top of the list, and 0 is the bottom.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.f, 1e-4);

    // The centre of item1 is 200 + 10 + 100 = 310 below the viewport's top, which is 10 below the
    // canvas centre. Dragging it up by 300 keeps the pointer inside the 600-unit viewport.
    Vec2 from = At(Harness::Find("Canvas/list/viewport/content/item1"));
    harness->Drag(from, from + Vec2{0, 300}, 0.3, 10);
    // The press does reach the item, as the down entry shows, but once the movement has become a
    // scroll the release no longer counts as a click.
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(downs, 1);
    // Under the finger, plus the one frame of inertia after the release.
    EXPECT_GE(scroll->content->anchoredPosition.y, 299.f);
    EXPECT_LE(scroll->content->anchoredPosition.y, 340.f);
    harness->Advance(5.0);  // inertia runs out inside the clamped range
    float y = scroll->content->anchoredPosition.y;
    EXPECT_GE(y, 300.f);
    // The upper limit is the scroll range, 2510 - 600 = 1910, with a little room for rounding.
    EXPECT_LE(y, 2510.f - 600.f + 0.01f);
    EXPECT_FLOAT_EQ(scroll->velocity().y, 0.f);

    // A tap on an item inside the list still clicks it.
    harness->ClickAt(At(canvas) + Vec2{0, 100});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UITest, AMaskHidesItsChildrenFromTaps) {
    GameObject* canvas = MakeCanvas();
    int clicks = 0;
    MakeList(canvas, &clicks);
    harness->Step();
    // item5 lies below the viewport's bottom edge: its centre cannot be tapped.
    GameObject* hidden = Harness::Find("Canvas/list/viewport/content/item5");
    // The centre of item5 is 5 x 210 + 100 = 1150 below the top of a viewport only 600 tall. The
    // point is still on the screen, so it is the mask that keeps the raycast from finding the
    // item.
    EXPECT_NE(EventSystem::Raycast(At(hidden)), hidden);
    EXPECT_FALSE(harness->Click("Canvas/list/viewport/content/item5"));
    // Click refuses a target that cannot be reached, so the tap is repeated at the bare point to
    // show that the event path ignores the masked item too.
    harness->ClickAt(At(hidden));
    EXPECT_EQ(clicks, 0);
}

TEST_F(UITest, CanvasesFollowTheScreenSizeAtTheNextFrame) {
    GameObject* canvas = MakeCanvas();
    GameObject* corner = MakeRect(canvas, "corner", {0, 0}, {100, 100});
    auto* rt = corner->rectTransform();
    // With anchors and pivot all at (1, 1) the square hangs in the upper right corner. On 1080 x
    // 2520 its lower left is at 1080 - 100 = 980 and 2520 - 100 = 2420.
    rt->anchorMin = rt->anchorMax = {1, 1};
    rt->pivot = {1, 1};
    corner->AddComponent<Image>();
    harness->Step();
    EXPECT_EQ(Canvas::ScreenRectOf(rt), (Rect{980, 2420, 100, 100}));
    // Half the reference size gives a scale of 0.5, so the 100-unit square becomes 50 pixels and
    // still touches the new corner. The new size is measured after the following step.
    Screen::SetSize(540, 1260);
    harness->Step();
    Rect r = Canvas::ScreenRectOf(rt);
    EXPECT_NEAR(r.xMax(), 540.f, 0.01f);
    EXPECT_NEAR(r.yMax(), 1260.f, 0.01f);
    EXPECT_NEAR(r.width, 50.f, 0.01f);
    // The square now covers x 490 to 540 and y 1210 to 1260, so (520, 1240) is inside it. Raycasts
    // must use the new scale as drawing does.
    EXPECT_EQ(EventSystem::Raycast({520, 1240}), corner);
}
