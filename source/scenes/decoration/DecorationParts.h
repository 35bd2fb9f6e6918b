#pragma once

#include "engine/ui/Sprite.h"
#include "source/scenes/common/FindPart.h"

// What the decoration room's panels do with the nodes of their layout. Each skips a node that is missing.

inline void SetPartVisible(QV::GameNode* part, bool visible)
{
    if (part)
        part->SetVisible(visible);
}

/// Appends a copy of the model, without its children, and returns it. The suffix is added to its name after a "_".
template <class T>
T* AddCopy(QV::GameNode* parent, const T* model, const QV::utf8string& suffix = {})
{
    if (!parent || !model)
        return nullptr;

    const auto copy = QV::MakeSmart<T>(*model);
    if (!suffix.empty())
        copy->SetName(model->GetName() + "_" + suffix);
    parent->AddChildShared(copy);
    return copy.Get();
}

/// Shows the small picture of a product in that colour.
inline void ShowColorIcon(QV::Sprite* sprite, const QV::utf8string& color)
{
    if (sprite)
        sprite->SetImageById("icon_" + color + ":metagame_ui");
}
