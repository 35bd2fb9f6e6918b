#pragma once

#include "source/cm/world/Character.h"

#include <optional>

/// The direction that a task turns its actor to, or none. Scripts write a direction's name, and anything else for none.
class Facing
{
public:
    Facing() = default;
    Facing(Character::Direction direction) : direction(direction) {}

    void ApplyTo(Object& object) const;

    void FromLua(const QV::LuaVar& value);
    void ToLua(QV::LuaVar& out) const;

private:
    std::optional<Character::Direction> direction;
};
