// The developer's capture tool and the offscreen rendering under it: pictures, animation frames
// and level pictures land as PNG files under the data folder with what the camera saw (straight
// alpha over a clear background); names that could leave the folder are refused.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/GameSetup.h"
#include "framework/util/RenderModelTo2D.h"
#include "framework/util/TestScript.h"
#include "platform/engine/app/Harness.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Graphics.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/spline/SplineTube.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

using BeatFramework::RenderModelTo2D;
using engine::GameObject;
namespace fs = std::filesystem;

namespace {

// Colours are packed red, green, blue, alpha from the highest byte down, so 0xFF0000FF is opaque
// red and Alpha() reads the lowest byte.
constexpr uint32_t kRed = 0xFF0000FF;
constexpr uint32_t kBlue = 0x0000FFFF;

// A square sprite of one colour, one world unit wide.
GameObject* MakeSquare(const std::string& name, engine::Color color,
                       engine::Transform* parent = nullptr, engine::Vec3 at = {}) {
    auto texture = engine::Texture::Create(10, 10, name);
    // Opaque white pixels leave the renderer's colour alone to decide what the camera sees.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) texture->SetPixel(x, y, 0xFFFFFFFF);
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture = texture;
    sprite->pixelRect = {0, 0, 10, 10};
    sprite->pixelsPerUnit = 10;
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetPosition(at);
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->sprite = sprite;
    r->color = color;
    return go;
}

uint8_t Alpha(uint32_t rgba) {
    return static_cast<uint8_t>(rgba & 0xFF);
}

// Shares one render texture between a camera and the capture tool and gives each test a data
// folder of its own. The tests place squares around the origin, call the tool and check the PNG
// files it wrote through Data() and Read().
class CaptureToolTest : public EngineTest {
protected:
    // The folder sits one level below the temporary one, so that "../../escaped" under RenderModel
    // would end up as escaped.png beside it, still within reach of the refusal test.
    fs::path dataFolder() const override { return data_.path() / "data"; }

    void SetUp() override {
        fs::create_directories(data_.path() / "data");
        EngineTest::SetUp();
        // A camera two world units high aimed at a 64 x 64 picture, over a clear background.
        GameObject* camGo = GameObject::Create("CaptureCamera");
        camGo->transform()->SetPosition({0, 0, -10});
        camera = camGo->AddComponent<engine::Camera>();
        // The size is half the visible height: 64 pixels cover world -1 to 1, so 32 pixels make
        // one unit. The origin falls on pixel (32, 32), and a square placed there covers columns
        // 16 to 47.
        camera->orthographicSize = 1.f;
        camera->backgroundColor = engine::Color::Clear();
        picture = std::make_shared<engine::RenderTexture>(64, 64, "capture");
        // The tool gets the same texture below, and a render depends on this link: with the
        // camera's target cleared, StartRender() fails.
        camera->targetTexture = picture;
        tool = GameObject::Create("Capture")->AddComponent<RenderModelTo2D>();
        tool->_renderTexture = picture;
        tool->filename = "hero";
    }

    fs::path Data(const std::string& rel) const { return dataFolder() / rel; }

    std::shared_ptr<engine::Texture> Read(const std::string& rel) const {
        return engine::Texture::LoadPng(Data(rel), rel);
    }

    testsupport::TempFolder data_;
    engine::Camera* camera = nullptr;
    std::shared_ptr<engine::RenderTexture> picture;
    RenderModelTo2D* tool = nullptr;
};

}  // namespace

TEST_F(CaptureToolTest, APictureOfTheModelKeepsItsColoursOverAClearBackground) {
    MakeSquare("solid", {1, 0, 0, 1});
    // Spans 0.25 to 1.25 on both axes, so the picture's top right corner cuts it at 1. It overlaps
    // the red square up to 0.5, which is why the glass is sampled further out, at pixel (60, 3),
    // about (0.89, 0.89) in the world.
    MakeSquare("glass", {0, 0, 1, 0.5f}, nullptr, {0.75f, 0.75f, 0});  // half over the corner
    EXPECT_EQ(tool->PathSave, RenderModelTo2D::kSinglePattern);
    ASSERT_TRUE(tool->StartRender());
    auto shot = Read("RenderModel/hero.png");
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->width(), 64);
    EXPECT_EQ(shot->height(), 64);
    EXPECT_EQ(shot->GetPixel(32, 32), kRed);
    EXPECT_EQ(Alpha(shot->GetPixel(2, 62)), 0);  // the background stays clear
    // Half-transparent blue over nothing is still pure blue at half alpha, not darkened.
    const uint32_t glass = shot->GetPixel(60, 3);
    // Shifting out the alpha byte leaves 0x0000FF, full blue. Colour premultiplied by alpha would
    // read about 0x80 here.
    EXPECT_EQ(glass >> 8, 0x0000FFu);
    EXPECT_NEAR(Alpha(glass), 128, 2);
    // The screen is not drawn by a camera aimed at a picture.
    EXPECT_EQ(engine::Graphics::rendererCount(), 2u);
}

TEST_F(CaptureToolTest, RecordingAnAnimationNumbersItsFramesAndContinuesLater) {
    MakeSquare("solid", {1, 0, 0, 1});
    // Recording writes one picture for each frame stepped until EndRenderAnimEvent(). The two
    // frames stepped after the end must add nothing, so frame_3 is still absent at that point.
    tool->StartRenderAnimEvent();
    Step(3);
    tool->EndRenderAnimEvent();
    Step(2);
    EXPECT_EQ(tool->PathSave, RenderModelTo2D::kFramePattern);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(fs::exists(Data("RenderModel/hero/frame_" + std::to_string(i) + ".png")));
    EXPECT_FALSE(fs::exists(Data("RenderModel/hero/frame_3.png")));
    // A second start does not reset the counter: the next frame becomes number 3, and cntFrame
    // ends at 4, the number the following frame would take.
    tool->StartRenderAnimEvent();
    Step(1);
    tool->EndRenderAnimEvent();
    EXPECT_TRUE(fs::exists(Data("RenderModel/hero/frame_3.png")));
    EXPECT_EQ(tool->cntFrame, 4);
    auto frame = Read("RenderModel/hero/frame_3.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetPixel(32, 32), kRed);
}

TEST_F(CaptureToolTest, NamesThatCouldLeaveTheFolderAreRefused) {
    MakeSquare("solid", {1, 0, 0, 1});
    // Covers the empty name, the two dot names, both kinds of slash, the colon and a control
    // character.
    for (const char* name : {"", ".", "..", "../../escaped", "a/b", "a\\b", "c:d", "tab\tname"}) {
        SCOPED_TRACE(name);
        // Cleared on each pass so that the message found below belongs to this name and not to an
        // earlier one.
        engine::Log::Clear();
        tool->filename = name;
        EXPECT_FALSE(tool->StartRender());
        EXPECT_TRUE(engine::Log::Contains("cannot name a file"));
    }
    EXPECT_FALSE(fs::exists(data_.path() / "escaped.png"));
    // The refusal comes before any folder is made, so not even an empty RenderModel is left
    // behind.
    EXPECT_FALSE(fs::exists(Data("RenderModel")));
    // Recording with a refused name stops at once instead of failing every frame.
    tool->StartRenderAnimEvent();
    // The filename is still the last one from the loop. After three frames the tool has stopped
    // recording by itself and has counted no frame.
    Step(3);
    EXPECT_FALSE(tool->isRendering);
    EXPECT_EQ(tool->cntFrame, 0);
}

TEST_F(CaptureToolTest, AFolderThatCannotBeWrittenIsReported) {
    MakeSquare("solid", {1, 0, 0, 1});
    // A plain file takes the folder's name, so the folder cannot be made whatever rights the test
    // runs with. The temporary stream closes at the end of this statement, before the tool runs.
    std::ofstream(Data("RenderModel")) << "a file where the folder should be";
    engine::Log::Clear();
    EXPECT_FALSE(tool->StartRender());
    EXPECT_TRUE(engine::Log::Contains("RenderModel/hero.png"));
}

TEST_F(CaptureToolTest, EachLevelIsPicturedAloneAndTheLastStaysActive) {
    GameObject* container = GameObject::Create("Levels");
    GameObject* first = GameObject::Create("level_01", container->transform());
    GameObject* second = GameObject::Create("level_02", container->transform());
    // Both dots lie on the origin, so a level left active during the other's picture would put
    // both squares on the sampled pixel.
    MakeSquare("redDot", {1, 0, 0, 1}, first->transform());
    MakeSquare("blueDot", {0, 0, 1, 1}, second->transform());
    // An orbit squeezed to half height, with its start marker.
    GameObject* orbit = GameObject::Create("orbit", first->transform());
    orbit->transform()->SetLocalScale({2.f, 0.5f, 1.f});
    auto* tube = orbit->AddComponent<engine::SplineTube>();
    GameObject* marker = GameObject::Create("pointStart", orbit->transform());
    tool->trContainLevel = container->transform();

    tool->RenderAllLevel();
    EXPECT_FALSE(marker->activeSelf());
    // The tool divides by the squeezed scale to keep the drawn line at its usual thickness: 0.09 /
    // 0.5 = 0.18, which the half-height orbit shrinks back to 0.09.
    EXPECT_FLOAT_EQ(tube->radius(), 0.09f / 0.5f);
    EXPECT_FALSE(tube->enabled());
    // The level pictures are spread over frames, so the files are read after these steps and not
    // straight after the call.
    Step(8);
    EXPECT_TRUE(tube->enabled());  // switched on again at the end of the frame

    auto one = Read("RenderLevels/level_01.png");
    auto two = Read("RenderLevels/level_02.png");
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(one->GetPixel(32, 32), kRed);
    EXPECT_EQ(two->GetPixel(32, 32), kBlue);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(second->activeSelf());
}

TEST_F(CaptureToolTest, WithoutLevelsNothingHappens) {
    tool->RenderAllLevel();  // no container
    // A container without children must behave like no container at all: no picture and no
    // RenderLevels folder.
    tool->trContainLevel = GameObject::Create("Empty")->transform();
    tool->RenderAllLevel();
    Step(5);
    EXPECT_FALSE(fs::exists(Data("RenderLevels")));
}

TEST_F(CaptureToolTest, ARenderTextureWithoutACameraRendersNothing) {
    camera->targetTexture = nullptr;
    engine::Log::Clear();
    EXPECT_FALSE(tool->StartRender());
    EXPECT_TRUE(engine::Log::Contains("no enabled camera draws into it"));
    EXPECT_FALSE(fs::exists(Data("RenderModel/hero.png")));
}

TEST_F(CaptureToolTest, ACameraCanDrawAChosenSetOfRenderers) {
    // Red covers world x -1 to 0, pixel columns 0 to 31, and blue covers 32 to 63. Columns 16 and
    // 48 are therefore the middles of the two squares.
    GameObject* red = MakeSquare("red", {1, 0, 0, 1}, nullptr, {-0.5f, 0, 0});
    MakeSquare("blue", {0, 0, 1, 1}, nullptr, {0.5f, 0, 0});
    auto target = engine::Texture::Create(64, 64, "chosen");
    engine::Renderer* only[] = {red->GetComponent<engine::SpriteRenderer>()};
    ASSERT_TRUE(engine::Graphics::RenderCamera(*camera, only, *target));
    EXPECT_EQ(target->GetPixel(16, 32), kRed);
    EXPECT_EQ(Alpha(target->GetPixel(48, 32)), 0);  // blue was not asked for
    // Without a list the same camera draws both squares, which shows that blue was missing above
    // because of the list and not because of its position.
    ASSERT_TRUE(engine::Graphics::RenderCamera(*camera, *target));
    EXPECT_EQ(target->GetPixel(48, 32), kBlue);
}

// The tool on a beat character of the game, set up in a scene as a developer would: a camera
// far off the stage and the render texture made from its size fields.
TEST(CaptureToolGameTest, APictureOfABeatCharacter) {
    engine::Harness h(beatmix::GameHarnessOptions());
    h.Advance(3.0);
    GameObject* beat = engine::Resources::LoadPrefab("Beats/Gym/gym_01");
    ASSERT_NE(beat, nullptr);
    GameObject* model = GameObject::Instantiate(beat);
    model->transform()->SetPosition({1000.f, 0.f, 0.f});
    GameObject* camGo = GameObject::Create("CaptureCamera");
    camGo->transform()->SetPosition({1000.f, 0.75f, -10.f});
    auto* camera = camGo->AddComponent<engine::Camera>();
    // With the camera at height 0.75 the picture shows y from -0.25 to 1.75. The texture is
    // square, so it is also two units wide.
    camera->orthographicSize = 1.f;
    camera->backgroundColor = engine::Color::Clear();
    GameObject* toolGo = GameObject::Create("Capture");
    toolGo->SetActive(false);  // fields first, as a scene file sets them
    auto* tool = toolGo->AddComponent<RenderModelTo2D>();
    tool->captureCamera = camera;
    tool->textureWidth = 384;
    tool->textureHeight = 384;
    tool->filename = "gym_01";
    // Activation makes the render texture from the size fields, so sizes set after this line would
    // come too late for it.
    toolGo->SetActive(true);
    ASSERT_NE(tool->_renderTexture, nullptr);
    h.Advance(0.5);
    ASSERT_TRUE(tool->StartRender());
    const fs::path file = h.dataFolder() / "RenderModel/gym_01.png";
    auto shot = engine::Texture::LoadPng(file, "gym_01");
    ASSERT_NE(shot, nullptr);
    int opaque = 0;
    for (int y = 0; y < shot->height(); ++y)
        for (int x = 0; x < shot->width(); ++x) opaque += Alpha(shot->GetPixel(x, y)) == 255;
    // The limit is 7372 of 147456 pixels, about five percent, and counts fully opaque pixels
    // alone. The clear corner checked next rules out a picture that is simply filled.
    EXPECT_GT(opaque, 384 * 384 / 20);  // the character is there
    EXPECT_EQ(Alpha(shot->GetPixel(0, 0)), 0);
    // When the variable names a folder, the picture is copied there to be looked at. The folder
    // must exist, since copy_file throws otherwise; overwriting lets the test run again with the
    // same folder.
    if (const char* keep = std::getenv("BEATMIX_KEEP_CAPTURES"))
        fs::copy_file(file, fs::path(keep) / "RenderModel-gym_01.png",
                      fs::copy_options::overwrite_existing);
}

TEST(TestScriptTest, ItsJobRecordGetsAFreshArrayOfOneClearedPoint) {
    BeatFramework::TestScript::aaa job;
    // Two non-zero points go in, so neither the size of one nor the zero point can come out right
    // by chance.
    job.ash = {{3.f, 4.f}, {5.f, 6.f}};
    job.Execute();
    ASSERT_EQ(job.ash.size(), 1u);
    EXPECT_EQ(job.ash[0], (engine::Vec2{0.f, 0.f}));
}
