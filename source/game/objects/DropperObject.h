#pragma once

#include "source/game/customers/MorCharacter.h"

#include <vector>

class CustomerGroup;

/// The character that stands in for an untidy customer. The scripts play the drop, and then call "onDropDone".
class DropperObject : public MorCharacter
{
public:
    DropperObject();
    /// The copy acts for no group.
    DropperObject(const DropperObject& other);

    static void RegisterLuaClass(QV::LuaState* state);
    QV::SmartPtr<MorCharacter> Clone() const override;

    /// The name of the ingredient button whose stock it scatters.
    const QV::utf8string& GetDropProductName() const { return dropProductName; }
    void SetDropProductName(const QV::utf8string& buttonName) { dropProductName = buttonName; }
    void AddGroup(CustomerGroup* group);
    void ClearGroups() { groups.clear(); }
    /// Tells every listed group that still exists, as often as it is listed. The list stays.
    void OnDropDone();

private:
    std::vector<QV::WeakPtr<CustomerGroup>> groups;
    QV::utf8string dropProductName;
};
