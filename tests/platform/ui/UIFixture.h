#pragma once
// A headless engine with the generated content (fonts) and helpers that build UI trees.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include <memory>
#include <string>

#include "platform/engine/app/Harness.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/RectTransform.h"
#include "platform/engine/render/Graphics.h"
#include "platform/engine/render/RenderDevice.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"

// The drawn frame, read back; pixels addressed in screen points (lower-left origin).
class Frame {
public:
    Frame() {
        engine::Graphics::RenderFrame();
        surface_ = engine::RenderDevice::ReadPixels();
    }
    ~Frame() { SDL_FreeSurface(surface_); }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;
    /// Red, green, blue, alpha of the pixel at a screen point.
    std::array<int, 4> At(engine::Vec2 p) const {
        int x = static_cast<int>(p.x), y = surface_->h - 1 - static_cast<int>(p.y);
        if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
        const uint8_t* px =
            static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {px[0], px[1], px[2], px[3]};
    }
    bool IsRed(engine::Vec2 p) const {
        auto c = At(p);
        return c[0] > 200 && c[1] < 60 && c[2] < 60;
    }
    /// Pixels brighter than `threshold` (any channel) inside a screen rectangle.
    int LitIn(engine::Rect r, int threshold = 40) const {
        int n = 0;
        for (int y = static_cast<int>(r.yMin()); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x) {
                auto c = At({static_cast<float>(x), static_cast<float>(y)});
                if (std::max({c[0], c[1], c[2]}) > threshold) ++n;
            }
        return n;
    }
    int LitAll(int threshold = 40) const {
        return LitIn({0, 0, static_cast<float>(surface_->w), static_cast<float>(surface_->h)},
                     threshold);
    }

private:
    SDL_Surface* surface_;
};

class UITest : public ::testing::Test {
public:
    void SetUp() override {
        engine::HarnessOptions o;
        o.contentRoots = {BEATMIX_GENERATED_CONTENT};
        o.firstScene = "";
        harness = std::make_unique<engine::Harness>(o);
        ASSERT_TRUE(harness->ok());
    }
    void TearDown() override { harness.reset(); }

    /// A canvas scaled from 1080 x 2520 (the headless screen's size: one unit per pixel).
    engine::GameObject* MakeCanvas(const std::string& name = "Canvas", int order = 0) {
        engine::GameObject* go = engine::GameObject::Create(name, true);
        go->AddComponent<engine::CanvasScaler>();
        go->AddComponent<engine::Canvas>()->sortingOrder = order;
        return go;
    }
    /// A UI element of `size` centred at `pos` (canvas units from the parent's centre).
    static engine::GameObject* MakeRect(engine::GameObject* parent, const std::string& name,
                                        engine::Vec2 pos, engine::Vec2 size) {
        engine::GameObject* go = engine::GameObject::Create(name, parent->transform(), true);
        auto* rt = go->rectTransform();
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return go;
    }
    static engine::Image* MakeImage(engine::GameObject* parent, const std::string& name,
                                    engine::Vec2 pos, engine::Vec2 size,
                                    engine::Color color = engine::Color::White()) {
        auto* img = MakeRect(parent, name, pos, size)->AddComponent<engine::Image>();
        img->color = color;
        return img;
    }
    /// An image with a button that counts its clicks into `*clicks`.
    static engine::Button* MakeButton(engine::GameObject* parent, const std::string& name,
                                      engine::Vec2 pos, engine::Vec2 size, int* clicks) {
        engine::Image* img = MakeImage(parent, name, pos, size);
        auto* b = img->gameObject()->AddComponent<engine::Button>();
        if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
    /// A rounded-rectangle sprite of 64 x 64 pixels with a 9-slice border of 24 pixels.
    static std::shared_ptr<engine::Sprite> RoundedSprite() {
        auto tex = engine::Texture::Create(64, 64, "test:rounded");
        const float r = 20.f;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                float cx = std::clamp(x + 0.5f, r, 64 - r), cy = std::clamp(y + 0.5f, r, 64 - r);
                float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
                float a = std::clamp(r - d + 0.5f, 0.f, 1.f);
                float shade = y < 6 ? 0.85f : 1.f;  // a lighter rim along the top
                auto c = static_cast<uint32_t>(255 * shade);
                tex->SetPixel(x, y,
                              (c << 24) | (c << 16) | (c << 8) | static_cast<uint32_t>(a * 255));
            }
        tex->Apply();
        auto s = std::make_shared<engine::Sprite>();
        s->texture = tex;
        s->name = "rounded";
        s->pixelRect = {0, 0, 64, 64};
        for (float& b : s->border) b = 24;
        return s;
    }
    /// Screen centre of a UI element (pixels, lower-left origin).
    static engine::Vec2 At(engine::GameObject* go) { return engine::Harness::ScreenPoint(go); }

    std::unique_ptr<engine::Harness> harness;
};
