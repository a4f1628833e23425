#pragma once
// Graphics: the render pipeline of a frame. The world pass draws every enabled renderer
// through each camera (by depth); overlay passes (the UI canvases) follow in their order.

#include <functional>

namespace engine {

class Camera;
class Renderer;
class DrawList;

class Graphics {
public:
    static void Register(Renderer* r);
    static void Unregister(Renderer* r);
    static void Register(Camera* c);
    static void Unregister(Camera* c);
    /// Adds a pass drawn after the world, in increasing `order`; returns its id.
    static int AddOverlayPass(int order, std::function<void(DrawList&)> pass);
    static void RemoveOverlayPass(int id);
    /// Draws the frame into the render device (no present).
    static void RenderFrame();
    /// Number of renderers registered.
    static size_t rendererCount();
    /// Forgets every renderer and camera (engine shut-down frees them without their hooks).
    static void Reset();
};

/// Registers the render components (SpriteRenderer, Camera, SortingGroup) and loaders.
void RegisterRenderTypes();

}  // namespace engine
