#include "platform/engine/physics/PhysicsScene.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/HookCall.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/physics/Collision2D.h"
#include "platform/engine/physics/PolygonMath.h"
#include "platform/engine/physics/Rigidbody2D.h"
#include "platform/engine/time/Time.h"

// Index: state | bodies and fixtures | sync | step and contacts | callbacks | queries | API

namespace engine {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr int kMaxStepsPerFrame = 8;
constexpr float kPoseEpsilon = 1e-5f;   // world units
constexpr float kAngleEpsilon = 1e-4f;  // degrees
constexpr float kMatrixEpsilon = 1e-5f;
constexpr float kMaxRayLength = 1e5f;  // world units; an infinite ray is cut here
// Box2D welds polygon points closer than half a linear slop; a piece must keep three apart.
constexpr float kWeldDistance = 0.5f * b2_linearSlop;

// ---------------------------------------------------------------- state

// What a fixture stands for; the contact filter and the contact scan read it.
struct FixtureTag {
    Collider2D* collider;
    // Key into SceneState::owners. Two fixtures with the same owner never make contact, even when
    // one sits on the main body and the other on the sensor body.
    uint64_t owner;
    bool reports;  // the owner is a dynamic or kinematic body
};

struct Pose {
    Vec2 position;
    float angleDeg = 0.f;
};

// The Box2D bodies of one Rigidbody2D, or of one collider that has none (a static collider).
struct OwnerState {
    // An owner keyed by a rigidbody id has rb set, one keyed by a collider id has lone set;
    // object() relies on one of them being there.
    Rigidbody2D* rb = nullptr;
    Collider2D* lone = nullptr;
    b2Body* main = nullptr;    // solid fixtures, and triggers when the owner is dynamic
    b2Body* sensor = nullptr;  // triggers of a static or kinematic owner: a dynamic body with
                               // gravity 0 moved by SetTransform, as Box2D pairs a body only
                               // with a dynamic one
    int settingsVersion = -1;
    RigidbodyType2D type = RigidbodyType2D::Static;
    bool hasPose = false;
    Pose pose;  // last pose given to or read from the bodies
    bool massDirty = false;
    // Ids rather than pointers: each is looked up in SceneState::colliders, and one that is gone
    // is skipped.
    std::vector<uint64_t> colliders;

    GameObject* object() const { return rb ? rb->gameObject() : lone->gameObject(); }
    bool reports() const { return rb && type != RigidbodyType2D::Static; }
};

struct ColliderState {
    Collider2D* collider = nullptr;
    uint64_t owner = 0;  // 0: not in the simulation (its body is not simulated)
    std::vector<b2Fixture*> fixtures;
    b2Body* body = nullptr;
    // Fixtures keep the raw address of the tag, so it lives on the heap, where it stays put when
    // the ColliderState is moved into the map.
    std::unique_ptr<FixtureTag> tag;
    // The matrix the present fixtures were built with; a sync compares it with the current one to
    // see whether the collider moved or scaled relative to its body.
    Affine2D toBody;
    int shapeVersion = -1;  // -1: build at the next sync
};

using PairKey = std::pair<uint64_t, uint64_t>;

struct Pair {
    Ref<Collider2D> a;
    Ref<Collider2D> b;
};

// A pair the game was told of, and which of its two sides heard the enter (a callback may
// disable one side before the other hears it).
struct Announced {
    Pair pair;
    bool toldA = false;
    bool toldB = false;
};

// Events queue up in order over all steps of a frame, so a pair that meets in one step and parts
// in the next still gives an enter followed by an exit.
struct PendingEvent {
    bool enter;
    PairKey key;
    Pair pair;
};

class Filter : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
};

// Reads the impulses of solid contacts as the solver leaves them (Box2D calls it during the
// step, once per touching solid contact; no game code runs here).
class ImpulseListener : public b2ContactListener {
public:
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;
};

// One solved point of a solid contact, the normal pointing from the pair's first collider
// (the lower id) to its second.
struct SolvedPoint {
    Vec2 point;
    Vec2 normal;
    float normalImpulse;
    float tangentImpulse;
};

struct SolidContact {
    Pair pair;
    std::vector<SolvedPoint> points;
};

// One Box2D contact solved in the current step, in the order the solver first reached it.
struct SolvedContact {
    b2Contact* contact;
    PairKey key;
    SolidContact solid;
};

enum class CollisionPhase { Enter, Stay, Exit };

struct CollisionEvent {
    CollisionPhase phase;
    SolidContact contact;
};

struct SceneState {
    std::unique_ptr<b2World> world;
    Filter filter;
    std::map<uint64_t, ColliderState> colliders;  // enabled colliders, oldest first
    std::map<uint64_t, OwnerState> owners;
    std::map<uint64_t, Rigidbody2D*> bodies;  // enabled rigidbodies
    std::map<PairKey, Pair> touching;         // pairs touching after the last step
    std::map<PairKey, Announced> announced;   // pairs whose enter the game was told
    std::vector<PendingEvent> events;
    ImpulseListener impulses;
    std::vector<SolvedContact> solving;      // solid contacts solved in this step
    std::map<PairKey, Pair> solidTouching;   // solid pairs solved in the last step
    std::vector<CollisionEvent> collisions;  // waiting for the dispatch
    Vec2 gravity{0.f, -9.81f};
    double fixedStep = 1.0 / 120.0;
    double accumulator = 0.0;
    double lastGameTime = 0.0;
};

SceneState& S() {
    static SceneState s;
    return s;
}

FixtureTag* TagOf(b2Fixture* f) {
    return reinterpret_cast<FixtureTag*>(f->GetUserData().pointer);
}

// A static trigger sits on a dynamic Box2D body, so Box2D would pair it with static walls and with
// other static triggers. The reports flags drop those pairs: a sensor contact needs at least one
// dynamic or kinematic owner. Solid pairs go on to Box2D's own category rules.
bool Filter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    FixtureTag* ta = TagOf(a);
    FixtureTag* tb = TagOf(b);
    if (!ta || !tb || ta->owner == tb->owner) return false;
    if (a->IsSensor() || b->IsSensor()) return ta->reports || tb->reports;
    return b2ContactFilter::ShouldCollide(a, b);
}

b2Vec2 B2(Vec2 v) {
    return {v.x, v.y};
}
Vec2 V2(const b2Vec2& v) {
    return {v.x, v.y};
}

void ImpulseListener::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    if (fa->IsSensor() || fb->IsSensor() || !contact->IsTouching()) return;
    FixtureTag* ta = TagOf(fa);
    FixtureTag* tb = TagOf(fb);
    if (!ta || !tb) return;
    Collider2D* a = ta->collider;
    Collider2D* b = tb->collider;
    // Box2D's normal points from fixture A to fixture B; the pair is kept in id order.
    float sign = 1.f;
    if (a->instanceId() > b->instanceId()) {
        std::swap(a, b);
        sign = -1.f;
    }
    b2WorldManifold world;
    contact->GetWorldManifold(&world);
    const int count = std::min(contact->GetManifold()->pointCount, impulse->count);
    std::vector<SolvedContact>& solving = S().solving;
    auto it = std::find_if(solving.begin(), solving.end(),
                           [&](const SolvedContact& c) { return c.contact == contact; });
    if (it == solving.end()) {
        solving.push_back(
            {contact, PairKey{a->instanceId(), b->instanceId()}, SolidContact{Pair{a, b}, {}}});
        it = solving.end() - 1;
    }
    std::vector<SolvedPoint>& points = it->solid.points;
    // A contact solved twice in one step (once more by the time-of-impact pass) gave both
    // impulses to its bodies: they add up, at the latest points.
    const bool again = static_cast<int>(points.size()) == count;
    if (!again) points.assign(static_cast<size_t>(count), SolvedPoint{});
    for (int i = 0; i < count; ++i) {
        SolvedPoint& p = points[static_cast<size_t>(i)];
        p.point = V2(world.points[i]);
        // Flipping the normal flips its tangent too, so the impulses keep their signs.
        p.normal = V2(world.normal) * sign;
        p.normalImpulse = (again ? p.normalImpulse : 0.f) + impulse->normalImpulses[i];
        p.tangentImpulse = (again ? p.tangentImpulse : 0.f) + impulse->tangentImpulses[i];
    }
}

Pose PoseOf(const GameObject* go) {
    return {go->transform()->position().xy(), go->transform()->rotation()};
}

bool SamePose(const Pose& a, const Pose& b) {
    return std::fabs(a.position.x - b.position.x) <= kPoseEpsilon &&
           std::fabs(a.position.y - b.position.y) <= kPoseEpsilon &&
           std::fabs(a.angleDeg - b.angleDeg) <= kAngleEpsilon;
}

bool NearMatrix(const Affine2D& m, const Affine2D& n) {
    return std::fabs(m.a - n.a) <= kMatrixEpsilon && std::fabs(m.b - n.b) <= kMatrixEpsilon &&
           std::fabs(m.c - n.c) <= kMatrixEpsilon && std::fabs(m.d - n.d) <= kMatrixEpsilon &&
           std::fabs(m.tx - n.tx) <= kMatrixEpsilon && std::fabs(m.ty - n.ty) <= kMatrixEpsilon;
}

Affine2D FrameOf(const Pose& p) {
    return Affine2D::TRS({p.position.x, p.position.y, 0.f}, p.angleDeg, Vec3::One());
}

void CallTrigger(Component* c, Collider2D* other, bool enter) {
    if (enter)
        detail::RunHook(c, "OnTriggerEnter2D", [&] { c->OnTriggerEnter2D(other); });
    else
        detail::RunHook(c, "OnTriggerExit2D", [&] { c->OnTriggerExit2D(other); });
}

// ---------------------------------------------------------------- bodies and fixtures

void DropFixtures(ColliderState& cs) {
    // A null body means the fixtures already went with their body, and destroying them again would
    // touch freed memory.
    if (cs.body)
        for (b2Fixture* f : cs.fixtures) cs.body->DestroyFixture(f);
    cs.fixtures.clear();
    cs.body = nullptr;
}

// Destroys both bodies but keeps the owner and its collider list. Each collider is set back to
// version -1, so the fixture pass of a sync builds it again on the new bodies.
void DestroyOwnerBodies(OwnerState& o) {
    SceneState& s = S();
    for (uint64_t id : o.colliders) {
        auto it = s.colliders.find(id);
        if (it == s.colliders.end()) continue;
        // The fixtures go with the bodies.
        it->second.fixtures.clear();
        it->second.body = nullptr;
        it->second.shapeVersion = -1;
    }
    if (o.main) s.world->DestroyBody(o.main);
    if (o.sensor) s.world->DestroyBody(o.sensor);
    o.main = nullptr;
    o.sensor = nullptr;
    o.hasPose = false;
}

b2Body* MakeBody(b2BodyType type, const Pose& pose, float gravityScale, bool fixedRotation) {
    b2BodyDef def;
    def.type = type;
    def.position = B2(pose.position);
    def.angle = pose.angleDeg * kDeg2Rad;
    def.gravityScale = gravityScale;
    def.fixedRotation = fixedRotation;
    def.allowSleep = false;  // a sleeping body's contacts are not updated
    return S().world->CreateBody(&def);
}

b2BodyType B2Type(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        default:
            return b2_staticBody;
    }
}

// A static collider that is a trigger gets no main body at all; BuildFixtures makes the sensor
// body for it when there is a shape to hold.
void EnsureMain(OwnerState& o, const Pose& pose) {
    if (o.main) return;
    if (o.rb) {
        o.main = MakeBody(B2Type(o.type), pose, o.rb->gravityScale(), o.rb->freezeRotation());
    } else if (!o.lone->isTrigger()) {
        o.main = MakeBody(b2_staticBody, pose, 0.f, true);
    }
}

b2Body* EnsureSensor(OwnerState& o) {
    // Created at o.pose, so SetPose must have run first; SyncAll settles the poses of all owners
    // before it builds fixtures.
    if (!o.sensor) o.sensor = MakeBody(b2_dynamicBody, o.pose, 0.f, true);
    return o.sensor;
}

// Moves both bodies together and remembers the pose. It runs for new bodies too, since FrameOf and
// EnsureSensor read o.pose.
void SetPose(OwnerState& o, const Pose& pose) {
    b2Vec2 p = B2(pose.position);
    float a = pose.angleDeg * kDeg2Rad;
    if (o.main) o.main->SetTransform(p, a);
    if (o.sensor) o.sensor->SetTransform(p, a);
    o.pose = pose;
    o.hasPose = true;
}

// A convex piece Box2D accepts: 3 to 8 points kept apart by more than its weld distance and
// a real area (Box2D silently replaces a degenerate hull by a unit box).
bool UsablePolygon(const std::vector<Vec2>& pts) {
    // Points are taken in order and dropped when they lie too near one already kept. With Box2D's
    // usual slop of 0.005 the distance is 0.0025, so a square with sides of 0.001 keeps only its
    // first point and is refused.
    if (pts.size() < 3 || pts.size() > b2_maxPolygonVertices) return false;
    std::vector<Vec2> kept;
    for (const Vec2& p : pts) {
        bool close = false;
        for (const Vec2& k : kept)
            if ((p - k).Length() < kWeldDistance) close = true;
        if (!close) kept.push_back(p);
    }
    return kept.size() >= 3 && std::fabs(SignedArea2(kept)) > 1e-8f;
}

void BuildFixtures(ColliderState& cs, OwnerState& o, uint64_t ownerKey, const Affine2D& toBody) {
    DropFixtures(cs);
    cs.toBody = toBody;
    cs.shapeVersion = cs.collider->shapeVersion();
    std::vector<ColliderShape> shapes;
    cs.collider->BuildShapes(toBody, shapes);
    if (shapes.empty()) return;
    bool trigger = cs.collider->isTrigger();
    bool onSensorBody = trigger && !(o.rb && o.type == RigidbodyType2D::Dynamic);
    b2Body* body = onSensorBody ? EnsureSensor(o) : o.main;
    if (!body) return;
    cs.tag = std::make_unique<FixtureTag>(FixtureTag{cs.collider, ownerKey, o.reports()});
    int skipped = 0;
    for (const ColliderShape& sh : shapes) {
        b2CircleShape circle;
        b2PolygonShape poly;
        b2FixtureDef fd;
        if (sh.kind == ColliderShape::Kind::Circle) {
            circle.m_p = B2(sh.center);
            circle.m_radius = std::max(0.f, sh.radius);
            fd.shape = &circle;
        } else {
            if (!UsablePolygon(sh.points)) {
                ++skipped;
                continue;
            }
            std::vector<b2Vec2> pts;
            for (const Vec2& p : sh.points) pts.push_back(B2(p));
            poly.Set(pts.data(), static_cast<int32>(pts.size()));
            fd.shape = &poly;
        }
        fd.isSensor = trigger;
        fd.density = 1.f;
        fd.friction = 0.4f;
        fd.userData.pointer = reinterpret_cast<uintptr_t>(cs.tag.get());
        cs.fixtures.push_back(body->CreateFixture(&fd));
    }
    if (skipped > 0)
        Log::Warning("collider on '{}': {} piece(s) of its shape are too small or flat to collide",
                     cs.collider->name(), skipped);
    cs.body = body;
    o.massDirty = true;
}

// Box2D derives mass from density and area; a body's mass is its own setting instead.
void ApplyMass(OwnerState& o) {
    o.massDirty = false;
    if (!o.main || o.type != RigidbodyType2D::Dynamic) return;
    o.main->ResetMassData();
    b2MassData md;
    o.main->GetMassData(&md);
    float mass = o.rb->mass();
    // Inertia grows in proportion to mass: fixtures of area 2 give mass 2 at density 1, so a
    // setting of 5 multiplies the inertia by 2.5 and leaves the centre alone. Without fixture mass
    // there is nothing to scale, so the centre goes to the body's origin and the inertia to 0.
    if (md.mass > 0.f) {
        md.I *= mass / md.mass;
    } else {
        md.center.SetZero();
        md.I = 0.f;
    }
    md.mass = mass;
    o.main->SetMassData(&md);
}

void Detach(uint64_t ownerKey, uint64_t colliderId) {
    SceneState& s = S();
    auto it = s.owners.find(ownerKey);
    if (it == s.owners.end()) return;
    OwnerState& o = it->second;
    // The caller has already dropped or cleared this collider's fixtures. Once its id is off the
    // list, DestroyOwnerBodies no longer reaches it to clear its pointers.
    std::erase(o.colliders, colliderId);
    // A static collider's own bodies go with it (the owner points at the collider).
    if (!o.rb && (o.colliders.empty() || (o.lone && o.lone->instanceId() == colliderId))) {
        DestroyOwnerBodies(o);
        s.owners.erase(it);
    }
}

// ---------------------------------------------------------------- sync

void SyncAll() {
    // The passes depend on each other: owners need their collider lists, fixtures need bodies and
    // poses, and mass needs the finished fixtures. Later calls with nothing changed compare
    // versions, poses and matrices and rebuild nothing.
    SceneState& s = S();
    if (!s.world) return;
    // Each enabled rigidbody gets an owner even without colliders, so gravity and its velocity
    // still move it.
    for (auto& [id, rb] : s.bodies) s.owners[id].rb = rb;

    // Colliders to owners: the nearest enabled body, or the collider itself.
    for (auto& [id, cs] : s.colliders) {
        Rigidbody2D* rb = PhysicsScene::FindBody(cs.collider);
        // The key is the rigidbody's id, or the collider's own id when no enabled body is found. A
        // body that is not simulated gives 0, which takes its colliders out of the world instead
        // of making them static.
        uint64_t key = rb ? (rb->simulated() ? rb->instanceId() : 0) : id;
        if (cs.owner == key) continue;
        // Must come before Detach, which may destroy the body these fixtures belong to and would
        // leave cs.body dangling.
        DropFixtures(cs);
        if (cs.owner) Detach(cs.owner, id);
        cs.owner = key;
        cs.shapeVersion = -1;
        if (!key) continue;
        OwnerState& o = s.owners[key];
        if (!rb) o.lone = cs.collider;
        o.colliders.push_back(id);
    }

    // Owners: settings, bodies, poses, velocities.
    for (auto it = s.owners.begin(); it != s.owners.end();) {
        OwnerState& o = it->second;
        if (!o.rb && (!o.lone || o.colliders.empty())) {
            DestroyOwnerBodies(o);
            it = s.owners.erase(it);
            continue;
        }
        if (o.rb) {
            // Body type and similar settings are fixed when the bodies are made, so a new settings
            // version throws them away; EnsureMain makes them again below.
            if (o.settingsVersion != o.rb->settingsVersion()) {
                DestroyOwnerBodies(o);
                o.settingsVersion = o.rb->settingsVersion();
                o.type = o.rb->bodyType();
            }
            if (!o.rb->simulated()) {
                DestroyOwnerBodies(o);
                ++it;
                continue;
            }
        } else if (o.lone->isTrigger() && o.main) {
            DestroyOwnerBodies(o);  // became a trigger: its fixtures move to a sensor body
        } else if (!o.lone->isTrigger() && o.sensor) {
            DestroyOwnerBodies(o);
        }
        Pose pose = PoseOf(o.object());
        const bool madeNow = !o.main;
        EnsureMain(o, pose);
        // A body still where the last step left it is not touched, so only moves made through the
        // transform reach Box2D as a jump.
        if (!o.hasPose || !SamePose(pose, o.pose)) SetPose(o, pose);
        if (o.rb && o.main) {
            o.main->SetGravityScale(o.rb->gravityScale());
            // A body made now (a settings change rebuilds it) goes on with the component's
            // velocity.
            if (madeNow || o.rb->velocityDirty()) {
                o.main->SetLinearVelocity(B2(o.rb->velocity()));
                o.main->SetAngularVelocity(o.rb->angularVelocity() * kDeg2Rad);
                o.rb->ClearVelocityDirty();
            }
        }
        ++it;
    }

    // Fixtures: rebuilt when the shape or its place on the body changed.
    for (auto& [id, cs] : s.colliders) {
        if (!cs.owner) continue;
        auto oit = s.owners.find(cs.owner);
        if (oit == s.owners.end()) continue;
        OwnerState& o = oit->second;
        // With the body at (3, 2) and the collider's object at (5, 2), both unrotated and
        // unscaled, toBody is a shift by (2, 0). Moving both together leaves it unchanged, so
        // fixtures are not rebuilt for mere motion.
        Affine2D toBody = FrameOf(o.pose).Inverse() * cs.collider->transform()->LocalToWorld();
        if (cs.shapeVersion != cs.collider->shapeVersion() || !NearMatrix(toBody, cs.toBody))
            BuildFixtures(cs, o, cs.owner, toBody);
    }
    for (auto& [id, o] : s.owners)
        if (o.massDirty) ApplyMass(o);
}

// ---------------------------------------------------------------- step and contacts

void CollectContacts() {
    SceneState& s = S();
    std::map<PairKey, Pair> now;
    for (b2Contact* c = s.world->GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching()) continue;
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        if (!fa->IsSensor() && !fb->IsSensor()) continue;  // a collision, not a trigger contact
        Collider2D* a = TagOf(fa)->collider;
        Collider2D* b = TagOf(fb)->collider;
        if (a->instanceId() > b->instanceId()) std::swap(a, b);
        now.emplace(PairKey{a->instanceId(), b->instanceId()}, Pair{a, b});
    }
    // Exits: pairs touching or announced before and not now; enters: pairs new since the last
    // step. Dispatch tells the game only what keeps every enter matched by one exit.
    for (const auto& [k, p] : s.touching)
        if (!now.count(k)) s.events.push_back({false, k, p});
    for (const auto& [k, a] : s.announced)
        if (!now.count(k) && !s.touching.count(k)) s.events.push_back({false, k, a.pair});
    for (const auto& [k, p] : now)
        if (!s.touching.count(k)) s.events.push_back({true, k, p});
    s.touching.swap(now);

    // Solid contacts: a pair solved in this step began (not solved in the last) or held; a
    // pair of the last step that was not solved now ended.
    // The contacts of one collider pair (pieces of a polygon) make one collision.
    std::map<PairKey, Pair> solid;
    std::map<PairKey, size_t> eventOf;
    for (const SolvedContact& c : s.solving) {
        if (auto e = eventOf.find(c.key); e != eventOf.end()) {
            auto& points = s.collisions[e->second].contact.points;
            points.insert(points.end(), c.solid.points.begin(), c.solid.points.end());
            continue;
        }
        eventOf[c.key] = s.collisions.size();
        s.collisions.push_back(
            {s.solidTouching.count(c.key) ? CollisionPhase::Stay : CollisionPhase::Enter, c.solid});
        solid.emplace(c.key, c.solid.pair);
    }
    for (const auto& [k, p] : s.solidTouching)
        if (!solid.count(k)) s.collisions.push_back({CollisionPhase::Exit, SolidContact{p, {}}});
    s.solidTouching.swap(solid);
    s.solving.clear();
}

void StepWorld(float dt) {
    SceneState& s = S();
    if (!s.world) return;
    SyncAll();
    for (auto& [id, o] : s.owners) {
        if (!o.rb || !o.main) continue;
        Vec2 f = o.rb->pendingForce();
        if (o.type == RigidbodyType2D::Dynamic && (f.x != 0.f || f.y != 0.f))
            o.main->ApplyForceToCenter(B2(f), true);
        o.rb->ClearPendingForce();
        if (o.sensor) o.sensor->SetLinearVelocity({0.f, 0.f});
    }
    s.world->SetGravity(B2(s.gravity));
    s.solving.clear();
    s.world->Step(dt, kVelocityIterations, kPositionIterations);
    for (auto& [id, o] : s.owners) {
        if (!o.rb || !o.main || o.type == RigidbodyType2D::Static) continue;
        Vec2 v = V2(o.main->GetLinearVelocity());
        float w = o.main->GetAngularVelocity() * kRad2Deg;
        o.rb->SyncVelocityFromStep(v, w);
        bool moves = o.type == RigidbodyType2D::Dynamic || v.x != 0.f || v.y != 0.f || w != 0.f;
        if (!moves) continue;
        Pose pose{V2(o.main->GetPosition()), o.main->GetAngle() * kRad2Deg};
        Transform* t = o.object()->transform();
        t->SetPosition({pose.position.x, pose.position.y, t->position().z});
        if (!o.rb->freezeRotation())
            t->SetRotation(pose.angleDeg);
        else
            pose.angleDeg = t->rotation();
        o.pose = pose;
        if (o.sensor) o.sensor->SetTransform(B2(pose.position), pose.angleDeg * kDeg2Rad);
    }
    CollectContacts();
}

// ---------------------------------------------------------------- callbacks

// Trigger callbacks go to the enabled components of the collider's object and, when the
// collider sits below its body, of the body's object.
template <class Call>
void DeliverTo(Collider2D* receiver, const Call& call) {
    std::vector<GameObject*> targets{receiver->gameObject()};
    if (Rigidbody2D* rb = PhysicsScene::FindBody(receiver);
        rb && rb->gameObject() != receiver->gameObject())
        targets.push_back(rb->gameObject());
    for (GameObject* go : targets) {
        std::vector<Ref<Component>> comps;
        for (const auto& c : go->components())
            if (!dynamic_cast<Transform*>(c.get())) comps.emplace_back(c.get());
        for (const Ref<Component>& r : comps) {
            Component* c = r.get();
            if (!c || c->isDestroying() || !c->enabled()) continue;
            call(c);
        }
    }
}

void Deliver(Collider2D* receiver, Collider2D* other, bool enter) {
    DeliverTo(receiver, [&](Component* c) { CallTrigger(c, other, enter); });
}

// The collision as `receiver` sees it: `first` says whether it is the pair's first collider,
// from which the solved normals point away.
Collision2D CollisionFor(const SolidContact& contact, bool first) {
    Collision2D c;
    c.collider = first ? contact.pair.a : contact.pair.b;
    c.otherCollider = first ? contact.pair.b : contact.pair.a;
    c.rigidbody = PhysicsScene::FindBody(c.collider.get());
    c.otherRigidbody = PhysicsScene::FindBody(c.otherCollider.get());
    const float sign = first ? -1.f : 1.f;  // toward the receiver
    for (const SolvedPoint& p : contact.points)
        c.contacts.push_back({p.point, p.normal * sign, p.normalImpulse, p.tangentImpulse});
    return c;
}

void DeliverCollision(const CollisionEvent& e) {
    for (bool first : {true, false}) {
        const SolidContact& contact = e.contact;
        if (!contact.pair.a.get() || !contact.pair.b.get()) return;
        const Collision2D collision = CollisionFor(contact, first);
        DeliverTo(collision.collider.get(), [&](Component* c) {
            switch (e.phase) {
                case CollisionPhase::Enter:
                    detail::RunHook(c, "OnCollisionEnter2D",
                                    [&] { c->OnCollisionEnter2D(collision); });
                    break;
                case CollisionPhase::Stay:
                    detail::RunHook(c, "OnCollisionStay2D",
                                    [&] { c->OnCollisionStay2D(collision); });
                    break;
                case CollisionPhase::Exit:
                    detail::RunHook(c, "OnCollisionExit2D",
                                    [&] { c->OnCollisionExit2D(collision); });
                    break;
            }
        });
    }
}

// Tells both sides of a new pair; a side disabled meanwhile hears nothing.
void Announce(const PairKey& key, const Pair& p) {
    SceneState& s = S();
    s.announced[key] =
        Announced{p, true, false};  // first: a callback that disables one reports its exit
    Deliver(p.a.get(), p.b.get(), true);
    auto it = s.announced.find(key);
    if (it == s.announced.end() || !p.a.get() || !p.b.get()) return;
    it->second.toldB = true;
    Deliver(p.b.get(), p.a.get(), true);
}

// Tells the exit to the sides that heard the enter.
void Retract(const Announced& a) {
    Collider2D* ca = a.pair.a.get();
    Collider2D* cb = a.pair.b.get();
    if (!ca || !cb) return;
    if (a.toldA) Deliver(ca, cb, false);
    // The references are read again because the first exit callback may have destroyed either
    // collider.
    if (a.toldB && a.pair.a.get() && a.pair.b.get()) Deliver(cb, ca, false);
}

void Dispatch() {
    SceneState& s = S();
    std::vector<CollisionEvent> collisions;
    collisions.swap(s.collisions);
    for (const CollisionEvent& e : collisions) {
        Collider2D* a = e.contact.pair.a.get();
        Collider2D* b = e.contact.pair.b.get();
        // A side disabled since the step hears nothing more of the pair.
        if (!a || !b || !s.colliders.count(a->instanceId()) || !s.colliders.count(b->instanceId()))
            continue;
        DeliverCollision(e);
    }
    std::vector<PendingEvent> events;
    events.swap(s.events);
    for (const PendingEvent& e : events) {
        if (e.enter) {
            Collider2D* a = e.pair.a.get();
            Collider2D* b = e.pair.b.get();
            if (!a || !b || s.announced.count(e.key)) continue;
            if (!s.colliders.count(a->instanceId()) || !s.colliders.count(b->instanceId()))
                continue;
            Announce(e.key, e.pair);
        } else {
            auto it = s.announced.find(e.key);
            if (it == s.announced.end()) continue;
            Announced a = it->second;
            s.announced.erase(it);
            Retract(a);
        }
    }
}

// ---------------------------------------------------------------- queries

struct PointQuery : b2QueryCallback {
    b2Vec2 point;
    std::vector<Collider2D*> found;
    bool ReportFixture(b2Fixture* f) override {
        // QueryAABB works on enlarged bounding boxes, so each candidate still needs an exact test.
        // A collider made of several pieces is listed once, and returning true continues the
        // search.
        if (f->TestPoint(point)) {
            Collider2D* c = TagOf(f)->collider;
            if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        }
        return true;
    }
};

struct CircleQuery : b2QueryCallback {
    b2CircleShape circle;
    b2Transform xf;
    std::vector<Collider2D*> found;
    bool ReportFixture(b2Fixture* f) override {
        Collider2D* c = TagOf(f)->collider;
        if (std::find(found.begin(), found.end(), c) != found.end()) return true;
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i)
            if (b2TestOverlap(&circle, 0, f->GetShape(), i, xf, f->GetBody()->GetTransform())) {
                found.push_back(c);
                break;
            }
        return true;
    }
};

struct RayQuery : b2RayCastCallback {
    int layerMask;
    Collider2D* best = nullptr;
    b2Vec2 point;
    b2Vec2 normal;
    float fraction = 1.f;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float frac) override {
        Collider2D* c = TagOf(f)->collider;
        // Returning -1 makes Box2D skip this fixture and go on. Returning the fraction below
        // shortens the ray to this hit, so later reports can only be nearer and the last one kept
        // is the closest.
        if (!(layerMask & (1 << c->gameObject()->layer()))) return -1.f;
        best = c;
        point = p;
        normal = n;
        fraction = frac;
        return frac;
    }
};

std::vector<Collider2D*> SortAndMask(std::vector<Collider2D*> found, int layerMask) {
    std::erase_if(found,
                  [&](Collider2D* c) { return !(layerMask & (1 << c->gameObject()->layer())); });
    std::stable_sort(found.begin(), found.end(), [](Collider2D* a, Collider2D* b) {
        float za = a->transform()->position().z, zb = b->transform()->position().z;
        if (za != zb) return za < zb;
        return a->instanceId() < b->instanceId();
    });
    return found;
}

}  // namespace

// ---------------------------------------------------------------- API

void PhysicsScene::Start() {
    Shutdown();
    SceneState& s = S();
    s.gravity = {0.f, -9.81f};
    s.fixedStep = 1.0 / 120.0;
    s.world = std::make_unique<b2World>(B2(s.gravity));
    s.world->SetContactFilter(&s.filter);
    s.world->SetContactListener(&s.impulses);
    s.world->SetAllowSleeping(false);
    s.accumulator = 0.0;
    s.lastGameTime = Time::frameTime();
}

void PhysicsScene::Shutdown() {
    SceneState& s = S();
    s.colliders.clear();  // fixtures and tags go with the world below
    s.owners.clear();
    s.bodies.clear();
    s.touching.clear();
    s.announced.clear();
    s.events.clear();
    s.solving.clear();
    s.solidTouching.clear();
    s.collisions.clear();
    s.world.reset();
}

void PhysicsScene::FrameStep() {
    SceneState& s = S();
    if (!s.world) return;
    double now = Time::frameTime();
    // Time that stands still or goes back adds nothing, but lastGameTime follows it, so counting
    // resumes from the new value.
    if (now > s.lastGameTime) s.accumulator += now - s.lastGameTime;
    s.lastGameTime = now;
    // A whole step is due when the accumulator reaches it, give or take rounding.
    int steps = 0;
    // A frame of 0.02 s at the default step runs 2 steps and leaves about 0.0033 s for the next
    // frame. The small slack keeps a step that is due from slipping a frame through rounding.
    while (s.accumulator + 1e-9 >= s.fixedStep) {
        if (steps == kMaxStepsPerFrame) {
            // A frame of 0.1 s is worth 12 steps: 8 run, the other 4 are dropped, and only the
            // part below one step is carried over.
            s.accumulator = std::fmod(s.accumulator, s.fixedStep);
            break;
        }
        StepWorld(static_cast<float>(s.fixedStep));
        s.accumulator -= s.fixedStep;
        ++steps;
    }
    // The slack in the loop condition can take the accumulator slightly below zero.
    if (s.accumulator < 0.0) s.accumulator = 0.0;
    Dispatch();
}

// Steps at once and leaves the accumulator alone, so the frame's own steps are not reduced by it.
void PhysicsScene::StepNow(float seconds) {
    if (!S().world || seconds <= 0.f) return;
    StepWorld(seconds);
    Dispatch();
}

void PhysicsScene::Sync() {
    SyncAll();
}

void PhysicsScene::ColliderEnabled(Collider2D* c) {
    SceneState& s = S();
    if (!s.world) return;
    ColliderState cs;
    cs.collider = c;
    // Owner 0 and version -1 leave the real work to the next sync. The emplace keeps an existing
    // record if the collider is already known.
    s.colliders.emplace(c->instanceId(), std::move(cs));
}

void PhysicsScene::ColliderDisabled(Collider2D* c) {
    SceneState& s = S();
    auto it = s.colliders.find(c->instanceId());
    if (it == s.colliders.end()) return;
    uint64_t id = c->instanceId();
    DropFixtures(it->second);
    uint64_t owner = it->second.owner;
    s.colliders.erase(it);
    if (owner) Detach(owner, id);
    auto involves = [id](const PairKey& k) { return k.first == id || k.second == id; };
    std::erase_if(s.touching, [&](const auto& kv) { return involves(kv.first); });
    // A disabled collider's solid contacts end without an exit, as its fixtures are gone.
    std::erase_if(s.solidTouching, [&](const auto& kv) { return involves(kv.first); });
    std::vector<Announced> exits;
    for (auto a = s.announced.begin(); a != s.announced.end();) {
        if (involves(a->first)) {
            exits.push_back(a->second);
            a = s.announced.erase(a);
        } else {
            ++a;
        }
    }
    for (const Announced& a : exits) Retract(a);
}

void PhysicsScene::BodyEnabled(Rigidbody2D* rb) {
    SceneState& s = S();
    if (!s.world) return;
    s.bodies[rb->instanceId()] = rb;
}

void PhysicsScene::BodyDisabled(Rigidbody2D* rb) {
    SceneState& s = S();
    // Out of bodies first, since FindBody goes by that map and must stop returning this component.
    s.bodies.erase(rb->instanceId());
    auto it = s.owners.find(rb->instanceId());
    if (it == s.owners.end()) return;
    DestroyOwnerBodies(it->second);
    // Its colliders fall back to static colliders at the next sync.
    for (uint64_t id : it->second.colliders)
        if (auto c = s.colliders.find(id); c != s.colliders.end()) c->second.owner = 0;
    s.owners.erase(it);
}

// Walks up from the collider's own object, so the nearest body wins. Being in bodies stands for
// being enabled; a body with simulation off still counts, which lets SyncAll tell it apart from
// having no body.
Rigidbody2D* PhysicsScene::FindBody(const Collider2D* c) {
    SceneState& s = S();
    for (const Transform* t = c->transform(); t; t = t->parent())
        for (const auto& comp : t->gameObject()->components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get());
                rb && !rb->isDestroying() && s.bodies.count(rb->instanceId()))
                return rb;
    return nullptr;
}

std::vector<Collider2D*> PhysicsScene::QueryPoint(Vec2 p, int layerMask) {
    SceneState& s = S();
    if (!s.world) return {};
    SyncAll();
    PointQuery q;
    q.point = B2(p);
    b2AABB box;
    // The tiny margin only gathers candidates around the point; the exact test in PointQuery
    // decides.
    box.lowerBound = {p.x - 1e-4f, p.y - 1e-4f};
    box.upperBound = {p.x + 1e-4f, p.y + 1e-4f};
    s.world->QueryAABB(&q, box);
    return SortAndMask(std::move(q.found), layerMask);
}

std::vector<Collider2D*> PhysicsScene::QueryCircle(Vec2 center, float radius, int layerMask) {
    SceneState& s = S();
    if (!s.world || radius < 0.f) return {};
    SyncAll();
    CircleQuery q;
    q.circle.m_radius = radius;
    // The circle shape stays at its local origin and the transform carries the centre, as
    // b2TestOverlap expects.
    q.xf.Set(B2(center), 0.f);
    b2AABB box;
    box.lowerBound = {center.x - radius, center.y - radius};
    box.upperBound = {center.x + radius, center.y + radius};
    s.world->QueryAABB(&q, box);
    return SortAndMask(std::move(q.found), layerMask);
}

RaycastHit2D PhysicsScene::RayCast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    RaycastHit2D hit;
    SceneState& s = S();
    if (!s.world) return hit;
    Vec2 dir = direction.Normalized();
    if (dir.x == 0.f && dir.y == 0.f) {
        Log::Warning("Physics2D.Raycast: the direction is zero; nothing is hit");
        return hit;
    }
    // Box2D's ray cast does not report shapes that contain the start point, so they are asked for
    // first. This hit leaves distance and normal at zero, and the query also runs the sync that
    // the cast below relies on.
    auto inside = QueryPoint(origin, layerMask);
    if (!inside.empty()) {
        hit.collider = inside.front();
        hit.point = origin;
        return hit;
    }
    // The default infinite distance becomes a finite segment, as Box2D casts between two points.
    // Zero, negative or NaN lengths end without a hit once the origin has been checked.
    float length = std::min(distance, kMaxRayLength);
    if (!(length > 0.f)) return hit;
    RayQuery q;
    q.layerMask = layerMask;
    s.world->RayCast(&q, B2(origin), B2(origin + dir * length));
    if (q.best) {
        hit.collider = q.best;
        hit.point = V2(q.point);
        hit.normal = V2(q.normal);
        // The fraction is relative to the segment: 0.25 of a length of 8 is a distance of 2.
        hit.distance = q.fraction * length;
    }
    return hit;
}

bool PhysicsScene::TestPoint(const Collider2D* c, Vec2 p) {
    SceneState& s = S();
    if (!s.world) return false;
    SyncAll();
    auto it = s.colliders.find(c->instanceId());
    if (it == s.colliders.end()) return false;
    for (b2Fixture* f : it->second.fixtures)
        if (f->TestPoint(B2(p))) return true;
    return false;
}

Rect PhysicsScene::Bounds(const Collider2D* c) {
    SceneState& s = S();
    if (!s.world) return {};
    SyncAll();
    auto it = s.colliders.find(c->instanceId());
    if (it == s.colliders.end() || it->second.fixtures.empty()) return {};
    b2AABB total;
    total.lowerBound.SetZero();
    total.upperBound.SetZero();
    bool first = true;
    for (b2Fixture* f : it->second.fixtures)
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), i);
            if (f->GetShape()->GetType() == b2Shape::e_polygon) {
                // Box2D pads polygons with a skin; the bounds are those of the outline.
                b2Vec2 skin(f->GetShape()->m_radius, f->GetShape()->m_radius);
                box.lowerBound += skin;
                box.upperBound -= skin;
            }
            if (first)
                total = box;
            else
                total.Combine(box);
            first = false;
        }
    return {total.lowerBound.x, total.lowerBound.y, total.upperBound.x - total.lowerBound.x,
            total.upperBound.y - total.lowerBound.y};
}

Vec2 PhysicsScene::gravity() {
    return S().gravity;
}
void PhysicsScene::SetGravity(Vec2 g) {
    S().gravity = g;
}
double PhysicsScene::fixedDeltaTime() {
    return S().fixedStep;
}

void PhysicsScene::SetFixedDeltaTime(double seconds) {
    if (!(seconds > 0.0)) {
        Log::Error("Physics2D: a fixed step of {} s is refused; it stays {} s", seconds,
                   S().fixedStep);
        return;
    }
    S().fixedStep = seconds;
}

}  // namespace engine
