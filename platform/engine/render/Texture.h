#pragma once
// Texture: an image in memory (straight-alpha RGBA), uploaded to the render device on first
// draw. Derived variants (a white silhouette, a grey-scale copy) are made on demand for the
// material effects.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Texture {
public:
    /// Takes ownership of an RGBA32 surface.
    explicit Texture(SDL_Surface* surface, std::string name);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// Loads a PNG; nullptr (logged) when it cannot be read.
    static std::shared_ptr<Texture> LoadPng(const std::filesystem::path& file, const std::string& name);
    /// A blank texture of the given size (transparent black).
    static std::shared_ptr<Texture> Create(int width, int height, const std::string& name);

    int width() const;
    int height() const;
    const std::string& name() const { return name_; }
    SDL_Surface* surface() const { return surface_; }
    /// Pixel at (x, y) from the top-left as 0xRRGGBBAA; 0 outside.
    uint32_t GetPixel(int x, int y) const;
    void SetPixel(int x, int y, uint32_t rgba);
    /// Marks the pixels changed so the device copy is refreshed.
    void Apply();

    /// The device texture (created or refreshed on demand) for the current render device.
    SDL_Texture* DeviceTexture();
    /// Same image with every visible pixel white (alpha kept).
    Texture& WhiteMask();
    /// Same image in grey-scale.
    Texture& Grayscale();

private:
    SDL_Surface* surface_;
    std::string name_;
    SDL_Texture* device_ = nullptr;
    uint64_t deviceGeneration_ = 0;
    bool dirty_ = true;
    std::unique_ptr<Texture> whiteMask_;
    std::unique_ptr<Texture> grayscale_;
};

}  // namespace engine
