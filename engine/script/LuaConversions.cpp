#include "engine/script/LuaConversions.h"

#include "engine/script/LuaVar.h"

namespace QV
{

namespace
{

/// Reads the number under the key, else the one at the index.
template <class T>
bool ReadPart(const LuaVar& table, const char* key, int index, T& part)
{
    return table.Read(key, part) || table.ReadAt(index, part);
}

template <class T>
void ReadPoint(Point_t<T>& point, const LuaVar& value)
{
    ReadPart(value, "x", 1, point.x);
    ReadPart(value, "y", 2, point.y);
}

/// Moves one axis of a rectangle so that its low or high edge lies where the keys say.
template <class T>
void AlignEdges(const LuaVar& value, const char* lowKey, const char* highKey, T& start, T size)
{
    // Wide enough that no pair of numbers from data overflows.
    using Wide = std::common_type_t<T, std::int64_t>;

    T edge = 0;
    if (value.Read(lowKey, edge))
        start = static_cast<T>(edge - std::min<Wide>(size, 0));
    if (value.Read(highKey, edge))
        start = static_cast<T>(edge - std::max<Wide>(size, 0));
}

template <class T>
void ReadRect(Rectangle_t<T>& rect, const LuaVar& value)
{
    ReadPart(value, "x", 1, rect.x);
    ReadPart(value, "y", 2, rect.y);
    ReadPart(value, "width|w", 3, rect.width);
    ReadPart(value, "height|h", 4, rect.height);
    AlignEdges(value, "minX", "maxX", rect.x, rect.width);
    AlignEdges(value, "minY", "maxY", rect.y, rect.height);
}

template <class T>
void WritePoint(const Point_t<T>& point, LuaVar& value)
{
    value.EnsureTable();
    value.SetField("x", point.x);
    value.SetField("y", point.y);
}

struct Channel
{
    float Color::*member;
    const char* readKeys;
    const char* writtenKey;
};

// Alpha comes first: data lists colours as {a, r, g, b}.
constexpr Channel Channels[] = {
    {&Color::a, "alpha|a", "a"}, {&Color::r, "red|r", "r"}, {&Color::g, "green|g", "g"}, {&Color::b, "blue|b", "b"}};

} // namespace

void FromLua(PointF& point, const LuaVar& value)
{
    ReadPoint(point, value);
}

void FromLua(PointI& point, const LuaVar& value)
{
    ReadPoint(point, value);
}

void FromLua(RectF& rect, const LuaVar& value)
{
    ReadRect(rect, value);
}

void FromLua(RectI& rect, const LuaVar& value)
{
    ReadRect(rect, value);
}

void FromLua(Color& color, const LuaVar& value)
{
    if (value.IsNumber())
    {
        color.SetARGB(static_cast<std::uint32_t>(value.ToInt64()));
    }
    else if (value.IsString())
    {
        color = Color::Parse(value.ToStringView()).value_or(color);
    }
    else
    {
        int index = 0;
        for (const Channel& channel : Channels)
            ReadPart(value, channel.readKeys, ++index, color.*channel.member);
    }
}

void FromLua(Anchor& anchor, const LuaVar& value)
{
    anchor = ToAnchor(value);
}

PointF ToPoint(const LuaVar& value, PointF fallback)
{
    FromLua(fallback, value);
    return fallback;
}

RectF ToRect(const LuaVar& value, RectF fallback)
{
    FromLua(fallback, value);
    return fallback;
}

bool IsColor(const LuaVar& value)
{
    return value.IsNumber() || value.IsTable() || value.IsString();
}

Color ToColor(const LuaVar& value, Color fallback)
{
    FromLua(fallback, value);
    return fallback;
}

Anchor ToAnchor(const LuaVar& value)
{
    Anchor anchor;
    PointF point;
    if (const LuaVar name = value.IsString() ? value : value.GetField("type"); name.IsString())
        anchor = Anchor::TypeFromName(name.ToStringView()).value_or(Anchor::TopLeft);
    else if (ReadPart(value, "x", 1, point.x) && ReadPart(value, "y", 2, point.y))
        anchor = Anchor(point);
    value.Read("roundDown", anchor.roundDown);
    return anchor;
}

void ToLua(const PointF& point, LuaVar& value)
{
    WritePoint(point, value);
}

void ToLua(const PointI& point, LuaVar& value)
{
    WritePoint(point, value);
}

void ToLua(const RectF& rect, LuaVar& value)
{
    WritePoint(rect.TopLeft(), value);
    value.SetField("width", rect.width);
    value.SetField("height", rect.height);
}

void ToLua(const Color& color, LuaVar& value)
{
    value.EnsureTable();
    for (const Channel& channel : Channels)
    {
        if (color.*channel.member != 1)
            value.SetField(channel.writtenKey, color.*channel.member);
    }
}

void ToLua(const Anchor& anchor, LuaVar& value)
{
    if (!anchor.IsCustom() && anchor.roundDown)
    {
        value = LuaVar::MakeString(value.GetState(), anchor.GetName());
        return;
    }

    value.EnsureTable();
    if (!anchor.roundDown)
        value.SetField("roundDown", false);
    if (anchor.IsCustom())
        WritePoint(anchor.GetPoint(), value);
    else
        value.SetField("type", anchor.GetName());
}

void ToLuaTable(const Anchor& anchor, LuaVar& value)
{
    WritePoint(anchor.GetPoint(), value);
    value.SetField("roundDown", anchor.roundDown);
    if (!anchor.IsCustom())
        value.SetField("type", anchor.GetName());
}

} // namespace QV
