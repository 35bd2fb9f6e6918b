#include "engine/particles/ParticleDevice.h"
#include "engine/platform/particles/IPyroParticleEmitter.h"
#include "tests/engine/graphics/support/GraphicsTest.h"
#include "tests/engine/particles/support/ParticleTest.h"

namespace QV
{
namespace
{
using namespace PyroParticles::PyroGraphics;
using ParticleLibraryTest = WithParticles<GraphicsTest>;

constexpr const char* twoEmitters = "[[emitter]]\nname = 'a'\nlayer = [{burst = 3}]\n[[emitter]]\nname = 'b'";
constexpr const char* textureName = "fx.pyro, shape=0, frame=0";

TEST_F(ParticleLibraryTest, ALibraryLoadsOnceAndKnowsItsEmitters)
{
    const auto library = AddParticles("fx", twoEmitters);
    EXPECT_EQ(library->Load("fx.pyro"), ParticleLibrary::AlreadyLoaded);
    EXPECT_EQ(ParticleLibrary(nullptr).Load("fx.pyro"), ParticleLibrary::NoManager);
    EXPECT_EQ(ParticleLibrary(&particleManager).Load("missing.pyro"), ParticleLibrary::LoadFailed);

    for (const auto& [index, name] : {std::pair{-1, ""}, {0, "a"}, {1, "b"}, {2, ""}})
        EXPECT_EQ(library->GetEmitterName(index), name);
    EXPECT_FALSE(library->CreateEmitterInstance("c"));

    resources.Purge();
    EXPECT_EQ(resources.GetParticleLibrary("fx"), library);
}

TEST_F(ParticleLibraryTest, ACutFileOrABadPictureIsLoggedAndGivesNoLibrary)
{
    const std::string good = Testing::MakeParticleFile(twoEmitters);
    for (const std::string& bad : {good.substr(0, 300), std::string(good).replace(good.find("IHDR"), 4, "????")})
    {
        content.Write("bad.pyro", bad);
        ParticleLibrary library(&particleManager);
        EXPECT_EQ(library.Load("bad.pyro"), ParticleLibrary::LoadFailed);
        EXPECT_FALSE(library.HasEmitter("a"));
        EXPECT_THAT(TakeLog(), testing::HasSubstr("ERROR : --------------------- UNDEFINED EXCEPTION"));
    }
}

TEST_F(ParticleLibraryTest, TexturesAreSharedByPathAndLastAsLongAsAnInstance)
{
    AddParticles("fx", twoEmitters);
    const std::weak_ptr<ImageData> texture = renderer.FindManagedImageData(textureName);
    auto second = std::make_unique<ParticleLibrary>(&particleManager);
    ASSERT_EQ(second->Load("fx.pyro"), ParticleLibrary::Loaded);
    auto instance = second->CreateEmitterInstance("a");

    second.reset();
    resources.Purge();
    instance->Move(0.1f, 0, 0, true);
    EXPECT_EQ(instance->GetParticleCount(), 3);
    EXPECT_FALSE(texture.expired());

    instance.reset();
    EXPECT_TRUE(texture.expired());
    resources.GetParticleLibrary("fx");
    EXPECT_TRUE(renderer.FindManagedImageData(textureName));
}

TEST_F(ParticleLibraryTest, TheDeviceDrawsAQuadWithItsPictureColorAndBlending)
{
    SetScreenSize(64, 64);
    ParticleDevice device(&renderer);
    // White on the left, green on the right.
    const std::uint32_t pixels[] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFF00FF00, 0xFF00FF00, 0xFFFFFFFF, 0xFFFFFFFF,
                                    0xFF00FF00, 0xFF00FF00, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF00FF00, 0xFF00FF00};
    const CBitmap bitmap{reinterpret_cast<const std::uint8_t*>(pixels), 4, 3};
    const auto texture = device.CreateTexture("picture", &bitmap);

    constexpr std::uint32_t halfYellow = 0x8000FFFF;
    const QuadVertex quad[] = {{0, 0, 0, 1, halfYellow, 0, 0},
                               {40, 0, 0, 1, halfYellow, 1, 0},
                               {40, 30, 0, 1, halfYellow, 1, 1},
                               {0, 30, 0, 1, halfYellow, 0, 1}};
    const auto vertices = device.CreateVertexBuffer(4, sizeof(QuadVertex));
    vertices->Fill(std::as_bytes(std::span(quad)), 0);

    const struct
    {
        BlendFactor source;
        BlendFactor destination;
        Color tint;
        Color left;
    } cases[] = {
        {BlendFactor::SourceAlpha, BlendFactor::InverseSourceAlpha, Color::White, {0.5f, 0.5f, 0.5f}},
        {BlendFactor::One, BlendFactor::InverseSourceAlpha, Color::White, {0.5f, 0.5f, 0.5f}},
        {BlendFactor::SourceAlpha, BlendFactor::One, Color::White, {0.5f, 0.5f, 1}},
        {BlendFactor::One, BlendFactor::One, Color::White, {1, 1, 1}},
        {BlendFactor::SourceAlpha, BlendFactor::One, {0.5f, 0, 1, 1}, {0, 0.25f, 1}},
    };
    for (const auto& [source, destination, tint, left] : cases)
    {
        const Picture screen = Render([&](Graphics& graphics) {
            graphics.SetColor(Color::Blue);
            graphics.FillRect({0, 0, 64, 64});
            graphics.SetColor(tint);
            graphics.PushTranslation(10, 20);
            device.SetGraphics(&graphics);
            device.SetBlendFactors(source, destination);
            device.SetTexture(texture.get());
            EXPECT_TRUE(device.Draw(*vertices, 1));
            graphics.PopTransform();
        });

        EXPECT_THAT(screen.At(20, 35), IsColor(left));
        EXPECT_THAT(screen.At(40, 35), IsColor(Color(0, left.g, left.b)));
        EXPECT_THAT(screen.At(9, 35), IsColor(Color::Blue));
    }
}
} // namespace
} // namespace QV
