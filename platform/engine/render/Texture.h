#pragma once
// Texture: an image in memory (straight-alpha RGBA), uploaded to the render device on first
// draw. A content picture may be opened lazily: only its header is read, and its pixels are
// decoded when first needed, so start-up does not pay for pictures that are never drawn. Derived variants (a white
// silhouette, a grey-scale copy) are made on demand for the material effects.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

/// How a texture is sampled when drawn larger or smaller than its pixels.
enum class FilterMode { Point, Bilinear };

class Texture {
public:
    /// Takes ownership of an RGBA32 surface.
    explicit Texture(SDL_Surface* surface, std::string name);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// Loads and decodes a PNG now; nullptr (logged) when it cannot be read.
    static std::shared_ptr<Texture> LoadPng(const std::filesystem::path& file, const std::string& name);
    /// Opens a PNG that stays in place (a content file): its size now, its pixels on first use.
    /// nullptr (logged) when the file is missing or is no image. A file that turns out damaged
    /// when decoded is logged then and reads as transparent pixels of its size.
    static std::shared_ptr<Texture> OpenPng(const std::filesystem::path& file, const std::string& name);
    /// A blank texture of the given size (transparent black).
    static std::shared_ptr<Texture> Create(int width, int height, const std::string& name);
    /// Decodes image bytes (PNG, or any format the image loader reads); nullptr (logged with
    /// `name`) when they are not an image.
    static std::shared_ptr<Texture> Decode(std::span<const uint8_t> bytes, const std::string& name);
    /// The PNG encoding of the pixels; empty (logged) when encoding fails.
    std::vector<uint8_t> EncodeToPNG() const;

    int width() const;
    int height() const;
    const std::string& name() const { return name_; }
    /// The pixels, decoded now if they were not yet.
    SDL_Surface* surface() const;
    /// Pixel at (x, y) from the top-left as 0xRRGGBBAA; 0 outside.
    uint32_t GetPixel(int x, int y) const;
    void SetPixel(int x, int y, uint32_t rgba);
    /// Makes the texture width x height pixels of transparent black (its name and filter stay);
    /// false, and nothing changes, when a side is not positive.
    bool Reinitialize(int width, int height);
    /// Copies every pixel of `source`, which must have the same size; false otherwise.
    bool CopyPixels(const Texture& source);
    FilterMode filterMode() const { return filterMode_; }
    /// Point filtering draws every pixel as a sharp square; bilinear blends neighbours.
    void SetFilterMode(FilterMode mode);
    /// Marks the pixels changed so the device copy is refreshed.
    void Apply();

    /// The device texture (created or refreshed on demand) for the current render device.
    SDL_Texture* DeviceTexture();
    /// Same image with every visible pixel white (alpha kept).
    Texture& WhiteMask();
    /// Same image in grey-scale.
    Texture& Grayscale();

private:
    Texture(std::filesystem::path pendingFile, int width, int height, std::string name);

    mutable SDL_Surface* surface_;
    /// A PNG not decoded yet, and the size its header gives.
    mutable std::filesystem::path pendingFile_;
    int pendingWidth_ = 0;
    int pendingHeight_ = 0;
    std::string name_;
    SDL_Texture* device_ = nullptr;
    uint64_t deviceGeneration_ = 0;
    bool dirty_ = true;
    FilterMode filterMode_ = FilterMode::Bilinear;
    std::unique_ptr<Texture> whiteMask_;
    std::unique_ptr<Texture> grayscale_;
};

}  // namespace engine
