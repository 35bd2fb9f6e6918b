#include "source/game/furniture/Table.h"
#include "source/game/level/MorLevel.h"
#include "source/game/profile/GameStatistics.h"
#include "source/game/tray/IngredientButton.h"

bool GameStatistics::CheckFullStockBonus()
{
    const MorLevel* level = GetCurrentMorLevel();
    if (!level)
        return false;

    bool anyStock = false;
    for (const auto& button : level->CollectInGameLayer<IngredientButton>(false))
    {
        const int maximum = button->CalcValueI("initialMaxStock", 0);
        if (maximum == 0 || !button->IsVisible())
            continue;
        if (button->GetStock() < maximum && button->GetLuaField("failChallengeOnStockEmpty").AsBool())
            return false;
        anyStock = true;
    }
    return anyStock;
}

bool GameStatistics::CheckCleanTablesBonus()
{
    if (!GetCurrentMorLevel())
        return false;

    bool anyGetsDirty = false;
    for (const auto& table : CollectLevelTables(false))
    {
        if (!table->IsUsedInGameplay())
            continue;
        if (table->GetPlateState() != PlateState::Empty)
            return false;
        anyGetsDirty |= !table->autoClean;
    }
    return anyGetsDirty;
}
