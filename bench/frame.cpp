// One frame of a busy scene: 2,000 active objects, each with a component that updates and a
// SpriteRenderer, under a canvas of 200 UI elements (100 sliced images, 100 texts, laid out
// by a grid, one text changing every frame). BM_Frame is update, render and present in a real
// 450 x 1050 window, on the renderer the window gets (run it under a display, for example
// xvfb-run; SDL_RENDER_DRIVER=software picks the software renderer a machine without GL
// falls back to); the display's vertical sync is off so that the work is measured, not the
// refresh. BM_FrameNoRender is the update alone, headless.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/engine/app/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/RectTransform.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/RenderDevice.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/GridLayoutGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

using namespace engine;

namespace {

// Bobs and turns its object every frame.
class Spinner : public Component {
public:
    float phase = 0.f;
    bool turn = true;
    Vec3 home;
    void Start() override { home = transform()->localPosition(); }
    void Update() override {
        phase += Time::deltaTime();
        transform()->SetLocalPosition(home + Vec3{0.f, 0.1f * std::sin(phase * 3.f), 0.f});
        if (turn) transform()->SetLocalRotation(phase * 40.f);
    }
};

// Counts frames into its text, so one text is rasterised again every frame.
class Counter : public Component {
public:
    int n = 0;
    void Update() override { GetComponent<Text>()->text = "Score " + std::to_string(++n); }
};

std::shared_ptr<Sprite> MakeSprite(int size, int border) {
    auto tex = Texture::Create(size, size, "bench:sprite");
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            uint32_t r = static_cast<uint32_t>(80 + (x * 170) / size),
                     g = static_cast<uint32_t>(80 + (y * 170) / size);
            bool edge = x < 2 || y < 2 || x >= size - 2 || y >= size - 2;
            tex->SetPixel(x, y, (r << 24) | (g << 16) | (200u << 8) | (edge ? 128u : 255u));
        }
    tex->Apply();
    auto s = std::make_shared<Sprite>();
    s->texture = tex;
    s->pixelRect = {0, 0, static_cast<float>(size), static_cast<float>(size)};
    for (float& b : s->border) b = static_cast<float>(border);
    return s;
}

void BuildScene(int worldObjects, int uiCells, bool spin) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();

    auto sprite = MakeSprite(32, 0);
    for (int i = 0; i < worldObjects; ++i) {
        GameObject* go = GameObject::Create("obj" + std::to_string(i));
        go->transform()->SetLocalPosition({-2.f + 4.f * static_cast<float>(i % 40) / 40.f,
                                           -4.5f + 9.f * static_cast<float>(i / 40) / 50.f, 0.f});
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = sprite;
        sr->sortingOrder = i % 7;
        auto* sp = go->AddComponent<Spinner>();
        sp->phase = static_cast<float>(i) * 0.01f;
        sp->turn = spin;
    }

    GameObject* canvas = GameObject::Create("Canvas", true);
    canvas->AddComponent<CanvasScaler>();
    canvas->AddComponent<Canvas>();
    GameObject* grid = GameObject::Create("grid", canvas->transform(), true);
    grid->rectTransform()->Stretch();
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {200, 110};
    g->spacing = {10, 10};
    g->padding = {15, 15, 40, 40};
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 5;
    auto panel = MakeSprite(48, 16);
    for (int i = 0; i < uiCells; ++i) {
        GameObject* cell = GameObject::Create("cell" + std::to_string(i), grid->transform(), true);
        auto* img = cell->AddComponent<Image>();
        img->sprite = panel;
        img->type = Image::Type::Sliced;
        GameObject* label = GameObject::Create("label", cell->transform(), true);
        label->rectTransform()->Stretch();
        auto* t = label->AddComponent<Text>();
        t->text = "Beat " + std::to_string(i + 1);
        t->fontSize = 36;
        t->alignment = TextAnchor::MiddleCenter;
        if (i == 0) label->AddComponent<Counter>();
    }
}

// Arguments: world objects, UI cells (an image and a text each), turning sprites (0/1).
void RunFrames(benchmark::State& state, bool window) {
    EngineConfig c;
    c.headless = !window;
    c.windowWidth = 450;
    c.windowHeight = 1050;
    c.firstScene = "";
    c.contentRoots = {BEATMIX_GENERATED_CONTENT};
    if (window) SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (!Engine::Init(c)) {
        state.SkipWithError(window ? "no window (run under a display)"
                                   : "the engine did not start");
        Engine::Shutdown();
        return;
    }
    BuildScene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
               state.range(2) != 0);
    for (int i = 0; i < 3; ++i)
        Engine::Frame(1.0 / 120.0);  // starts, first rasterising of the texts
    for (auto _ : state) Engine::Frame(1.0 / 120.0);
    state.counters["output_w"] = RenderDevice::width();
    state.counters["output_h"] = RenderDevice::height();
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(RenderDevice::sdl(), &info) == 0 && info.name)
        state.SetLabel(info.name);
    Engine::Shutdown();
}

void BM_Frame(benchmark::State& state) {
    RunFrames(state, true);
}
void BM_FrameNoRender(benchmark::State& state) {
    RunFrames(state, false);
}

}  // namespace

// The asked-for scene first, then its parts: the world alone, still sprites, the UI alone.
BENCHMARK(BM_Frame)
    ->Args({2000, 100, 1})
    ->Args({2000, 0, 1})
    ->Args({2000, 0, 0})
    ->Args({0, 100, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_FrameNoRender)->Args({2000, 100, 1})->Unit(benchmark::kMillisecond)->UseRealTime();
