// A release lets go of the pixels and samples no live object draws or plays, at the end of
// the frame that asked for it, and keeps what the frame draws or plays and what lies under a
// folder kept loaded. What was let go comes back on its next use; a file gone meanwhile is
// logged once and drawn or played as a missing one, without harm.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "platform/engine/audio/AudioEngine.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Graphics.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/resources/Resources.h"
#include "support/EngineFixture.h"
#include "support/TempContent.h"

using namespace engine;

namespace {

// A 16-bit mono WAV of `frames` frames of a constant level.
std::string MonoWav(int frames, int16_t level) {
    std::string b = "RIFF";
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        for (int i = 0; i < 2; ++i) b.push_back(static_cast<char>(v >> (8 * i)));
    };
    u32(36 + 2 * static_cast<uint32_t>(frames));
    b += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(48000);
    u32(96000);
    u16(2);
    u16(16);
    b += "data";
    u32(2 * static_cast<uint32_t>(frames));
    for (int i = 0; i < frames; ++i) u16(static_cast<uint16_t>(level));
    return b;
}

class ResourceReleaseTest : public EngineTest {
protected:
    ResourceReleaseTest() {
        for (const char* picture : {"Stage/hero.png", "Stage/left.png", "UI/button.png"})
            content.WritePng(picture, 8, 8, [](int, int) { return Color{1, 0.5f, 0, 1}; });
        content.WriteText("Stage/beat.wav", MonoWav(4800, 8000));
        content.WriteText("Stage/cheer.wav", MonoWav(2400, 4000));
        content.WriteText("UI/click.wav", MonoWav(480, 2000));
    }
    std::vector<std::filesystem::path> contentRoots() const override { return {content.root()}; }

    void SetUp() override {
        EngineTest::SetUp();
        Resources::KeepLoaded("UI/");
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>();
        hero = Show("hero", "Stage/hero");
        left = Show("left", "Stage/left");
        button = Show("button", "UI/button");
        Graphics::RenderFrame();  // every picture uploaded once
    }

    GameObject* Show(const std::string& name, const std::string& sprite) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<SpriteRenderer>()->sprite = Sprite::Load(sprite);
        return go;
    }
    static Texture& Picture(const std::string& path) {
        return *Resources::Load<Sprite>(path)->texture;
    }
    static AudioClip& Clip(const std::string& path) { return *Resources::Load<AudioClip>(path); }
    AudioSource* Play(const std::string& clip, bool loop) {
        auto* source = GameObject::Create("source " + clip)->AddComponent<AudioSource>();
        source->SetClip(Resources::Load<AudioClip>(clip));
        source->SetLoop(loop);
        source->Play();
        return source;
    }

    TempContent content;
    GameObject* hero = nullptr;
    GameObject* left = nullptr;
    GameObject* button = nullptr;
};

TEST_F(ResourceReleaseTest, WhatNothingLiveUsesGoesAtTheEndOfTheFrameAndComesBackOnUse) {
    AudioSource* beat = Play("Stage/beat", true);
    AudioSource* cheer = Play("Stage/cheer", false);
    AudioSource* click = Play("UI/click", false);
    Step(2);
    cheer->Stop();
    click->Stop();
    left->SetActive(false);
    button->SetActive(false);

    // Asked twice in a frame: one release, at its end.
    const uint64_t before = Resources::releaseCount();
    Resources::UnloadUnusedAssets();
    Resources::UnloadUnusedAssets();
    EXPECT_TRUE(Picture("Stage/left").uploaded());
    Step();
    EXPECT_EQ(Resources::releaseCount(), before + 1);

    // Drawn, playing or kept loaded: untouched. Hidden or stopped: let go entirely.
    EXPECT_TRUE(Picture("Stage/hero").uploaded());
    EXPECT_TRUE(Picture("UI/button").uploaded());
    EXPECT_FALSE(Picture("Stage/left").uploaded());
    EXPECT_FALSE(Picture("Stage/left").holdsPixels());
    EXPECT_TRUE(Clip("Stage/beat").isLoaded());
    EXPECT_TRUE(Clip("UI/click").isLoaded());
    EXPECT_FALSE(Clip("Stage/cheer").isLoaded());
    EXPECT_EQ(Clip("Stage/cheer").frames(), 2400) << "the length stays known";
    EXPECT_TRUE(beat->isPlaying());

    // Used again: back as it was.
    left->SetActive(true);
    Graphics::RenderFrame();
    EXPECT_TRUE(Picture("Stage/left").uploaded());
    EXPECT_EQ(Picture("Stage/left").GetPixel(3, 3), Color(1, 0.5f, 0, 1).ToRGBA8());
    AudioEngine::StartCapture();
    beat->Stop();
    cheer->Play();
    Step(12);  // 0.1 s: 4800 frames, the cheer's 2400 among them
    const std::vector<float> heard = AudioEngine::TakeCapture();
    ASSERT_GE(heard.size(), 2u * 2400);
    EXPECT_TRUE(Clip("Stage/cheer").isLoaded());
    int loud = 0;
    for (float s : heard) loud += std::fabs(s - 4000 / 32768.f) < 1e-6f;
    EXPECT_EQ(loud, 2 * 2400) << "the cheer, decoded again, plays its every sample";
    EXPECT_FALSE(Log::Contains("cannot"));
}

TEST_F(ResourceReleaseTest, AFileGoneAfterAReleaseIsLoggedOnceAndDrawnOrPlayedAsMissing) {
    AudioSource* cheer = Play("Stage/cheer", false);
    Step(2);
    cheer->Stop();
    left->SetActive(false);
    Resources::UnloadUnusedAssets();
    Step();
    std::filesystem::remove(content.root() / "Stage/left.png");
    std::filesystem::remove(content.root() / "Stage/cheer.wav");
    Log::Clear();

    left->SetActive(true);
    cheer->Play();
    for (int frame = 0; frame < 3; ++frame) {
        Graphics::RenderFrame();
        Step();
        cheer->Play();
    }
    EXPECT_EQ(Picture("Stage/left").GetPixel(3, 3), 0u) << "transparent, at its size";
    EXPECT_EQ(Picture("Stage/left").width(), 8);
    EXPECT_FALSE(cheer->isPlaying());
    EXPECT_EQ(Log::Count("left.png"), 1u);
    EXPECT_EQ(Log::Count("Stage/cheer"), 1u);
    EXPECT_TRUE(Picture("Stage/hero").uploaded());
}

}  // namespace
