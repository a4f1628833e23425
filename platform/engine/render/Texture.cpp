#include "platform/engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/engine/core/Log.h"
#include "platform/engine/render/RenderDevice.h"

namespace engine {

Texture::Texture(SDL_Surface* surface, std::string name) : surface_(surface), name_(std::move(name)) {}

Texture::~Texture() {
    if (device_ && deviceGeneration_ == RenderDevice::generation()) SDL_DestroyTexture(device_);
    if (surface_) SDL_FreeSurface(surface_);
}

std::shared_ptr<Texture> Texture::LoadPng(const std::filesystem::path& file, const std::string& name) {
    SDL_Surface* raw = IMG_Load(file.string().c_str());
    if (!raw) {
        Log::Error("image '{}' cannot be read: {}", file.string(), IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!rgba) {
        Log::Error("image '{}' cannot be converted: {}", file.string(), SDL_GetError());
        return nullptr;
    }
    return std::make_shared<Texture>(rgba, name);
}

std::shared_ptr<Texture> Texture::Create(int width, int height, const std::string& name) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, 0);
    return std::make_shared<Texture>(s, name);
}

int Texture::width() const { return surface_ ? surface_->w : 0; }
int Texture::height() const { return surface_ ? surface_->h : 0; }

uint32_t Texture::GetPixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
    const uint8_t* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

void Texture::SetPixel(int x, int y, uint32_t rgba) {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return;
    uint8_t* p = static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    p[0] = static_cast<uint8_t>(rgba >> 24);
    p[1] = static_cast<uint8_t>(rgba >> 16);
    p[2] = static_cast<uint8_t>(rgba >> 8);
    p[3] = static_cast<uint8_t>(rgba);
}

void Texture::Apply() {
    dirty_ = true;
    whiteMask_.reset();
    grayscale_.reset();
}

SDL_Texture* Texture::DeviceTexture() {
    SDL_Renderer* r = RenderDevice::sdl();
    if (!r || !surface_) return nullptr;
    if (device_ && deviceGeneration_ != RenderDevice::generation()) device_ = nullptr;  // renderer replaced
    if (!device_) {
        device_ = SDL_CreateTextureFromSurface(r, surface_);
        deviceGeneration_ = RenderDevice::generation();
        dirty_ = false;
        if (!device_) Log::Error("texture '{}' cannot be uploaded: {}", name_, SDL_GetError());
    } else if (dirty_) {
        SDL_UpdateTexture(device_, nullptr, surface_->pixels, surface_->pitch);
        dirty_ = false;
    }
    return device_;
}

Texture& Texture::WhiteMask() {
    if (!whiteMask_) {
        SDL_Surface* s = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGBA32, 0);
        auto* px = static_cast<uint8_t*>(s->pixels);
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                uint8_t* p = px + y * s->pitch + x * 4;
                p[0] = p[1] = p[2] = 255;
            }
        whiteMask_ = std::make_unique<Texture>(s, name_ + "#white");
    }
    return *whiteMask_;
}

Texture& Texture::Grayscale() {
    if (!grayscale_) {
        SDL_Surface* s = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGBA32, 0);
        auto* px = static_cast<uint8_t*>(s->pixels);
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                uint8_t* p = px + y * s->pitch + x * 4;
                auto g = static_cast<uint8_t>(0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2] + 0.5f);
                p[0] = p[1] = p[2] = g;
            }
        grayscale_ = std::make_unique<Texture>(s, name_ + "#grey");
    }
    return *grayscale_;
}

}  // namespace engine
