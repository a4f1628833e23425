// Walking a transform's children while hooks change the tree: a live walk refuses the change
// through the assert channel; a snapshot walk carries on over what is left.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Runs a piece of code when its object is switched off, as a game component's disable hook does.
struct OnDisableDo : Component {
    std::function<void()> action;
    void OnDisable() override {
        if (action) action();
    }
};

// A parent "row" with children c0..c3 and an empty "other" beside it.
struct Tree {
    Transform* row = nullptr;
    Transform* other = nullptr;
    std::vector<Transform*> kids;
};

class TreeWalk : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        t.row = GameObject::Create("row")->transform();
        t.other = GameObject::Create("other")->transform();
        for (int i = 0; i < 4; ++i)
            t.kids.push_back(GameObject::Create("c" + std::to_string(i), t.row)->transform());
    }
    /// Makes switching child `i` off run `action`.
    void OnSwitchOff(int i, std::function<void()> action) {
        t.kids[static_cast<size_t>(i)]->gameObject()->AddComponent<OnDisableDo>()->action =
            std::move(action);
    }

    Tree t;
};

using TreeWalkDeathTest = TreeWalk;

// What a hook may do to the list under a live walk, each refused: the message names the object
// that changed and the list being walked.
struct BusyCase {
    const char* name;
    std::function<void(Tree&)> change;  // run from c0's disable hook
    const char* message;
};

TEST_F(TreeWalkDeathTest, AHookThatChangesTheWalkedListIsRefusedLoudly) {
    const BusyCase cases[] = {
        {"reparents itself away", [](Tree& t) { t.kids[0]->SetParent(t.other); },
         "'row/c0' leaves its parent while the children of 'row' are being walked"},
        {"pulls an object in", [](Tree& t) { t.other->SetParent(t.row); },
         "'other' joins a new parent while the children of 'row' are being walked"},
        {"creates a child", [](Tree& t) { GameObject::Create("late", t.row); },
         "joins a new parent while the children of 'row'"},
        {"moves a sibling", [](Tree& t) { t.kids[3]->SetAsFirstSibling(); },
         "'row/c3' moves among its siblings while the children of 'row'"},
        {"frees a sibling now",
         [](Tree& t) { GameObject::DestroyImmediate(t.kids[2]->gameObject()); },
         "'row/c2' is freed while the children of 'row'"},
    };
    for (const BusyCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DEATH(
            {
                OnSwitchOff(0, [&] { c.change(t); });
                for (Transform* child : t.row->children()) child->gameObject()->SetActive(false);
            },
            c.message);
    }
}

// A walk that spans frames (a routine between its steps) holds the list busy all along: the end
// of the frame may not free the parent under it.
TEST_F(TreeWalkDeathTest, FreeingTheWalkedParentIsRefused) {
    EXPECT_DEATH(
        {
            ChildView view = t.row->children();
            GameObject::Destroy(t.row->gameObject());
            Step();
        },
        "'row' is freed while the children of 'row' are being walked");
}

// Destroy only queues, and a copy of the list does not hold it busy: both stay allowed.
TEST_F(TreeWalk, QueuedDestroyAndChangesAfterACopyAreAllowed) {
    for (Transform* child : t.row->children()) GameObject::Destroy(child->gameObject());
    const std::vector<Transform*> copy = t.row->children();
    EXPECT_EQ(copy.size(), 4u);
    t.other->SetParent(t.row);
    EXPECT_FALSE(t.row->childrenBusy());
    Step();
    ASSERT_EQ(t.row->childCount(), 1);
    EXPECT_EQ(t.row->GetChild(0), t.other);
}

// The same hooks under a snapshot walk: c0's hook moves c1 away, frees c2 at once and adds a
// child; the walk skips c1 and c2, does not visit the newcomer and reaches c3 at its old index.
TEST_F(TreeWalk, ASnapshotWalkSkipsWhatLeftAndIgnoresWhatCame) {
    Ref<Transform> c2 = t.kids[2];
    OnSwitchOff(0, [&] {
        t.kids[1]->SetParent(t.other);
        GameObject::DestroyImmediate(t.kids[2]->gameObject());
        GameObject::Create("late", t.row);
    });
    std::vector<std::string> visited;
    t.row->ForEachChild([&](Transform* child, int index) {
        visited.push_back(child->gameObject()->name() + "@" + std::to_string(index));
        child->gameObject()->SetActive(false);
    });
    EXPECT_EQ(visited, (std::vector<std::string>{"c0@0", "c3@3"}));
    EXPECT_FALSE(c2);
    EXPECT_EQ(t.kids[1]->parent(), t.other);
    EXPECT_TRUE(t.kids[1]->gameObject()->activeSelf())
        << "moved away before its turn, so not switched";
    EXPECT_TRUE(t.row->Find("late")->gameObject()->activeSelf());
}

// A snapshot by index keeps its places: a child freed meanwhile reads as null.
TEST_F(TreeWalk, ASnapshotByIndexReadsAFreedChildAsNull) {
    const std::vector<Ref<Transform>> snapshot = t.row->ChildrenSnapshot();
    GameObject::DestroyImmediate(t.kids[1]->gameObject());
    ASSERT_EQ(snapshot.size(), 4u);
    EXPECT_EQ(snapshot[0], t.kids[0]);
    EXPECT_EQ(snapshot[1], nullptr);
    EXPECT_EQ(snapshot[3], t.kids[3]);
    EXPECT_EQ(t.row->childCount(), 3);
}

}  // namespace
