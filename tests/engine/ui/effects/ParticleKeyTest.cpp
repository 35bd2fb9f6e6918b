#include "engine/particles/ParticleClasses.h"
#include "engine/particles/ParticleManager.h"
#include "engine/ui/effects/EffectClasses.h"
#include "engine/ui/effects/ParticleEffect.h"
#include "tests/engine/io/support/IoTest.h"
#include "tests/engine/platform/support/Media.h"
#include "tests/engine/scene/support/SceneTest.h"

namespace QV
{
namespace
{

// A base of its own, so that the kit outlives the effects and their files.
struct ParticleKit
{
    ParticleManager manager;
    Testing::ScopedService<ParticleManager> entry{&Services::particleManager, &manager};
};

class ParticleKeyTest : public ParticleKit, public WithScene<IoTest>
{
};

TEST_F(ParticleKeyTest, ADescriptionDropsAnEffectIntoItsTargetAtEveryInterval)
{
    manager.Initialize(nullptr);
    RegisterParticleClasses(factory);
    RegisterEffectClasses(factory);
    content.Write("fx.pyro", Testing::MakeParticleFile("[[emitter]]\nname = 'puff'\nlayer = [{burst = 1, life = 9}]"));
    AddResources("['fx.pyro'] = {class = 'Pyro', id = 'fx', sections = 'effects'}");
    const GameNode& target = AddToScene("GameNode", "{}", "target");

    Run(R"(scene:beginAnimation()
           scene:addSequentialAnimation(1, {particle = "fx", section = "effects", emitter = "puff", target = target,
                                            ex = 3, ey = 4, scale = 2, interval = 500, loopCount = 3}))");
    Advance(999);
    EXPECT_EQ(target.GetChildren().size(), 1u);
    Advance(1500);
    EXPECT_EQ(target.GetChildren().size(), 3u);

    const auto* effect = dynamic_cast<ParticleEffect*>(target.GetFirstChild());
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetLocation(), PointF(3, 4));
    EXPECT_EQ(effect->GetScale(), PointF(2, 2));
}

} // namespace
} // namespace QV
