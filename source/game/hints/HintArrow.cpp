#include "source/game/hints/HintArrow.h"

#include "engine/core/Numeric.h"
#include "engine/scene/Modifiers.h"
#include "engine/script/LuaState.h"
#include "engine/ui/modifiers/ModifierBlink.h"
#include "source/cm/effects/TweenEffects.h"
#include "source/cm/level/LevelLayer.h"
#include "source/game/level/MorLevel.h"

using namespace QV;
using Direction = HintArrowDirection;

namespace
{

constexpr int ShrinkMs = 300;
constexpr int GlowDelayMs = 200;
constexpr int GlowPhaseMs = 400;
constexpr int BouncePeriodMs = 600;
constexpr float BounceAmplitude = 8;
constexpr int Endlessly = -1;
/// How far an arrow from above reaches into the target's overhead.
constexpr float OverheadOverlap = 20;

/// The map has arrows too, and no level.
ModifierPtr GetAnimationRoot()
{
    return GetCurrentLevel() ? GetLevelAnimationRoot() : AnimTree::AddGroupToCurrentScene();
}

/// The picture points down.
float GetRotation(Direction direction)
{
    switch (direction)
    {
    case Direction::Up:
        return Pi;
    case Direction::Left:
        return Pi / 2;
    case Direction::Right:
        return Pi * 1.5f;
    default:
        return 0;
    }
}

PointF GetTargetCorner(const GameNode& target, const GameNode& parent, bool inTargetParent)
{
    if (dynamic_cast<const LevelLayer*>(&parent))
        return target.GetTopLeft();
    if (const MorLevel* restaurant = GetCurrentMorLevel(); restaurant && restaurant->IsTutorialActive())
        return parent.GetTopLeft() + target.GetTopLeft();
    if (inTargetParent)
        return target.GetLocation();

    const Level* level = GetCurrentLevel();
    const float scale = level && level->GetScaleX() != 0 ? level->GetScaleX() : 1;
    return (target.GetScreenTopLeft() - parent.GetScreenLocation()) / scale;
}

SmartPtr<Sprite> AddPicture(GameNode& parent)
{
    const auto picture = MakeSmart<Sprite>();
    picture->SetImageById(GetLuaGlobal("hintArrowAnimation").ToString());
    picture->SetAnchorType(Anchor::Bottom);
    parent.AddChild(picture.Get());
    return picture;
}

void AddGlowingPicture(GameNode& arrow)
{
    const SmartPtr<Sprite> glow = AddPicture(*AddPicture(arrow));
    glow->SetBlendMode(BlendMode::Additive);
    GetAnimationRoot()
        ->Add(ModifierDelay::Create(GlowDelayMs))
        ->Add(ModifierBlink::Create(glow, 1, 0, GlowPhaseMs, GlowPhaseMs, 0, 0, Endlessly, true, Easing::Linear));
}

void StartHintArrowMotion(SpriteExt& arrow, Direction direction)
{
    const bool sideways = direction == Direction::Left || direction == Direction::Right;
    const auto createWave = sideways ? ModifierLocationWave::Create : ModifierLocationWave::CreateVertical;
    GetAnimationRoot()->Add(createWave(arrow, sideways ? arrow.GetX() : arrow.GetY(),
                                       {BounceAmplitude, BounceAmplitude}, {0, TwoPi}, BouncePeriodMs, BouncePeriodMs,
                                       Endlessly));
    CreatePopAnimation(arrow);
}

float GetOverheadLift(const SpriteExt* sprite)
{
    const SpriteExt* overhead = sprite ? sprite->GetOverhead() : nullptr;
    return overhead && overhead->IsVisible() ? std::min(OverheadOverlap - overhead->GetHeight(), 0.0f) : 0;
}

} // namespace

SmartPtr<SpriteExt> CreateHintArrow(const utf8string& name, Direction direction, GameNode& target, PointF offset,
                                    bool inTargetParent)
{
    GameNode* targetParent = target.GetParent();
    if (!targetParent)
        return nullptr;

    const PointF corner = GetTargetCorner(target, *targetParent, inTargetParent);
    const auto arrow = MakeSmart<SpriteExt>(corner.x, corner.y);
    arrow->SetName(name);
    arrow->SetRotation(GetRotation(direction));
    AddGlowingPicture(*arrow);

    const MorLevel* restaurant = inTargetParent ? nullptr : GetCurrentMorLevel();
    GameNode* topLayer = restaurant ? restaurant->GetTopLayer() : nullptr;
    (topLayer ? topLayer : targetParent)->AddChild(arrow.Get());
    if (auto* chosenParent = target.GetLuaTable().GetField("hintArrowParent").ToObject<GameNode>())
        GameNode::BecomeChildOf(chosenParent, arrow.Get());

    const PointF tip = arrow->GetLocation() + GetHintArrowOffset(direction, target) + offset;
    arrow->SetLocation(tip.x, tip.y);
    StartHintArrowMotion(*arrow, direction);
    return arrow;
}

void RemoveHintArrow(GameNode* arrow, bool animated)
{
    if (!arrow)
        return;
    if (!animated)
    {
        arrow->SetObsolete(true);
        return;
    }
    arrow->RemoveAllModifiers();
    GetAnimationRoot()->Add(ModifierScale::CreateTo(arrow, 0, ShrinkMs))->Add(ModifierObsolete::Create(arrow));
}

PointF GetHintArrowOffset(Direction direction, const GameNode& target)
{
    const auto* sprite = dynamic_cast<const SpriteExt*>(&target);
    const float width = target.GetWidth();
    const float height = target.GetHeight();

    PointF usual{width / 2, 0};
    if (direction == Direction::Up)
        usual.y = height;
    else if (direction == Direction::Down)
        usual.y = height + GetOverheadLift(sprite);
    else if (direction != Direction::Automatic)
        usual = {direction == Direction::Left ? width : 0, height / 2};

    // A coordinate of 0 is one that the sprite leaves open.
    const PointF own = sprite ? sprite->GetHintArrowPosition() : PointF();
    return {own.x != 0 ? own.x : usual.x, own.y != 0 ? own.y : usual.y};
}
