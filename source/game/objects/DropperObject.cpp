#include "source/game/objects/DropperObject.h"

#include "engine/script/LuaClass.h"
#include "source/game/customers/CustomerGroup.h"

DropperObject::DropperObject()
{
    SetLuaClass("DropperObject");
}

DropperObject::DropperObject(const DropperObject& other) : MorCharacter(other), dropProductName(other.dropProductName)
{
    SetLuaClass("DropperObject");
}

void DropperObject::RegisterLuaClass(QV::LuaState* state)
{
    QV::LuaClass<DropperObject, MorCharacter>(state, "DropperObject")
        .Method("onDropDone", &DropperObject::OnDropDone)
        .Property("dropProductName", &DropperObject::GetDropProductName, &DropperObject::SetDropProductName);
}

QV::SmartPtr<MorCharacter> DropperObject::Clone() const
{
    return QV::MakeSmart<DropperObject>(*this);
}

void DropperObject::AddGroup(CustomerGroup* group)
{
    groups.emplace_back(group);
}

void DropperObject::OnDropDone()
{
    // A group's hooks may hand this dropper to the next group.
    const auto waiting = groups;
    for (const auto& link : waiting)
    {
        if (const auto group = link.Lock())
            group->OnDropDone();
    }
}
