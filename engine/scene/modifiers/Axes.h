#pragma once

namespace QV
{

/// Which coordinates a modifier writes. The other one is left to whatever else animates the node.
struct Axes
{
    bool x = true;
    bool y = true;
};

inline constexpr Axes OnlyX{true, false};
inline constexpr Axes OnlyY{false, true};

} // namespace QV
