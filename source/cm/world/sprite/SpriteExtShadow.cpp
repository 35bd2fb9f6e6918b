#include "engine/core/Numeric.h"
#include "source/cm/level/Level.h"
#include "source/cm/world/sprite/ImageId.h"
#include "source/cm/world/sprite/SpriteExt.h"

using namespace QV;

namespace
{

constexpr std::string_view ShadowSuffix = "_shadow";

/// The shadow of ever shorter names: for "a_b_c" first "a_b_shadow", then "a_shadow". Empty when none exists.
utf8string FindShorterShadow(const ImageId& id)
{
    std::string base = id.name.str();
    if (base.ends_with(ShadowSuffix))
        base.resize(base.size() - ShadowSuffix.size());

    for (std::size_t cut = base.rfind('_'); cut != std::string::npos && cut > 0; cut = base.rfind('_'))
    {
        base.resize(cut);
        const ImageId shorter{utf8string(base) + ShadowSuffix, id.section};
        if (shorter.Exists())
            return shorter.name;
    }
    return {};
}

} // namespace

void SpriteExt::SetShadowResource(const utf8string& id)
{
    shadowResource = id;
    CalcSpriteShadow();
}

std::optional<utf8string> SpriteExt::AskShadowName() const
{
    if (!shadowResource.empty())
        return shadowResource;

    const LuaVar answer = CallHook("getShadowResource");
    return answer.IsString() ? std::optional(answer.ToString()) : std::nullopt;
}

void SpriteExt::CalcSpriteShadow()
{
    const SmartPtr<SpriteExt> self = HoldSelf();

    const std::optional<utf8string> given = AskShadowName();
    ImageId id = ImageId::Parse(given.value_or(animationFull + ShadowSuffix), CalcSection());
    if (!id.Exists())
    {
        // What is called a shadow already has no fallback; that also keeps shadows from casting their own.
        const bool namesShadow = given.value_or(animationFull).Contains(ShadowSuffix);
        id.name = namesShadow ? utf8string() : FindShorterShadow(id);
        if (id.name == animationFull)
            id.name.Clear();
    }

    if (!id.name.empty())
        ShowShadow(id.name, id.section);
    else if (shadow)
    {
        shadow->SetObsolete(true);
        shadow.Reset();
    }
}

void SpriteExt::ShowShadow(const utf8string& name, const utf8string& section)
{
    if (!shadow)
    {
        shadow = MakeSmart<SpriteExt>();
        shadow->defaultAnimation.frameTime = defaultAnimation.frameTime;
        if (Level* level = GetCurrentLevel())
            level->AddObject(shadow);
    }

    shadow->defaultSection = section;
    shadow->SetBaseAnimation(name);
    shadow->SetAllowAutoHorizontalFlip(allowAutoHorizontalFlip);
    shadow->SetFrame(PositiveModulo(GetFrame(), shadow->GetFrameCount()));
    shadow->SetAnchor(GetAnchor());
    shadow->SetPivot(GetPivot());
    shadow->SetFloor(shadowFloorOffset - shadow->GetHeight());
    const PointF place = GetWorldPosition();
    shadow->SetLocation(place.x, place.y);
    shadow->SetScale(GetScale());
    shadow->SetBlendMode(shadowBlendMode);
    shadow->SetAlpha(GetAlpha() <= 0 ? GetAlpha() : shadowAlpha);
    shadow->SetVisible(IsShadowShown());
}

void SpriteExt::UpdateShadowPosition()
{
    if (shadow)
    {
        const PointF place = GetWorldPosition();
        shadow->SetLocation(place.x, place.y);
    }
    PlaceOverhead();
}

void SpriteExt::RepositionShadow()
{
    if (!shadow)
        return;

    const PointF place = GetWorldPosition();
    const PointF size = shadow->GetSize();
    shadow->SetLocation(place.x + GetWidth() / 2 - size.x / 2,
                        place.y + GetHeight() - size.y / 2 + (shadowFloorOffset - size.y));
}

void SpriteExt::SetShadowVisible(bool value)
{
    shadowVisible = value;
    if (shadow)
        shadow->SetVisible(IsShadowShown());
}

void SpriteExt::SetShadowFloorOffset(float offset)
{
    if (offset == shadowFloorOffset)
        return;

    shadowFloorOffset = offset;
    if (shadow)
        shadow->SetFloor(offset - shadow->GetHeight());
}
