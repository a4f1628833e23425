/*
 * Controls how one orbit looks. Awake finds the tube and the start marker, OnEnable fits them to
 * the orbit's scale, and TurnOff, TurnOn and Active then switch between the looks. The first two
 * go through SetLook, which picks the materials from the root's material manager. The tube or the
 * marker may be missing: Awake logs it and the other methods test for it.
 */
#include "minigames/looper/OrbitLooperController.h"

#include <cmath>

#include "framework/config/PrefabConfig.h"
#include "framework/config/ResourceCaches.h"
#include "framework/core/GameMgr.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/spline/SplineTube.h"

using namespace BeatFramework;

namespace {

// Gives null when there is no root or no material manager yet.
std::shared_ptr<engine::Material> OrbitMaterial(MaterialName name) {
    GameMgr* g = GameMgr::instance;
    return g && g->materialMgr ? g->materialMgr->GetMaterial(name) : nullptr;
}

// A marker without this child, or a child without a sprite, is skipped silently.
void SetSpriteMaterial(engine::Transform* marker, const char* part, MaterialName name) {
    engine::Transform* t = marker->Find(part);
    if (auto* sprite = t ? t->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr)
        sprite->SetMaterial(OrbitMaterial(name));
}

// Divides by a scale's magnitude; a flat axis keeps the value (nothing to correct on it).
float Over(float value, float scale) {
    // The sign is dropped so that a mirrored axis still gives a positive size. The threshold
    // avoids dividing by a scale of almost zero.
    return std::fabs(scale) > 1e-6f ? value / std::fabs(scale) : value;
}

}  // namespace

void OrbitLooperController::Awake() {
    splineExtrude = gameObject()->GetComponent<engine::SplineTube>();
    trPointStart = transform()->Find("pointStart");
    if (!splineExtrude) engine::Log::Error("orbit '{0}' has no SplineTube", gameObject()->name());
    if (!trPointStart)
        engine::Log::Error("orbit '{0}' has no child 'pointStart'", gameObject()->name());
}

void OrbitLooperController::OnEnable() {
    if (splineExtrude) {
        const engine::Vec3 s = transform()->lossyScale();
        // The smaller magnitude of x and y (y when they are equal) sets the tube's width.
        const float a = std::fabs(s.x) < std::fabs(s.y) ? s.x : s.y;
        // For a scale of x -0.5 and y 2 the smaller magnitude is 0.5, so the local radius becomes
        // 0.036 / 0.5 = 0.072.
        splineExtrude->SetRadius(Over(kTubeWorldRadius, a));
        // The tube stays off until the end of the frame, or is switched straight back on when
        // there is no root to schedule it.
        splineExtrude->SetEnabled(false);
        engine::Ref<engine::SplineTube> tube = splineExtrude;
        if (GameMgr* g = GameMgr::instance) {
            // The lambda keeps its own Ref to the tube and not the controller, and tests it
            // because the orbit may be destroyed before the frame ends.
            g->WaitEndOfFrame([tube] {
                if (tube) tube->SetEnabled(true);
            });
        } else {
            splineExtrude->SetEnabled(true);
        }
    }
    if (trPointStart) {
        const engine::Vec3 world = trPointStart->lossyScale();
        const engine::Vec3 local = trPointStart->localScale();
        trPointStart->SetLocalScale(
            {Over(kMarkerWorldScale, world.x), Over(kMarkerWorldScale, world.y), local.z});
    }
}

void OrbitLooperController::SetLook(bool on) {
    // Without a marker nothing changes, the tube's material included.
    if (!trPointStart) return;
    // Active() hides the marker, so an orbit used again after a launch needs it shown before its
    // parts are set.
    trPointStart->gameObject()->SetActive(true);
    if (engine::Transform* effect = trPointStart->Find("effect"))
        effect->gameObject()->SetActive(on);
    const MaterialName marker =
        on ? MaterialName::ActivePointStart : MaterialName::DeactivePointStart;
    SetSpriteMaterial(trPointStart.get(), "arrow", marker);
    SetSpriteMaterial(trPointStart.get(), "circle", marker);
    if (splineExtrude)
        splineExtrude->SetMaterial(
            OrbitMaterial(on ? MaterialName::ActiveOrbit : MaterialName::DeactiveOrbit));
}

void OrbitLooperController::TurnOff() {
    SetLook(false);
}

void OrbitLooperController::TurnOn() {
    SetLook(true);
}

void OrbitLooperController::Active() {
    // Only the marker goes; the tube keeps the material last set by TurnOn or TurnOff.
    if (trPointStart) trPointStart->gameObject()->SetActive(false);
}
