#include "source/dialogs/level/ProductChooser.h"

#include "engine/core/KeepAlive.h"
#include "engine/core/text/Format.h"
#include "engine/script/LuaClass.h"
#include "source/cm/progress/EpisodesConfig.h"
#include "source/cm/progress/ProductGroups.h"
#include "source/cm/world/Object.h"
#include "source/game/hints/HintHelpers.h"
#include "source/game/level/MorLevel.h"
#include "source/game/profile/MorPlayer.h"

using namespace QV;

namespace
{

/// From this state on a step no longer makes its stations sparkle.
constexpr int StepSeen = 7;
constexpr int ChooserTutorialStage = 4;

int GetEpisode(const Player& player)
{
    return ClampToEpisodeCount(player.GetEpisode());
}

bool IsUnlocked(Player& player, const utf8string& group, int step)
{
    return player.GetProductGroupState(GetEpisode(player), group, step) > 0;
}

LuaVar DescribeStep(Player& player, const Object& station, int step)
{
    const utf8string& group = station.GetProductGroup();
    LuaVar table = station.GetLuaTable().NewTable();
    table["group"] = group;
    table["step"] = step;
    table["unlocked"] = IsUnlocked(player, group, step);
    table["selected"] = station.GetProductChoice() == step;
    table["progress"] = std::max(0, GetProductGroupStepProgress(GetEpisode(player), group, step));
    table["goal"] = GetProductGroupStepGoal(GetEpisode(player), group, step);
    return table;
}

} // namespace

ProductChooser::ProductChooser()
{
    SetLuaClass("ProductChooser");
    SetModal(false);
    doDarkenBackground = false;
}

void ProductChooser::RegisterLuaClass(LuaState* state)
{
    LuaClass<ProductChooser, MorDialog>(state, "ProductChooser").Method("pick", &ProductChooser::Pick);
}

Object* ProductChooser::GetCurrentObject() const
{
    return station.Get();
}

void ProductChooser::ShowForObject(Object* newStation)
{
    station = newStation;
    Player* player = GetCurrentPlayer();
    if (!newStation || !player)
        return;

    const utf8string& group = newStation->GetProductGroup();
    const int stepCount = GetProductGroupField(GetEpisode(*player), group).Length();
    LuaVar choices = GetLuaTable().NewTable();
    for (int step = 1; step <= stepCount; ++step)
    {
        choices.Append(DescribeStep(*player, *newStation, step));
        if (IsUnlocked(*player, group, step))
            player->RaiseProductGroupState(GetEpisode(*player), group, step, StepSeen);
    }
    CallHook("showChoices", choices);
}

void ProductChooser::Pick(int step)
{
    const auto self = KeepAlive(this);
    const SmartPtr<Object> picked = station.Lock();
    Player* player = GetCurrentPlayer();
    const Level* level = GetCurrentMorLevel();
    if (!picked || !player || !level || !IsUnlocked(*player, picked->GetProductGroup(), step))
        return;

    // Every place of the group is stored: one without a stored choice would be dealt another at the next start.
    const int previous = picked->GetProductChoice();
    for (const SmartPtr<Object>& object : level->CollectInGameLayer<Object>())
    {
        if (object->GetProductGroup() != picked->GetProductGroup())
            continue;
        if (object->productPlace == picked->productPlace)
            object->SetProductChoice(step);
        else if (object->GetProductChoice() == step)
            object->SetProductChoice(previous);
        player->SetUpgradeSelection(object->GetUpgradeKey(), IntToString(object->GetProductChoice()), false);
    }
    SavePlayers();
    Close();
}

void ProductChooser::Close()
{
    if (GetLuaField("closed").ToBool())
        return;

    const auto self = KeepAlive(this);
    GetLuaField("closed") = true;
    MorDialog::Close();
    if (MorLevel* level = GetCurrentMorLevel())
        level->OnProductChooserClosed();
}

void ProductChooser::OnShowAnimationFinished()
{
    MorDialog::OnShowAnimationFinished();
    MorPlayer* player = GetCurrentMorPlayer();
    if (player && ShowTipOnce("PRODUCT_CHOOSER_TIP", this, HintDialogDescription::Pointer::Auto))
        player->shopTutorialStage = std::max(player->shopTutorialStage, ChooserTutorialStage);
}
