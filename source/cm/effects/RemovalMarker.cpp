#include "source/cm/effects/RemovalMarker.h"

#include "engine/scene/GameNode.h"

void MarkNodeReadyForRemove(QV::GameNode* node)
{
    if (!node)
        return;

    node->GetLuaTable().SetField("readyForRemove", true);
    node->SetVisible(false);
    node->SetObsolete(true);
}

bool IsNodeOnItsWayOut(const QV::GameNode& node)
{
    return node.IsObsolete() || node.GetLuaTable().GetField("readyForRemove").ToBool();
}
