#pragma once
// Renderer: the base of every component that draws in the world (sprites, characters,
// tubes, tile maps, particles). A renderer has a sorting layer and an order inside it, and a
// material. Reading `material()` gives the renderer its own copy, so a change (a tint, a
// float parameter) touches this renderer only.

#include <memory>
#include <string>

#include "platform/engine/core/Component.h"
#include "platform/engine/render/DrawList.h"
#include "platform/engine/render/Material.h"

namespace engine {

class Renderer : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    std::shared_ptr<Material> sharedMaterial;

    /// The renderer's own material (made from the shared one on first use).
    Material* material();
    /// Swaps the material: `m` becomes the shared one and the renderer's own copy is dropped,
    /// so the swap shows even after material() was read.
    void SetMaterial(std::shared_ptr<Material> m);
    /// Sets a float parameter on the renderer's own material.
    void SetMaterialFloat(const std::string& key, float value) { material()->SetFloat(key, value); }
    /// The material used to draw (own copy if any, else the shared one); may be null.
    const Material* drawMaterial() const {
        return ownMaterial_ ? ownMaterial_.get() : sharedMaterial.get();
    }

    /// Adds this renderer's triangles in world space.
    virtual void Submit(DrawList& list) = 0;
    /// Sort key with its sorting group (if a parent has one).
    SortKey ComputeSortKey() const;

    void OnEnable() override;
    void OnDisable() override;
    /// Leaves the pipeline also when freed without hooks (engine shut-down).
    ~Renderer() override;

private:
    std::shared_ptr<Material> ownMaterial_;
};

/// Makes the renderers below it sort as one unit at its own layer and order.
class SortingGroup : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
};

}  // namespace engine
