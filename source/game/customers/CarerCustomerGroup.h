#pragma once

#include "source/game/customers/CustomerGroup.h"

class Chair;

/// A carer who looks after a baby at a special table, whose first two chairs are the cradles.
///
/// While nobody is served, a level object (the table's "carerCharacter") is shown in the carer's place. The carer
/// thinks at a cradle, walks to the action position of the product and orders there. Instead of storming out, she calms
/// the baby and takes it back to the cradle first.
class CarerCustomerGroup : public CustomerGroup
{
public:
    CarerCustomerGroup();

    static void RegisterLuaClass(QV::LuaState* state);
    /// Also reads "entrance", the point at which the carer leaves.
    void Setup(const QV::LuaVar& description) override;

    /// What is appended to the carer's animation and emotion names, such as "_girl"; empty when the table has none.
    QV::utf8string GetBabyId() const;
    void ResetMoodStep();
    virtual void SetCarerCharacterVisible(bool shown);

    /// The mood drops while she eats too, but not while she walks with the baby or calms it.
    bool CanMoodDrop() const override;
    void Leave(bool satisfied) override;
    /// The checkout does not send a carer away: her script calls "leave" when she is done.
    void LeaveSatisfied() override {}
    void SeatCustomers() override;
    void ShowThinking() override;
    void OnCustomerArrived(Customer* customer, const Target& target) override;
    QV::GameNode* GetClickTarget(QV::GameNode* node) const override { return node; }
    QV::PointF GetOverheadPosition(const QV::PointF& point, const QV::GameNode*) const override { return point; }

protected:
    void EnterState(const QV::utf8string& newState) override;
    void UpdateState(int ms) override;
    void WalkToTable() override;
    void LeaveRoom() override;
    void UpdateHearts(int ms) override;

private:
    Chair* GetCradle() const;
    SpriteExt* FindCarerCharacter();
    void SetCarerVisible(bool shown);
    void SetBabyObjectVisible(bool shown);
    void SetBalloonAt(const QV::PointF& point);
    void RemoveOwnOverhead();
    void PlayCarerAnimation(const char* nameKey);

    void PrepareState(const QV::utf8string& newState);
    void WaitForTable();
    void RequestTable();
    int GetActionIndex() const;
    /// Both are false when the carer is there already.
    bool WalkToActionPosition();
    bool WalkToCradle();
    void StartOrdering();
    void CalmBaby();

    Timer calmTimer;
    /// From 0; the table's lists "babyId" and "babyObjects" count from 1.
    int cradleIndex = 0;
    QV::PointF entrancePoint;
    /// Remembered, because the carer character is shown again after the table is released.
    QV::utf8string carerCharacterName;
};
