// A whole frame of rotating, alpha-blended sprite nodes (tick, animation, drawing and purge), against a hand-written
// loop that draws the same quads in one call.

#include "bench/Ratio.h"
#include "engine/core/Numeric.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/opengl/RendererOpenGLES2.h"
#include "engine/scene/Modifiers.h"
#include "engine/script/LuaState.h"
#include "engine/script/ObjectFactory.h"
#include "engine/ui/RenderWalk.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiClasses.h"
#include "tests/engine/core/support/FakeGameWindow.h"
#include "tests/engine/graphics/support/HiddenGLContext.h"
#include "tests/engine/scene/support/SceneWorld.h"

#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace
{

using namespace QV;

constexpr int SpriteCount = 2000;
constexpr int SpriteSide = 32;
constexpr int ScreenWidth = 1024;
constexpr int ScreenHeight = 768;
constexpr int TurnMs = 2000;
/// Every byte of the picture: a gray that is three quarters opaque.
constexpr uint8_t PixelByte = 0xC0;

struct Placement
{
    PointF center;
    float angle;
};

std::vector<Placement> PlaceSprites()
{
    std::minstd_rand random;
    const auto upTo = [&random](float limit) { return std::uniform_real_distribution<float>(0, limit)(random); };

    std::vector<Placement> placements(SpriteCount);
    for (Placement& placement : placements)
        placement = {{upTo(ScreenWidth), upTo(ScreenHeight)}, upTo(TwoPi)};
    return placements;
}

std::shared_ptr<Image> CreatePicture(Renderer& renderer)
{
    const auto image =
        renderer.CreateImage("sprite", TextureStorage::Static, SpriteSide, SpriteSide, TextureFormat::RGBA_32_8888);
    ImageData& data = *image->GetImageData();
    data.AllocatePixels();
    std::fill_n(data.GetPixels(), data.GetPixelBytes(), PixelByte);
    return image;
}

void SpriteNodes(benchmark::State& state)
{
    LuaState lua;
    const Testing::ScopedService luaEntry{&Services::luaState, &lua};
    lua.RunFile(MORSELLA_SOURCE_DIR "/data/engine/core.lua");
    ObjectFactory factory(&lua);
    RegisterUiClasses(factory);

    const Testing::HiddenGLContext context;
    Testing::FakeGameWindow window;
    window.pixels = {ScreenWidth, ScreenHeight};
    RendererOpenGLES2 renderer;
    renderer.Initialize();
    renderer.ResetDevice();
    Graphics& graphics = *renderer.GetTargetGraphics();

    SceneWorld world(factory);
    const std::shared_ptr<Image> picture = CreatePicture(renderer);
    const ModifierPtr spins = AnimTree::AddGroupToCurrentScene();
    for (const auto& [center, angle] : PlaceSprites())
    {
        const auto sprite = MakeSmart<Sprite>(center.x, center.y, picture);
        sprite->SetAnchorType(Anchor::Center);
        world.scene->AddChildShared(sprite);
        spins->Add(CreateModifierSpin(sprite, TurnMs, true, angle));
    }

    for (auto _ : state)
    {
        world.Frame();
        graphics.Begin();
        RenderTree(*world.gameTree, graphics);
        graphics.End();
        glFinish();
    }
    state.counters["drawCalls"] = {static_cast<double>(renderer.GetDrawCallCount()),
                                   benchmark::Counter::kAvgIterations};
}

struct Vertex
{
    PointF position;
    PointF texture;
    uint32_t color = 0xFFFFFFFF;
};

void PrepareFixedPipeline(const std::vector<Vertex>& vertices)
{
    glViewport(0, 0, ScreenWidth, ScreenHeight);
    glOrtho(0, ScreenWidth, ScreenHeight, 0, -1, 1);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    const std::vector<uint8_t> pixels(SpriteSide * SpriteSide * 4, PixelByte);
    glEnable(GL_TEXTURE_2D);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, SpriteSide, SpriteSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    for (const GLenum array : {GL_VERTEX_ARRAY, GL_TEXTURE_COORD_ARRAY, GL_COLOR_ARRAY})
        glEnableClientState(array);
    glVertexPointer(2, GL_FLOAT, sizeof(Vertex), &vertices[0].position);
    glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), &vertices[0].texture);
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(Vertex), &vertices[0].color);
}

void HandWrittenQuads(benchmark::State& state)
{
    constexpr PointF Corners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

    const Testing::HiddenGLContext context;
    std::vector<Placement> placements = PlaceSprites();
    std::vector<Vertex> vertices(placements.size() * std::size(Corners));
    std::vector<uint16_t> indices;
    for (size_t first = 0; first < vertices.size(); first += std::size(Corners))
    {
        for (const size_t corner : {0, 1, 2, 0, 2, 3})
            indices.push_back(static_cast<uint16_t>(first + corner));
    }
    PrepareFixedPipeline(vertices);

    for (auto _ : state)
    {
        Vertex* vertex = vertices.data();
        for (auto& [center, angle] : placements)
        {
            angle += TwoPi * SceneWorld::FrameMs / TurnMs;
            const PointF across = PointF(std::cos(angle), std::sin(angle)) * SpriteSide;
            const PointF down(-across.y, across.x);
            for (const PointF& corner : Corners)
                *vertex++ = {center + across * (corner.x - 0.5f) + down * (corner.y - 0.5f), corner};
        }
        glClear(GL_COLOR_BUFFER_BIT);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_SHORT, indices.data());
        glFinish();
    }
}

// The driver draws on threads of its own, so only the wall clock sees the whole frame.
BENCHMARK(SpriteNodes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(HandWrittenQuads)->Unit(benchmark::kMillisecond)->UseRealTime();
const Ratio sprites("sprites", "SpriteNodes", "HandWrittenQuads");

} // namespace
