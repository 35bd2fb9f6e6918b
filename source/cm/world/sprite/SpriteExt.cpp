#include "source/cm/world/sprite/SpriteExt.h"

#include "engine/core/Numeric.h"
#include "engine/graphics/Image.h"
#include "engine/ui/effects/ParticleEffect.h"
#include "source/cm/level/Level.h"

using namespace QV;

namespace
{

constexpr int BaseWorth = SpriteExt::MandatoryWorth | 4096;

/// In square units, and what such a sprite adds to its priority.
constexpr float SmallSpriteArea = 2500;
constexpr float SmallSpritePriority = 100;

/// How far the hint arrow reaches into an overhead.
constexpr float HintArrowOverlap = 20;

} // namespace

SpriteExt::SpriteExt(float x, float y, const std::shared_ptr<Image>& image)
    : BorderSprite(x, y, image), defaultAnimation({}, 0, InitialFrameTime),
      logicalPosition(x, y), appearances{{"base", {}, BaseWorth}}
{
    SetLuaClass("SpriteExt");
}

SpriteExt::SpriteExt(const SpriteExt& other)
    : BorderSprite(other), currentAnimation(other.currentAnimation), defaultAnimation(other.defaultAnimation),
      defaultSection(other.defaultSection), retainFrame(other.retainFrame), fixedFloor(other.fixedFloor),
      shadowAlpha(other.shadowAlpha), isInsidePriority(other.isInsidePriority),
      hintArrowPosition(other.hintArrowPosition), hintDialogPosition(other.hintDialogPosition),
      introductionTextId(other.introductionTextId), logicalPosition(other.logicalPosition), lift(other.lift),
      floor(other.floor), floaterOffset(other.floaterOffset), visibilityMode(other.visibilityMode),
      appearances(other.appearances), animationFull(other.animationFull),
      allowAutoHorizontalFlip(other.allowAutoHorizontalFlip), frameElapsed(other.frameElapsed),
      cycleHold(other.cycleHold), overheadParent(other.overheadParent), overheadOffset(other.overheadOffset),
      overheadYExplicit(other.overheadYExplicit), overheadFloor(other.overheadFloor),
      overheadFrameTime(other.overheadFrameTime), shadowFloorOffset(other.shadowFloorOffset),
      shadowVisible(other.shadowVisible)
{
    SetLuaClass("SpriteExt");
}

SpriteExt::~SpriteExt()
{
    for (GameNode* decoration : std::initializer_list<GameNode*>{shadow.Get(), effect.Get(), overhead.Get()})
    {
        if (decoration)
            decoration->SetObsolete(true);
    }
    StopLoopSample();
}

void SpriteExt::Setup(const LuaVar& description)
{
    BorderSprite::Setup(description);
    SetupClips(description);
    FromLua(hintDialogPosition, description.GetField("hintDialogPosition"));
    FromLua(floaterOffset, description.GetField("floaterPosition"));
    SetupOverhead(description);
    if (!GetBaseAnimation().empty())
        PlayDefaultAnimation();

    description.Apply("initialVisible", this, &SpriteExt::SetVisible);
    if (const LuaVar source = description.GetField("effect"); source.IsString() || source.IsTable())
        SetEffect(source.IsString() ? description : source);
    description.Apply("effectEnabled", this, &SpriteExt::SetEffectEnabled);
    if (const LuaVar frame = description.GetField("frame"))
        SetFrame(frame.ToInt());

    // Only now, or moving to the described y would have shifted the floor.
    description.Read("fixedFloor", fixedFloor);
    GetLuaTable().Read("isFixedFloor", fixedFloor);
    MakeValueTablesOwn();
}

void SpriteExt::SetupClips(const LuaVar& description)
{
    description.Read("defaultSection", defaultSection);
    description.Apply("baseAnimation", this, &SpriteExt::SetBaseAnimation);
    if (const LuaVar clipName = description.GetField("defaultAnimation"))
        defaultAnimation.name = clipName.ToString();
    description.Read("defaultFrameTime", defaultAnimation.frameTime);
    description.Read("defaultCycles", defaultAnimation.cycles);
}

void SpriteExt::Tick(int ms)
{
    timedMultipliers.Tick(GetLuaTable(), ms);
    timedAdders.Tick(GetLuaTable(), ms);
    StepAnimation(ms);
    UpdateOverheadAlpha();
}

void SpriteExt::SetObsolete(bool value)
{
    BorderSprite::SetObsolete(value);
    if (value && shadow)
        shadow->SetObsolete(true);
}

void SpriteExt::SetVisible(bool value)
{
    BorderSprite::SetVisible(value);
    if (shadow)
        shadow->SetVisible(IsShadowShown());
}

void SpriteExt::SetAlpha(float alpha)
{
    BorderSprite::SetAlpha(alpha);
    if (shadow)
        shadow->SetAlpha(alpha);
}

void SpriteExt::SetScaleX(float value)
{
    BorderSprite::SetScaleX(value);
    if (shadow)
        shadow->SetScaleX(value);
}

void SpriteExt::SetScaleY(float value)
{
    BorderSprite::SetScaleY(value);
    if (shadow)
        shadow->SetScaleY(value);
}

void SpriteExt::SetVisibilityMode(VisibilityMode mode)
{
    visibilityMode = mode;
    if (mode == VisibilityMode::Transparent)
    {
        SetAlpha(0);
        return;
    }

    if (mode != VisibilityMode::Shown)
        ReleaseChildren();
    SetAlpha(1);
    if (GetLuaTable().Get("initialVisible", true))
        SetVisible(true);
}

void SpriteExt::Render(Graphics& graphics)
{
    if (!GetImage())
        return;

    RenderSprite(graphics);
    RenderLayers(graphics);
}

void SpriteExt::RenderSprite(Graphics& graphics)
{
    BorderSprite::Render(graphics);
}

void SpriteExt::RenderLayers(Graphics& graphics)
{
    if (layerImages.empty() || !GetShape())
        return;

    // The frame and the box are swapped behind the sprite's back, so that the anchor stays where it is.
    const std::shared_ptr<ImageFrame> mainFrame = GetImageFrame();
    const Quad mainShape = *GetShape();
    const PointF mainSize = GetSize();
    for (const std::shared_ptr<Image>& layer : layerImages)
    {
        const std::shared_ptr<ImageFrame> layerFrame = layer->GetFrame(GetFrame());
        if (!layerFrame)
            continue;

        const auto width = static_cast<float>(layerFrame->GetWidth());
        const auto height = static_cast<float>(layerFrame->GetHeight());
        GraphicsSettings::SetImageFrame(layerFrame);
        SetShapeRect({std::floor((mainSize.x - width) / 2), mainSize.y - height, width, height});
        RenderSprite(graphics);
    }
    GraphicsSettings::SetImageFrame(mainFrame);
    SetShape(mainShape);
}

bool SpriteExt::IsInside(float screenX, float screenY) const
{
    if (luaIsInsideEnabled)
    {
        // Every node inherits a native "isInside", which would only lead back here.
        const LuaVar test = GetLuaTable().GetField("isInside");
        if (test.IsFunction() && !test.IsCFunction())
            return test.Call(GetLuaTable(), screenX, screenY).ToBool();
        luaIsInsideEnabled = false;
    }
    return IsInsideDefault(screenX, screenY);
}

bool SpriteExt::IsInsideDefault(float screenX, float screenY) const
{
    if (overhead && overhead->IsInside(screenX, screenY))
        return true;

    const PointF local = ToLocal(screenX, screenY);
    return GetFrameHitRect().Contains({std::trunc(local.x), std::trunc(local.y)});
}

RectF SpriteExt::GetFrameHitRect() const
{
    const ImageFrame* shown = GetImageFrame().get();
    if (!shown || GetWidth() <= 0 || GetHeight() <= 0)
        return {};
    return {static_cast<float>(shown->GetDrawOffsetX()), static_cast<float>(shown->GetDrawOffsetY()),
            static_cast<float>(shown->GetContentWidth()), static_cast<float>(shown->GetContentHeight())};
}

float SpriteExt::GetInsidePriority() const
{
    return isInsidePriority + (GetWidth() * GetHeight() < SmallSpriteArea ? SmallSpritePriority : 0);
}

PointF SpriteExt::GetFloaterPosition() const
{
    return floaterOffset == PointF() ? GetCenter() : GetLocation() + floaterOffset;
}

PointF SpriteExt::GetHintArrowPosition() const
{
    if (hintArrowPosition != PointF())
        return GetAnchorOffset() + hintArrowPosition;
    if (overhead && overhead->IsVisible())
        return {0, std::min(HintArrowOverlap - overhead->GetHeight(), 0.0f)};
    return {};
}

float SpriteExt::CalcValue(LuaText key, float defaultValue) const
{
    const Level* level = GetCurrentLevel();
    return level ? level->CalcValue(key, defaultValue, this) : defaultValue;
}

int SpriteExt::CalcValueI(LuaText key, int defaultValue) const
{
    return Truncate(CalcValue(key, static_cast<float>(defaultValue)));
}

void SpriteExt::AddTimedMultiplier(const utf8string& id, const LuaVar& description, int ms)
{
    timedMultipliers.Add(GetLuaTable(), id, description, ms);
}

void SpriteExt::AddTimedAdder(const utf8string& id, const LuaVar& description, int ms)
{
    timedAdders.Add(GetLuaTable(), id, description, ms);
}

void SpriteExt::MakeValueTablesOwn()
{
    const LuaVar& table = GetLuaTable();
    for (const char* key : {"valueAdders", "valueMultipliers", "timedValueMultipliers"})
        table.SetField(key, table.GetField(key).Copy());
}
