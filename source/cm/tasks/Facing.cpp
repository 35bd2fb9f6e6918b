#include "source/cm/tasks/Facing.h"

void Facing::ApplyTo(Object& object) const
{
    if (direction)
        object.SetDirection(*direction);
}

void Facing::FromLua(const QV::LuaVar& value)
{
    const int index = value.ToEnumIndex(Character::DirectionNames);
    direction = index >= 0 ? std::optional(static_cast<Character::Direction>(index)) : std::nullopt;
}

void Facing::ToLua(QV::LuaVar& out) const
{
    if (direction)
        out = QV::LuaVar(out.GetState(), Character::DirectionNames[*direction]);
    else
        out.SetNil();
}
