/*
 * Converts between world units, screen pixels and output pixels for an orthographic view, and
 * finds the camera to use. The conversions share one scale, pixel height divided by twice
 * orthographicSize, and put the camera's position at the centre. Enabling registers the camera
 * with Graphics; disabling or destroying it unregisters it.
 */
#include "platform/engine/render/Camera.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/render/Graphics.h"
#include "platform/engine/render/Screen.h"

namespace engine {

float Camera::aspect() const {
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

Affine2D Camera::WorldToOutput(int w, int h) const {
    Vec3 c = transform()->position();
    float viewH = orthographicSize * 2.f;
    float pxPerUnit = static_cast<float>(h) / viewH;
    Affine2D m;
    // With size 5 and h 1000 the scale is 100. Output y grows downwards, hence the minus: for a
    // camera at y = 2, ty is 700 and world y = 2 lands on row 500, the middle.
    m.a = pxPerUnit;
    m.d = -pxPerUnit;
    m.tx = w * 0.5f - c.x * pxPerUnit;
    m.ty = h * 0.5f + c.y * pxPerUnit;
    return m;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 c = transform()->position();
    float pxPerUnit = static_cast<float>(Screen::height()) / (orthographicSize * 2.f);
    return {Screen::width() * 0.5f + (world.x - c.x) * pxPerUnit,
            Screen::height() * 0.5f + (world.y - c.y) * pxPerUnit, world.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Vec3 c = transform()->position();
    float unitsPerPx = (orthographicSize * 2.f) / static_cast<float>(Screen::height());
    return {c.x + (screen.x - Screen::width() * 0.5f) * unitsPerPx,
            c.y + (screen.y - Screen::height() * 0.5f) * unitsPerPx, 0.f};
}

Camera* Camera::main() {
    for (GameObject* go : GameObject::FindGameObjectsWithTag("MainCamera"))
        if (auto* c = go->GetComponent<Camera>(); c && c->isActiveAndEnabled()) return c;
    return FirstInScene();
}

Camera* Camera::FirstInScene() {
    Camera* first = nullptr;
    World::Get().ForEachActiveComponent([&](Component* c) {
        // The visit runs on after a match, so the test on `first` keeps later cameras from
        // replacing it.
        if (!first) first = dynamic_cast<Camera*>(c);
    });
    return first;
}

void Camera::OnEnable() {
    Graphics::Register(this);
}
void Camera::OnDisable() {
    Graphics::Unregister(this);
}
Camera::~Camera() {
    Graphics::Unregister(this);
}

}  // namespace engine
