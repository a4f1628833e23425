// Objects, hooks, handles and the tree.

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/RectTransform.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Drives the object tree through its public calls and checks hook order, handles, reparenting and
// rect layout. Most tests build objects, change them and look at the result at once; where work is
// put off to the frame (Start, Update, a plain Destroy) they call Step() first and look again.
// Recorder writes each hook into a vector owned by the test through a raw pointer, so that vector
// has to outlive the component. Hooks that throw are checked by the log text they leave and by
// counters on the components.
struct Recorder : Component {
    Recorder(std::vector<std::string>* l, std::string t) : log(l), tag(std::move(t)) {}
    std::vector<std::string>* log;
    std::string tag;
    void Awake() override { log->push_back(tag + ":Awake"); }
    void OnEnable() override { log->push_back(tag + ":OnEnable"); }
    void Start() override { log->push_back(tag + ":Start"); }
    void Update() override { log->push_back(tag + ":Update"); }
    void OnDisable() override { log->push_back(tag + ":OnDisable"); }
    void OnDestroy() override { log->push_back(tag + ":OnDestroy"); }
};

}  // namespace

using ObjectTest = EngineTest;

TEST_F(ObjectTest, HooksRunInOrder) {
    std::vector<std::string> log;
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>(&log, "a");
    // Awake and OnEnable run inside AddComponent itself; Start and Update wait for the first Step.
    EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    log.clear();
    Step();
    // Switched off and on between two steps, the hooks run inside the calls. The second Step then
    // adds only an Update, since Start runs once per component and not once per enable.
    go->SetActive(false);
    go->SetActive(true);
    Step();
    GameObject::Destroy(go);
    // Compared after Destroy but before Step, so the list also proves that Destroy alone runs no
    // hook.
    EXPECT_EQ(log, (std::vector<std::string>{"a:Start", "a:Update", "a:OnDisable", "a:OnEnable",
                                             "a:Update"}));
    Step();
    EXPECT_EQ(log.back(), "a:OnDestroy");
}

// A hook that throws is logged wherever it runs from; switching a component on by hand still
// queues its Start, as activating its object does.
TEST_F(ObjectTest, AThrowingOnEnableFromSetEnabledIsLoggedAndStartStillRuns) {
    // Starts unarmed because AddComponent already calls OnEnable; only the later switch-on is
    // meant to throw.
    struct Throwing : Component {
        bool armed = false;
        int starts = 0;
        void OnEnable() override {
            if (armed) throw std::runtime_error("enable boom");
        }
        void Start() override { ++starts; }
    };
    GameObject* go = GameObject::Create("thrower");
    auto* c = go->AddComponent<Throwing>();
    // Done before any Step, so Start is still owed when the component comes back on. If the throw
    // cut SetEnabled short before queuing it, starts would stay 0.
    c->SetEnabled(false);
    c->armed = true;
    EXPECT_NO_THROW(c->SetEnabled(true));
    EXPECT_TRUE(Log::Contains("OnEnable of 'thrower'"));
    EXPECT_TRUE(Log::Contains("enable boom"));
    Step();
    // Exactly one: the throw does not lose the Start, and being enabled twice does not run it
    // twice.
    EXPECT_EQ(c->starts, 1);
}

// Every component of the moved subtree hears of the new parent, even after one of them threw.
TEST_F(ObjectTest, AThrowingParentChangeHookIsLoggedAndTheOthersStillRun) {
    struct Hears : Component {
        bool throws = false;
        int heard = 0;
        void OnTransformParentChanged() override {
            // Counted before the throw, so the failing component also reads 1.
            ++heard;
            if (throws) throw std::runtime_error("parent boom");
        }
    };
    GameObject* parent = GameObject::Create("parent");
    GameObject* moved = GameObject::Create("moved");
    auto* first = moved->AddComponent<Hears>();
    auto* second = moved->AddComponent<Hears>();
    // The component added first is the one that throws, so an exception that ended the walk there
    // would leave second->heard at 0.
    first->throws = true;
    EXPECT_NO_THROW(moved->transform()->SetParent(parent->transform()));
    EXPECT_TRUE(Log::Contains("OnTransformParentChanged of 'moved'"));
    EXPECT_EQ(first->heard, 1);
    EXPECT_EQ(second->heard, 1);
}

TEST_F(ObjectTest, DestroyIsDeferredAndHandlesReadNullAfterwards) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    // Only the parent is destroyed below; the child's handle and the one to its Transform must
    // clear with it, as the whole subtree goes.
    Ref<GameObject> p(parent), c(child);
    Ref<Transform> ct(child->transform());
    GameObject::Destroy(parent);
    EXPECT_TRUE(p);  // still there until the end of the frame
    // Lookup by name also keeps finding a doomed object until the step has run.
    EXPECT_EQ(GameObject::Find("child"), child);
    Step();
    EXPECT_FALSE(p);
    EXPECT_FALSE(c);
    EXPECT_TRUE(ct == nullptr);
    EXPECT_EQ(GameObject::Find("child"), nullptr);
}

TEST_F(ObjectTest, ActiveInHierarchyFollowsParents) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", a->transform());
    a->SetActive(false);
    // The object's own flag is untouched by its parent, which is why b comes back by itself once a
    // is active again.
    EXPECT_TRUE(b->activeSelf());
    EXPECT_FALSE(b->activeInHierarchy());
    a->SetActive(true);
    EXPECT_TRUE(b->activeInHierarchy());
}

TEST_F(ObjectTest, ReparentKeepsWorldOrLocalValues) {
    GameObject* a = GameObject::Create("a");
    a->transform()->SetLocalPosition({10, 0, 0});
    a->transform()->SetLocalScale({2, 2, 1});
    a->transform()->SetLocalRotation(90);
    GameObject* b = GameObject::Create("b");
    b->transform()->SetLocalPosition({10, 4, 0});
    // Keeping world values means undoing a: b lies (0, 4) from a, turned back by 90 that is (4,
    // 0), and halved by a's scale (2, 0). The scale becomes 1 / 2 = 0.5 in the same way.
    b->transform()->SetParent(a->transform(), true);
    Vec3 w = b->transform()->position();
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.y, 4, 1e-4);
    EXPECT_NEAR(b->transform()->localPosition().x, 2, 1e-4);  // 4 up is 2 along a's rotated x
    EXPECT_NEAR(b->transform()->localScale().x, 0.5f, 1e-4);

    GameObject* c = GameObject::Create("c");
    c->transform()->SetLocalPosition({1, 0, 0});
    // Local values stay, so the world position moves: (1, 0) doubled is (2, 0), turned by 90 it is
    // (0, 2), and from a at (10, 0) that gives (10, 2).
    c->transform()->SetParent(a->transform(), false);
    EXPECT_NEAR(c->transform()->position().x, 10, 1e-4);
    EXPECT_NEAR(c->transform()->position().y, 2, 1e-4);
}

TEST_F(ObjectTest, SiblingOrderAndPathLookup) {
    GameObject* root = GameObject::Create("root");
    GameObject* x = GameObject::Create("x", root->transform());
    GameObject* y = GameObject::Create("y", root->transform());
    GameObject::Create("z", y->transform());
    EXPECT_EQ(y->transform()->GetSiblingIndex(), 1);
    y->transform()->SetAsFirstSibling();
    EXPECT_EQ(root->transform()->GetChild(0), y->transform());
    // An index past the end is clamped to the last place, here 1 of two children.
    x->transform()->SetSiblingIndex(99);
    EXPECT_EQ(x->transform()->GetSiblingIndex(), 1);
    // Find takes a path below the object and leaves out the object's own name, while Path() starts
    // from the root's name.
    EXPECT_NE(root->transform()->Find("y/z"), nullptr);
    EXPECT_EQ(root->transform()->Find("y/w"), nullptr);
    EXPECT_EQ(root->transform()->Find("y/z")->Path(), "root/y/z");
}

// One layout and its expected result. Size is the parent's size times the anchor span plus
// sizeDelta: the bottom strip is 1000 * 1 + 0 wide and 2000 * 0 + 300 tall.
struct RectCase {
    Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Rect expectInParent;  // lower-left x, y and size, in the parent's local space
};

TEST_F(ObjectTest, RectTransformPlacesItselfByAnchorsPivotAndInsets) {
    GameObject* parent = GameObject::Create("parent", true);
    auto* pr = parent->rectTransform();
    pr->SetFixedSize(true, {1000, 2000});  // parent rect: x -500..500, y -1000..1000
    const RectCase cases[] = {
        // centred 100 x 50
        {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}},
        // stretched over the parent with 10 units of inset on every side
        {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -20}, {-490, -990, 980, 1980}},
        // anchored to the top-left corner, pivot at its own top-left, moved right 30, down 40
        {{0, 1}, {0, 1}, {0, 1}, {30, -40}, {200, 100}, {-470, 860, 200, 100}},
        // bottom strip: full width, 300 tall, pivot bottom-centre
        {{0, 0}, {1, 0}, {.5f, 0}, {0, 0}, {0, 300}, {-500, -1000, 1000, 300}},
    };
    for (const RectCase& k : cases) {
        GameObject* go = GameObject::Create("child", parent->transform(), true);
        auto* rt = go->rectTransform();
        rt->anchorMin = k.anchorMin;
        rt->anchorMax = k.anchorMax;
        rt->pivot = k.pivot;
        rt->anchoredPosition = k.anchored;
        rt->sizeDelta = k.sizeDelta;
        Rect r = rt->rect();
        // rect() is measured from the object's own pivot, so localPosition is added to reach the
        // parent's space. In the top-left case the pivot sits at (-500 + 30, 1000 - 40) = (-470,
        // 960) and the rect reaches 100 below it, hence y 860.
        Vec3 ll = rt->localPosition() + Vec3{r.x, r.y, 0};
        EXPECT_NEAR(ll.x, k.expectInParent.x, 1e-3);
        EXPECT_NEAR(ll.y, k.expectInParent.y, 1e-3);
        EXPECT_NEAR(r.width, k.expectInParent.width, 1e-3);
        EXPECT_NEAR(r.height, k.expectInParent.height, 1e-3);
        // Removed at once, without a Step, so the next case does not share the parent with this
        // child.
        GameObject::DestroyImmediate(go);
    }
}

TEST_F(ObjectTest, OffsetsMoveOneCornerAndKeepTheOther) {
    GameObject* parent = GameObject::Create("parent", true);
    parent->rectTransform()->SetFixedSize(true, {1080, 2520});
    GameObject* go = GameObject::Create("screen", parent->transform(), true);
    auto* rt = go->rectTransform();
    rt->Stretch();
    // A left cut-out of 90 units: the lower-left offset moves right, the rest stays.
    rt->SetOffsetMin({90, 0});
    // Setting the upper-right offset must leave the lower-left one alone; the width stays 1080 -
    // 90 = 990.
    rt->SetOffsetMax({0, 0});
    EXPECT_NEAR(rt->rect().width, 990, 1e-3);
    EXPECT_NEAR(rt->offsetMin().x, 90, 1e-3);
    EXPECT_NEAR(rt->offsetMax().x, 0, 1e-3);
    Vec3 corners[4];
    rt->GetWorldCorners(corners);
    // Corner 0 is the lower left and corner 2 the upper right. The parent is centred on the
    // origin, so its edges are at -540 and 540 and only the left one moves in, to -450.
    EXPECT_NEAR(corners[0].x, -540 + 90, 1e-3);
    EXPECT_NEAR(corners[2].x, 540, 1e-3);
}
