#pragma once

#include "engine/core/BaseObject.h"
#include "engine/script/LuaObject.h"

class Task;

/// Awards the bonus for cleaning tables in quick succession, and at the end of the shift those for a clean and a fully
/// stocked store. The amounts and times are among the "values" of the global "levelDesc".
class BonusManager : public QV::BaseObject, public QV::LuaObject
{
public:
    BonusManager();

    static void RegisterLuaClass(QV::LuaState* state);

    /// Any work begins: a cleaning counts towards the combo, and the hero's other work breaks it. Both ignore null.
    void OnWorkTaskAdded(Task* task);
    /// A cleaning is done, and from the second of a combo on it is rewarded.
    void OnWorkTaskRemoved(Task* task);
    void Update(int ms);

    /// Shows the store bonuses that are due, one after the other.
    void AwardStoreBonuses();
    /// False until they have had their time.
    bool IsIdle() const { return storeBonusRemaining <= 0; }
    /// Shows that entry of the global "floaters" in the middle of the screen, with that value as its score.
    static void ShowStoreBonus(const QV::utf8string& tipKey, const QV::utf8string& bonusKey);

private:
    /// The time that the whole combo may take: every bonus adds the allowance of one more cleaning.
    double GetComboLimit() const { return (static_cast<double>(cleanTime) + comboWindow) * comboMultiplier; }
    int GetBonusLevel() const;

    int comboCount = 0;
    int comboMultiplier = 1;
    /// In ms. The last two are those of the latest cleaning.
    int comboElapsed = 0;
    int comboWindow = 7000;
    int cleanTime = 2000;
    bool heroCleanPending = false;
    bool heroComboActive = false;
    bool cleanerComboActive = false;

    int storeBonusRemaining = 0;
};
