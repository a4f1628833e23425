// Registered component types written as XML and read back: every kind of field the registry
// can write, the fields that stay out, and text that is refused with the reason.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/util/Effects.h"
#include "framework/util/XMLSerializerUltil.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/resources/TypeRegistry.h"
#include "support/EngineFixture.h"

using namespace BeatFramework;

namespace {

// Sends components through SerializeXML and DeserializeXML and compares what comes back, first
// with a local type that covers many kinds of field, then with a game component, then with texts
// that must give null and a message. The fixture registers Sample under string names before each
// test, and the element names in the XML and in the messages are matched against those names.
// Registration has to come first: the last test shows that a type left out of the registry is
// written as an empty string and read back as null.
enum class Mood { Calm = 0, Wild = 3 };

// One field of every kind the registry writes, one it cannot, and one behind a setter.
struct Sample : engine::Component {
    // The round trip sets written fields to values other than these defaults, so a field lost on
    // the way shows as a mismatch instead of passing by luck.
    float speed = 1.f;
    int count = 2;
    bool loop = false;
    std::string label = "plain";
    engine::Vec2 offset{};
    engine::Vec3 at{};
    engine::Color tint{};
    Mood mood = Mood::Calm;
    std::vector<int> steps;
    std::vector<engine::Vec2> points;
    engine::Ref<engine::GameObject> target;  // only means something inside its file
    int Level() const { return level_; }
    void SetLevel(int v) { level_ = v; }

private:
    int level_ = 0;
};

class XMLSerializerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // These strings, not the C++ member names, are what the XML and the expected messages use,
        // so renaming one here means changing the texts below. The level has no accessible member,
        // so it is registered through its getter and setter.
        engine::TypeRegistry::Register<Sample>("Sample")
            .Field("speed", &Sample::speed)
            .Field("count", &Sample::count)
            .Field("loop", &Sample::loop)
            .Field("label", &Sample::label)
            .Field("offset", &Sample::offset)
            .Field("at", &Sample::at)
            .Field("tint", &Sample::tint)
            .Field("mood", &Sample::mood)
            .Field("steps", &Sample::steps)
            .Field("points", &Sample::points)
            .Field("target", &Sample::target)
            .Property<int>("level", &Sample::Level, &Sample::SetLevel);
        RegisterEffectTypes();
    }
};

}  // namespace

TEST_F(XMLSerializerTest, EveryWritableFieldComesBackAsItWent) {
    engine::GameObject* go = engine::GameObject::Create("target");
    Sample s;
    s.speed = 1.f / 3.f;  // no short decimal: only a full-precision text reads back the same float
    s.count = -7;
    s.loop = true;
    // Holds characters that XML must escape (<, & and quotes) and one two-byte UTF-8 letter, so
    // both escaping and raw bytes have to survive.
    s.label = "a < b & \"c\" \xc3\xa9";
    s.offset = {1.5f, -2.25f};
    s.at = {3.f, 4.f, -5.f};
    s.tint = {0.2f, 0.4f, 0.6f, 0.8f};
    // Wild has the value 3 but is second in the list, so writing its position instead of its value
    // would not bring it back.
    s.mood = Mood::Wild;
    s.steps = {3, 1, 2};
    s.points = {{1, 2}, {3, 4}};
    // Points at a live object, so the null target after reading proves that the reference was left
    // out, not that it was empty from the start.
    s.target = engine::Ref<engine::GameObject>(go);
    s.SetLevel(9);

    const std::string xml = XMLSerializerUltil::SerializeXML(s);
    EXPECT_NE(xml.find("<Sample>"), std::string::npos) << xml;
    // The search text has no closing bracket, so it would also find a target element that carries
    // attributes.
    EXPECT_EQ(xml.find("<target"), std::string::npos) << "object references stay out";
    std::unique_ptr<Sample> back = XMLSerializerUltil::DeserializeXML<Sample>(xml);
    ASSERT_NE(back, nullptr) << xml;
    EXPECT_EQ(back->speed, s.speed);
    EXPECT_EQ(back->count, s.count);
    EXPECT_EQ(back->loop, s.loop);
    EXPECT_EQ(back->label, s.label);
    EXPECT_EQ(back->offset, s.offset);
    EXPECT_EQ(back->at, s.at);
    EXPECT_EQ(back->tint, s.tint);
    EXPECT_EQ(back->mood, s.mood);
    EXPECT_EQ(back->steps, s.steps);
    EXPECT_EQ(back->points, s.points);
    EXPECT_EQ(back->target.get(), nullptr);
    EXPECT_EQ(back->Level(), 9);
    EXPECT_EQ(XMLSerializerUltil::SerializeXML(*back), xml) << "a second trip changes nothing";
}

TEST_F(XMLSerializerTest, AGameComponentRoundTripsAndLeftOutFieldsKeepTheirDefaults) {
    AutoDeSpawn d;
    d.timeDelay = 2.5f;
    d.ignoreTimescale = true;
    d.probalityNoDespawn = 0.5f;
    std::unique_ptr<AutoDeSpawn> back =
        XMLSerializerUltil::DeserializeXML<AutoDeSpawn>(XMLSerializerUltil::SerializeXML(d));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->timeDelay, 2.5f);
    EXPECT_TRUE(back->ignoreTimescale);
    EXPECT_EQ(back->probalityNoDespawn, 0.5f);

    // Only timeDelay is in the text. The other two must hold the defaults of a new object, false
    // and -1, not the true and 0.5 of the object read before.
    back = XMLSerializerUltil::DeserializeXML<AutoDeSpawn>(
        R"(<AutoDeSpawn><timeDelay kind="number">4</timeDelay></AutoDeSpawn>)");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->timeDelay, 4.f);
    EXPECT_FALSE(back->ignoreTimescale);
    EXPECT_EQ(back->probalityNoDespawn, -1.f);
}

TEST_F(XMLSerializerTest, TextThatCannotBeReadIsRefusedWithTheReason) {
    struct Case {
        const char* name;
        const char* xml;
        const char* reason;
    };
    // A text can look right and still be refused: <count>3</count> holds a whole number but lacks
    // the kind attribute. Items are counted from 0, so the first bad one is reported as item 0.
    const Case cases[] = {
        {"not XML", "<Sample><speed>", "Sample: not XML"},
        {"another type", "<AutoDisable/>", "the root element <AutoDisable> is not the type Sample"},
        {"unknown field", "<Sample><sped kind=\"number\">1</sped></Sample>",
         "Sample has no written field 'sped'"},
        {"reference field", "<Sample><target>x</target></Sample>",
         "Sample has no written field 'target'"},
        {"number text", "<Sample><speed kind=\"number\">fast</speed></Sample>",
         "Sample/speed: 'fast' is not a number"},
        {"flag text", "<Sample><loop kind=\"bool\">yes</loop></Sample>",
         "Sample/loop: 'yes' is not true or false"},
        {"kind of the field", "<Sample><count>3</count></Sample>",
         "Sample/count: expected a whole number"},
        {"item kind", "<Sample><steps kind=\"array\"><item>1</item></steps></Sample>",
         "Sample/steps: item 0: expected a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new string for each case, so a message left from the case before cannot satisfy the
        // search. The reason only has to occur somewhere in the message, which may say more.
        std::string error;
        EXPECT_EQ(XMLSerializerUltil::DeserializeXML<Sample>(c.xml, &error), nullptr);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    struct Unregistered : engine::Component {};
    EXPECT_EQ(XMLSerializerUltil::SerializeXML(Unregistered{}), "");
    EXPECT_EQ(XMLSerializerUltil::DeserializeXML<Unregistered>("<x/>"), nullptr);
}
