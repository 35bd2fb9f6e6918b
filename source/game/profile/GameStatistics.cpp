#include "source/game/profile/GameStatistics.h"

#include "engine/script/LuaClass.h"
#include "source/game/profile/SavedLists.h"

GameStatistics::GameStatistics()
{
    SetLuaClass("GameStatistics");
}

void GameStatistics::RegisterLuaClass(QV::LuaState* state)
{
    QV::LuaClass<GameStatistics, LuaObject>(state, "GameStatistics")
        .Getter("pixelsTraveled", &GameStatistics::pixelsTraveled);
}

void GameStatistics::Setup(const QV::LuaVar& profile)
{
    profile.Read("pixelsTraveled", pixelsTraveled);
    profile.Read("numTimesQuickBonus", numTimesQuickBonus);
    profile.Read("hotProductsServed", hotProductsServed);
    LoadUniqueTexts(profile.GetField("choicesMade"), choicesMade);
}

void GameStatistics::Save(const QV::LuaVar& profile) const
{
    profile.SetField("pixelsTraveled", pixelsTraveled);
    profile.SetField("numTimesQuickBonus", numTimesQuickBonus);
    profile.SetField("hotProductsServed", hotProductsServed);
    profile.SetField("choicesMade", choicesMade);
}

void GameStatistics::Merge(const GameStatistics& other)
{
    pixelsTraveled = std::max(pixelsTraveled, other.pixelsTraveled);
    numTimesQuickBonus = std::max(numTimesQuickBonus, other.numTimesQuickBonus);
    hotProductsServed = std::max(hotProductsServed, other.hotProductsServed);
    for (const QV::utf8string& choice : other.choicesMade)
        AddChoice(choice);
}

void GameStatistics::AddChoice(const QV::utf8string& choice)
{
    AddUniqueText(choicesMade, choice);
}
