#include "engine/graphics/GraphicsSettings.h"

#include "engine/core/Numeric.h"
#include "engine/script/LuaConversions.h"
#include "engine/script/LuaVar.h"

namespace QV
{
namespace
{

using Flag = eGraphicsSettingsFlag;

struct FlagKey
{
    const char* key;
    Flag flag;
    bool writtenWhen; ///< The state that Serialize writes down.
};

constexpr FlagKey FlagKeys[] = {
    {"ignoreParentsColor", Flag::IgnoreParentsColor, true},
    {"ignoreParentsAlpha", Flag::IgnoreParentsAlpha, true},
    {"ignoreParentsTransform", Flag::IgnoreParentsTransform, true},
    {"ignoreParentsShader", Flag::IgnoreParentsShader, true},
    {"colorChildren", Flag::ColorChildren, true},
    {"alphaChildren", Flag::AlphaChildren, false},
    {"transformChildren", Flag::TransformChildren, false},
    {"shaderChildren", Flag::ShaderChildren, false},
    {"useAlpha", Flag::UseAlpha, false},
};

constexpr int FlipHorizontalBit = 1;
constexpr int FlipVerticalBit = 2;

template <typename Value>
void WriteField(LuaVar& table, const char* key, const Value& value)
{
    LuaVar written(table.GetState());
    ToLua(value, written);
    table[key] = written;
}

void WriteUnlessDefault(LuaVar& table, const char* key, float value, float defaultValue)
{
    if (value != defaultValue)
        table[key] = value;
}

} // namespace

void GraphicsSettings::Setup(const LuaVar& description)
{
    SetupColor(description);
    SetupAnchors(description);
    SetupTransform(description);
    SetupAppearance(description);
    MarkTransformDirty();
}

void GraphicsSettings::SetupColor(const LuaVar& description)
{
    if (const LuaVar value = description.GetField("color32"); IsColor(value))
        SetColor(ToColor(value));
    description.Apply("alpha", this, &GraphicsSettings::SetAlpha);
    if (const LuaVar value = description.GetField("color"); IsColor(value))
        SetColorRGB(ToColor(value));
}

void GraphicsSettings::SetupAnchors(const LuaVar& description)
{
    if (const LuaVar value = description.GetField("anchor"); !value.IsNil())
        SetAnchor(ToAnchor(value));

    if (const LuaVar value = description.GetField("anchorOffset"); !value.IsNil())
    {
        PointF offset;
        const bool hasX = value.Read("x", offset.x) || value.ReadAt(1, offset.x);
        const bool hasY = value.Read("y", offset.y) || value.ReadAt(2, offset.y);
        SetAnchor(Anchor(hasX && hasY ? anchor.GetPoint() + offset : anchor.GetPoint()));
    }

    if (const LuaVar value = description.GetField("pivotPoint|pivot"); !value.IsNil())
        SetPivot(ToAnchor(value));
    description.Apply("linkPivot", this, &GraphicsSettings::SetPivotLinked);
}

void GraphicsSettings::SetupTransform(const LuaVar& description)
{
    description.Apply("skewX", this, &GraphicsSettings::SetSkewX);
    description.Apply("skewY", this, &GraphicsSettings::SetSkewY);
    if (float degrees = 0; description.Read("rotation", degrees))
        SetRotation(DegreesToRadians(degrees));

    if (const LuaVar value = description.GetField("scale"); value.IsNumber())
        SetScale(value.ToFloat());
    else if (value.IsTable())
        SetScale(ToPoint(value, scale));
    description.Apply("scaleX", this, &GraphicsSettings::SetScaleX);
    description.Apply("scaleY", this, &GraphicsSettings::SetScaleY);
}

void GraphicsSettings::SetupAppearance(const LuaVar& description)
{
    FromLua(tileRect, description.GetField("tileRect"));
    if (int bits = 0; description.ReadEnum("flip", bits, FlipModeNames))
    {
        SetFlipHorizontal((bits & FlipHorizontalBit) != 0);
        SetFlipVertical((bits & FlipVerticalBit) != 0);
    }
    if (BlendMode mode{}; description.ReadEnum("blendMode", mode, BlendModeNames))
        SetBlendMode(mode);
    description.ReadEnum("draw", drawStyle, DrawStyleNames);

    for (const FlagKey& entry : FlagKeys)
    {
        if (bool on = false; description.Read(entry.key, on))
            SetFlag(entry.flag, on);
    }
}

void GraphicsSettings::Serialize(LuaVar& table) const
{
    table.EnsureTable();
    SerializeTransform(table);
    SerializeAppearance(table);
}

void GraphicsSettings::SerializeTransform(LuaVar& table) const
{
    if (anchor.type != Anchor::TopLeft)
        WriteField(table, "anchor", anchor);
    if (pivot.type != Anchor::TopLeft)
        WriteField(table, "pivot", pivot);
    if (!pivotLinked)
        table["linkPivot"] = false;

    WriteUnlessDefault(table, "skewX", skew.x, 0);
    WriteUnlessDefault(table, "skewY", skew.y, 0);
    WriteUnlessDefault(table, "rotation", RadiansToDegrees(rotation), 0);
    if (scale.x == scale.y)
        WriteUnlessDefault(table, "scale", scale.x, 1);
    else
    {
        WriteUnlessDefault(table, "scaleX", scale.x, 1);
        WriteUnlessDefault(table, "scaleY", scale.y, 1);
    }
}

void GraphicsSettings::SerializeAppearance(LuaVar& table) const
{
    if (const auto mode = static_cast<size_t>(blendMode); blendMode != BlendMode::Blend && mode < BlendModeNames.size())
        table["blendMode"] = BlendModeNames[mode];
    if (drawStyle != DrawStyle::Image)
        table["draw"] = DrawStyleNames[static_cast<size_t>(drawStyle)];

    for (const FlagKey& entry : FlagKeys)
    {
        if (HasFlag(entry.flag) == entry.writtenWhen)
            table[entry.key] = entry.writtenWhen;
    }
    if (HasFlag(Flag::RoundPos))
        table["roundPos"] = true;

    if (color != Color(color.a))
        WriteField(table, "color", color);
    // Setup takes no alpha from "color", so it is always written on its own.
    WriteUnlessDefault(table, "alpha", color.a, 1);

    if (const int bits = (flipHorizontal ? FlipHorizontalBit : 0) | (flipVertical ? FlipVerticalBit : 0))
        table["flip"] = FlipModeNames[static_cast<size_t>(bits)];
}

} // namespace QV
