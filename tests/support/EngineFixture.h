#pragma once
// A bare engine for unit tests of the engine layer: headless, no content, no scene; the
// test builds its own objects. Each test case runs in its own process.

#include <gtest/gtest.h>

#include "platform/engine/app/Engine.h"
#include "platform/engine/core/Log.h"

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::EngineConfig c;
        c.headless = true;
        c.firstScene = "";
        c.contentRoots = contentRoots();
        c.dataFolder = dataFolder();
        ASSERT_TRUE(engine::Engine::Init(c));
    }
    void TearDown() override { engine::Engine::Shutdown(); }
    virtual std::vector<std::filesystem::path> contentRoots() const { return {}; }
    /// Saved-data folder; empty keeps preferences in memory and writes no files.
    virtual std::filesystem::path dataFolder() const { return {}; }
    /// Runs `n` fixed steps (1/120 s each).
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) engine::Engine::Frame();
    }
};
