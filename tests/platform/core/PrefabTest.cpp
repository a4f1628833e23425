// Prefab files, the component registry and Instantiate.

#include <string>
#include <vector>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/resources/PrefabLoader.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/resources/TypeRegistry.h"
#include "support/EngineFixture.h"
#include "support/TempContent.h"

using namespace engine;

namespace {

// Loads prefab and scene files into objects, copies them, and checks what is refused and with
// which words. SetUp registers TestConfig's fields and the names of Mood, which the loader needs
// to fill the component from JSON. LoadPrefab hands back a shared template whose hooks do not run;
// Instantiate turns it into a live object with its own references. Later tests write their own
// files through TempContent and have to call Index() before loading them. A refused load gives
// null and puts the reasons in the log, and in a string if the caller passes one.
enum class Mood { Calm = 0, Happy = 1 };

// Has one field of each kind the tests read: number, text, colour, list, object reference and
// enum. The defaults differ from the values expected after loading (cycle is 1 here and 2 there),
// so a field that was skipped would show.
struct TestConfig : Component {
    int cycle = 1;
    float speed = 1.f;
    std::string label;
    Color tint = Color::White();
    std::vector<std::string> clips;
    Ref<GameObject> head;
    Mood mood = Mood::Calm;
    int awakeCount = 0;  // runtime state, never copied
    void Awake() override { ++awakeCount; }
};

class PrefabTest : public EngineTest {
protected:
    // Registration has to come before the first load; a component type that is not registered is
    // reported as an error and the prefab is refused.
    void SetUp() override {
        EngineTest::SetUp();
        // The numbers repeat those of the enum by hand, so a change to Mood has to be made here
        // too.
        EnumNames::Register<Mood>({{"Calm", 0}, {"Happy", 1}});
        // Only the fields listed here are read from files and copied to clones. awakeCount is left
        // out, so a clone counts from 0 and not from its source's count.
        TypeRegistry::Register<TestConfig>("TestConfig")
            .Field("cycle", &TestConfig::cycle)
            .Field("speed", &TestConfig::speed)
            .Field("label", &TestConfig::label)
            .Field("tint", &TestConfig::tint)
            .Field("clips", &TestConfig::clips)
            .Field("head", &TestConfig::head)
            .Field("mood", &TestConfig::mood);
    }
    std::vector<std::filesystem::path> contentRoots() const override { return {BEATMIX_TEST_DATA}; }
};

}  // namespace

TEST_F(PrefabTest, LoadsFieldsReferencesAndNestedPrefabs) {
    GameObject* tmpl = Resources::LoadPrefab("Prefabs/Guy");
    ASSERT_NE(tmpl, nullptr);
    EXPECT_TRUE(tmpl->isTemplate());
    EXPECT_EQ(Resources::LoadPrefab("Prefabs/Guy"), tmpl);  // loaded once
    auto* cfg = tmpl->GetComponent<TestConfig>();
    ASSERT_NE(cfg, nullptr);
    EXPECT_EQ(cfg->awakeCount, 0);  // templates run no hooks
    EXPECT_EQ(cfg->cycle, 2);
    EXPECT_FLOAT_EQ(cfg->speed, 1.5f);
    EXPECT_EQ(cfg->clips, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(cfg->mood, Mood::Happy);
    // Colour channels given as bytes become fractions of 255, so 128 is about 0.502.
    EXPECT_FLOAT_EQ(cfg->tint.g, 128 / 255.f);
    // The reference is resolved to the object inside this same template, not to a copy of it.
    EXPECT_EQ(cfg->head.get(), tmpl->transform()->Find("body/head")->gameObject());
    Transform* hat = tmpl->transform()->Find("hat");
    ASSERT_NE(hat, nullptr);
    EXPECT_EQ(hat->gameObject()->GetComponent<TestConfig>()->label, "hat");
    EXPECT_FLOAT_EQ(hat->localScale().x, 2.f);
    EXPECT_FLOAT_EQ(hat->localPosition().y, 1.f);
}

TEST_F(PrefabTest, InstantiateClonesComponentsFieldsAndRemapsReferences) {
    GameObject* tmpl = Resources::LoadPrefab("Prefabs/Guy");
    ASSERT_NE(tmpl, nullptr);
    GameObject* a = GameObject::Instantiate(tmpl);
    GameObject* b = GameObject::Instantiate(tmpl);
    auto* ca = a->GetComponent<TestConfig>();
    EXPECT_EQ(a->name(), "Guy(Clone)");
    EXPECT_FALSE(a->isTemplate());
    // One Awake of the clone's own.
    EXPECT_EQ(ca->awakeCount, 1);
    EXPECT_EQ(ca->cycle, 2);
    EXPECT_EQ(ca->clips.size(), 3u);
    // The reference points at the clone's own part, not the template's or the other clone's.
    EXPECT_EQ(ca->head.get(), a->transform()->Find("body/head")->gameObject());
    // Each clone has a head of its own, so changing one does not reach the other.
    EXPECT_NE(ca->head.get(), b->GetComponent<TestConfig>()->head.get());
    // Nothing in this test switched the head off, so the inactive flag came over from the
    // template.
    EXPECT_FALSE(ca->head->activeSelf());
    EXPECT_FLOAT_EQ(a->transform()->position().x, 1.f);
    // Cloning a live clone works the same way.
    GameObject* c = GameObject::Instantiate(a);
    // References are mapped from the source's tree to the copy's, here from a to c, whether or not
    // the source is a template.
    EXPECT_EQ(c->GetComponent<TestConfig>()->head.get(),
              c->transform()->Find("body/head")->gameObject());
}

TEST_F(PrefabTest, MalformedPrefabIsRefusedWithEveryErrorNamed) {
    EXPECT_EQ(Resources::LoadPrefab("Prefabs/Broken"), nullptr);
    // One load yields all three messages, so the loader goes on after a bad field or type instead
    // of stopping at the first. The text leads to the spot: file, object, component and field.
    EXPECT_TRUE(Log::Contains(
        "Prefabs/Broken.prefab: object 'Broken', component TestConfig, field 'cycle': expected a whole number"));
    EXPECT_TRUE(Log::Contains("unknown field 'nosuch'"));
    EXPECT_TRUE(Log::Contains("unknown component type 'Nope'"));
    EXPECT_EQ(Resources::LoadPrefab("Prefabs/Missing"), nullptr);
}

TEST_F(PrefabTest, PathsOutsideTheContentAreRefused) {
    // Paths are judged by their form, not by where they end up: the third would come back to a
    // prefab that exists and is still refused for its "..".
    for (const char* bad : {"/etc/passwd", "../core/data/Prefabs/Guy", "Prefabs/../Prefabs/Guy",
                            "C:/x", "a\\b", ""}) {
        std::string why;
        EXPECT_FALSE(Resources::IsValidPath(bad, &why)) << bad;
        EXPECT_EQ(Resources::LoadPrefab(bad), nullptr) << bad;
    }
    // A plain relative path has to pass, or a check that refused everything would satisfy the loop
    // above.
    EXPECT_TRUE(Resources::IsValidPath("UI/UIHome"));
}

TEST_F(PrefabTest, APrefabThatIncludesItselfIsRefusedNamingTheChain) {
    // A prefab is cached only once built, so a loop of inclusions would otherwise build for
    // ever (until the stack ran out), by a "prefab" member or a template field alike.
    TempContent files;
    files.WriteText("Loop/Self.prefab",
                    R"({"name": "Self", "children": [{"prefab": "Loop/Self"}]})");
    files.WriteText("Loop/A.prefab", R"({"name": "A", "children": [{"prefab": "Loop/B"}]})");
    files.WriteText("Loop/B.prefab", R"({"name": "B", "children": [{"prefab": "Loop/A"}]})");
    files.WriteText(
        "Loop/Field.prefab",
        R"({"name": "Field", "components": [{"type": "TestConfig", "head": "Loop/Field"}]})");
    files.WriteText("Scenes/Loop.scene", R"({"objects": [{"name": "x", "prefab": "Loop/A"}]})");
    // The files written above can be found only after this call.
    files.Index();
    struct Case {
        const char* path;
        const char* chain;
        const char* reason;  // the first problem handed back
    };
    const Case cases[] = {
        {"Loop/Self", "Loop/Self.prefab -> Loop/Self.prefab", "prefab 'Loop/Self' includes itself"},
        {"Loop/A", "Loop/A.prefab -> Loop/B.prefab -> Loop/A.prefab",
         "prefab 'Loop/A' includes itself"},
        {"Loop/Field", "Loop/Field.prefab -> Loop/Field.prefab",
         "field 'head': template 'Loop/Field' cannot be used"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string why;
        EXPECT_EQ(Resources::LoadPrefab(c.path, &why), nullptr);
        // The log carries the whole chain of files, while the string handed back is searched only
        // for the first problem. For Loop/A that problem arises one file down, in Loop/B, and
        // still reaches the caller.
        EXPECT_TRUE(Log::Contains(std::string("includes itself: ") + c.chain));
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
    Scene scene("Loop");
    std::string why;
    EXPECT_FALSE(PrefabLoader::BuildScene("Loop", scene, &why));
    // The chain starts at the scene file, although the loop itself closes on Loop/A.
    EXPECT_NE(why.find("Scenes/Loop.scene -> Loop/A.prefab -> Loop/B.prefab -> Loop/A.prefab"),
              std::string::npos)
        << why;
    // A refused scene leaves no half-built objects behind.
    EXPECT_TRUE(scene.roots().empty());
}

TEST_F(PrefabTest, PrefabsNestedDeeperThanTheLimitAreRefusedAndTheLimitItselfLoads) {
    // Deep/0 includes Deep/1, which includes Deep/2 ... up to Deep/<depth - 1>.
    auto writeChain = [](TempContent& files, const std::string& folder, int depth) {
        // Each file holds one object, n0, n1 and so on, and all but the last include the next. A
        // depth of 3 writes 0, 1 and 2, where 0 includes 1 and 1 includes 2.
        for (int i = 0; i < depth; ++i) {
            std::string body = "{\"name\": \"n" + std::to_string(i) + "\"";
            if (i + 1 < depth)
                body += ", \"children\": [{\"prefab\": \"" + folder + "/" + std::to_string(i + 1) +
                        "\"}]";
            files.WriteText(folder + "/" + std::to_string(i) + ".prefab", body + "}");
        }
    };
    TempContent files;
    // One file too many: with a limit of 16 this writes 0 to 16, and Deep/16 is the seventeenth,
    // where the chain in the message ends.
    writeChain(files, "Deep", PrefabLoader::kMaxNesting + 1);
    writeChain(files, "Fits", PrefabLoader::kMaxNesting);
    files.Index();
    std::string why;
    EXPECT_EQ(Resources::LoadPrefab("Deep/0", &why), nullptr);
    EXPECT_NE(why.find("nests deeper than 16 files: Deep/0.prefab -> Deep/1.prefab"),
              std::string::npos)
        << why;
    EXPECT_NE(why.find("Deep/15.prefab -> Deep/16.prefab"), std::string::npos) << why;
    GameObject* fits = Resources::LoadPrefab("Fits/0");
    ASSERT_NE(fits, nullptr);
    // Fifteen steps below the root n0 make sixteen nested files, so the deepest one allowed was
    // really built.
    EXPECT_NE(fits->transform()->Find("n1/n2/n3/n4/n5/n6/n7/n8/n9/n10/n11/n12/n13/n14/n15"),
              nullptr);
}

TEST_F(PrefabTest, JsonNestedPastTheLimitIsRefusedWithoutExhaustingTheStack) {
    // A depth of 3 gives "[[[]]]".
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    std::string error;
    EXPECT_TRUE(Value::ParseJson(nested(Value::kMaxDepth), &error).has_value()) << error;
    // The first depth is the smallest that must fail, 129. The large ones show that the parser
    // gives up at the limit, since descending through a million levels would exhaust the stack.
    for (int depth : {Value::kMaxDepth + 1, 20000, 1000000}) {
        SCOPED_TRACE(depth);
        // Emptied so that the message compared below has to come from this parse.
        error.clear();
        EXPECT_FALSE(Value::ParseJson(nested(depth), &error).has_value());
        EXPECT_EQ(error, "arrays and objects nest deeper than 128 levels");
    }
    TempContent files;
    // The same limit has to hold when the text comes from a prefab file; the log then names the
    // resource as well as the reason.
    files.WriteText("Deep/Json.prefab", "{\"name\": \"deep\", \"tag\": " + nested(20000) + "}");
    files.Index();
    EXPECT_EQ(Resources::LoadPrefab("Deep/Json"), nullptr);
    EXPECT_TRUE(
        Log::Contains("resource 'Deep/Json.prefab' is not valid JSON: arrays and objects nest "
                      "deeper than 128 levels"));
}
