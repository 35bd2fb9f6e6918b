#include "engine/script/LuaClass.h"
#include "engine/ui/effects/ParticleEffect.h"
#include "source/cm/effects/TweenEffects.h"
#include "source/cm/level/Level.h"
#include "source/cm/tasks/Target.h"
#include "source/cm/world/NodeSound.h"
#include "source/cm/world/sprite/SpriteExt.h"

using namespace QV;

namespace
{

using SpriteExtClass = LuaClass<SpriteExt, BorderSprite>;

constexpr std::array<const char*, 3> PopModeNames = {"never", "always", "if_new"};

constexpr int HighWorth = 8192;
constexpr int LowWorth = 1;

/// Scripts give most arguments in one table, by name or by position.
LuaVar Argument(const LuaVar& arguments, const char* key, int index)
{
    const LuaVar value = arguments.GetField(key);
    return value.IsNil() ? arguments.GetAt(index) : value;
}

template <class T>
T Argument(const LuaVar& arguments, const char* key, int index, T fallback)
{
    Argument(arguments, key, index).TryGet(fallback);
    return fallback;
}

/// A property for one field of one of the sprite's clips.
template <class T>
void BindClipField(SpriteExtClass& luaClass, const char* name, Animation SpriteExt::*clip, T Animation::*field)
{
    luaClass.Property(
        name, [=](SpriteExt& sprite) { return sprite.*clip.*field; },
        [=](SpriteExt& sprite, T value) { sprite.*clip.*field = value; });
}

void PlayAnimation(SpriteExt& sprite, const LuaVar& description)
{
    // A clip made by a script keeps its fields behind properties, some of which cannot be read.
    if (const auto* clip = description.ToObject<Animation>())
        sprite.PlayAnimation(*clip);
    else if (description.IsString() || description.IsTable())
        sprite.PlayAnimation(Animation(description));
}

void MatchFrameTimeTo(SpriteExt& sprite, const LuaVar& duration)
{
    if (duration.IsNumber())
        sprite.SetAnimationDuration(duration.ToInt());
    else if (duration.IsString())
        sprite.SetAnimationDuration(sprite.CalcValueI(duration.ToStringView(), 0));
}

void SetAppearance(SpriteExt& sprite, const LuaVar& arguments)
{
    if (!arguments.IsTable())
        return;

    int worth = HighWorth;
    const LuaVar given = Argument(arguments, "worth", 3);
    if (!given.TryGet(worth) && given.IsString() && !given.Equals("high"))
        worth = LowWorth;
    if (Argument(arguments, "mandatory", 4, false))
        worth |= SpriteExt::MandatoryWorth;
    sprite.SetAppearance(Argument(arguments, "id", 1).ToString(), Argument(arguments, "value", 2).ToString(), worth);
}

float CalcValue(SpriteExt& sprite, const LuaVar& arguments)
{
    if (arguments.IsString())
        return sprite.CalcValue(arguments.ToStringView(), 0);
    const LuaVar id = Argument(arguments, "id", 1);
    return id.IsString() ? sprite.CalcValue(id.ToStringView(), Argument(arguments, "default", 2, 1.0f)) : 0;
}

SpriteExt* FindOverheadNode(const LuaVar& arguments)
{
    auto* node = arguments.ToObject<SpriteExt>();
    return node ? node : Argument(arguments, "sprite", 1).ToObject<SpriteExt>();
}

void CreateOverhead(SpriteExt& sprite, const LuaVar& arguments)
{
    if (!arguments.IsTable())
    {
        sprite.CreateOverheadImage(arguments.ToString());
        return;
    }

    const utf8string id = Argument(arguments, "id", 1, utf8string());
    const utf8string soundId = Argument(arguments, "soundId", 2, utf8string());
    const int popIndex = Argument(arguments, "doPop", 3).ToEnumIndex(PopModeNames);
    const auto popMode = popIndex < 0 ? SpriteExt::PopMode::IfNew : static_cast<SpriteExt::PopMode>(popIndex);
    auto* parent = Argument(arguments, "parent", 4).ToObject<GameNode>();

    if (Argument(arguments, "balloon", 5, false))
    {
        Level* level = GetCurrentLevel();
        const SmartPtr<SpriteExt> balloon = level ? level->CreateImageBalloon(id) : nullptr;
        const bool underOwnParent = Argument(arguments, "checkParent", 6, false);
        sprite.ShowOverhead(balloon.Get(), underOwnParent ? sprite.GetParent() : parent, soundId, popMode);
    }
    else if (!id.empty())
        sprite.CreateOverheadImage(id, parent, soundId, popMode);
    else
        sprite.ShowOverhead(FindOverheadNode(arguments), parent, soundId, popMode);

    if (const LuaVar show = Argument(arguments, "showDuringStory", 7); show.IsBool() && sprite.GetOverhead())
        sprite.GetOverhead()->GetLuaTable().SetField("showDuringStory", show);
}

void RemoveOverhead(SpriteExt& sprite, const LuaVar& popOut)
{
    sprite.RemoveOverhead(!popOut.Equals(false));
}

void SetOverheadPosition(SpriteExt& sprite, const PointF& offset)
{
    sprite.SetOverheadX(offset.x);
    sprite.SetOverheadY(offset.y);
}

void SetFloaterPosition(SpriteExt& sprite, const PointF& offset)
{
    sprite.SetFloaterPositionX(offset.x);
    sprite.SetFloaterPositionY(offset.y);
}

void SetLocationByTarget(SpriteExt& sprite, const LuaVar& target)
{
    const PointF position = Target(target).GetPosition();
    sprite.SetLocation(position.x, position.y);
}

void SetIntroductionTextId(SpriteExt& sprite, const utf8string& id)
{
    sprite.introductionTextId = id == "none" ? utf8string() : id;
}

ModifierPtr Pop(SpriteExt& sprite, const LuaVar& options)
{
    return CreatePopAnimation(sprite, options.Get("delayBefore", 0), options.Get("delayAfter", 0),
                              options.Get("remove", false), options.Get("popIn", true), options.Get("hide", false),
                              options.Get("popOut", false));
}

struct SampleArguments
{
    SampleArguments(const SpriteExt& sprite, const LuaVar& arguments)
        : id(arguments.IsTable() ? Argument(arguments, "sound", 1) : arguments),
          volume(Argument(arguments, "vol|volume", 2, 1.0f)), pan(Argument(arguments, "pan", 3, GetPanAtNode(&sprite))),
          pitch(Argument(arguments, "pitch", 4, 1.0f))
    {
    }

    LuaVar id;
    float volume;
    float pan;
    float pitch;
};

void PlaySampleFromLua(SpriteExt& sprite, const LuaVar& arguments)
{
    const SampleArguments sample(sprite, arguments);
    if (!sample.id.ToStringView().empty())
        PlaySample(sample.id.ToString(), sample.volume, sample.pan, sample.pitch);
}

void LoopSample(SpriteExt& sprite, const LuaVar& arguments)
{
    const SampleArguments sample(sprite, arguments);
    if (sample.id.IsString())
        sprite.LoopSample(sample.id.ToString(), sample.volume, sample.pan, sample.pitch);
}

BlendMode ToShadowBlendMode(const LuaVar& name)
{
    for (const BlendMode mode : {BlendMode::Multiply, BlendMode::Additive, BlendMode::Screen})
    {
        if (name.Equals(BlendModeNames[static_cast<std::size_t>(mode)]))
            return mode;
    }
    return BlendMode::Blend;
}

void BindPlacement(SpriteExtClass& luaClass)
{
    luaClass.Property("floor", &SpriteExt::GetFloor, &SpriteExt::SetFloor)
        .Property("fixedFloor", &SpriteExt::fixedFloor)
        .Getter("worldFloor", &SpriteExt::GetWorldFloor)
        .Getter("worldX", &SpriteExt::GetWorldX)
        .Getter("worldY", &SpriteExt::GetWorldY)
        .Setter("locationByTarget", &SetLocationByTarget)
        .Getter("topLeft", &SpriteExt::GetTopLeft)
        .Getter("screenTopLeft", &SpriteExt::GetTopLeft)
        .Getter("center", &SpriteExt::GetCenter)
        .Getter("screenCenter", &SpriteExt::GetScreenCenter)
        .Getter("scaledCenter", &SpriteExt::GetScaledCenter)
        .Getter("scaledSpriteCenter", &SpriteExt::GetScaledLocalCenter)
        .Property("floaterPosition", &SpriteExt::GetFloaterPosition, &SetFloaterPosition)
        .Setter("floaterPositionX", &SpriteExt::SetFloaterPositionX)
        .Setter("floaterPositionY", &SpriteExt::SetFloaterPositionY)
        .Property("hintArrowPosition", &SpriteExt::GetHintArrowPosition, &SpriteExt::hintArrowPosition)
        .Property("introductionTextId", &SpriteExt::introductionTextId, &SetIntroductionTextId)
        .Property("isInsidePriority", &SpriteExt::GetInsidePriority, &SpriteExt::isInsidePriority)
        .Method("def_isInside", &SpriteExt::IsInsideDefault)
        .Method("calcSpriteObstructs", &SpriteExt::CalcSpriteObstructs)
        .Method("linkNodeUnderAtFront",
                [](SpriteExt& sprite, GameNode* node) { GameNode::PrependChild(&sprite, node); });
}

void BindClips(SpriteExtClass& luaClass)
{
    BindClipField(luaClass, "defaultAnimation", &SpriteExt::defaultAnimation, &Animation::name);
    BindClipField(luaClass, "defaultFrameTime", &SpriteExt::defaultAnimation, &Animation::frameTime);
    BindClipField(luaClass, "defaultCycles", &SpriteExt::defaultAnimation, &Animation::cycles);
    BindClipField(luaClass, "currentFrameTime", &SpriteExt::currentAnimation, &Animation::frameTime);
    luaClass.Getter("currentAnimation", [](SpriteExt& sprite) { return sprite.currentAnimation.name; })
        .Setter("currentCycles", [](SpriteExt& sprite, int cycles) { sprite.currentAnimation.cycles = cycles; })
        .Property("baseAnimation", &SpriteExt::GetBaseAnimation, &SpriteExt::SetBaseAnimation)
        .Getter("animationFull", &SpriteExt::GetAnimationFull)
        .Property("defaultSection", &SpriteExt::defaultSection)
        .Getter("calcSection", &SpriteExt::CalcSection)
        .Property("currentFrame", &SpriteExt::GetFrame, &SpriteExt::SetFrame)
        .Getter("isPlayingAnimation", &SpriteExt::IsPlayingAnimation)
        .Getter("isCyclingAnimation", &SpriteExt::IsCyclingAnimation)
        .Getter("isInfiniteAnimation", &SpriteExt::IsInfiniteAnimation)
        .Property("retainFrame", &SpriteExt::retainFrame)
        .Property("allowAutoHorizontalFlip", &SpriteExt::GetAllowAutoHorizontalFlip,
                  &SpriteExt::SetAllowAutoHorizontalFlip)
        .Method("playAnimation", &PlayAnimation)
        .Method("playDefaultAnimation", &SpriteExt::PlayDefaultAnimation)
        .Method("canPlayAnimation", &SpriteExt::CanPlayAnimation)
        .Method("finishCycleAnimation", &SpriteExt::FinishCycleAnimation)
        .Method("matchFrameTimeTo", &MatchFrameTimeTo)
        .Method("setAppearance", &SetAppearance)
        .Method("removeAppearance", &SpriteExt::RemoveAppearance)
        .Method("removeAllAppearances", &SpriteExt::RemoveAllAppearances);
}

void BindOverheadAndShadow(SpriteExtClass& luaClass)
{
    luaClass.Getter("overhead", &SpriteExt::GetOverhead)
        .Setter("overheadPosition", &SetOverheadPosition)
        .Setter("overheadParent", &SpriteExt::SetOverheadParent)
        .Setter("overheadFrameTime", &SpriteExt::SetOverheadFrameTime)
        .Property("overheadFloor", &SpriteExt::GetOverheadFloor, &SpriteExt::SetOverheadFloor)
        .Method("createOverhead", &CreateOverhead)
        .Method("removeOverhead", &RemoveOverhead)
        .Property("shadowResource", &SpriteExt::GetShadowResource, &SpriteExt::SetShadowResource)
        .Property("shadowFloorOffset", &SpriteExt::GetShadowFloorOffset, &SpriteExt::SetShadowFloorOffset)
        .Setter("shadowVisible", &SpriteExt::SetShadowVisible)
        .Property("shadowAlpha", &SpriteExt::shadowAlpha)
        .Method("calcSpriteShadow", &SpriteExt::CalcSpriteShadow)
        .Method("repositionShadow", &SpriteExt::RepositionShadow);
}

void BindEffects(SpriteExtClass& luaClass)
{
    luaClass.Property("effect", &SpriteExt::GetEffect, &SpriteExt::SetEffect)
        .Setter("effectEnabled", &SpriteExt::SetEffectEnabled)
        .Setter("effectPos", &SpriteExt::SetEffectPosition)
        .Method("startEffect", &SpriteExt::StartEffect)
        .Method("stopEffect", &SpriteExt::StopEffect)
        .Method("pop", &Pop)
        .Method("playSample", &PlaySampleFromLua)
        .Method("loopSample", &LoopSample)
        .Method("stopLoopSample", &SpriteExt::StopLoopSample);
}

void BindValues(SpriteExtClass& luaClass)
{
    luaClass.Method("calcValue", &CalcValue)
        .Method("addTimedMultiplier", &SpriteExt::AddTimedMultiplier)
        .Method("addTimedAdder", &SpriteExt::AddTimedAdder)
        .Method("hasTimedMultiplier", &SpriteExt::HasTimedMultiplier)
        .Method("hasTimedAdder", &SpriteExt::HasTimedAdder)
        .Method("getTimedMultiplierDuration", &SpriteExt::GetTimedMultiplierDuration)
        .Method("getTimedAdderDuration", &SpriteExt::GetTimedAdderDuration);
}

} // namespace

void SpriteExt::RegisterLuaClass(LuaState* state)
{
    SpriteExtClass luaClass(state, "SpriteExt");
    BindPlacement(luaClass);
    BindClips(luaClass);
    BindOverheadAndShadow(luaClass);
    BindEffects(luaClass);
    BindValues(luaClass);
    luaClass.Property(
        "shadowBlendMode",
        [](SpriteExt& sprite) { return BlendModeNames[static_cast<std::size_t>(sprite.shadowBlendMode)]; },
        [](SpriteExt& sprite, const LuaVar& name) { sprite.shadowBlendMode = ToShadowBlendMode(name); });

    // The images are looked up only once their section is known.
    luaClass.AssignSetupKeysLast({"baseAnimation"}).SkipSetupKeys({"effect", "effectEnabled", "fixedFloor"});
}
