#include "tests/engine/scene/support/SceneWorld.h"

#include "engine/core/Services.h"
#include "engine/scene/SceneClasses.h"
#include "engine/script/LuaState.h"

#include <algorithm>

namespace QV
{
namespace
{

class BareScene : public GameNode
{
public:
    explicit BareScene(ModifierPtr group) : group(std::move(group)) {}

    ModifierPtr GetAnimationGroup() const override { return group; }

private:
    ModifierPtr group;
};

// The Lua classes have to exist before the first object of theirs does.
std::shared_ptr<AnimTree> RegisterAndCreateTree(ObjectFactory& factory)
{
    RegisterSceneClasses(factory);
    return std::make_shared<AnimTree>();
}

} // namespace

SceneWorld::SceneWorld(ObjectFactory& objectFactory)
    : animTree(RegisterAndCreateTree(objectFactory)), gameTree(MakeSmart<GameTree>(LuaState::GetCurrent())),
      scene(MakeSmart<BareScene>(animTree->Add(std::make_shared<ModifierRoot>())))
{
    GetServices().animTree = animTree.get();
    GetServices().gameTree = gameTree.Get();
    gameTree->AddChildShared(scene);
    animTree->SetCurrentSceneSource([this] { return scene.Get(); });
    GetLuaGlobals()["scene"] = scene;
    GetLuaGlobals()["QV"]["animTree"] = animTree;
}

SceneWorld::~SceneWorld()
{
    GetServices().gameTree = nullptr;
    scene.Reset();
    gameTree.Reset();
    GetServices().animTree = nullptr;
}

void SceneWorld::Frame(int ms)
{
    gameTree->Update(ms);
    animTree->Update(ms);
    gameTree->RemoveObsoleteNodes();
    animTree->Prune();
}

void SceneWorld::Advance(int ms)
{
    for (int left = ms; left > 0; left -= FrameMs)
        Frame(std::min(left, FrameMs));
}

} // namespace QV
