#pragma once
// Graphics: the render pipeline of a frame. The world pass draws every enabled renderer
// through each camera (by depth); overlay passes (the UI canvases) follow in their order.

#include <functional>
#include <span>

namespace engine {

class Camera;
class Renderer;
class DrawList;
class RenderTexture;
class Texture;

class Graphics {
public:
    static void Register(Renderer* r);
    static void Unregister(Renderer* r);
    static void Register(Camera* c);
    static void Unregister(Camera* c);
    /// Adds a pass drawn after the world, in increasing `order`; returns its id.
    static int AddOverlayPass(int order, std::function<void(DrawList&)> pass);
    static void RemoveOverlayPass(int id);
    /// Draws the frame into the render device (no present). Cameras aimed at a render texture
    /// are left out.
    static void RenderFrame();
    /// Draws every enabled renderer as `camera` sees it into `target` (cleared to the camera's
    /// background first; the target's size is the output size). The screen is untouched.
    /// False (logged) when the device cannot draw offscreen.
    static bool RenderCamera(const Camera& camera, Texture& target);
    /// The same with only `renderers` (each drawn whether enabled or not).
    static bool RenderCamera(const Camera& camera, std::span<Renderer* const> renderers,
                             Texture& target);
    /// Draws every enabled camera aimed at `target`, lowest depth first, into its pixels.
    static bool RenderTargets(RenderTexture& target);
    /// The textures a frame drawn now would use, variants as the picture they are made from:
    /// the submissions of RenderFrame, with nothing drawn. Duplicates are possible.
    static std::vector<const Texture*> TexturesInUse();
    /// Number of renderers registered.
    static size_t rendererCount();
    /// Forgets every renderer and camera (engine shut-down frees them without their hooks).
    static void Reset();
};

/// Registers the render components (SpriteRenderer, Camera, SortingGroup) and loaders.
void RegisterRenderTypes();

}  // namespace engine
