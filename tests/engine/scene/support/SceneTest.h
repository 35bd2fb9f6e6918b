#pragma once

#include "tests/engine/core/support/Printers.h"
#include "tests/engine/scene/support/SceneWorld.h"
#include "tests/engine/script/support/ScriptTest.h"

namespace QV
{

/// Adds the trees and their frames (see SceneWorld) to ScriptTest or to any fixture derived from it:
/// `class ButtonTest : public WithScene<GraphicsTest>`.
template <class Fixture>
class WithScene : public Fixture, public SceneWorld
{
protected:
    WithScene() : SceneWorld(this->factory) {}

    /// Creates a node like Create and adds it to the scene, which is then its only holder.
    template <class T = GameNode>
    T& AddToScene(LuaText className, LuaText description = "{}", LuaText global = "")
    {
        const SmartPtr<T> node = this->template Create<T>(className, description, global);
        scene->AddChild(node.Get());
        return *node;
    }
};

using SceneTest = WithScene<ScriptTest>;

} // namespace QV
