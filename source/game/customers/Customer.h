#pragma once

#include "source/game/customers/MorCharacter.h"

#include <optional>

class CustomerGroup;

/// One guest. Its group decides what it does; the customer shows the group's mood, and tells the group when it arrives
/// somewhere and when it is served. Once the group is gone it is a plain character.
class Customer : public MorCharacter
{
public:
    Customer();
    Customer(const Customer& other);

    static void RegisterLuaClass(QV::LuaState* state);
    void Setup(const QV::LuaVar& description) override;
    QV::SmartPtr<MorCharacter> Clone() const override;

    bool IsCustomer() const override { return true; }
    /// Null when it has none, or no longer.
    CustomerGroup* GetGroup() const { return group.Get(); }
    /// Anything but a group empties the link.
    void SetGroup(QV::GameNode* node);

    /// At its station's floater position while it has one.
    QV::PointF GetFloaterPosition() const override;
    void SetSelected(bool value) override;
    /// Customers have only one walking style.
    QV::utf8string GetWalkAnimation() const override { return {}; }
    void OnWalkFinished(const Target& target) override;
    void RearrangeQueue() override;
    bool OnWorkStart(WorkTask* task) override;
    void OnWorkFinish(WorkTask* task) override;

    /// Its own way out, when the description gives one.
    std::optional<QV::PointF> exit;
    bool showCustomerMoodAppearance = true;
    /// A hint about this customer has been given.
    bool hinted = false;
    /// Kept for the scripts.
    int lovesVeskaFactor = 3;

protected:
    void CollectAnimationResources(const QV::utf8string& name, AnimationCandidateList& list) const override;

private:
    void SetupExit(const QV::LuaVar& point);
    void HangOverheadBelowTop(float distance);

    QV::WeakPtr<CustomerGroup> group;
};
