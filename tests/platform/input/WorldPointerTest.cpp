// Pointer events on world colliders (touch 0).

#include <string>
#include <vector>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/input/WorldPointer.h"
#include "platform/engine/physics/BoxCollider2D.h"
#include "platform/engine/physics/PolygonCollider2D.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Touches are injected at world positions turned into screen points, one change per frame, and the
// pointer callbacks they cause are recorded as "name:event" strings. Each slot made by the fixture
// carries a recorder that writes into the fixture's one shared list. Tests compare that whole
// list, so a missing, extra or reordered event fails. The recorder must be given its list before
// the first event, because it writes through the pointer without a check.
struct PointerLog : Component {
    std::vector<std::string>* events = nullptr;
    void Note(const char* e) { events->push_back(name() + ":" + e); }
    void OnMouseDown() override { Note("down"); }
    void OnMouseUp() override { Note("up"); }
    void OnMouseUpAsButton() override { Note("button"); }
    void OnMouseEnter() override { Note("enter"); }
    void OnMouseExit() override { Note("exit"); }
    void OnMouseDrag() override { Note("drag"); }
};

class WorldPointerTest : public EngineTest {
protected:
    void SetUp() override {
        // The base set-up comes first; the camera made after it is the one Screen() projects
        // through.
        EngineTest::SetUp();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0.f, 0.f, -10.f});
        camera = cam->AddComponent<Camera>();
    }
    // The outline is relative to the object: 0.8 to each side, 0.6 down and 1.2 up at the peak. A
    // slot at {0, 1} therefore covers y 0.4 to 2.2 in its middle.
    GameObject* MakeSlot(const std::string& name, Vec2 at) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->AddComponent<PolygonCollider2D>()->SetPoints(
            {{-0.8f, -0.6f}, {0.8f, -0.6f}, {0.8f, 0.9f}, {0.f, 1.2f}, {-0.8f, 0.9f}});
        go->AddComponent<PointerLog>()->events = &events;
        return go;
    }
    Vec2 Screen(Vec2 world) const { return camera->WorldToScreenPoint(world).xy(); }
    // Injecting alone delivers nothing to the tests; the frame stepped afterwards turns the input
    // into events. Press, MoveTo and Release each take one frame, which fixes the order of the
    // list.
    void Press(Vec2 world) {
        Input::InjectPointer(0, Screen(world), true);
        Step();
    }
    void MoveTo(Vec2 world) {
        Input::InjectPointerMove(0, Screen(world));
        Step();
    }
    void Release(Vec2 world) {
        Input::InjectPointer(0, Screen(world), false);
        Step();
    }
    Camera* camera = nullptr;
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

}  // namespace

TEST_F(WorldPointerTest, ATapOnASlotIsAButtonPressAndAReleaseElsewhereIsNot) {
    MakeSlot("slot", {0.f, 1.f});
    Press({0.f, 1.f});
    // The finger has moved but is still inside the slot, so the release counts as a button press.
    // The exit comes last, as the touch ends.
    Release({0.1f, 1.2f});
    EXPECT_EQ(events, (Events{"slot:down", "slot:enter", "slot:up", "slot:button", "slot:exit"}));

    events.clear();
    Press({0.f, 1.f});
    // The slot that took the press still gets the drag although the finger is now outside it,
    // followed by its exit. It also gets the final up, but no button.
    MoveTo({0.f, -3.f});
    Release({0.f, -3.f});
    EXPECT_EQ(events, (Events{"slot:down", "slot:enter", "slot:drag", "slot:exit", "slot:up"}));
}

TEST_F(WorldPointerTest, ATouchThatBeganElsewhereEntersAndLeavesWhatItCrosses) {
    MakeSlot("left", {-1.5f, 0.f});
    MakeSlot("right", {1.5f, 0.f});
    // At x 0 and y -3 the press hits neither slot, so no slot owns the touch and down, drag, up
    // and button stay away.
    Press({0.f, -3.f});
    MoveTo({-1.5f, 0.f});
    // Jumping from one slot to the other within a frame ends the old one before it enters the new
    // one. The last exit comes from the release, with the finger still on the right slot.
    MoveTo({1.5f, 0.f});
    Release({1.5f, 0.f});
    EXPECT_EQ(events, (Events{"left:enter", "left:exit", "right:enter", "right:exit"}));
}

TEST_F(WorldPointerTest, APressOverTheUiDoesNotReachTheWorld) {
    MakeSlot("slot", {0.f, 0.f});
    bool overUi = true;
    // The query captures overUi by reference, so changing the local switches the answer without
    // setting a new query.
    WorldPointer::SetOverUiQuery([&](int fingerId) {
        EXPECT_EQ(fingerId, -1);
        return overUi;
    });
    // A tap on a button above the slot: no press, no button; the slot only sees the touch pass.
    Press({0.f, 0.f});
    Release({0.f, 0.f});
    EXPECT_EQ(events, (Events{"slot:enter", "slot:exit"}));
    // Pressed on the world, released over the UI: the press ends, but not as a button.
    events.clear();
    overUi = false;
    Press({0.f, 0.f});
    overUi = true;
    Release({0.f, 0.f});
    EXPECT_EQ(events, (Events{"slot:down", "slot:enter", "slot:up", "slot:exit"}));
    // The query is static and refers to locals of this test, so it has to be cleared before they
    // go out of scope.
    WorldPointer::SetOverUiQuery({});
}

TEST_F(WorldPointerTest, ABeatDraggedFromTheUiLightsTheSlotsItCrosses) {
    MakeSlot("slot", {0.f, 0.f});
    WorldPointer::SetOverUiQuery([](int) { return true; });  // the dragged picture under the finger
    // Starts below the slot, which reaches from y -0.6 to 1.2 here. The moves then go to y 0,
    // inside it, and to y 3, above it. Being over the UI holds back presses, not enter and exit.
    Press({0.f, -3.f});
    MoveTo({0.f, 0.f});
    MoveTo({0.f, 3.f});
    Release({0.f, 3.f});
    EXPECT_EQ(events, (Events{"slot:enter", "slot:exit"}));
    WorldPointer::SetOverUiQuery({});
}

TEST_F(WorldPointerTest, TheTopMostColliderWins) {
    // Two overlapping slots: the one drawn later (higher order) takes the touch; without
    // renderers the nearer z wins, and then the newer one.
    GameObject* back = MakeSlot("back", {0.f, 0.f});
    GameObject* front = MakeSlot("front", {0.2f, 0.f});
    auto* rb = back->AddComponent<SpriteRenderer>();
    auto* rf = front->AddComponent<SpriteRenderer>();
    rb->sortingOrder = 5;
    rf->sortingOrder = 2;
    // Both slots cover x 0.1. Within one sorting layer the higher order wins, 5 against 2,
    // although front is the newer object.
    EXPECT_EQ(WorldPointer::Pick(Screen({0.1f, 0.f}))->gameObject(), back);
    // The sorting layer counts before the order: front now wins with 2 against 5.
    rf->sortingLayerName = "Effects";
    EXPECT_EQ(WorldPointer::Pick(Screen({0.1f, 0.f}))->gameObject(), front);
    // Removed at once, not at the end of a frame, because the next Pick follows without a step.
    GameObject::DestroyImmediate(rb);
    GameObject::DestroyImmediate(rf);
    back->transform()->SetPosition({0.f, 0.f, -1.f});
    EXPECT_EQ(WorldPointer::Pick(Screen({0.1f, 0.f}))->gameObject(), back);
    // With z equal again, the tie goes to front, which was created second.
    back->transform()->SetPosition({0.f, 0.f, 0.f});
    EXPECT_EQ(WorldPointer::Pick(Screen({0.1f, 0.f}))->gameObject(), front);
    // Layer 2 ignores the pointer.
    front->SetLayer(2);
    EXPECT_EQ(WorldPointer::Pick(Screen({0.1f, 0.f}))->gameObject(), back);

    // Real events follow the same choice as Pick: the whole tap goes to back and nothing reaches
    // front.
    Press({0.1f, 0.f});
    Release({0.1f, 0.f});
    EXPECT_EQ(events, (Events{"back:down", "back:enter", "back:up", "back:button", "back:exit"}));
}

TEST_F(WorldPointerTest, DisabledComponentsAndCollidersGetNothing) {
    GameObject* slot = MakeSlot("slot", {0.f, 0.f});
    // The collider stays enabled here, so this half shows that a disabled receiver is not called.
    slot->GetComponent<PointerLog>()->SetEnabled(false);
    Press({0.f, 0.f});
    Release({0.f, 0.f});
    EXPECT_TRUE(events.empty());
    // Switched back on so that the silence in the second half can come from the disabled collider
    // alone.
    slot->GetComponent<PointerLog>()->SetEnabled(true);
    slot->GetComponent<PolygonCollider2D>()->SetEnabled(false);
    Press({0.f, 0.f});
    Release({0.f, 0.f});
    EXPECT_TRUE(events.empty());
}
