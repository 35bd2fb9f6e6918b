#include "source/cm/progress/ProductGroups.h"

#include "engine/core/Numeric.h"
#include "engine/script/LuaState.h"
#include "source/cm/progress/Player.h"

using namespace QV;

LuaVar GetProductGroup(int episode)
{
    return GetLuaGlobal("productGroups").GetAt(episode);
}

LuaVar GetProductGroupField(int episode, const utf8string& group)
{
    return GetProductGroup(episode).GetField(group);
}

int GetProductGroupStepGoal(int episode, const utf8string& group, int step)
{
    return step < 1 ? 0 : GetProductGroupField(episode, group).GetAt(step).Get("goal", 0);
}

int GetProductGroupStepProgress(int episode, const utf8string& group, int step)
{
    Player* player = GetCurrentPlayer();
    if (step < 1 || !player)
        return 0;

    double progress = player->GetProductCount(episode, group);
    for (int earlier = 1; earlier < step; ++earlier)
        progress -= GetProductGroupStepGoal(episode, group, earlier);
    return Truncate(progress);
}

LuaVar GetCurrentShopDesc()
{
    const Player* player = GetCurrentPlayer();
    return player ? GetLuaGlobal("shopDesc").GetField(player->GetRoom()) : LuaVar();
}
