#pragma once

#include "source/game/customers/CustomerGroup.h"

class SpecialStationTable;

/// A group at a SpecialStationTable, whose "Eating" is a series of gestures that the level's script drives. It goes on
/// losing patience meanwhile, but not in the state "HidingGesture", which the script sets and in which the hearts fade.
class GestureCustomerGroup : public CustomerGroup
{
public:
    GestureCustomerGroup();

    static void RegisterLuaClass(QV::LuaState* state);
    bool CanMoodDrop() const override;

    /// The present mood starts anew, with full hearts.
    void ResetMoodStep();
    /// Points at the script's "tipTarget", once for a profile.
    void DoGestureTip();

    /// Both are only counted for the scripts.
    int step = 0;
    int numberOfSteps = 1;

protected:
    void EnterState(const QV::utf8string& newState) override;
    void UpdateHearts(int ms) override;

private:
    void ReleaseWaitingHero();
    void UpdateEatingHearts(int ms);

    /// A lone guest has given up the table by the time that it walks to the counter.
    QV::WeakPtr<SpecialStationTable> station;
};
