#include "engine/scene/modifiers/ModifierFunction.h"
#include "engine/ui/modifiers/ModifierFrame.h"
#include "source/cm/effects/TweenEffects.h"
#include "source/cm/level/Level.h"
#include "source/cm/level/LevelLayer.h"
#include "source/cm/world/NodeSound.h"
#include "source/cm/world/sprite/ImageId.h"
#include "source/cm/world/sprite/SpriteExt.h"

using namespace QV;

namespace
{

/// How long a new overhead waits for the old one to shrink away.
constexpr int ReplacementDelayMs = 280;
/// Between the sprite and an overhead that is not sorted with the objects.
constexpr float OverheadGap = 5;

void PopIn(SpriteExt& node, int delayMs)
{
    node.SetScale(0);
    node.SetRoundPos(false);
    CreatePopAnimation(node, delayMs)->Add(ModifierFunction::CreateBound(&node, &SpriteExt::SetRoundPos, true));
}

} // namespace

void SpriteExt::SetupOverhead(const LuaVar& description)
{
    FromLua(overheadOffset, description.GetField("overheadPosition"));
    description.Apply("overheadFrameTime", this, &SpriteExt::SetOverheadFrameTime);
    if (const LuaVar imageId = description.GetField("overheadId"))
        CreateOverheadImage(imageId.ToString());
}

void SpriteExt::ShowOverhead(SpriteExt* node, GameNode* parent, const utf8string& soundId, PopMode popMode)
{
    if (!node || node == this)
        return;

    const SmartPtr<SpriteExt> shown(node);
    const bool replacing = static_cast<bool>(overhead);
    if (overhead != shown)
        RemoveOverhead(popMode == PopMode::Always);
    overhead = shown;

    if (replacing ? popMode == PopMode::Always : popMode != PopMode::Never)
        PopIn(*overhead, replacing ? ReplacementDelayMs : 0);
    else
        overhead->SetRoundPos(true);

    const Level* level = GetCurrentLevel();
    if (!soundId.empty() && level && !level->IsInStory())
        PlaySampleAtNode(this, soundId);
    if (overheadFrameTime > 0)
        SetOverheadFrameTime(overheadFrameTime);

    GameNode* const candidates[] = {level && overheadFloor != 0 ? level->GetGameLayer() : nullptr, parent,
                                    overheadParent.Get(), level ? level->GetSystemLayer() : nullptr, GetParent()};
    for (GameNode* candidate : candidates)
    {
        if (candidate)
        {
            candidate->AddChild(node);
            break;
        }
    }
    PlaceOverhead();
}

void SpriteExt::CreateOverheadImage(const utf8string& imageId, GameNode* parent, const utf8string& soundId,
                                    PopMode popMode)
{
    if (imageId.empty())
        return;

    const ImageId id = ImageId::Parse(imageId, "gamescene");
    const auto node = MakeSmart<SpriteExt>();
    node->defaultSection = id.section;
    node->SetBaseAnimation(id.name);
    node->SetAnchorType(Anchor::Bottom);
    ShowOverhead(node.Get(), parent, soundId, popMode);
}

void SpriteExt::CreateOverheadFromImage(const std::shared_ptr<Image>& image, GameNode* parent,
                                        const utf8string& soundId, PopMode popMode)
{
    const auto node = MakeSmart<SpriteExt>(0, 0, image);
    node->SetAnchorType(Anchor::Bottom);
    ShowOverhead(node.Get(), parent, soundId, popMode);
}

void SpriteExt::RemoveOverhead(bool popOut)
{
    RemoveOverheadNode(overhead.Get(), popOut);
    overhead.Reset();
}

void SpriteExt::RemoveOverheadNode(SpriteExt* node, bool popOut)
{
    if (!node)
        return;

    node->RemoveAllModifiers();
    const bool seen = node->GetScaleX() != 0 && node->GetScaleY() != 0 && node->GetAlpha() != 0 && node->IsVisible();
    if (seen && popOut)
    {
        CreatePopAnimation(node, 0, 0, /*remove*/ true, /*popIn*/ false);
        return;
    }

    node->SetObsolete(true);
    if (seen)
        node->SetVisible(false);
}

void SpriteExt::PlaceOverhead()
{
    // Rounding would make a moving sprite and its overhead jitter against each other.
    SetRoundPos(false);
    if (!overhead)
        return;

    if (!overheadYExplicit)
        overheadOffset.y = GetLocalTop();
    if (!overhead->GetParent())
        return;

    const PointF place = overheadOffset + (overhead->GetParent() == this ? PointF() : GetLocation());
    if (overheadFloor != 0 && overhead->IsInGameLayer())
    {
        overhead->SetLocation(place.x, place.y);
        overhead->SetWorldFloor(place.y + overheadFloor);
        overhead->SortAmongSiblings(overhead->GetWorldFloor());
    }
    else
        overhead->SetLocation(place.x, place.y - OverheadGap);
}

void SpriteExt::SetOverheadY(float offset)
{
    overheadOffset.y = offset;
    overheadYExplicit = true;
}

void SpriteExt::SetOverheadFloor(float value)
{
    overheadFloor = value;
    PlaceOverhead();
}

void SpriteExt::SetOverheadFrameTime(int ms)
{
    overheadFrameTime = ms;
    if (!overhead)
        return;

    if (const ModifierPtr previous = overheadFrameModifier.lock())
        previous->Remove();
    overheadFrameModifier = GetLevelAnimationRoot()->Add(ModifierFrame::Create(overhead, ms, ModifierFrame::Forever));
}

void SpriteExt::UpdateOverheadAlpha()
{
    if (!overhead)
        return;

    const Level* level = GetCurrentLevel();
    const bool fades = level && level->IsInStory() && !overhead->GetLuaTable().GetField("showDuringStory");
    overhead->SetAlpha(fades ? level->GetTickSpeedFactor() : 1);
}
