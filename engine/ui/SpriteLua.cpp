// The sprite as scripts see it: its description keys and its Lua class.

#include "engine/ui/Sprite.h"

#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "engine/graphics/Image.h"
#include "engine/scene/AnimTree.h"
#include "engine/script/LuaClass.h"
#include "engine/script/LuaConversions.h"
#include "engine/ui/modifiers/ModifierFrame.h"

namespace QV
{

namespace
{

using SpriteClass = LuaClass<Sprite, GameNode>;

/// True also when the object has died since: it then stands for no object.
bool IsObject(const LuaVar& value)
{
    return value.IsLightUserData() || (value.IsTable() && !value.RawGet("__cpp").IsNil());
}

/// Binds the sprite's method so that it takes an anchor from Lua, and does nothing for nil.
auto UnlessNil(void (Sprite::*method)(const Anchor&))
{
    return [method](Sprite& sprite, const LuaVar& value) {
        if (!value.IsNil())
            (sprite.*method)(ToAnchor(value));
    };
}

void SetScale(Sprite& sprite, const LuaVar& value)
{
    PointF scale = sprite.GetScale();
    if (value.IsNumber())
        sprite.SetScale(value.ToFloat());
    else if (value.IsTable() && value.TryGet(scale))
        sprite.SetScale(scale);
}

PointF GetSkew(Sprite& sprite)
{
    return {sprite.GetSkewX(), sprite.GetSkewY()};
}

void SetSkew(Sprite& sprite, const LuaVar& value)
{
    PointF skew = GetSkew(sprite);
    if (value.IsTable())
        value.TryGet(skew);
    else if (value.Equals(0))
        skew = {};
    sprite.SetSkewX(skew.x);
    sprite.SetSkewY(skew.y);
}

void SetColor(Sprite& sprite, const LuaVar& value)
{
    if (Color color = sprite.GetColor(); value.TryGet(color))
        sprite.SetColor(color);
}

void SetImage(Sprite& sprite, const LuaVar& value)
{
    if (value.IsString())
        sprite.SetImageById(value.ToString());
    else if (value.IsNil() || IsObject(value))
        sprite.SetImage(value.To<std::shared_ptr<Image>>());
    else
        QV_LOG_WARNING("Missing image.");
}

void SetImageFrame(Sprite& sprite, const LuaVar& value)
{
    if (value.IsNil() || IsObject(value))
        sprite.SetImageFrame(value.To<std::shared_ptr<ImageFrame>>());
    else
        QV_LOG_WARNING("Missing image frame.");
}

void SetClipRect(Sprite& sprite, const LuaVar& value)
{
    if (value.IsTable())
        sprite.SetClipShape(value.To<RectF>());
    else
        QV_LOG_WARNING("Expected table.");
}

LuaVar AnchorTable(const Sprite& sprite, const Anchor& anchor)
{
    LuaVar table = sprite.GetLuaTable().NewTable();
    ToLuaTable(anchor, table);
    return table;
}

/// Enters a bound property's getter or setter as a method too, where the method is not named "getX" or "setX".
void AliasGetter(SpriteClass& luaClass, const char* method, const char* property)
{
    luaClass.Function(method, luaClass.GetTable().GetGetters().RawGet(property));
}

void AliasSetter(SpriteClass& luaClass, const char* method, const char* property)
{
    luaClass.Function(method, luaClass.GetTable().GetSetters().RawGet(property));
}

void BindGeometry(SpriteClass& luaClass)
{
    luaClass.PropertyWithMethods("width", &Sprite::GetWidth, &Sprite::SetWidth)
        .PropertyWithMethods("height", &Sprite::GetHeight, &Sprite::SetHeight)
        .Getter("left", &Sprite::GetLeft)
        .Getter("top", &Sprite::GetTop)
        .Getter("right", &Sprite::GetRight)
        .Getter("bottom", &Sprite::GetBottom)
        .Method("getLeft", &Sprite::GetLeft)
        .Method("getTop", &Sprite::GetTop)
        .Method("getRight", &Sprite::GetRight)
        .Method("getBottom", &Sprite::GetBottom)
        .PropertyWithMethods("scale", &Sprite::GetScale, &SetScale)
        .PropertyWithMethods("scaleX", &Sprite::GetScaleX, &Sprite::SetScaleX)
        .PropertyWithMethods("scaleY", &Sprite::GetScaleY, &Sprite::SetScaleY)
        .PropertyWithMethods("skew", &GetSkew, &SetSkew)
        .PropertyWithMethods("skewX", &Sprite::GetSkewX, &Sprite::SetSkewX)
        .PropertyWithMethods("skewY", &Sprite::GetSkewY, &Sprite::SetSkewY)
        .PropertyWithMethods(
            "rotation", [](Sprite& sprite) { return RadiansToDegrees(sprite.GetRotation()); },
            [](Sprite& sprite, float degrees) { sprite.SetRotation(DegreesToRadians(degrees)); })
        .Property("aspectRatioCorrected", &Sprite::IsAspectRatioCorrected, &Sprite::SetAspectRatioCorrected)
        .Setter("roundPos", &Sprite::SetRoundPos);
}

void BindAnchorAndPivot(SpriteClass& luaClass)
{
    const auto getAnchor = [](Sprite& sprite) { return AnchorTable(sprite, sprite.GetAnchor()); };
    const auto getPivot = [](Sprite& sprite) { return AnchorTable(sprite, sprite.GetPivot()); };
    luaClass.PropertyWithMethods("anchor", getAnchor, UnlessNil(&Sprite::SetAnchor))
        .PropertyWithMethods("pivot", getPivot, UnlessNil(&Sprite::SetPivot))
        .Setter("anchorOffset", UnlessNil(&Sprite::SetAnchor))
        .Setter("pivotPosition", UnlessNil(&Sprite::SetPivot))
        .Method("relocateAnchor", UnlessNil(&Sprite::RelocateAnchorOffset))
        .Method("relocateAnchorWithChildren", UnlessNil(&Sprite::RelocateAnchorWithChildren))
        .Method("relocatePivot", UnlessNil(&Sprite::RelocatePivotPoint));
}

void BindImage(SpriteClass& luaClass)
{
    luaClass.PropertyWithMethods("image", &Sprite::GetImage, &SetImage)
        .PropertyWithMethods("imageFrame", &Sprite::GetImageFrame, &SetImageFrame)
        .PropertyWithMethods("frame", &Sprite::GetFrame, &Sprite::SetFrame)
        .Getter("frameCount", &Sprite::GetFrameCount)
        .Method("getFrameCount", &Sprite::GetFrameCount)
        .Property("resetFrameOnSetImage", &Sprite::GetResetFrameOnSetImage, &Sprite::SetResetFrameOnSetImage)
        .Method("getresetFrameOnSetImage", &Sprite::GetResetFrameOnSetImage)
        .Method("setresetFrameOnSetImage", &Sprite::SetResetFrameOnSetImage)
        .Setter("fixSeamsWithUVOffset", [](Sprite& sprite, const LuaVar&) { sprite.FixSeamsWithUVOffset(); })
        .Method("showFirstFrame", [](Sprite& sprite) { sprite.SetFrame(0); })
        .Method("showLastFrame", [](Sprite& sprite) { sprite.SetFrame(sprite.GetFrameCount() - 1); });
}

void BindLook(SpriteClass& luaClass)
{
    luaClass.PropertyWithMethods("alpha", &Sprite::GetAlpha, &Sprite::SetAlpha)
        .PropertyWithMethods("color", &Sprite::GetColor, &SetColor)
        .Property("flipHorizontal", &Sprite::IsFlippedHorizontal, &Sprite::SetFlipHorizontal)
        .Property("flipVertical", &Sprite::IsFlippedVertical, &Sprite::SetFlipVertical)
        .Method("isFlipHorizontal", &Sprite::IsFlippedHorizontal)
        .Method("isFlipVertical", &Sprite::IsFlippedVertical)
        .Method("setFlipHorizontal", &Sprite::SetFlipHorizontal)
        .Method("setFlipVertical", &Sprite::SetFlipVertical)
        .EnumProperty("blendMode", &Sprite::GetBlendMode, &Sprite::SetBlendMode, BlendModeNames)
        .EnumProperty("drawStyle", &Sprite::GetDrawStyle, &Sprite::SetDrawStyle, DrawStyleNames)
        .Setter("clipRect", &SetClipRect)
        .Method("setClipRect", &SetClipRect)
        .Method("removeClipShape", &Sprite::RemoveClipShape)
        .Property("renderMask", &Sprite::GetRenderMask, &Sprite::SetRenderMask)
        .PropertyWithMethods("tooltip", &Sprite::GetTooltip, &Sprite::SetTooltip)
        .Method("setTooltipById", &Sprite::SetTooltipById);
    AliasGetter(luaClass, "getBlendMode", "blendMode");
    AliasSetter(luaClass, "setBlendMode", "blendMode");
    AliasGetter(luaClass, "getDrawStyle", "drawStyle");
    AliasSetter(luaClass, "setDrawStyle", "drawStyle");
}

} // namespace

void Sprite::RegisterLuaClass(LuaState* state)
{
    SpriteClass luaClass(state, "Sprite");
    BindGeometry(luaClass);
    BindAnchorAndPivot(luaClass);
    BindImage(luaClass);
    BindLook(luaClass);
    // Setup gives the first four another meaning than the properties have; the others have to wait for the image.
    luaClass.SkipSetupKeys({"anchorOffset", "color", "tooltip", "image", "frame", "fixSeamsWithUVOffset"});
}

void Sprite::Setup(const LuaVar& description)
{
    GameNode::Setup(description);
    GraphicsSettings::Setup(description);

    SetupImage(description);
    description.Apply("currentFrame|frame", this, &Sprite::SetFrame);
    description.Read("autoSize", autoSize);
    if (const LuaVar textId = description.GetField("tooltip"))
        SetTooltipById(textId.ToString());

    description.Apply("width", this, &Sprite::SetWidth);
    description.Apply("height", this, &Sprite::SetHeight);
    if (const LuaVar rect = description.GetField("shape"); rect.IsTable())
        SetShape(Quad(rect.To<RectF>()));
    if (description.GetField("fixSeamsWithUVOffset"))
        FixSeamsWithUVOffset();

    SetupFrameAnimation(description);
    SetSkipScreenshot(description.Get("SkipScreenshot", skipScreenshot));
}

void Sprite::SetupImage(const LuaVar& description)
{
    const LuaVar value = description.GetField("image");
    if (IsObject(value))
        SetImage(value.To<std::shared_ptr<Image>>());
    else if (utf8string id; value.TryGet(id))
    {
        if (utf8string section; !id.Contains(":") && description.Read("section", section))
            id += ":" + section;
        SetImageById(id);
    }
}

void Sprite::SetupFrameAnimation(const LuaVar& description)
{
    int frameTime = 0;
    if (!description.Read("frameTime", frameTime))
        return;

    StopFrameAnimation();
    if (frameTime <= 0)
        return;

    const auto direction =
        description.GetEnumField("frameDirection", ModifierFrame::DirectionNames, ModifierFrame::Forward);
    frameAnimation = ModifierFrame::Create(this, frameTime, ModifierFrame::Forever, direction);
    // It hangs on the tree itself, and so goes on while a scene or a level is paused.
    if (AnimTree* tree = AnimTree::Get())
        tree->Add(frameAnimation);
}

void Sprite::Serialize(LuaVar& out) const
{
    GameNode::Serialize(out);
    GraphicsSettings::Serialize(out);

    if (image)
        out["image"] = image;
    if (frameIndex != 0)
        out["currentFrame"] = frameIndex;
    if (!autoSize)
        out["autoSize"] = false;
    if (tooltip)
        out["tooltip"] = *tooltip;
    out["width"] = GetWidth();
    out["height"] = GetHeight();
}

} // namespace QV
