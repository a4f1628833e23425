/*
 * Builds the small character that skeleton tests pose. SetUp paints an image, writes the sheet
 * that cuts it into sprites and the rig that hangs them on bones, then indexes the folder so that
 * a derived test can load the rig by its path. The key values are round numbers, so expected poses
 * can be worked out by hand.
 */
#pragma once
// A small rigged character for the animation tests: a red body, a green head on it and a
// mouth that opens, drawn from a sheet the fixture paints.

#include <string>

#include "support/EngineFixture.h"
#include "support/TempContent.h"

class RigTestBase : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::Reset();  // a fresh index and cache, also when cases share a process
        // 64 x 32 pixels at 32 per unit: body 1 x 1 units, head 0.5 x 0.5, mouth 0.25.
        content.WritePng("Rigs/Test/guy.png", 64, 32, [](int x, int y) {
            // The first match wins, so the later tests can assume x is at least 32. Columns 48 to
            // 63 are painted for the mouths, though the sprites take only 48 to 55.
            if (x < 32) return engine::Color{1, 0, 0, 1};
            if (x < 48 && y < 16) return engine::Color{0, 1, 0, 1};
            if (x >= 48 && y < 8) return engine::Color{0, 0, 1, 1};
            if (x >= 48 && y < 16) return engine::Color{1, 1, 0, 1};
            return engine::Color{0, 0, 0, 0};
        });
        // Body and head pivot at the middle of their lower edge, so each stands on its bone: with
        // the bone at y 0.4 the body spans 0.4 to 1.4.
        content.WriteText("Rigs/Test/guy.sheet", R"({ "pixelsPerUnit": 32, "sprites": [
            { "name": "body", "rect": [0, 0, 32, 32], "pivot": [0.5, 0] },
            { "name": "head", "rect": [32, 0, 16, 16], "pivot": [0.5, 0] },
            { "name": "mouth_closed", "rect": [48, 0, 8, 8] },
            { "name": "mouth_open", "rect": [48, 8, 8, 8] } ] })");
        content.WriteText("Rigs/Test/guy.rig", kGuyRig);
        content.Index();
    }

    // A bone must be listed after its parent, and its values are relative to that parent. Track
    // values add to the setup pose: the head's key of 8 gives 10 + 8 = 18 degrees, and "stepped"
    // holds that until the key at 1.0. The empty attachment name at 0.9 hides the mouth. "Idle"
    // keys just the root, which "Play" leaves alone, so a test can tell which track moved what.
    static constexpr const char* kGuyRig = R"({
      "bones": [ { "name": "root" },
                 { "name": "body", "parent": "root", "y": 0.4 },
                 { "name": "head", "parent": "body", "y": 1.0, "rotation": 10 } ],
      "slots": [ { "name": "body", "bone": "body", "attachment": "body" },
                 { "name": "head", "bone": "head", "attachment": "head" },
                 { "name": "mouth", "bone": "head", "attachment": "mouth_closed", "color": "#ffffff" } ],
      "attachments": {
        "body": { "sprite": "Rigs/Test/guy,body" },
        "head": { "sprite": "Rigs/Test/guy,head" },
        "mouth_closed": { "sprite": "Rigs/Test/guy,mouth_closed", "y": 0.2 },
        "mouth_open": { "sprite": "Rigs/Test/guy,mouth_open", "y": 0.2 } },
      "animations": {
        "Play": { "duration": 1.0,
          "bones": {
            "head": { "rotate": [ { "time": 0, "value": 0 }, { "time": 0.5, "value": 8, "curve": "stepped" },
                                  { "time": 1.0, "value": 20 } ],
                      "scale": [ { "time": 0, "x": 1, "y": 1 }, { "time": 1.0, "x": 2, "y": 1 } ] },
            "body": { "translate": [ { "time": 0, "x": 0, "y": 0, "curve": "smooth" },
                                     { "time": 1.0, "x": 0, "y": 0.4 } ] } },
          "slots": { "mouth": { "attachment": [ { "time": 0, "name": "mouth_closed" },
                                                { "time": 0.5, "name": "mouth_open" },
                                                { "time": 0.9, "name": "" } ],
                                "color": [ { "time": 0, "color": "#ffffff" }, { "time": 1.0, "color": "#ff0000" } ] } },
          "events": [ { "time": 0.5, "name": "beat" } ] },
        "Idle": { "duration": 2.0, "bones": { "root": { "translate": [ { "time": 0, "x": 1, "y": 0 } ] } } } }
    })";

    TempContent content;
};
