// The label as scripts see it: its description keys, its animation keys and its Lua class.

#include "engine/ui/Label.h"

#include "engine/core/text/Format.h"
#include "engine/graphics/Font.h"
#include "engine/scene/AnimationStep.h"
#include "engine/scene/modifiers/ModifierFunction.h"
#include "engine/script/LuaClass.h"
#include "engine/script/LuaConversions.h"
#include "engine/ui/modifiers/ModifierLayerColor.h"

namespace QV
{

namespace
{

/// The keys "color0" to "color3" and "alpha0" to "alpha3" may be given in any selection. Later ones count only as long
/// as they follow the last of these without a gap.
constexpr int NumberedLayerCount = 4;

utf8string LayerKey(const char* name, int layer)
{
    return name + IntToString(layer);
}

/// Offers each numbered key to `read`, which says whether the value was of use.
template <class Read>
void ReadLayerKeys(const LuaVar& description, const char* name, const Read& read)
{
    for (int layer = 0; layer < Label::MaxLayerCount; ++layer)
    {
        if (!read(description.GetField(LayerKey(name, layer)), layer) && layer >= NumberedLayerCount - 1)
            break;
    }
}

void SetFontFromLua(Label& label, const LuaVar& value)
{
    if (value.IsString())
        label.SetFontId(value.ToString());
    else if (value.IsNil() || value.IsLightUserData() || value.ToCppObject())
        label.SetFont(value.To<std::shared_ptr<Font>>());
}

} // namespace

void Label::RegisterLuaClass(LuaState* state)
{
    LuaClass<Label, Sprite>(state, "Label")
        .Property("text", &Label::GetText, &Label::SetText)
        .Setter("textId", &Label::SetTextId)
        .Property("font", &Label::GetFont, &SetFontFromLua)
        .Property("maxWidth", &Label::GetMaxWidth, &Label::SetMaxWidth)
        .Property("autoFitHeight", &Label::GetAutoFitHeight, &Label::SetAutoFitHeight)
        .EnumProperty("wrapStyle", &Label::GetWrapStyle, &Label::SetWrapStyle, WrapStyleNames)
        .EnumProperty("textOrientation", &Label::GetTextOrientation, &Label::SetTextOrientation, TextOrientationNames)
        .Getter("lines", &Label::GetLineCount)
        .Method("setLayerColor", &Label::SetLayerColor)
        .Method("getLayerColor", &Label::GetLayerColor)
        .Method("setLayerAlpha", &Label::SetLayerAlpha)
        .Method("getLayerAlpha", &Label::GetLayerAlpha)
        .SkipSetupKeys({"text", "textId", "maxWidth", "autoFitHeight", "wrapStyle"});
}

void Label::Setup(const LuaVar& description)
{
    Sprite::Setup(description);
    SetupLayers(description);

    SetWrapStyle(description.GetEnumField("wrapStyle", WrapStyleNames, style.wrapStyle));
    SetAlign(description.GetEnumField("align|alignH", TextAlignNames, style.align));
    description.Apply("autoFitHeight", this, &Label::SetAutoFitHeight);
    description.Apply("lineHeight", this, &Label::SetLineHeight);
    description.Apply("maxWidth", this, &Label::SetMaxWidth);
    description.Apply("maxHeight", this, &Label::SetMaxHeight);
    description.Apply("textSize", this, &Label::SetTextSize);

    // The text comes last, so that a new label is laid out only once.
    if (!description.Apply("textId", this, &Label::SetTextId))
        description.Apply("text", this, &Label::SetText);
}

void Label::SetupLayers(const LuaVar& description)
{
    ReadLayerKeys(description, "color", [this](const LuaVar& value, int layer) {
        if (IsColor(value))
            SetLayerColor(value.To<Color>(), layer);
        return IsColor(value);
    });
    ReadLayerKeys(description, "alpha", [this](const LuaVar& value, int layer) {
        if (value.IsNumber())
            SetLayerAlpha(value.ToFloat(), layer);
        return value.IsNumber();
    });
}

void Label::Serialize(LuaVar& out) const
{
    Sprite::Serialize(out);

    for (int layer = 0; layer < NumberedLayerCount; ++layer)
    {
        const Color layerColor = GetLayerColor(layer);
        if (layerColor != Color::White)
            out[LayerKey("color", layer)] = layerColor;
        if (layerColor.a != 1)
            out[LayerKey("alpha", layer)] = layerColor.a;
    }

    if (style.wrapStyle != WrapStyle::Auto)
        out["wrapStyle"] = WrapStyleNames[static_cast<size_t>(style.wrapStyle)];
    if (style.align != TextAlign::Left)
        out["align"] = TextAlignNames[static_cast<size_t>(style.align)];
    if (!style.autoFitHeight)
        out["autoFitHeight"] = false;
    out["lineHeight"] = GetLineHeight();
    out["maxWidth"] = style.maxWidth;
    out["maxHeight"] = style.maxHeight;
    out["textSize"] = style.textSize;

    if (!textId.empty())
        out["textId"] = textId;
    else if (!text.empty())
        out["text"] = text;
    out["font"] = fontId;
}

void Label::ReadAnimationKeys(AnimationStep& step)
{
    Sprite::ReadAnimationKeys(step);

    if (utf8string newText; step.description.Read("text", newText))
        step.Add(ModifierFunction::CreateBound(this, &Label::SetText, newText));

    const LuaVar value = step.description.GetField("layerColor");
    if (!IsColor(value))
        return;

    Color target = GetColor();
    value.TryGet(target);
    const int layer = step.description.Get("layer", 0);
    if (step.durationMs == 0)
        step.Add(ModifierFunction::CreateBound(this, &Label::SetLayerColor, target, layer));
    else
        step.Add(std::make_shared<ModifierLayerColor>(target, layer, step.durationMs, step.easing));
}

} // namespace QV
