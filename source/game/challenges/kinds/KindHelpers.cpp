#include "source/game/challenges/kinds/KindHelpers.h"

#include "engine/core/Rand.h"
#include "source/game/level/MorLevel.h"
#include "source/game/tray/IngredientButton.h"

Tray* GetHeroTray()
{
    const MorLevel* level = GetCurrentMorLevel();
    return level ? level->FindTrayFor(nullptr) : nullptr;
}

std::vector<QV::utf8string> GetPossibleProductNames()
{
    const MorLevel* level = GetCurrentMorLevel();
    return level ? level->GetPossibleProducts().GetNames() : std::vector<QV::utf8string>();
}

std::span<CheckoutFloaterSequence::Payment> GetOpenPayments()
{
    const MorLevel* level = GetCurrentMorLevel();
    if (!level || !level->GetCheckout())
        return {};
    return level->GetCheckout()->GetPayments();
}

StockTotals CountStocks()
{
    const Level* level = GetCurrentLevel();
    if (!level)
        return {};

    StockTotals totals;
    for (const auto& button : level->CollectInGameLayer<IngredientButton>(false))
    {
        const int capacity = button->CalcValueI("initialMaxStock", 0);
        if (capacity > 0 && !button->GetLuaField("dontUseInLevel").ToBool())
        {
            totals.capacity += capacity;
            totals.stock += button->GetStock();
        }
    }
    return totals;
}

void ShowTextAt(const SpriteExt* sprite, const QV::utf8string& textId)
{
    MorLevel* level = GetCurrentMorLevel();
    if (!level || !sprite || textId.empty())
        return;

    const QV::PointF position = sprite->GetFloaterPosition();
    level->CreateTextFloater(textId, position.x, position.y);
}

int DrawBetween(const QV::LuaVar& entry, const char* minKey, const char* maxKey)
{
    const int low = entry.GetField(minKey).ToInt();
    const int high = entry.GetField(maxKey).ToInt();
    return low + QV::GetRandom().NextInt(high - low);
}
