/*
 * Manages a renderer's material, its place in the draw order and its registration with Graphics.
 * Disabling and destruction both unregister, so one renderer can be unregistered twice.
 */
#include "platform/engine/render/Renderer.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Graphics.h"
#include "platform/engine/render/SortingLayers.h"

namespace engine {

Material* Renderer::material() {
    // Once this copy exists, assigning sharedMaterial directly no longer changes what is drawn;
    // SetMaterial drops the copy for that reason.
    if (!ownMaterial_)
        ownMaterial_ = sharedMaterial ? sharedMaterial->Clone() : std::make_shared<Material>();
    return ownMaterial_.get();
}

void Renderer::SetMaterial(std::shared_ptr<Material> m) {
    sharedMaterial = std::move(m);
    ownMaterial_.reset();
}

SortKey Renderer::ComputeSortKey() const {
    SortKey k;
    k.subLayer = SortingLayers::Rank(sortingLayerName);
    k.subOrder = sortingOrder;
    k.subSeq = instanceId();
    const SortingGroup* group = nullptr;
    // The walk starts at the renderer's own object and stops at the nearest active group, so
    // groups further up have no effect. The sub fields keep the renderer's own order for sorting
    // inside the group.
    for (const Transform* t = transform(); t; t = t->parent())
        if (auto* g = t->gameObject()->GetComponent<SortingGroup>(); g && g->isActiveAndEnabled()) {
            group = g;
            break;
        }
    if (group) {
        k.layer = SortingLayers::Rank(group->sortingLayerName);
        k.order = group->sortingOrder;
        k.z = group->transform()->position().z;
        k.seq = group->instanceId();
    } else {
        k.layer = k.subLayer;
        k.order = k.subOrder;
        k.z = transform()->position().z;
        k.seq = k.subSeq;
    }
    return k;
}

void Renderer::OnEnable() {
    Graphics::Register(this);
}
void Renderer::OnDisable() {
    Graphics::Unregister(this);
}
Renderer::~Renderer() {
    Graphics::Unregister(this);
}

}  // namespace engine
