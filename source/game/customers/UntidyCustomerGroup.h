#pragma once

#include "source/game/customers/CustomerGroup.h"

class DropperObject;

/// A group that plays with its order instead of eating it. A DropperObject of the level, "fakeCustomer1" or
/// "fakeCustomer2" as the products' names say, takes the main customer's place and looks; when it is done, the group
/// goes to pay. Without such a dropper it goes at once.
class UntidyCustomerGroup : public CustomerGroup
{
public:
    UntidyCustomerGroup();

    static void RegisterLuaClass(QV::LuaState* state);

    void OnOrderServed() override;
    void OnStateLeave(const QV::utf8string& oldState) override;
    void OnDropDone() override;

protected:
    void EnterState(const QV::utf8string& newState) override;
    void UpdateState(int ms) override;

private:
    void ChooseFakeCustomer();
    void StartPlaying();
    void SwapMainFor(SpriteExt& fake);
    void ShowDropperKidTip();

    QV::WeakPtr<DropperObject> fakeCustomer;
};
