/*
 * Starts a fade and writes a log line on start, and offers playback from half-way through a clip
 * and a small job record; none of these depends on the others.
 */
#include "framework/util/TestScript.h"

#include <string>

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/UITweens.h"

namespace BeatFramework {

void TestScript::Start() {
    if (imgTest)
        engine::UITweens::Fade(
            {.clock = engine::Clock::Game, .durationSeconds = 1.0, .label = "testFade"},
            imgTest.get(), 0.f);
    const std::string mode = "mode2";
    engine::Log::Info("{0}", mode.substr(0, mode.find(',')));
}

void TestScript::aaa::Execute() {
    ash = std::vector<engine::Vec2>(1);
}

void TestScript::PlayAtMiddleSound() {
    auto* source = gameObject()->GetComponent<engine::AudioSource>();
    if (!source || !source->clip()) return;
    // The position is set before playing: a clip of 4 seconds starts at second 2.
    source->SetTime(source->clip()->length() * 0.5);
    source->Play();
}

}  // namespace BeatFramework
