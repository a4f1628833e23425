// The 3D orientation a transform holds beside its 2D angle: a tilt out of the screen's plane,
// then the z turn. Flat objects keep exactly the 2D behaviour; tilted ones show it only in
// their axes and orientation, never in the 2D matrix that drawing and physics read.

#include <cmath>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Quaternion.h"
#include "platform/engine/resources/Resources.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Checks turning in three dimensions, first on bare quaternions and then on transforms. The
// transform tests set an angle, a tilt or a whole orientation and read it back as axes, as an
// in-plane angle and as the 2D matrix. World orientation is the parent's times the local one, and
// reparenting and cloning are held against that rule. The fixture adds the test data folder, which
// the prefab test at the end loads from.
class OrientationTest : public EngineTest {
protected:
    std::vector<std::filesystem::path> contentRoots() const override { return {BEATMIX_TEST_DATA}; }
};

// Compares each component with an absolute tolerance, because sines and cosines of right angles
// are not exactly 0 or 1 in floats; the text tells which vector was off.
void ExpectNear(Vec3 actual, Vec3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

}  // namespace

TEST(QuaternionTest, TurnsFollowTheScreensCounterClockwiseSense) {
    ExpectNear(Quaternion::AngleAxis(90, {0, 0, 1}).Rotate({1, 0, 0}), {0, 1, 0}, "z takes x to y");
    ExpectNear(Quaternion::AngleAxis(-90, {1, 0, 0}).Rotate({0, 0, 1}), {0, 1, 0},
               "-90 about x takes z to y");
    ExpectNear(Quaternion::Euler(0, 90, 0).Rotate({0, 0, 1}), {1, 0, 0}, "90 about y takes z to x");
    // Euler: z first, then x, then y, each about the fixed axes.
    const Quaternion e = Quaternion::Euler(30, 40, 50);
    // In a product the right-hand factor turns first, so the 50 about z stands last and the 40
    // about y first.
    EXPECT_TRUE(
        e.SameAs(Quaternion::AngleAxis(40, {0, 1, 0}) * Quaternion::AngleAxis(30, {1, 0, 0}) *
                 Quaternion::AngleAxis(50, {0, 0, 1})));
    // The three angles come back unchanged because the turn about x, 30, is short of 90; at 90 the
    // y and z turns would merge and many triples would describe one orientation.
    ExpectNear(e.EulerAngles(), {30, 40, 50}, "Euler angles read back");
    // A flip of a direction in the plane stays in the plane.
    ExpectNear(Quaternion::FromToRotation({1, 0, 0}, {-1, 0, 0}).Rotate({0, 1, 0}), {0, -1, 0},
               "flip about z");
    const Quaternion look = Quaternion::LookRotation({1, 0, 0});
    ExpectNear(look.Rotate({0, 0, 1}), {1, 0, 0}, "forward");
    ExpectNear(look.Rotate({0, 1, 0}), {0, 1, 0}, "up stays up");
    // The direction is not of unit length and runs along the usual up, which then cannot settle
    // the roll. So only forward is checked here.
    ExpectNear(Quaternion::LookRotation({0, 2, 0}).Rotate({0, 0, 1}), {0, 1, 0},
               "forward along up");
}

TEST_F(OrientationTest, AFlatObjectKeepsItsTwoDimensionalAngleExactly) {
    GameObject* go = GameObject::Create("flat");
    go->transform()->SetLocalRotation(30.f);
    // Exact equality on purpose: the angle must come back as it was set, not be worked out again
    // from a quaternion with rounding.
    EXPECT_EQ(go->transform()->localRotation(), 30.f);
    EXPECT_TRUE(go->transform()->localTilt().SameAs(Quaternion::Identity()));
    ExpectNear(go->transform()->right(), {std::cos(30 * kDeg2Rad), std::sin(30 * kDeg2Rad), 0},
               "right");
    ExpectNear(go->transform()->forward(), {0, 0, 1}, "forward out of the screen");
    go->transform()->SetLocalEulerAngles({0, 0, 75});
    // Euler angles with no x or y part also hand the z angle over unrounded.
    EXPECT_EQ(go->transform()->localRotation(), 75.f);
    go->transform()->SetLocalOrientation(Quaternion::AngleAxis(-120, {0, 0, 1}));
    // Here the angle does have to be taken out of a quaternion, so a small error is allowed. The
    // sign is kept: -120, not 240.
    EXPECT_NEAR(go->transform()->localRotation(), -120.f, 1e-4f);
    EXPECT_TRUE(go->transform()->localTilt().SameAs(Quaternion::Identity()));
}

TEST_F(OrientationTest, ATiltShowsInTheAxesAndNotInTheTwoDimensionalMatrix) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetLocalRotation(90.f);
    GameObject* go = GameObject::Create("tilted", parent->transform());
    // The twin gets the same position and angle but no tilt, so any difference between the two
    // comes from the tilt.
    GameObject* twin = GameObject::Create("twin", parent->transform());
    for (GameObject* o : {go, twin}) {
        o->transform()->SetLocalPosition({1, 0, 0});
        o->transform()->SetLocalRotation(90.f);
    }
    // The tilt acts before the turns: forward (0, 0, 1) becomes (0, 1, 0), the object's own 90
    // makes it (-1, 0, 0) and the parent's 90 makes it (0, -1, 0).
    go->transform()->SetLocalTilt(Quaternion::AngleAxis(-90, {1, 0, 0}));
    // Tilted so that forward is its up, then turned 90 in the plane, under a parent turned 90.
    ExpectNear(go->transform()->forward(), {0, -1, 0}, "forward");
    ExpectNear(twin->transform()->forward(), {0, 0, 1}, "the flat twin's forward");
    // Only the in-plane angles add up, 90 + 90; the tilt has no share in it.
    EXPECT_FLOAT_EQ(go->transform()->rotation(), 180.f);
    const Affine2D tilted = go->transform()->LocalToWorld(),
                   flat = twin->transform()->LocalToWorld();
    EXPECT_EQ(tilted.a, flat.a) << "the tilt is not drawn";
    EXPECT_EQ(tilted.b, flat.b);
    EXPECT_EQ(tilted.c, flat.c);
    EXPECT_EQ(tilted.d, flat.d);
    EXPECT_EQ(tilted.tx, flat.tx);
    EXPECT_EQ(tilted.ty, flat.ty);

    // Any orientation splits into its in-plane twist and a tilt, and comes back whole.
    const Quaternion q = Quaternion::Euler(20, -35, 60);
    // This sets the world orientation under a parent turned by 90, so that turn has to be taken
    // off before storing and comes back on reading.
    go->transform()->SetOrientation(q);
    EXPECT_TRUE(go->transform()->orientation().SameAs(q, 1e-5f));
}

TEST_F(OrientationTest, ReparentingKeepsATiltedObjectsWorldOrientation) {
    GameObject* a = GameObject::Create("a");
    a->transform()->SetLocalTilt(Quaternion::AngleAxis(40, {0, 1, 0}));
    GameObject* b = GameObject::Create("b");
    b->transform()->SetLocalRotation(25.f);
    GameObject* go = GameObject::Create("child", a->transform());
    go->transform()->SetLocalOrientation(Quaternion::Euler(10, 20, 30));
    const Quaternion world = go->transform()->orientation();
    go->transform()->SetParent(b->transform(), true);
    EXPECT_TRUE(go->transform()->orientation().SameAs(world, 1e-5f));
    // Read again after the move: keeping the world orientation under b has changed the local one,
    // so it is no longer the Euler(10, 20, 30) set above.
    const Quaternion local = go->transform()->localOrientation();
    go->transform()->SetParent(a->transform(), false);  // local values kept instead
    EXPECT_TRUE(go->transform()->localOrientation().SameAs(local, 1e-6f));
    // With local values kept, the world orientation follows the new parent, whose factor goes on
    // the left.
    EXPECT_TRUE(
        go->transform()->orientation().SameAs(a->transform()->orientation() * local, 1e-5f));
}

TEST_F(OrientationTest, APrefabTiltsWithThreeAnglesAndClonesKeepTheTilt) {
    GameObject* tmpl = Resources::LoadPrefab("Prefabs/Tilted");
    ASSERT_NE(tmpl, nullptr);
    // The z angle lands in the plain 2D rotation and the rest in the tilt, so the two are checked
    // apart.
    EXPECT_EQ(tmpl->transform()->localRotation(), 30.f);
    EXPECT_TRUE(tmpl->transform()->localTilt().SameAs(Quaternion::AngleAxis(-90, {1, 0, 0})));
    EXPECT_EQ(tmpl->transform()->Find("flat")->localRotation(), 45.f);
    EXPECT_TRUE(tmpl->transform()->Find("flat")->localTilt().SameAs(Quaternion::Identity()));
    GameObject* copy = GameObject::Instantiate(tmpl);
    EXPECT_TRUE(copy->transform()->orientation().SameAs(tmpl->transform()->orientation()));
    // The tilt takes forward to (0, 1, 0), and the turn by 30 then gives (-sin 30, cos 30), about
    // (-0.5, 0.866).
    ExpectNear(copy->transform()->forward(), {-std::sin(30 * kDeg2Rad), std::cos(30 * kDeg2Rad), 0},
               "forward");
}
