/*
 * Thin public layer over PhysicsScene, which holds the world, gravity and step length; nothing is
 * stored here. Queries and steps pass straight through, and the single-result overlaps take the
 * head of the sorted list. The two free functions are startup work: one describes the component
 * fields to the type registry, the other creates the world and ties stepping to the frame.
 */
#include "platform/engine/physics/Physics2D.h"

#include "platform/engine/app/Engine.h"
#include "platform/engine/physics/BoxCollider2D.h"
#include "platform/engine/physics/CircleCollider2D.h"
#include "platform/engine/physics/PhysicsScene.h"
#include "platform/engine/physics/PolygonCollider2D.h"
#include "platform/engine/physics/Rigidbody2D.h"
#include "platform/engine/resources/TypeRegistry.h"

namespace engine {

Vec2 Physics2D::gravity() {
    return PhysicsScene::gravity();
}
// Takes effect at the next step, when the stored value is handed to the world. StartPhysics resets
// it to the default, so set it afterwards.
void Physics2D::SetGravity(Vec2 g) {
    PhysicsScene::SetGravity(g);
}
double Physics2D::fixedDeltaTime() {
    return PhysicsScene::fixedDeltaTime();
}
void Physics2D::SetFixedDeltaTime(double seconds) {
    PhysicsScene::SetFixedDeltaTime(seconds);
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, int layerMask) {
    return PhysicsScene::QueryPoint(point, layerMask);
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, int layerMask) {
    auto all = OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, int layerMask) {
    return PhysicsScene::QueryCircle(center, radius, layerMask);
}

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, int layerMask) {
    // A negative radius yields an empty list, hence nullptr.
    auto all = OverlapCircleAll(center, radius, layerMask);
    return all.empty() ? nullptr : all.front();
}

// The direction is normalised first, so its length does not scale the reach: (0, 2) with distance
// 5 ends 5 units away, not 10. Infinity is cut to 100000 units.
RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    return PhysicsScene::RayCast(origin, direction, distance, layerMask);
}

void Physics2D::SyncTransforms() {
    PhysicsScene::Sync();
}
// The time is not split: 0.5 runs as one half-second step. Zero or less does nothing, and the
// frame's own accumulated time is untouched.
void Physics2D::Simulate(float seconds) {
    PhysicsScene::StepNow(seconds);
}

void RegisterPhysicsTypes() {
    EnumNames::Register<RigidbodyType2D>({{"Dynamic", 0}, {"Kinematic", 1}, {"Static", 2}});
    auto readMass = [](Rigidbody2D& rb, const Value& v, LoadContext& ctx, std::string& err) {
        float m = 0.f;
        if (!FieldCodec<float>::Read(v, m, ctx, err)) return false;
        // Written as a negation so that NaN is refused along with 0 and negatives; mass_ keeps its
        // former value.
        if (!(m > 0.f)) {
            err = "a mass must be above 0 kg";
            return false;
        }
        rb.mass_ = m;
        return true;
    };
    TypeRegistry::Register<Rigidbody2D>("Rigidbody2D")
        .Field("bodyType", &Rigidbody2D::bodyType_)
        .Field("gravityScale", &Rigidbody2D::gravityScale_)
        .Custom(
            "mass", readMass,
            [](Rigidbody2D& d, const Rigidbody2D& s, const CloneContext&) { d.mass_ = s.mass_; })
        .Field("simulated", &Rigidbody2D::simulated_)
        .Field("freezeRotation", &Rigidbody2D::freezeRotation_);
    TypeRegistry::Register<CircleCollider2D>("CircleCollider2D")
        .Field("isTrigger", &CircleCollider2D::isTrigger_)
        .Field("offset", &CircleCollider2D::offset_)
        .Field("radius", &CircleCollider2D::radius_);
    TypeRegistry::Register<BoxCollider2D>("BoxCollider2D")
        .Field("isTrigger", &BoxCollider2D::isTrigger_)
        .Field("offset", &BoxCollider2D::offset_)
        .Field("size", &BoxCollider2D::size_);
    TypeRegistry::Register<PolygonCollider2D>("PolygonCollider2D")
        .Field("isTrigger", &PolygonCollider2D::isTrigger_)
        .Field("offset", &PolygonCollider2D::offset_)
        .Field("points", &PolygonCollider2D::points_);
}

void StartPhysics() {
    // Clears every registered collider and body, so this must run before components are enabled.
    PhysicsScene::Start();
    Engine::AddHook(FrameStage::Physics, [] { PhysicsScene::FrameStep(); });
}

}  // namespace engine
