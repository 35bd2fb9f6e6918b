#pragma once

#include "engine/core/Color.h"
#include "engine/core/geometry/Anchor.h"
#include "engine/core/geometry/Rectangle.h"

// The engine's value types as scripts write them.

namespace QV
{

class LuaVar;

// FromLua changes only the parts that the value gives, so a default survives a partial table or a wrong type.

/// {x = 1, y = 2} or {1, 2}. The int forms truncate.
void FromLua(PointF& point, const LuaVar& value);
void FromLua(PointI& point, const LuaVar& value);
/// "x", "y", "width|w", "height|h" or four elements; then "minX", "minY", "maxX" and "maxY" move it to that edge.
void FromLua(RectF& rect, const LuaVar& value);
void FromLua(RectI& rect, const LuaVar& value);
/// "alpha|a", "red|r", "green|g", "blue|b" or the elements {a, r, g, b}; a packed number; or a text for Color::Parse.
void FromLua(Color& color, const LuaVar& value);
/// As ToAnchor.
void FromLua(Anchor& anchor, const LuaVar& value);

/// Whether the value has one of the types that FromLua reads a colour from.
bool IsColor(const LuaVar& value);

PointF ToPoint(const LuaVar& value, PointF fallback = {});
RectF ToRect(const LuaVar& value, RectF fallback = {});
Color ToColor(const LuaVar& value, Color fallback = {});
/// A name, {type = name} or a whole point, the tables with an optional "roundDown". Anything else is top left.
Anchor ToAnchor(const LuaVar& value);

// ToLua writes into `value`, which must belong to a state; a table is reused, anything else is replaced.

void ToLua(const PointF& point, LuaVar& value);
void ToLua(const PointI& point, LuaVar& value);
void ToLua(const RectF& rect, LuaVar& value);
/// Leaves out the channels that are 1.
void ToLua(const Color& color, LuaVar& value);
/// The shortest form that ToAnchor reads back, often just the name.
void ToLua(const Anchor& anchor, LuaVar& value);
/// Always a table, with "roundDown", "x", "y" and a named anchor's "type".
void ToLuaTable(const Anchor& anchor, LuaVar& value);

} // namespace QV
