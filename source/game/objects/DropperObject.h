#pragma once

#include "source/game/customers/MorCharacter.h"
#include "source/game/customers/iDropper.h"

#include <vector>

/// The character that stands in for an untidy customer. The scripts play the drop, and then call "onDropDone".
class DropperObject : public MorCharacter, public iDropper
{
public:
    DropperObject();
    /// The copy acts for no group.
    DropperObject(const DropperObject& other);

    static void RegisterLuaClass(QV::LuaState* state);
    QV::SmartPtr<MorCharacter> Clone() const override;

    const QV::utf8string& GetDropProductName() const { return dropProductName; }
    void SetDropProductName(const QV::utf8string& buttonName) override { dropProductName = buttonName; }
    void AddGroup(CustomerGroup* group) override;
    void ClearGroups() override { groups.clear(); }
    /// Tells every listed group that still exists, as often as it is listed. The list stays.
    void OnDropDone();

private:
    std::vector<QV::WeakPtr<CustomerGroup>> groups;
    QV::utf8string dropProductName;
};
