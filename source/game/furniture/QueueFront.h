#pragma once

#include <optional>

class Character;

/// The line at whose front the character has its place, in whichever queue; empty when it has none there.
std::optional<int> FindLineLedBy(const Character& character);

/// A character at the front of a line gives up its place, and the others move up. Any other keeps its own.
void LeaveFrontOfLine(Character& character);

/// The same from any place in a queue. Does nothing for a character that holds none.
void LeaveQueue(Character& character);
