// The synthesizer's patch registry checks what a patch plays when the patch is registered: a
// drum kit or an effect that does not exist stops the registry with the misspelt name, where
// an unchecked kit would be met as a null kit by the first note rendered with it.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tools/contentgen/synth/Patches.h"

namespace contentgen::synth {
namespace {

TEST(PatchRegistry, AMisspeltKitOrEffectFailsAtRegistrationNamingIt) {
    struct Case {
        const char* name;
        Patch (*make)(PatchDef);
        const char* message;
    };
    const Case cases[] = {
        {"kit_elektro", DrumPatch, "no drum kit kit_elektro"},
        {"fx_whistel", FxPatch, "no effect fx_whistel"},
        {"", DrumPatch, "no drum kit "},
        {"kit_electro", FxPatch, "no effect kit_electro"},  // a kit is not an effect
    };
    for (const Case& c : cases) {
        try {
            c.make({.name = c.name});
            ADD_FAILURE() << "'" << c.name << "' was registered";
        } catch (const std::logic_error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(PatchRegistry, KnownKitsAndEffectsRegisterWithWhatTheyPlay) {
    const Patch kit = DrumPatch({.name = "kit_electro", .reverbSend = 0.12});
    EXPECT_EQ(kit.kind, PatchKind::Drums);
    EXPECT_EQ(kit.kit, FindKit("kit_electro"));
    EXPECT_EQ(kit.reverbSend, 0.12);
    const Patch fx = FxPatch({.name = "fx_boom", .centerMidi = 36, .reverbSend = 0.5});
    EXPECT_EQ(fx.kind, PatchKind::Fx);
    EXPECT_EQ(fx.fx, FindFx("fx_boom"));
    EXPECT_EQ(fx.centerMidi, 36);

    // The registry itself is built from names that all exist (building it would throw).
    const Patch* registered = nullptr;
    ASSERT_NO_THROW(registered = FindPatch("kit_edm"));
    ASSERT_NE(registered, nullptr);
    EXPECT_NE(registered->kit, nullptr);
    EXPECT_EQ(FindPatch("kit_elektro"), nullptr);
}

}  // namespace
}  // namespace contentgen::synth
