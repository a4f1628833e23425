#include "platform/engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <fstream>

#include "platform/engine/core/Log.h"
#include "platform/engine/render/RenderDevice.h"

namespace engine {

Texture::Texture(SDL_Surface* surface, std::string name)
    : surface_(surface),
      width_(surface ? surface->w : 0),
      height_(surface ? surface->h : 0),
      name_(std::move(name)) {}

Texture::Texture(PixelSource source, int width, int height, std::string name)
    : source_(std::move(source)), width_(width), height_(height), name_(std::move(name)) {}

Texture::~Texture() {
    DestroyDeviceCopy();
    if (surface_) SDL_FreeSurface(surface_);
}

void Texture::DestroyDeviceCopy() {
    if (device_ && deviceGeneration_ == RenderDevice::generation()) SDL_DestroyTexture(device_);
    device_ = nullptr;
}

namespace {

// Converts a decoded image to RGBA32 and frees the original; nullptr (logged) on failure. An
// image decoded as RGBA32 already (a PNG with alpha) is kept as it is, without a second copy.
SDL_Surface* ToRgba(SDL_Surface* raw, const std::string& what) {
    if (raw->format->format == SDL_PIXELFORMAT_RGBA32) return raw;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!rgba) Log::Error("image '{}' cannot be converted: {}", what, SDL_GetError());
    return rgba;
}

// Ownership of the loaded surface passes to ToRgba, which frees it even when the conversion fails,
// so nothing has to be released here.
SDL_Surface* DecodeFile(const std::filesystem::path& file) {
    SDL_Surface* raw = IMG_Load(file.string().c_str());
    if (!raw) {
        Log::Error("image '{}' cannot be read: {}", file.string(), IMG_GetError());
        return nullptr;
    }
    return ToRgba(raw, file.string());
}

// Largest side accepted from a header. A larger one makes ReadPngSize return false, and OpenPng
// then decodes the file at once instead of deferring it.
constexpr int kMaxSide = 16384;

// The size in a PNG's header (signature, then the IHDR chunk); false when the file does not
// start as a PNG of a sensible size.
bool ReadPngSize(const std::filesystem::path& file, int& width, int& height) {
    std::ifstream in(file, std::ios::binary);
    uint8_t h[24] = {};
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return false;
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(h, kSignature, 8) != 0 || std::memcmp(h + 12, "IHDR", 4) != 0) return false;
    auto be32 = [&](int at) {
        return (uint32_t(h[at]) << 24) | (uint32_t(h[at + 1]) << 16) | (uint32_t(h[at + 2]) << 8) |
               h[at + 3];
    };
    const uint32_t w = be32(16), hgt = be32(20);
    if (w == 0 || hgt == 0 || w > kMaxSide || hgt > kMaxSide) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(hgt);
    return true;
}

}  // namespace

std::shared_ptr<Texture> Texture::LoadPng(const std::filesystem::path& file,
                                          const std::string& name) {
    SDL_Surface* rgba = DecodeFile(file);
    return rgba ? std::make_shared<Texture>(rgba, name) : nullptr;
}

std::shared_ptr<Texture> Texture::OpenPng(const std::filesystem::path& file,
                                          const std::string& name) {
    int w = 0, h = 0;
    if (!ReadPngSize(file, w, h)) {
        // Not a plain PNG header: the image loader decides now (another format, or no image).
        return LoadPng(file, name);
    }
    // Decoded at every use after a release; a file that no longer decodes to its size reads as
    // transparent pixels, logged once (the texture keeps those from then on).
    auto decode = [file, w, h]() -> SDL_Surface* {
        SDL_Surface* decoded = DecodeFile(file);
        if (decoded && (decoded->w != w || decoded->h != h)) {
            Log::Error("image '{}' decodes to {}x{}, its header says {}x{}", file.string(),
                       decoded->w, decoded->h, w, h);
            SDL_FreeSurface(decoded);
            decoded = nullptr;
        }
        return decoded;
    };
    return std::shared_ptr<Texture>(new Texture(std::move(decode), w, h, name));
}

SDL_Surface* Texture::Pixels() const {
    if (surface_ || !source_) return surface_;
    SDL_Surface* made = source_();
    if (!made) {
        made = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
        if (made) SDL_FillRect(made, nullptr, 0);
        // The transparent stand-in is all there is now: no second attempt, no second line.
        source_ = nullptr;
    }
    surface_ = made;
    return surface_;
}

SDL_Surface* Texture::surface() const {
    pixelsWanted_ = true;
    return Pixels();
}

void Texture::DropPixelsIfUploaded() const {
    if (!surface_ || !source_ || pixelsWanted_ || !device_ || dirty_) return;
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

bool Texture::ReleasePixels() {
    if (!source_) return false;
    DestroyDeviceCopy();
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
    pixelsWanted_ = false;
    keepFull_ = false;
    dirty_ = true;
    whiteMask_.reset();
    grayscale_.reset();
    return true;
}

std::shared_ptr<Texture> Texture::Create(int width, int height, const std::string& name) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, 0);
    return std::make_shared<Texture>(s, name);
}

std::shared_ptr<Texture> Texture::Decode(std::span<const uint8_t> bytes, const std::string& name) {
    // The stream reads straight from the caller's bytes without copying them, which is enough
    // because decoding ends before this function returns. The 1 passed to IMG_Load_RW makes the
    // loader close the stream on success and on failure.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* raw = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!raw) {
        Log::Error("image bytes of '{}' cannot be decoded: {}", name, IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = ToRgba(raw, name);
    return rgba ? std::make_shared<Texture>(rgba, name) : nullptr;
}

namespace {

// An SDL stream that appends everything written to a byte vector.
size_t AppendToVector(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* out = static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1);
    const auto* bytes = static_cast<const uint8_t*>(data);
    // The vector grows by size * count bytes, but the stream contract counts objects, so the
    // return value is count.
    out->insert(out->end(), bytes, bytes + size * count);
    return count;
}

}  // namespace

std::vector<uint8_t> Texture::EncodeToPNG() const {
    std::vector<uint8_t> out;
    SDL_Surface* pixels = surface();
    if (!pixels) return out;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return out;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->write = &AppendToVector;
    // The stream holds a pointer to the local vector, so it must not outlive this call. The 0
    // given to IMG_SavePNG_RW leaves the stream open, and SDL_FreeRW releases it here.
    rw->hidden.unknown.data1 = &out;
    const int rc = IMG_SavePNG_RW(pixels, rw, 0);
    SDL_FreeRW(rw);
    if (rc != 0) {
        Log::Error("texture '{}' cannot be encoded as PNG: {}", name_, IMG_GetError());
        // Drops what was written before the failure, so a caller gets a whole PNG or an empty
        // vector.
        out.clear();
    }
    return out;
}

bool Texture::Reinitialize(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    SDL_FillRect(s, nullptr, 0);
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = s;
    width_ = width;
    height_ = height;
    // The device copy has the old size: made anew on the next draw.
    DestroyDeviceCopy();
    Apply();
    return true;
}

bool Texture::CopyPixels(const Texture& source) {
    SDL_Surface* to = surface();
    SDL_Surface* from = source.surface();
    if (!to || !from || from->w != to->w || from->h != to->h) return false;
    for (int y = 0; y < to->h; ++y)
        std::memcpy(static_cast<uint8_t*>(to->pixels) + y * to->pitch,
                    static_cast<const uint8_t*>(from->pixels) + y * from->pitch,
                    static_cast<size_t>(to->w) * 4);
    Apply();
    return true;
}

void Texture::SetFilterMode(FilterMode mode) {
    filterMode_ = mode;
    if (device_ && deviceGeneration_ == RenderDevice::generation())
        SDL_SetTextureScaleMode(
            device_, mode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
}

int Texture::width() const {
    return width_;
}
int Texture::height() const {
    return height_;
}

uint32_t Texture::GetPixel(int x, int y) const {
    SDL_Surface* s = surface();
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return 0;
    // Rows are pitch bytes apart, not width * 4. With a pitch of 40, pixel (3, 2) starts at byte 2
    // * 40 + 3 * 4 = 92; its bytes 11 22 33 FF are returned as 0x112233FF.
    const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// Writes outside the image are ignored. The device copy and the variants keep the old pixels until
// Apply is called, so a batch of writes needs just one Apply at the end.
void Texture::SetPixel(int x, int y, uint32_t rgba) {
    SDL_Surface* s = surface();
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return;
    uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    p[0] = static_cast<uint8_t>(rgba >> 24);
    p[1] = static_cast<uint8_t>(rgba >> 16);
    p[2] = static_cast<uint8_t>(rgba >> 8);
    p[3] = static_cast<uint8_t>(rgba);
}

void Texture::Apply() {
    dirty_ = true;
    source_ = nullptr;  // the pixels in memory are the only ones now
    whiteMask_.reset();
    grayscale_.reset();
}

namespace {

// The picture at half size: each texel the mean of the 2 x 2 pixels it stands for (on an odd
// side the last column or row counted twice, which gives the mean of the pixels there),
// weighted by alpha so that transparent pixels lend no colour to an edge; nullptr when no
// surface can be made.
SDL_Surface* HalveBox(SDL_Surface* full) {
    const int w = (full->w + 1) / 2, h = (full->h + 1) / 2;
    SDL_Surface* half = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!half) return nullptr;
    const auto* in = static_cast<const uint8_t*>(full->pixels);
    for (int y = 0; y < h; ++y) {
        const uint8_t* top = in + 2 * y * full->pitch;
        const uint8_t* bottom = 2 * y + 1 < full->h ? top + full->pitch : top;
        uint8_t* q = static_cast<uint8_t*>(half->pixels) + y * half->pitch;
        for (int x = 0; x < w; ++x, q += 4) {
            const int right = 2 * x + 1 < full->w ? 4 : 0;
            const uint8_t* p[4] = {top + 8 * x, top + 8 * x + right, bottom + 8 * x,
                                   bottom + 8 * x + right};
            const int alpha = p[0][3] + p[1][3] + p[2][3] + p[3][3];
            // Opaque texels (the weighted mean is then the plain one, to the same rounding) and
            // clear ones, most of any picture, need no division by the alpha sum.
            const bool uniformAlpha = alpha == 0 || alpha == 4 * 255;
            for (int c = 0; c < 3; ++c) {
                if (uniformAlpha) {
                    q[c] = static_cast<uint8_t>((p[0][c] + p[1][c] + p[2][c] + p[3][c] + 2) >> 2);
                } else {
                    const int weighted = p[0][c] * p[0][3] + p[1][c] * p[1][3] + p[2][c] * p[2][3] +
                                         p[3][c] * p[3][3];
                    q[c] = static_cast<uint8_t>((weighted + alpha / 2) / alpha);
                }
            }
            q[3] = static_cast<uint8_t>((alpha + 2) >> 2);
        }
    }
    return half;
}

}  // namespace

void Texture::NoteDrawScale(float outputPixelsPerPixel) {
    // A little over half is still half: sizes rounded to whole output pixels, a sprite's
    // breathing tween of a few percent.
    constexpr float kHalfCopyReach = 0.5f * 1.05f;
    if (outputPixelsPerPixel > kHalfCopyReach) keepFull_ = true;
}

Vec2 Texture::deviceUvScale() const {
    if (deviceDivisor_ == 1) return {1.f, 1.f};
    // The copy is ceil(side / 2) texels: side / 2 of them hold the picture.
    auto along = [](int side) {
        return static_cast<float>(side) / static_cast<float>(2 * ((side + 1) / 2));
    };
    return {along(width_), along(height_)};
}

SDL_Texture* Texture::DeviceTexture() {
    SDL_Renderer* r = RenderDevice::sdl();
    if (!r) return nullptr;
    if (device_ && deviceGeneration_ != RenderDevice::generation())
        device_ = nullptr;  // renderer replaced
    // Only a picture that its file gives again is reduced: pixels of the texture's own (a
    // render target, text, a picture made in memory) are all there is of them.
    const int divisor = MayHalve() ? RenderDevice::textureDivisor() : 1;
    // The device's level changed (the output was resized across it), or the pixels became the
    // texture's own: the copy is made anew at its size.
    if (device_ && divisor != deviceDivisor_) DestroyDeviceCopy();
    if (device_ && !dirty_) return device_;
    SDL_Surface* pixels = Pixels();
    if (!pixels) return nullptr;
    SDL_Surface* half = divisor == 2 && source_ ? HalveBox(pixels) : nullptr;
    if (divisor == 2 && source_ && !half) {
        // Drawn at full size rather than not at all, and not tried again at every draw.
        Log::Error("texture '{}': no half-size copy ({}), drawn at full size", name_,
                   SDL_GetError());
        keepFull_ = true;
    }
    SDL_Surface* upload = half ? half : pixels;
    if (!device_) {
        device_ = SDL_CreateTextureFromSurface(r, upload);
        deviceGeneration_ = RenderDevice::generation();
        deviceDivisor_ = half ? 2 : 1;
        dirty_ = false;
        if (!device_)
            Log::Error("texture '{}' cannot be uploaded: {}", name_, SDL_GetError());
        else if (filterMode_ == FilterMode::Point)
            SDL_SetTextureScaleMode(device_, SDL_ScaleModeNearest);
    } else {
        SDL_UpdateTexture(device_, nullptr, upload->pixels, upload->pitch);
        dirty_ = false;
    }
    if (half) SDL_FreeSurface(half);
    DropPixelsIfUploaded();
    return device_;
}

namespace {

// A copy of `base`'s pixels with `recolour` applied to each RGBA pixel; nullptr when there are
// no pixels.
SDL_Surface* Derive(SDL_Surface* base, void (*recolour)(uint8_t* rgba)) {
    if (!base) return nullptr;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(base, SDL_PIXELFORMAT_RGBA32, 0);
    if (!s) return nullptr;
    auto* px = static_cast<uint8_t*>(s->pixels);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) recolour(px + y * s->pitch + x * 4);
    return s;
}

void White(uint8_t* p) {
    p[0] = p[1] = p[2] = 255;
}

void Grey(uint8_t* p) {
    auto g = static_cast<uint8_t>(0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2] + 0.5f);
    p[0] = p[1] = p[2] = g;
}

}  // namespace

Texture& Texture::Variant(std::unique_ptr<Texture>& slot, void (*recolour)(uint8_t* rgba),
                          const char* suffix) {
    if (!slot) {
        // Made from this picture's pixels, now and again after a release of its own.
        auto derive = [this, recolour] {
            SDL_Surface* s = Derive(Pixels(), recolour);
            DropPixelsIfUploaded();
            return s;
        };
        slot.reset(new Texture(std::move(derive), width_, height_, name_ + suffix));
        slot->origin_ = this;
    }
    return *slot;
}

Texture& Texture::WhiteMask() {
    return Variant(whiteMask_, White, "#white");
}

Texture& Texture::Grayscale() {
    return Variant(grayscale_, Grey, "#grey");
}

}  // namespace engine
