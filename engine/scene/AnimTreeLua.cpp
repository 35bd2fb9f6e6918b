#include "engine/scene/AnimTree.h"

#include "engine/script/LuaClass.h"

namespace QV
{

namespace
{

// Scripts name an animation by its modifier or by its name.
ModifierPtr ToAnimation(const LuaVar& value)
{
    return value.IsString() ? AnimTree::FindAnimation(value.ToString()) : SharedFrom(value.ToObject<Modifier>());
}

GameNode* ToScene(const LuaVar& value)
{
    auto* node = value.ToObject<GameNode>();
    return node && node->GetAnimationGroup() ? node : nullptr;
}

// Takes a name, a scene or {scene, name}; without a scene the group goes to the current one.
ModifierPtr NewSceneAnimation(const LuaVar& value)
{
    GameNode* scene = ToScene(value);
    if (!scene)
        scene = ToScene(value.GetAt(1));
    if (!scene && AnimTree::Get())
        scene = AnimTree::Get()->GetCurrentScene();

    const LuaVar name = value.IsString() ? value : value.GetAt(2);
    return scene ? AnimTree::AddGroupToScene(scene, name.ToStringView()) : nullptr;
}

} // namespace

void AnimTree::RegisterLuaClass(LuaState* state)
{
    LuaClass<AnimTree, ModifierRoot>(state, "AnimTree");

    LuaVar engine = state->GetGlobals()["QV"].EnsureTable();
    engine["pauseAnimation"] = &AnimTree::PauseAnimation;
    engine["cancelAnimation"] = [](const LuaVar& value) { CancelModifier(ToAnimation(value)); };
    engine["completeAnimation"] = [](const LuaVar& value) { CompleteModifier(ToAnimation(value)); };
    engine["completeAnimations"] = &AnimTree::CompleteAll;
    engine["anim"]["get"] = &AnimTree::FindAnimation;
    engine["anim"]["animation"] = NewSceneAnimation;
}

} // namespace QV
