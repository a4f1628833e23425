/*
 * Keeps the registered renderers, cameras and overlay passes in one process-wide Pipeline and
 * turns them into draw calls. Renderers submit into the shared DrawList, which is then flushed
 * through a camera's matrix. RenderFrame does this for the screen and then runs the overlay
 * passes, the offscreen functions do it between BeginOffscreen and EndOffscreen, and TexturesInUse
 * replays it with the list collecting textures. The registry holds raw pointers, so an object has
 * to be unregistered, or dropped by Reset, before the next draw after it is freed.
 */
#include "platform/engine/render/Graphics.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/DrawList.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/RenderDevice.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/resources/TypeRegistry.h"

namespace engine {
namespace {

struct Pipeline {
    std::vector<Renderer*> renderers;
    std::vector<Camera*> cameras;
    struct Pass {
        int id;
        int order;
        std::function<void(DrawList&)> fn;
    };
    std::vector<Pass> passes;
    int nextPassId = 1;
    DrawList list;
};

// Built at the first call, so registering works even while other static objects are still being
// constructed.
Pipeline& P() {
    static Pipeline p;
    return p;
}

// Removes the first match and keeps the order of the rest, which decides ties between cameras of
// equal depth. An absent item changes nothing, so unregistering after Reset has no effect.
template <class T>
void EraseOne(std::vector<T*>& v, T* item) {
    auto it = std::find(v.begin(), v.end(), item);
    if (it != v.end()) v.erase(it);
}

// The cameras drawing into `target` (nullptr: the screen), lowest depth first.
std::vector<Camera*> CamerasOf(const RenderTexture* target) {
    std::vector<Camera*> cams;
    for (Camera* c : P().cameras)
        if (c->targetTexture.get() == target) cams.push_back(c);
    // Stable, so equal depths keep their registration order: depths 0, -1, 0 give the second
    // camera, the first, then the third.
    std::stable_sort(cams.begin(), cams.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return cams;
}

// Submits `renderers` through `camera` into a `w` x `h` output.
void DrawThrough(const Camera& camera, std::span<Renderer* const> renderers, int w, int h) {
    DrawList& list = P().list;
    // Drops whatever an earlier user left in the shared list; it would otherwise be drawn with
    // this camera's matrix.
    list.Clear();
    for (Renderer* r : renderers) r->Submit(list);
    list.Flush(camera.WorldToOutput(w, h));
}

}  // namespace

void Graphics::Register(Renderer* r) {
    P().renderers.push_back(r);
}
void Graphics::Unregister(Renderer* r) {
    EraseOne(P().renderers, r);
}
void Graphics::Register(Camera* c) {
    P().cameras.push_back(c);
}
void Graphics::Unregister(Camera* c) {
    EraseOne(P().cameras, c);
}
size_t Graphics::rendererCount() {
    return P().renderers.size();
}

// Overlay passes and the id counter stay, so ids handed out earlier remain valid.
void Graphics::Reset() {
    P().renderers.clear();
    P().cameras.clear();
}

int Graphics::AddOverlayPass(int order, std::function<void(DrawList&)> pass) {
    int id = P().nextPassId++;
    P().passes.push_back({id, order, std::move(pass)});
    // Passes added with orders 10, 0, 10 get ids 1, 2, 3 and run as 2, 1, 3.
    std::stable_sort(
        P().passes.begin(), P().passes.end(),
        [](const Pipeline::Pass& a, const Pipeline::Pass& b) { return a.order < b.order; });
    return id;
}

void Graphics::RemoveOverlayPass(int id) {
    std::erase_if(P().passes, [id](const Pipeline::Pass& p) { return p.id == id; });
}

void Graphics::RenderFrame() {
    if (!RenderDevice::ready()) return;
    Pipeline& p = P();
    int w = RenderDevice::width(), h = RenderDevice::height();
    std::vector<Camera*> cams = CamerasOf(nullptr);
    // Only the lowest camera's background is used; the later cameras draw over the earlier ones
    // without clearing.
    RenderDevice::Clear(cams.empty() ? Color::Black() : cams.front()->backgroundColor);
    std::vector<Renderer*> rs = p.renderers;  // a Submit must not change the registry
    for (Camera* cam : cams) DrawThrough(*cam, rs, w, h);
    // Iterating a copy lets a pass add or remove passes while it runs; the change takes effect
    // from the next frame.
    std::vector<Pipeline::Pass> passes = p.passes;
    for (auto& pass : passes) {
        pass.fn(p.list);
        // A pass has to flush its own items with its own matrix; what it leaves in the list is
        // dropped here.
        p.list.Clear();
    }
}

std::vector<const Texture*> Graphics::TexturesInUse() {
    std::vector<const Texture*> used;
    if (!RenderDevice::ready()) return used;
    Pipeline& p = P();
    const int w = RenderDevice::width(), h = RenderDevice::height();
    p.list.Clear();
    // From here until the reset below, Flush appends to the local vector, so the list must let go
    // of it before this function returns.
    p.list.CollectTextures(&used);
    std::vector<Renderer*> rs = p.renderers;
    for (Camera* cam : P().cameras) DrawThrough(*cam, rs, w, h);  // render-texture cameras too
    std::vector<Pipeline::Pass> passes = p.passes;
    for (auto& pass : passes) {
        pass.fn(p.list);
        p.list.Flush(Affine2D{});
    }
    p.list.CollectTextures(nullptr);
    // The release step looks up the loaded pictures themselves, so a variant has to count as a use
    // of its origin.
    for (const Texture*& t : used) t = &t->origin();
    return used;
}

bool Graphics::RenderCamera(const Camera& camera, Texture& target) {
    // The span views this copy, not the registry, whose storage could move if a Submit registered
    // a renderer.
    std::vector<Renderer*> rs = P().renderers;
    return RenderCamera(camera, rs, target);
}

bool Graphics::RenderCamera(const Camera& camera, std::span<Renderer* const> renderers,
                            Texture& target) {
    if (!RenderDevice::BeginOffscreen(target.width(), target.height(), camera.backgroundColor))
        return false;
    DrawThrough(camera, renderers, target.width(), target.height());
    // EndOffscreen closes the pass even when it fails. Every successful BeginOffscreen has to
    // reach it, or the next one hits the nesting assert.
    return RenderDevice::EndOffscreen(target);
}

bool Graphics::RenderTargets(RenderTexture& target) {
    std::vector<Camera*> cams = CamerasOf(&target);
    // Tested before the pass opens, because the clear colour comes from the first camera.
    if (cams.empty()) {
        Log::Error("render texture '{}': no enabled camera draws into it", target.name());
        return false;
    }
    const int w = target.width(), h = target.height();
    if (!RenderDevice::BeginOffscreen(w, h, cams.front()->backgroundColor)) return false;
    std::vector<Renderer*> rs = P().renderers;
    for (Camera* cam : cams) DrawThrough(*cam, rs, w, h);
    return RenderDevice::EndOffscreen(target.texture());
}

void RegisterRenderTypes() {
    RegisterSpriteLoaders();
    // At a release, pictures nothing on screen draws let go of their pixels, on the device
    // and in memory.
    Resources::AddReleaseStep("picture pixels", [] {
        std::vector<const Texture*> used = Graphics::TexturesInUse();
        // Sorted for the binary search below; duplicates do not matter to it.
        std::sort(used.begin(), used.end());
        auto release = [&](const std::string& path, Texture* texture) {
            if (!texture || Resources::IsKeptLoaded(path)) return;
            if (!std::binary_search(used.begin(), used.end(), texture)) texture->ReleasePixels();
        };
        Resources::ForEachLoaded<Sprite>(
            [&](const std::string& path, Sprite& s) { release(path, s.texture.get()); });
        Resources::ForEachLoaded<SpriteSheet>(
            [&](const std::string& path, SpriteSheet& s) { release(path, s.texture.get()); });
    });
    RegisterMaterialLoader();
    EnumNames::Register<SpriteRenderer::DrawMode>({{"Simple", 0}, {"Sliced", 1}});
    TypeRegistry::Register<Camera>("Camera")
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("depth", &Camera::depth);
    TypeRegistry::Register<SortingGroup>("SortingGroup")
        .Field("sortingLayer", &SortingGroup::sortingLayerName)
        .Field("order", &SortingGroup::sortingOrder);
    TypeRegistry::Register<SpriteRenderer>("SpriteRenderer")
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("drawMode", &SpriteRenderer::drawMode)
        .Field("size", &SpriteRenderer::size)
        .Field("sortingLayer", &SpriteRenderer::sortingLayerName)
        .Field("order", &SpriteRenderer::sortingOrder)
        .Field("material", &SpriteRenderer::sharedMaterial);
}

}  // namespace engine
