#pragma once
// Texture: an image (straight-alpha RGBA), uploaded to the render device on first draw.
//
// A content picture may be opened lazily: only its header is read, and its pixels are decoded
// when first needed, so start-up does not pay for pictures that are never drawn. Once its
// pixels are uploaded the picture keeps no copy of its own unless something read them (pixel
// reads, PNG encoding, copies): the device's copy is the one drawn, and the file gives the
// pixels again when they are wanted (a read, or a new device). ReleasePixels frees both
// copies of such a picture (the resource store does so for what no live object draws when
// the scene changes); its next draw decodes the file again. A picture whose file cannot be
// decoded then is logged once and reads as transparent pixels of its size.
//
// Pixels made or changed in memory (Create, SetPixel, CopyPixels, Apply after writing through
// surface()) are the texture's own and are always kept. Derived variants (a white silhouette,
// a grey-scale copy) are made on demand for the material effects, and made again from the
// picture after a release.
//
// Device copies of pictures read from files (and of their variants) follow the device's
// texture level (RenderDevice::textureDivisor): on a small output they are made at half size,
// each texel the box-filtered mean of 2 x 2 picture pixels, as the output could not show more.
// A picture drawn larger than that (more than one output pixel per texel of the half copy: a
// sprite scaled up, a stretched 9-slice middle) is drawn from a full copy from that draw on,
// until it is released. Sizes, sprite rectangles and texture coordinates stay in the picture's own
// pixels; the device maps them to the copy's texels (deviceUvScale). Pixels kept in memory for a
// reader, and pixels of the texture's own (render targets, text, pictures made in memory), keep
// their full size.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/core/Math.h"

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
    static std::shared_ptr<Texture> LoadPng(const std::filesystem::path& file,
                                            const std::string& name);
    /// Opens a PNG that stays in place (a content file): its size now, its pixels on first use.
    /// nullptr (logged) when the file is missing or is no image. A file that turns out damaged
    /// when decoded is logged then and reads as transparent pixels of its size.
    static std::shared_ptr<Texture> OpenPng(const std::filesystem::path& file,
                                            const std::string& name);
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
    /// The pixels, decoded now if they are not held; from now on they are kept (a caller that
    /// writes through them calls Apply).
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
    /// Marks the pixels changed so the device copy is refreshed; they are the texture's own
    /// from now on.
    void Apply();
    /// Frees the device copy and the pixels of a picture that can read them again from its
    /// file (and its derived variants); true when it did. Pixels of the texture's own stay.
    bool ReleasePixels();
    /// True while a copy of the pixels is held in memory (not counting the device's copy).
    bool holdsPixels() const { return surface_ != nullptr; }
    /// True while the device holds an uploaded copy.
    bool uploaded() const { return device_ != nullptr; }

    /// The device texture (created or refreshed on demand) for the current render device, at
    /// the device's texture level when the picture can be read again from its file; made
    /// anew when that level changed since.
    SDL_Texture* DeviceTexture();
    /// Tells the picture that a draw shows it at `outputPixelsPerPixel` (the largest along
    /// any direction): above half an output pixel per picture pixel a half-size copy would
    /// show its texels magnified, so the picture keeps a full copy until it is released.
    void NoteDrawScale(float outputPixelsPerPixel);
    /// True when a small output would get a half-size copy of this picture: its file can give
    /// the pixels again and no draw has asked for the full copy since its last release.
    bool MayHalve() const { return source_ && !keepFull_; }
    /// Picture pixels per device texel along each side of the device copy held: 1, or 2 for
    /// a half-size copy.
    int deviceDivisor() const { return deviceDivisor_; }
    /// The factor from this picture's normalised texture coordinates to those of its device
    /// copy along each side: 1, except on an odd side of a half-size copy, whose last texel
    /// stands for one picture pixel and the copy's edge half a texel beyond the picture's.
    Vec2 deviceUvScale() const;
    /// The picture a variant is made from (the texture itself when it is no variant).
    const Texture& origin() const { return origin_ ? *origin_ : *this; }
    /// Same image with every visible pixel white (alpha kept).
    Texture& WhiteMask();
    /// Same image in grey-scale.
    Texture& Grayscale();

private:
    using PixelSource = std::function<SDL_Surface*()>;
    Texture(PixelSource source, int width, int height, std::string name);
    // The pixels, made again from the source if they are not held; nullptr without either.
    SDL_Surface* Pixels() const;
    // Lets go of the pixels when the device has them and nobody asked to read them.
    void DropPixelsIfUploaded() const;
    void DestroyDeviceCopy();
    // The variant in `slot`, made on first use from this picture's pixels through `recolour`.
    Texture& Variant(std::unique_ptr<Texture>& slot, void (*recolour)(uint8_t* rgba),
                     const char* suffix);

    mutable SDL_Surface* surface_ = nullptr;
    /// Where the pixels come from again once let go (the file, or the picture a variant is
    /// derived from); empty once they are the texture's own.
    mutable PixelSource source_;
    int width_ = 0;
    int height_ = 0;
    /// Something read the pixels: keep them in memory.
    mutable bool pixelsWanted_ = false;
    std::string name_;
    SDL_Texture* device_ = nullptr;
    uint64_t deviceGeneration_ = 0;
    int deviceDivisor_ = 1;  // picture pixels per device texel along a side
    bool keepFull_ = false;  // full copies until the next release: drawn large, or no half copy
    bool dirty_ = true;
    FilterMode filterMode_ = FilterMode::Bilinear;
    std::unique_ptr<Texture> whiteMask_;
    std::unique_ptr<Texture> grayscale_;
    const Texture* origin_ = nullptr;  // the picture this variant is made from
};

}  // namespace engine
