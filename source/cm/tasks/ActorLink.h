#pragma once

#include "engine/scene/GameNode.h"

class Actor;

/// A weak link to an actor. It lasts as long as the actor's node; an actor that is no node is never linked.
class ActorLink
{
public:
    explicit ActorLink(Actor* actor = nullptr);

    /// Both are null once the node is gone.
    Actor* Get() const { return node.IsExpired() ? nullptr : actor; }
    QV::GameNode* GetNode() const { return node.Get(); }

private:
    Actor* actor;
    QV::WeakPtr<QV::GameNode> node;
};
