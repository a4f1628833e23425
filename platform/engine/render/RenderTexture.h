#pragma once
// RenderTexture: an offscreen picture that cameras draw into in place of the screen (every
// camera whose targetTexture is this one). Its pixels are drawn when asked for (Render):
// headless runs draw nothing per frame, so a reader renders before it reads.

#include <memory>
#include <string>

namespace engine {

class Texture;

class RenderTexture {
public:
    /// An offscreen picture of width x height pixels (sides below 1 are taken as 1).
    RenderTexture(int width, int height, std::string name = "RenderTexture");
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    /// The pixels of the last Render (transparent black before the first).
    Texture& texture() { return *texture_; }
    /// Draws every enabled camera aimed at this picture, lowest depth first, each over the
    /// last; false (logged) when no camera is aimed at it or the device cannot draw offscreen.
    bool Render();

private:
    int width_;
    int height_;
    std::string name_;
    std::shared_ptr<Texture> texture_;
};

}  // namespace engine
