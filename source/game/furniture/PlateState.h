#pragma once

#include <array>

/// What a table is being used for.
enum class PlateState
{
    Empty,    ///< Clean: a group may sit down.
    Occupied, ///< The group orders, or waits for its order.
    Busy,     ///< The group eats.
    Dirty,
};

/// The names that scripts use, in the order of the values.
inline constexpr std::array<const char*, 4> PlateStateNames = {"empty", "occupied", "busy", "dirty"};
