#include "engine/platform/particles/IPyroParticleEmitter.h"
#include "tests/engine/graphics/support/GraphicsTest.h"
#include "tests/engine/particles/support/ParticleTest.h"
#include "tests/engine/platform/support/Damage.h"

namespace QV
{
namespace
{

constexpr const char* effect = R"(
[[emitter]]
name = "e"
repeats = true
areaWidth = 9

[[emitter.layer]]
shape = "square"
burst = 1
rate = [3, 1]
life = 1
speed = 5
drag = 1
gravity = [1, 2, 3]
spin = [1, 2, 3]
sizeOverLife = [1, 2, 3, 2, 1]
alphaOverLife = [0, 1, 1, 1, 0]
size = 3
color = ["#102030", "#ffffff"]
emitter = [{layer = [{shape = "square", burst = 1, size = 2}]}]
)";

class DamagedParticlesTest : public WithParticles<GraphicsTest>
{
protected:
    DamagedParticlesTest() { SetScreenSize(8, 8); }

    void Play(PyroParticles::IPyroParticleEmitter& emitter)
    {
        for (const float seconds : {0.016f, 0.1f, 0.5f})
        {
            emitter.Move(seconds, 4, 4, true);
            emitter.Advance(seconds);
        }
        Render([&](Graphics& graphics) {
            particleManager.SetGraphics(&graphics);
            emitter.Render();
            particleManager.SetGraphics(nullptr);
        });
    }
};

TEST_F(DamagedParticlesTest, PlayOrAreRefused)
{
    const std::string sample = Testing::MakeParticleFile(effect);
    Testing::ReadDamagedCopies({sample}, Testing::FileKind::Binary, [&](const std::string& bytes) {
        content.Write("fx.pyro", bytes);
        TakeLog();
        ParticleLibrary library(&particleManager);
        if (library.Load("fx.pyro") != ParticleLibrary::Loaded)
        {
            EXPECT_NE(TakeLog(), "") << "refused without a word";
            return false;
        }

        for (int index = 0; library.HasEmitterIndex(index); ++index)
        {
            if (const auto emitter = library.CreateEmitterInstance(library.GetEmitterName(index)))
                Play(*emitter);
        }
        return true;
    });
}

} // namespace
} // namespace QV
