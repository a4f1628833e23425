// Trigger contacts: who reports, when, and how often.

#include <string>
#include <vector>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/CircleCollider2D.h"
#include "platform/engine/physics/Physics2D.h"
#include "platform/engine/physics/Rigidbody2D.h"
#include "platform/engine/time/Time.h"
#include "support/CaseName.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Writes each event down with the other side's name, in order of arrival, so that one comparison
// covers the partner, the order and any repeats.
struct ContactLog : Component {
    std::vector<std::string> events;
    void OnTriggerEnter2D(Collider2D* other) override {
        events.push_back("enter " + other->name());
    }
    void OnTriggerExit2D(Collider2D* other) override { events.push_back("exit " + other->name()); }
};

// What MakeBall puts on the object besides the collider. None adds no Rigidbody2D at all, which is
// a different case from a body of static type.
enum class Body { None, Kinematic, DynamicNoGravity, Static };

struct Ball {
    GameObject* go;
    CircleCollider2D* collider;
    ContactLog* log;
};

// With a radius of 0.5, two balls touch while their centres are at most 1 unit apart. The dynamic
// body loses its gravity so that it does not fall off the path a test moves it along.
Ball MakeBall(const std::string& name, Vec2 at, Body body, bool trigger = true) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    if (body != Body::None) {
        auto* rb = go->AddComponent<Rigidbody2D>();
        if (body == Body::Kinematic) rb->SetBodyType(RigidbodyType2D::Kinematic);
        if (body == Body::Static) rb->SetBodyType(RigidbodyType2D::Static);
        if (body == Body::DynamicNoGravity) rb->SetGravityScale(0.f);
    }
    auto* c = go->AddComponent<CircleCollider2D>();
    c->SetRadius(0.5f);
    c->SetIsTrigger(trigger);
    return {go, c, go->AddComponent<ContactLog>()};
}

using TriggerTest = EngineTest;

struct PassCase {
    const char* label;
    Body a;
    Body b;
    bool reports;
};

// GoogleTest finds this by argument type and prints the label instead of the struct's raw bytes.
void PrintTo(const PassCase& c, std::ostream* os) {
    *os << c.label;
}

class TriggerPassTest : public EngineTest, public ::testing::WithParamInterface<PassCase> {};

}  // namespace

// Two triggers moved through each other by their transforms, 0.05 units a frame each.
TEST_P(TriggerPassTest, MovingThroughEachOtherReportsOneEnterAndOneExitEachWay) {
    const PassCase& pc = GetParam();
    Ball a = MakeBall("a", {-2.f, 0.f}, pc.a);
    Ball b = MakeBall("b", {2.f, 0.f}, pc.b);
    int enterFrame = -1;
    for (int frame = 0; frame < 80; ++frame) {
        // The centres are |4 - 0.1 f| apart: 1 at frame 30, 0 at frame 40, 1 again at frame 50 and
        // 3.9 at the last frame, 79. The exit therefore falls well inside the loop.
        a.go->transform()->SetPosition({-2.f + 0.05f * frame, 0.f});
        b.go->transform()->SetPosition({2.f - 0.05f * frame, 0.f});
        Step();
        // Keeps the first frame with an event; -1 means that none has come yet.
        if (enterFrame < 0 && !a.log->events.empty()) enterFrame = frame;
    }
    if (!pc.reports) {
        EXPECT_TRUE(a.log->events.empty()) << pc.label;
        EXPECT_TRUE(b.log->events.empty()) << pc.label;
        return;
    }
    EXPECT_EQ(a.log->events, (std::vector<std::string>{"enter b", "exit b"})) << pc.label;
    EXPECT_EQ(b.log->events, (std::vector<std::string>{"enter a", "exit a"})) << pc.label;
    // They touch once their centres are 1 unit apart (4 - 0.1 f <= 1): the frame they do.
    EXPECT_EQ(enterFrame, 30) << pc.label;
}

// In these cases a pair reports when at least one side has a kinematic or dynamic body. A static
// body counts no more than having none.
INSTANTIATE_TEST_SUITE_P(
    Bodies, TriggerPassTest,
    ::testing::Values(PassCase{"kinematic and kinematic", Body::Kinematic, Body::Kinematic, true},
                      PassCase{"dynamic without gravity and static collider",
                               Body::DynamicNoGravity, Body::None, true},
                      PassCase{"kinematic and static collider", Body::Kinematic, Body::None, true},
                      PassCase{"two colliders without bodies", Body::None, Body::None, false},
                      PassCase{"static body and static collider", Body::Static, Body::None, false}),
    [](const ::testing::TestParamInfo<PassCase>& param) {
        // GoogleTest allows only letters, digits and underscores in a generated test name, so the
        // labels with their spaces cannot serve as they are.
        return testsupport::CaseName(param.param.label);
    });

TEST_F(TriggerTest, SolidColliderAgainstMovingTriggerReports) {
    Ball wall = MakeBall("wall", {0.f, 0.f}, Body::None, false);
    Ball ball = MakeBall("ball", {3.f, 0.f}, Body::Kinematic);
    Step();
    // A jump from 3 units away straight into the wall, with no frame in between. One trigger of
    // the two is enough, and the solid side hears the enter as well.
    ball.go->transform()->SetPosition({0.5f, 0.f});
    Step();
    EXPECT_EQ(ball.log->events, (std::vector<std::string>{"enter wall"}));
    EXPECT_EQ(wall.log->events, (std::vector<std::string>{"enter ball"}));
}

TEST_F(TriggerTest, DisabledColliderReportsNothingAndDisablingReportsTheExitAtOnce) {
    Ball a = MakeBall("a", {0.f, 0.f}, Body::Kinematic);
    Ball b = MakeBall("b", {3.f, 0.f}, Body::Kinematic);
    b.collider->SetEnabled(false);
    b.go->transform()->SetPosition({0.2f, 0.f});
    Step(5);
    EXPECT_TRUE(a.log->events.empty());
    EXPECT_TRUE(b.log->events.empty());

    // The two already overlap, 0.2 apart, when the collider comes back. That counts as a new
    // contact and gives an enter at the next step.
    b.collider->SetEnabled(true);
    Step();
    EXPECT_EQ(a.log->events, (std::vector<std::string>{"enter b"}));

    // Disabling while touching: the exits arrive at once, both ways, and nothing follows.
    b.collider->SetEnabled(false);
    // Read before any Step: the exit is delivered from within SetEnabled.
    EXPECT_EQ(a.log->events, (std::vector<std::string>{"enter b", "exit b"}));
    EXPECT_EQ(b.log->events, (std::vector<std::string>{"enter a", "exit a"}));
    Step(3);
    EXPECT_EQ(a.log->events.size(), 2u);

    // Deactivating the whole object behaves the same.
    b.collider->SetEnabled(true);
    Step();
    b.go->SetActive(false);
    // The log runs on from above, so the second pair is the new contact and the exit that
    // SetActive caused.
    EXPECT_EQ(a.log->events, (std::vector<std::string>{"enter b", "exit b", "enter b", "exit b"}));
    Step(3);
    EXPECT_EQ(a.log->events.size(), 4u);
}

TEST_F(TriggerTest, DestroyingATouchingObjectReportsTheExitToTheOther) {
    Ball a = MakeBall("a", {0.f, 0.f}, Body::Kinematic);
    // Only the object is kept, because the exit is looked for in the log of the ball that stays.
    GameObject* b = MakeBall("b", {0.3f, 0.f}, Body::Kinematic).go;
    Step();
    GameObject::Destroy(b);
    Step(2);
    EXPECT_EQ(a.log->events, (std::vector<std::string>{"enter b", "exit b"}));
}

TEST_F(TriggerTest, RadiusChangesAndTypeChangesWhileTouchingReportNothing) {
    Ball a = MakeBall("a", {0.f, 0.f}, Body::Kinematic);
    MakeBall("b", {0.8f, 0.f}, Body::Kinematic);
    Step();
    // 0.45 + 0.5 = 0.95 is still more than the 0.8 between the centres, so contact holds. The
    // later radius of 0.2 gives 0.7, and they part.
    a.collider->SetRadius(0.45f);
    Step();
    // Gravity goes before the type changes; as a dynamic body the ball would otherwise start to
    // fall during the next steps.
    a.go->GetComponent<Rigidbody2D>()->SetGravityScale(0.f);
    a.go->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Dynamic);
    Step(2);
    EXPECT_EQ(a.log->events, (std::vector<std::string>{"enter b"}));
    // Shrinking until they part is an exit.
    a.collider->SetRadius(0.2f);
    Step();
    EXPECT_EQ(a.log->events, (std::vector<std::string>{"enter b", "exit b"}));
}

TEST_F(TriggerTest, CallbackThatDisablesTheOtherKeepsEnterAndExitPaired) {
    // Disables its partner from inside the enter callback, so the exit arrives while that callback
    // is still running. `events` points at a vector of the test and must be set before the first
    // Step.
    struct Killer : Component {
        std::vector<std::string>* events;
        void OnTriggerEnter2D(Collider2D* other) override {
            events->push_back("enter " + other->name());
            other->SetEnabled(false);
        }
        void OnTriggerExit2D(Collider2D* other) override {
            events->push_back("exit " + other->name());
        }
    };
    Ball a = MakeBall("a", {0.f, 0.f}, Body::Kinematic);
    // b and c are 0.6 apart and so overlap each other too. Their empty logs below also mean that
    // this pair reported nothing.
    Ball b = MakeBall("b", {0.3f, 0.f}, Body::Kinematic);
    Ball c = MakeBall("c", {-0.3f, 0.f}, Body::Kinematic);
    std::vector<std::string> killerLog;
    a.go->AddComponent<Killer>()->events = &killerLog;
    Step(3);
    // "exit b" comes before "enter c": each contact is closed before the next one is reported.
    EXPECT_EQ(killerLog, (std::vector<std::string>{"enter b", "exit b", "enter c", "exit c"}));
    // Disabled before they heard the enter, b and c hear nothing at all.
    EXPECT_TRUE(b.log->events.empty());
    EXPECT_TRUE(c.log->events.empty());
}

TEST_F(TriggerTest, NothingStepsWhileTheTimeScaleIsZero) {
    Ball a = MakeBall("a", {0.f, 0.f}, Body::Kinematic);
    Ball b = MakeBall("b", {3.f, 0.f}, Body::Kinematic);
    Step();
    Time::SetTimeScale(0.f);
    b.go->transform()->SetPosition({0.2f, 0.f});
    // Ten frames pass with the balls overlapping, but no physics step runs in them. The contact is
    // noticed by the first step after the scale is back at 1.
    Step(10);
    EXPECT_TRUE(a.log->events.empty());
    Time::SetTimeScale(1.f);
    Step();
    EXPECT_EQ(a.log->events, (std::vector<std::string>{"enter b"}));
}
