#include "engine/platform/particles/CPyroException.h"
#include "engine/platform/particles/IPyroParticleLibrary.h"
#include "tests/engine/platform/support/Media.h"

#include <gmock/gmock.h>

#include <cstring>

using namespace PyroParticles;
using namespace PyroParticles::PyroGraphics;
using QV::Testing::MakeParticleFile;

namespace
{
class MemoryFile : public IPyroFileIO
{
public:
    explicit MemoryFile(std::string_view bytes) : bytes(bytes) {}

    int Read(void* buffer, int size) override { return bytes.copy(static_cast<char*>(buffer), size, position); }
    int Seek(int offset, int mode) override { return position = offset + (mode == SEEK_END ? bytes.size() : 0); }
    int Tell() override { return position; }

private:
    std::string_view bytes;
    int position = 0;
};

struct DrawnQuad
{
    float x;
    float y;
    float width;
    float degrees;
    std::uint32_t color;
    std::string texture;
    std::pair<BlendFactor, BlendFactor> blend;
};

class RecordingDevice : public IDevice
{
public:
    std::unique_ptr<IVertexBuffer2> CreateVertexBuffer(int, int) override { return std::make_unique<Buffer>(); }
    std::unique_ptr<ITexture> CreateTexture(const std::string& name, const CBitmap*) override
    {
        return std::make_unique<Texture>(name);
    }
    bool IsTextureMissing(const std::string&) const override { return true; }
    void SetRenderState(RenderState, bool) override {}
    void SetBlendFactors(BlendFactor source, BlendFactor destination) override { blend = {source, destination}; }

    bool SetTexture(const ITexture* value) override
    {
        texture = value ? static_cast<const Texture*>(value)->name : "";
        return true;
    }

    bool Draw(const IVertexBuffer2& buffer, int quadCount) override
    {
        for (int quad = 0; quad < quadCount; ++quad)
        {
            const QuadVertex* v = &static_cast<const Buffer&>(buffer).vertices.at(4 * quad);
            const float dx = v[1].x - v[0].x;
            const float dy = v[1].y - v[0].y;
            quads.push_back({(v[0].x + v[2].x) / 2, (v[0].y + v[2].y) / 2, std::hypot(dx, dy),
                             std::atan2(dy, dx) * 180 / 3.14159265f, v[0].color, texture, blend});
        }
        return true;
    }

    std::vector<DrawnQuad> quads;

private:
    struct Texture : ITexture
    {
        explicit Texture(std::string name) : name(std::move(name)) {}
        std::string name;
    };

    struct Buffer : IVertexBuffer2
    {
        void Fill(std::span<const std::byte> data, std::size_t) override
        {
            vertices.resize(data.size() / sizeof(QuadVertex));
            std::memcpy(vertices.data(), data.data(), data.size());
        }
        std::vector<QuadVertex> vertices;
    };

    std::string texture;
    std::pair<BlendFactor, BlendFactor> blend;
};

std::string Words(std::initializer_list<std::uint32_t> words)
{
    return {reinterpret_cast<const char*>(words.begin()), words.size() * 4};
}

std::string Zeros(int words)
{
    return std::string(4 * words, '\0');
}

class ParticleKitTest : public testing::Test
{
protected:
    ParticleKitTest() { library->Initialize(device); }

    void Load(std::string_view bytes)
    {
        emitter.reset();
        MemoryFile source(bytes);
        file = library->LoadFile(source);
        file->CreateTextures("fx");
    }

    void Start(const std::string& emitterKeys, const std::string& layerKeys)
    {
        Load(MakeParticleFile("[[emitter]]\nname = 'e'\n" + emitterKeys + "\nlayer = [{" + layerKeys + "}]"));
        emitter = file->CreateEmitter("e");
    }

    void Run(int ms, float x = 0, bool emitting = true)
    {
        for (; ms > 0; ms -= 10)
        {
            emitter->Move(0.01f, x, 0, emitting);
            emitter->Advance(0.01f);
        }
    }

    std::vector<DrawnQuad> Draw()
    {
        emitter->Render();
        return std::exchange(device.quads, {});
    }

    RecordingDevice device;
    std::unique_ptr<IPyroParticleLibrary> library = CreateParticleLibrary(kitVersion);
    std::unique_ptr<IPyroFile> file;
    std::unique_ptr<IPyroParticleEmitter> emitter;
};

TEST_F(ParticleKitTest, AParticleFollowsItsLayer)
{
    Start("offsetX = 5",
          "burst = 1, life = 2, speed = 100, direction = -90, spread = 0, gravity = 100, wind = 20, "
          "size = 40, sizeOverLife = [1, 0], rotation = 10, spin = 30, alphaOverLife = [1, 1, 0.2, 0, 0], "
          "color = [[0, '#000000'], [0.25, '#ff8010']], additive = true, shape = ['disc', 'ring', 'star']");
    Run(1000, 50);

    const auto quads = Draw();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NEAR(quads[0].x, 50 + 5 + 10, 0.2f);
    EXPECT_NEAR(quads[0].y, -100 + 50, 0.6f);
    EXPECT_NEAR(quads[0].width, 20, 0.01f);
    EXPECT_NEAR(quads[0].degrees, 40, 0.01f);
    EXPECT_EQ(quads[0].color, 0x331080FFu);
    EXPECT_EQ(quads[0].texture, "fx, shape=0, frame=1");
    EXPECT_EQ(quads[0].blend, std::pair(BlendFactor::SourceAlpha, BlendFactor::One));

    Run(1020);
    EXPECT_FALSE(emitter->HasLiveParticles());
}

TEST_F(ParticleKitTest, BirthsFollowRateBurstAndCycle)
{
    const struct
    {
        const char* emitterKeys;
        const char* layerKeys;
        int born;
    } cases[] = {
        {"duration = 1", "rate = 7", 7},
        {"duration = 1", "rate = [0, 100]", 50},
        {"duration = 1\nrepeats = true", "rate = 2", 5},
        {"duration = 1\nrepeats = true", "burst = 4", 12},
        {"duration = 0.5", "burst = 3, rate = 2000", 1003},
    };

    for (const auto& [emitterKeys, layerKeys, born] : cases)
    {
        Start(emitterKeys, std::string(layerKeys) + ", life = 10");
        for (const char* run : {"first", "restarted"})
        {
            Run(2400);
            EXPECT_EQ(std::ssize(Draw()), born) << emitterKeys << ", " << layerKeys << ", " << run;
            emitter->Restart();
        }
    }
}

TEST_F(ParticleKitTest, ParticlesStayWhereTheyWereBornAndOnlyWhileEmitting)
{
    Start("repeats = true", "rate = 100, life = 1");
    Run(10, 0);
    Run(100, 50, false);
    Run(10, 90);

    const auto quads = Draw();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].x, 0);
    EXPECT_EQ(quads[1].x, 90);
}

TEST_F(ParticleKitTest, BirthsFillTheirAreaAndNoMore)
{
    Start("areaWidth = 200\nareaHeight = 20\nroundArea = true", "burst = 600");
    Run(10);

    const auto quads = Draw();
    for (const DrawnQuad& quad : quads)
        EXPECT_LE(std::hypot(quad.x / 100, quad.y / 10), 1.001f);
    EXPECT_LT(std::ranges::min(quads, {}, &DrawnQuad::x).x, -80);
    EXPECT_GT(std::ranges::max(quads, {}, &DrawnQuad::y).y, 8);
}

TEST_F(ParticleKitTest, SubEmittersRideOnParticlesAndOutliveThem)
{
    Start("", "burst = 2, life = 0.5, speed = 100, spread = 0, "
              "emitter = [{repeats = true, layer = [{rate = 10, life = 1}]}]");
    Run(700);

    const auto trail = Draw();
    ASSERT_EQ(trail.size(), 10u);
    EXPECT_NEAR(trail.front().x, 0, 2.1f);
    EXPECT_NEAR(trail.back().x, 40, 2.1f);
    Run(800);
    EXPECT_FALSE(emitter->HasLiveParticles());
}

TEST_F(ParticleKitTest, EmittersAreFoundByNamesOfAnyLength)
{
    const std::string names[] = {"short", std::string(300, 'm'), std::string(70000, 'l')};
    std::string description;
    for (const std::string& name : names)
        description += "[[emitter]]\nname = '" + name + "'\n";
    Load(MakeParticleFile(description));

    ASSERT_EQ(file->GetEmitterCount(), 3);
    for (int index = 0; index < 3; ++index)
        EXPECT_TRUE(file->GetEmitterName(index) == names[index]) << index;
    EXPECT_THROW(file->CreateEmitter("other"), CPyroException);
}

TEST_F(ParticleKitTest, TheGeneratorRefusesAMistypedKey)
{
    EXPECT_EQ(MakeParticleFile("[[emitter]]\nname = 'e'\nlayer = [{sped = 1}]"), "");
}

TEST_F(ParticleKitTest, DamagedFilesAreRejectedOrHarmless)
{
    const std::string good = MakeParticleFile("[[emitter]]\nname = 'e'\nrepeats = true\nlayer = [{shape = 'square', "
                                              "rate = [9, 5], life = 1, size = 3, color = '#102030', drag = 1}]");
    EXPECT_THROW(Load(good + '\0'), CPyroException);
    EXPECT_THROW(Load(std::string(good).replace(4, 4, Words({0x24001}))), CPyroException);
    EXPECT_THROW(Load(std::string(good).replace(good.find("PNG"), 3, "TGA")), CPyroException);
    EXPECT_THROW(Load(std::string(good).replace(good.find("IDAT") + 8, 3, "bad")), CPyroException);

    int survivors = 0;
    for (std::size_t at = 0; at + 4 < good.size(); at += 3)
    {
        EXPECT_THROW(Load(good.substr(0, at)), CPyroException) << "cut at " << at;
        try
        {
            Load(std::string(good).replace(at, 4, Words({at % 2 ? 0xFFFFFFFF : 0x7F7F7F7F})));
            emitter = file->CreateEmitter(file->GetEmitterName(0));
            Run(20);
            survivors += !Draw().empty();
        }
        catch (const CPyroException&)
        {
        }
    }
    EXPECT_GT(survivors, 0);
}

/// Written out by hand, apart from the generator.
struct HandMadeFile
{
    std::uint32_t bitmapId = 5;
    std::uint32_t objectType = 1;
    std::uint32_t lastCorner = 2;
    std::uint32_t channels = 1;
    std::uint32_t materialId = 6;
    std::uint32_t objectId = 7;
    std::uint32_t meshId = 8;
    int subEmitterDepth = 0;

    std::string Emitter(int depth) const
    {
        const auto curves = [](int count) { return Zeros(2 * count); };
        const std::string noName(1, '\0');
        const std::string subEmitters = depth > 0 ? Words({1}) + Emitter(depth - 1) : Words({0});
        const std::string layerWithoutShape = Words({0}) + noName + Zeros(6) + Zeros(3) + curves(23) + Zeros(2) +
                                              curves(3) + subEmitters + Zeros(4) + curves(9) +
                                              Words({1, meshId, 0, 0, 0}) + Zeros(2) + curves(3) + Zeros(2);
        return curves(15) + Zeros(2) + curves(1) + Words({1}) + layerWithoutShape + std::string("\3e\0x", 4) +
               Zeros(10) + curves(3) + Zeros(2);
    }

    std::string Bytes() const
    {
        std::string object =
            Words({objectType, 7}) + "\1o" + Zeros(12) + Words({3}) + Zeros(9) + Words({1, 0, 1, lastCorner, channels});
        for (std::uint32_t channel = 0; channel < channels; ++channel)
            object += Words({1, 0, 0, 1, 0, 0, 0});

        const std::string bitmap = Words({5}) + "\1b" + Words({2}) + "px";
        const std::string material = Words({6}) + Zeros(13) + Words({1}) + Zeros(5) + Words({bitmapId, 1});
        return "PYRO" + Words({0x24000, 1}) + bitmap + Words({1}) + material + Words({1}) + object +
               Words({materialId, 1, 8, objectId, 0, 0, 0}) + Words({0, 1}) + Emitter(subEmitterDepth) + Zeros(13);
    }
};

TEST_F(ParticleKitTest, MeshesAndNestingAreChecked)
{
    Load(HandMadeFile{.channels = 128, .subEmitterDepth = 8}.Bytes());
    EXPECT_TRUE(file->HasEmitter("e"));

    const HandMadeFile invalid[] = {{.bitmapId = 0}, {.objectType = 2}, {.lastCorner = 3},
                                    {.channels = 0}, {.channels = 129}, {.materialId = 0},
                                    {.objectId = 0}, {.meshId = 0},     {.subEmitterDepth = 9}};
    for (const HandMadeFile& variant : invalid)
        EXPECT_THROW(Load(variant.Bytes()), CPyroException) << "case " << &variant - invalid;
}

TEST_F(ParticleKitTest, AnEmitterOutlivesItsLibraryWithoutDrawing)
{
    Start("", "burst = 1");
    library.reset();
    Run(10);
    EXPECT_EQ(emitter->GetParticleCount(), 1);
    EXPECT_TRUE(Draw().empty());
}
} // namespace
