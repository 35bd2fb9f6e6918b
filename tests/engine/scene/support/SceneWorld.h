#pragma once

#include "engine/scene/AnimTree.h"
#include "engine/scene/GameTree.h"

namespace QV
{

class ObjectFactory;

/// A node tree and an animation tree, entered in the services, with one current scene and no application around them.
/// Scripts know them as `gameTree`, `QV.animTree` and `scene`. It needs the services' Lua state, and must die first.
class SceneWorld
{
public:
    static constexpr int FrameMs = 16;

    /// Registers the scene graph's classes with the factory.
    explicit SceneWorld(ObjectFactory& objectFactory);
    ~SceneWorld();

    /// One frame of that length: both trees are ticked, then purged.
    void Frame(int ms = FrameMs);
    /// Exactly that much time, in frames of at most FrameMs.
    void Advance(int ms);

    const std::shared_ptr<AnimTree> animTree;
    SmartPtr<GameTree> gameTree;
    /// A plain node at the origin, below the root, that has an animation group.
    SmartPtr<GameNode> scene;
};

} // namespace QV
