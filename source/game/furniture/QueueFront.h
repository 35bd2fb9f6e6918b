#pragma once

#include <optional>

class Character;

/// The line at whose front the character has its place, in whichever queue; empty when it has none there.
std::optional<int> FindLineLedBy(const Character& character);

/// A character at the front of a line gives up its place, and the others move up. Any other keeps its own.
void LeaveFrontOfLine(Character& character);
