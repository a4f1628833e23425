// Solid contacts: who hears them, when (enter, every held step, exit), and the contact
// points with the normal pointing into the receiver and the solver's impulses.

#include <cmath>
#include <vector>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/BoxCollider2D.h"
#include "platform/engine/physics/CircleCollider2D.h"
#include "platform/engine/physics/Collision2D.h"
#include "platform/engine/physics/Rigidbody2D.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Counts the three callbacks and copies what each was given, so a test can look at the contacts
// after Step has returned. `first` is overwritten by each enter, so it stands for the first
// landing only while `enters` is 1.
struct CollisionLog : Component {
    int enters = 0, stays = 0, exits = 0;
    Collision2D first;  // of the enter
    Collision2D last;
    void OnCollisionEnter2D(const Collision2D& c) override {
        ++enters;
        first = c;
        last = c;
    }
    void OnCollisionStay2D(const Collision2D& c) override {
        ++stays;
        last = c;
    }
    void OnCollisionExit2D(const Collision2D& c) override {
        ++exits;
        last = c;
    }
};

class CollisionTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A ground whose top is at y 0.5, and a ball of radius 0.25 above it.
        ground = GameObject::Create("ground");
        groundBox = ground->AddComponent<BoxCollider2D>();
        groundBox->SetSize({10.f, 1.f});
        groundLog = ground->AddComponent<CollisionLog>();
        ball = GameObject::Create("ball");
        ball->transform()->SetPosition({0.f, 1.5f, 0.f});
        body = ball->AddComponent<Rigidbody2D>();
        circle = ball->AddComponent<CircleCollider2D>();
        circle->SetRadius(0.25f);
        ballLog = ball->AddComponent<CollisionLog>();
    }
    // Runs at most 240 steps, 2 s at 1/120 s each. The ball's centre falls 0.75 units, from 1.5 to
    // 0.75, which takes about 0.39 s or 47 steps. The loop looks at the total count, so once the
    // ball has landed a further call returns true without stepping.
    bool StepUntilLanded() {
        for (int i = 0; i < 240 && ballLog->enters == 0; ++i) Step();
        return ballLog->enters > 0;
    }
    GameObject* ground = nullptr;
    BoxCollider2D* groundBox = nullptr;
    CollisionLog* groundLog = nullptr;
    GameObject* ball = nullptr;
    Rigidbody2D* body = nullptr;
    CircleCollider2D* circle = nullptr;
    CollisionLog* ballLog = nullptr;
};

}  // namespace

TEST_F(CollisionTest, BothSidesHearTheLandingWithTheNormalPointingIntoThemselves) {
    ASSERT_TRUE(StepUntilLanded());
    const Collision2D& mine = ballLog->first;
    EXPECT_EQ(mine.collider.get(), circle);
    EXPECT_EQ(mine.otherCollider.get(), groundBox);
    EXPECT_EQ(mine.rigidbody.get(), body);
    EXPECT_EQ(mine.otherRigidbody.get(), nullptr) << "the ground has no body";
    ASSERT_EQ(mine.contactCount(), 1);
    EXPECT_NEAR(mine.contacts[0].normal.x, 0.f, 1e-4f);
    EXPECT_NEAR(mine.contacts[0].normal.y, 1.f, 1e-4f);
    EXPECT_NEAR(mine.contacts[0].point.y, 0.5f, 0.02f);
    EXPECT_GT(mine.contacts[0].normalImpulse, 0.f);

    ASSERT_EQ(groundLog->enters, 1);
    const Collision2D& theirs = groundLog->first;
    EXPECT_EQ(theirs.collider.get(), groundBox);
    ASSERT_EQ(theirs.contactCount(), 1);
    EXPECT_NEAR(theirs.contacts[0].normal.y, -1.f, 1e-4f);
    // Compared exactly: both sides are told the same impulse with the same sign, although their
    // normals are opposite.
    EXPECT_EQ(theirs.contacts[0].normalImpulse, mine.contacts[0].normalImpulse);
}

TEST_F(CollisionTest, ARestingBallIsHeardEveryStepAndOnceWhenItLeaves) {
    ASSERT_TRUE(StepUntilLanded());
    Step(60);
    // The landing step gives the enter and each of the 60 steps after it a stay. A bounce would
    // show up as an exit and a second enter.
    EXPECT_EQ(ballLog->enters, 1);
    EXPECT_EQ(ballLog->exits, 0);
    EXPECT_EQ(ballLog->stays, 60);
    // At rest the ground holds the ball's weight: m g dt per step of 1/120 s.
    ASSERT_EQ(ballLog->last.contactCount(), 1);
    EXPECT_NEAR(ballLog->last.contacts[0].normalImpulse, body->mass() * 9.81f / 120.f, 1e-3f);

    body->SetVelocity({0.f, 0.f});
    // Seven steps follow from here, about 0.06 s, in which the ball falls less than 0.02 units. It
    // cannot reach the ground again and blur the counts.
    ball->transform()->SetPosition({0.f, 4.f, 0.f});
    Step(2);
    EXPECT_EQ(ballLog->exits, 1);
    EXPECT_EQ(groundLog->exits, 1);
    // `last` was overwritten by the exit, so this says that an exit carries no contact points.
    EXPECT_EQ(ballLog->last.contactCount(), 0);
    const int stays = ballLog->stays;
    Step(5);
    EXPECT_EQ(ballLog->stays, stays) << "nothing more once apart";
}

TEST_F(CollisionTest, ATriggerAndADisabledColliderReportNoCollision) {
    groundBox->SetIsTrigger(true);
    Step(120);
    EXPECT_EQ(ballLog->enters, 0);
    groundBox->SetIsTrigger(false);
    // During the 120 steps the ball fell about 4.9 units, right through the trigger. It has to be
    // put back above the ground, without the speed it gained, before it can land.
    ball->transform()->SetPosition({0.f, 1.5f, 0.f});
    body->SetVelocity({0.f, 0.f});
    ASSERT_TRUE(StepUntilLanded());
    circle->SetEnabled(false);
    Step(3);
    EXPECT_EQ(ballLog->exits, 0) << "a disabled collider's contacts end silently";
    EXPECT_EQ(groundLog->stays, ballLog->stays);
}
