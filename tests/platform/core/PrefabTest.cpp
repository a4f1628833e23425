// Prefab files, the component registry and Instantiate.

#include <string>
#include <vector>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/resources/TypeRegistry.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Loads prefab files from the test data into templates and clones them into live objects, using a
// component whose fields are registered by name. SetUp has to register the type, its fields and
// the enum names before a load, because the files refer to them by those names. A template runs no
// hooks; Instantiate copies the registered fields, points references at the clone's own parts and
// then lets Awake run.
enum class Mood { Calm = 0, Happy = 1 };

// The defaults of cycle, speed, clips and mood differ from what the Guy prefab stores, so a field
// the loader skipped would show up in the checks.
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
    void SetUp() override {
        EngineTest::SetUp();
        EnumNames::Register<Mood>({{"Calm", 0}, {"Happy", 1}});
        // awakeCount is deliberately absent from this list: only registered fields are filled from
        // a file or copied to a clone.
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
    // An 8-bit channel value of 128 is stored as a fraction, about 0.502.
    EXPECT_FLOAT_EQ(cfg->tint.g, 128 / 255.f);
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
    // One, from the clone's own Awake; the template's count stays at 0.
    EXPECT_EQ(ca->awakeCount, 1);
    EXPECT_EQ(ca->cycle, 2);
    EXPECT_EQ(ca->clips.size(), 3u);
    // The reference points at the clone's own part, not the template's or the other clone's.
    EXPECT_EQ(ca->head.get(), a->transform()->Find("body/head")->gameObject());
    EXPECT_NE(ca->head.get(), b->GetComponent<TestConfig>()->head.get());
    // The inactive state is cloned too, and Find above reaches the part although it is switched
    // off.
    EXPECT_FALSE(ca->head->activeSelf());
    EXPECT_FLOAT_EQ(a->transform()->position().x, 1.f);
    // Cloning a live clone works the same way.
    GameObject* c = GameObject::Instantiate(a);
    EXPECT_EQ(c->GetComponent<TestConfig>()->head.get(), c->transform()->Find("body/head")->gameObject());
}

TEST_F(PrefabTest, MalformedPrefabIsRefusedWithEveryErrorNamed) {
    EXPECT_EQ(Resources::LoadPrefab("Prefabs/Broken"), nullptr);
    // One load has to report all three problems, so parsing carries on after the first error and
    // only then refuses the prefab.
    EXPECT_TRUE(Log::Contains("Prefabs/Broken.prefab: object 'Broken', component TestConfig, field 'cycle': expected a whole number"));
    EXPECT_TRUE(Log::Contains("unknown field 'nosuch'"));
    EXPECT_TRUE(Log::Contains("unknown component type 'Nope'"));
    EXPECT_EQ(Resources::LoadPrefab("Prefabs/Missing"), nullptr);
}

TEST_F(PrefabTest, PathsOutsideTheContentAreRefused) {
    // The third path would lead back to a prefab that loads when written plainly, so it shows that
    // \"..\" is refused wherever it leads.
    for (const char* bad : {"/etc/passwd", "../core/data/Prefabs/Guy", "Prefabs/../Prefabs/Guy", "C:/x", "a\\b", ""}) {
        std::string why;
        EXPECT_FALSE(Resources::IsValidPath(bad, &why)) << bad;
        // LoadPrefab has to refuse the same paths by itself, without the caller asking IsValidPath
        // first.
        EXPECT_EQ(Resources::LoadPrefab(bad), nullptr) << bad;
    }
    EXPECT_TRUE(Resources::IsValidPath("UI/UIHome"));
}
