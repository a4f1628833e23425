/*
 * Fixes the picture's size at construction, with one texture of the same clamped size behind it,
 * and hands each redraw to Graphics, passing itself as the target.
 */
#include "platform/engine/render/RenderTexture.h"

#include <algorithm>

#include "platform/engine/render/Graphics.h"
#include "platform/engine/render/Texture.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height, std::string name)
    : width_(std::max(1, width)), height_(std::max(1, height)), name_(std::move(name)) {
    texture_ = Texture::Create(width_, height_, name_);
}

RenderTexture::~RenderTexture() = default;

bool RenderTexture::Render() {
    return Graphics::RenderTargets(*this);
}

}  // namespace engine
