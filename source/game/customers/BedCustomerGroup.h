#pragma once

#include "source/game/customers/CustomerGroup.h"

/// Patients who lie in a bed. The bed's fake customer stands in for them while they come and go, and instead of going
/// to pay they ask for their bed to be cleaned. Only the level's script ends the two "AskClean..." states.
class BedCustomerGroup : public CustomerGroup
{
public:
    BedCustomerGroup();

    static void RegisterLuaClass(QV::LuaState* state);

    /// From a dirty bed they change to any other.
    bool CanUseTable(const Table* candidate) const override;
    /// A bed that was in use becomes dirty, and any other empty: a dirty one too.
    void ReleaseTable() override;
    bool CanMoodDrop() const override;
    void OnStepDone() override;

    /// While they ask for cleaning: the customers sit up, and the hearts stand still for good.
    virtual void DoCleaningAppearance();
    virtual void ShowFakeCustomer(bool show);

protected:
    void EnterState(const QV::utf8string& newState) override;
    void UpdateHearts(int ms) override;

private:
    void AskForCleaning();
    bool LeaveDirtyBed();
    void ShowBedTip();
    static bool HasBedBeneath(const Table& bed);

    bool cleaningAppearanceShown = false;
    /// The last overhead that the hearts hung on.
    QV::WeakPtr<QV::GameNode> heartAnchor;
};
