#pragma once

#include <array>

/// The levels of a customer group's mood. They are plain numbers, because the game and the scripts count with them.
namespace Mood
{
inline constexpr int Angry = 0;
inline constexpr int Annoyed = 1;
inline constexpr int Normal = 2;
inline constexpr int Happy = 3;
inline constexpr int Ecstatic = 4;
inline constexpr int LevelCount = 5;

/// Also the endings of the values that depend on the mood, such as "moneyPerProductHappy".
inline constexpr std::array<const char*, LevelCount> Names = {"Angry", "Annoyed", "Normal", "Happy", "Ecstatic"};
} // namespace Mood
