#pragma once

/// The node tags that tell the things on a tray apart. Scripts know them by number.
namespace ProductTag
{
/// A product that the player may click away, and one that they may not.
inline constexpr int Removable = 33;
inline constexpr int Fixed = 42;
/// It is melting, being delivered or being thrown away, and keeps its slot until that is over.
inline constexpr int Leaving = 66;
/// The pale icon of a product still to be made. It takes no slot.
inline constexpr int Placeholder = 99;
/// A product in a slot that a challenge has blocked. It cannot be delivered.
inline constexpr int Blocked = 100;
} // namespace ProductTag
