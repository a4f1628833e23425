#pragma once
// Screenshots for render tests: the engine renders the current state into a PNG, read back to
// compare pixels at world points.

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/app/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/RenderDevice.h"
#include "platform/engine/render/Texture.h"

/// Renders now and reads the picture back (saved as `file`, or as a temporary file of this
/// process, as test cases run side by side).
inline std::shared_ptr<engine::Texture> CaptureScreen(const std::string& file = {}) {
    std::string path =
        file.empty() ? ::testing::TempDir() + "capture-" + std::to_string(getpid()) + ".png" : file;
    EXPECT_TRUE(engine::Engine::Screenshot(path));
    auto shot = engine::Texture::LoadPng(path, "capture");
    if (file.empty()) std::remove(path.c_str());
    return shot;
}

/// The pixel (0xRRGGBBAA) of a picture at a world point seen through `camera`.
inline uint32_t PixelAt(const engine::Texture& shot, const engine::Camera& camera,
                        engine::Vec2 world) {
    engine::Vec3 s = camera.WorldToScreenPoint(world);
    return shot.GetPixel(static_cast<int>(s.x),
                         static_cast<int>(static_cast<float>(shot.height()) - s.y));
}

/// A main camera at (0, 0, -10) with the given background.
inline engine::Camera* MakeMainCamera(engine::Color background = engine::Color::Black()) {
    engine::GameObject* go = engine::GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform()->SetPosition({0.f, 0.f, -10.f});
    auto* cam = go->AddComponent<engine::Camera>();
    cam->backgroundColor = background;
    return cam;
}
