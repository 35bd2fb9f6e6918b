#pragma once

#include "engine/core/BaseObject.h"
#include "engine/script/LuaObject.h"

#include <vector>

/// A profile's counters over the whole game. Their keys lie directly in the profile's saved table.
class GameStatistics : public QV::BaseObject, public QV::LuaObject
{
public:
    GameStatistics();

    static void RegisterLuaClass(QV::LuaState* state);
    /// Nothing is copied into the object's own table.
    void Setup(const QV::LuaVar& profile) override;
    void Save(const QV::LuaVar& profile) const;
    void Merge(const GameStatistics& other);

    /// Each text is listed once.
    void AddChoice(const QV::utf8string& choice);
    void IncrementHotProductsServed() { ++hotProductsServed; }

    // The store bonuses at the end of a shift; false outside a restaurant level.

    /// Some ingredient has a stock, and none that counts has less than its maximum.
    static bool CheckFullStockBonus();
    /// Every table in use is clean, and at least one of them can get dirty.
    static bool CheckCleanTablesBonus();

    /// By the hero.
    float pixelsTraveled = 0;
    int numTimesQuickBonus = 0;
    int hotProductsServed = 0;
    /// Of the levels finished since the program started; not saved.
    int totalScore = 0;

private:
    std::vector<QV::utf8string> choicesMade;
};
