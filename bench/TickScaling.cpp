// What one frame costs for each animated node, in a small and in a large scene, while 1% of the nodes die and are
// replaced every frame. A search per node, or a walk of the animation tree per death, would show in the ratio.

#include "bench/Ratio.h"
#include "engine/scene/Modifiers.h"
#include "engine/script/LuaState.h"
#include "engine/script/ObjectFactory.h"
#include "tests/engine/core/support/ScopedService.h"
#include "tests/engine/scene/support/SceneWorld.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace
{

using namespace QV;

constexpr int SmallScene = 2000;
constexpr int LargeScene = 20000;
constexpr int NodesPerDeath = 100;

GameNode* AddAnimatedNode(GameNode& scene)
{
    GameNode* node = scene.AddChildShared(MakeSmart<GameNode>());
    const auto move = ModifierLocationLine::CreateTo(node, 100, 100, 1000, false, Easing::EaseInOut);
    move->SetRepeatCount(ModifierFraction::Forever);
    AnimTree::AddGroupToCurrentScene()->Add(move);
    return node;
}

void TickAndPurge(benchmark::State& state, int nodeCount)
{
    LuaState lua;
    const Testing::ScopedService luaEntry{&Services::luaState, &lua};
    lua.RunFile(MORSELLA_SOURCE_DIR "/data/engine/core.lua");
    ObjectFactory factory(&lua);
    SceneWorld world(factory);

    std::vector<GameNode*> nodes(nodeCount);
    for (GameNode*& node : nodes)
        node = AddAnimatedNode(*world.scene);
    world.Frame();

    std::minstd_rand random;
    for (auto _ : state)
    {
        state.PauseTiming();
        for (int death = 0; death < nodeCount / NodesPerDeath; ++death)
        {
            GameNode*& node = nodes[random() % nodes.size()];
            node->SetObsolete(true);
            node = AddAnimatedNode(*world.scene);
        }
        state.ResumeTiming();
        world.Frame();
    }
}

void TickSmallScene(benchmark::State& state)
{
    TickAndPurge(state, SmallScene);
}

void TickLargeScene(benchmark::State& state)
{
    TickAndPurge(state, LargeScene);
}

BENCHMARK(TickSmallScene)->Unit(benchmark::kMicrosecond);
BENCHMARK(TickLargeScene)->Unit(benchmark::kMicrosecond);
const Ratio tickScaling("tick_scaling", "TickLargeScene", "TickSmallScene", double{SmallScene} / LargeScene);

} // namespace
