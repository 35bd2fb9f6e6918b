#pragma once

#include "engine/scene/GameNode.h"

/// The first node of that name below `root`, if it is a T. A null root has no parts, so searches can be nested:
///
///     FindPart<Label>(FindPart(scene, "hud_coins"), "label")
template <class T = QV::GameNode>
T* FindPart(const QV::GameNode* root, const QV::utf8string& name)
{
    return root ? root->FindChild<T>(name) : nullptr;
}
