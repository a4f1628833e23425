// Point, circle and ray queries.

#include <vector>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/BoxCollider2D.h"
#include "platform/engine/physics/CircleCollider2D.h"
#include "platform/engine/physics/Physics2D.h"
#include "platform/engine/physics/PolygonCollider2D.h"
#include "platform/engine/physics/Rigidbody2D.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using QueryTest = EngineTest;

// A stage slot: a plinth with a notch cut into its top (a concave outline, clockwise).
PolygonCollider2D* MakeSlot(Vec3 at) {
    GameObject* go = GameObject::Create("slot");
    go->transform()->SetPosition(at);
    auto* c = go->AddComponent<PolygonCollider2D>();
    // Points are relative to the object. Placed at (2, 1), the slot covers x 1 to 3 and y 0.5 to
    // 2, with the notch from x 1.7 to 2.3 above y 1.2.
    c->SetPoints({{-1.f, -0.5f},
                  {-1.f, 1.f},
                  {-0.3f, 1.f},
                  {-0.3f, 0.2f},
                  {0.3f, 0.2f},
                  {0.3f, 1.f},
                  {1.f, 1.f},
                  {1.f, -0.5f}});
    return c;
}

}  // namespace

TEST_F(QueryTest, PointQueryUnderASlotShapedColliderFindsIt) {
    PolygonCollider2D* slot = MakeSlot({2.f, 1.f, 0.f});
    struct Probe {
        Vec2 point;
        bool inside;
    };
    for (const Probe& p : {Probe{{2.f, 1.f}, true},       // centre of the plinth
                           Probe{{1.2f, 1.9f}, true},     // left prong
                           Probe{{2.f, 1.8f}, false},     // inside the notch
                           Probe{{2.f, 0.4f}, false},     // below it
                           Probe{{3.1f, 1.f}, false}}) {  // beside it
        auto hits = Physics2D::OverlapPointAll(p.point);
        EXPECT_EQ(hits.size(), p.inside ? 1u : 0u) << p.point.x << ", " << p.point.y;
        // EXPECT_EQ does not end the test, so the list may still be empty here and hits[0] must be
        // guarded.
        if (p.inside && !hits.empty()) {
            EXPECT_EQ(hits[0], slot);
        }
        // The collider's own test has to agree with the query over the whole world.
        EXPECT_EQ(slot->OverlapPoint(p.point), p.inside);
    }
    // Moved by its transform, the query follows at once.
    slot->transform()->SetPosition({-2.f, 1.f});
    // No Step runs between the move and this query, so the new position has to count without one.
    EXPECT_EQ(Physics2D::OverlapPoint({-2.f, 1.f}), slot);
    Rect b = slot->bounds();
    EXPECT_NEAR(b.xMin(), -3.f, 1e-4);
    EXPECT_NEAR(b.yMax(), 2.f, 1e-4);
}

TEST_F(QueryTest, OverlapPointAllListsEveryColliderByIncreasingZ) {
    GameObject* far = GameObject::Create("far");
    far->transform()->SetPosition({0.f, 0.f, 2.f});
    auto* cFar = far->AddComponent<BoxCollider2D>();
    GameObject* nearer = GameObject::Create("near");
    nearer->transform()->SetPosition({0.2f, 0.f, -1.f});
    auto* cNear = nearer->AddComponent<CircleCollider2D>();
    // Queries find triggers as well as solid colliders.
    cNear->SetIsTrigger(true);
    auto hits = Physics2D::OverlapPointAll({0.1f, 0.f});
    // The circle was created last and is listed first: z decides, with -1 before 2. OverlapPoint
    // then gives the head of this list.
    EXPECT_EQ(hits, (std::vector<Collider2D*>{cNear, cFar}));
    EXPECT_EQ(Physics2D::OverlapPoint({0.1f, 0.f}), cNear);
    // Layer masks skip objects on other layers; disabled colliders are never found.
    far->SetLayer(3);
    // A mask has one bit per layer: 1 << 3 selects layer 3, where the circle is not.
    EXPECT_EQ(Physics2D::OverlapPointAll({0.1f, 0.f}, 1 << 3), (std::vector<Collider2D*>{cFar}));
    cFar->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPointAll({0.1f, 0.f}), (std::vector<Collider2D*>{cNear}));
}

TEST_F(QueryTest, CircleAndRayQueries) {
    GameObject* go = GameObject::Create("box");
    go->transform()->SetPosition({3.f, 0.f});
    go->transform()->SetLocalScale({2.f, 1.f, 1.f});  // 2 x 1 units
    auto* box = go->AddComponent<BoxCollider2D>();
    // The box covers x 2 to 4 and y -0.5 to 0.5, so its nearest point is 2 units from the origin:
    // a radius of 1.5 falls short and 2.1 reaches it.
    EXPECT_EQ(Physics2D::OverlapCircle({0.f, 0.f}, 1.5f), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle({0.f, 0.f}, 2.1f), box);

    RaycastHit2D hit = Physics2D::Raycast({0.f, 0.f}, {1.f, 0.f});
    ASSERT_TRUE(hit);
    // The ray meets the left face at x 2, and the normal points back towards where the ray came
    // from. With a maximum length of 1.5 the same ray ends before the box.
    EXPECT_NEAR(hit.distance, 2.f, 1e-3);
    EXPECT_NEAR(hit.normal.x, -1.f, 1e-4);
    EXPECT_FALSE(Physics2D::Raycast({0.f, 0.f}, {1.f, 0.f}, 1.5f));
    // A ray of length 0 asks what lies under its origin.
    RaycastHit2D under = Physics2D::Raycast({3.5f, 0.2f}, {1.f, 0.f}, 0.f);
    EXPECT_EQ(under.collider, box);
    EXPECT_FALSE(Physics2D::Raycast({0.f, 0.f}, {1.f, 0.f}, 0.f));
}

TEST_F(QueryTest, CollidersOnChildrenMoveWithTheirParentsBody) {
    GameObject* parent = GameObject::Create("parent");
    auto* rb = parent->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    GameObject* child = GameObject::Create("child", parent->transform());
    child->transform()->SetLocalPosition({1.f, 0.f});
    auto* c = child->AddComponent<CircleCollider2D>();
    c->SetRadius(0.25f);
    EXPECT_EQ(c->attachedRigidbody(), rb);
    parent->transform()->SetLocalRotation(90.f);
    // A quarter turn of the parent carries the child from (1, 0) to (0, 1). The circle of radius
    // 0.25 must be found there and no longer at its old place, again without a step.
    EXPECT_EQ(Physics2D::OverlapPoint({0.f, 1.f}), c);
    EXPECT_EQ(Physics2D::OverlapPoint({1.f, 0.f}), nullptr);
    // Without its body the collider is static where it stands.
    GameObject::DestroyImmediate(rb);
    EXPECT_EQ(c->attachedRigidbody(), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0.f, 1.f}), c);
}
