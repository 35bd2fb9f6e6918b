#include "engine/ui/Sprite.h"

#include "engine/core/Numeric.h"
#include "engine/scene/AnimationStep.h"
#include "engine/scene/Modifiers.h"
#include "engine/scene/modifiers/ModifierColor.h"
#include "engine/scene/modifiers/ModifierSkew.h"
#include "engine/script/LuaConversions.h"
#include "engine/ui/modifiers/ModifierBlink.h"
#include "engine/ui/modifiers/ModifierBlinkColor.h"
#include "engine/ui/modifiers/ModifierClipRect.h"
#include "engine/ui/modifiers/ModifierFrame.h"

#include <optional>

// The keys of an animation description that sprites add to those of every node.

namespace QV
{

namespace
{

constexpr int DefaultFrameTimeMs = 40;

/// A value that may be given for both axes, and then for each on its own.
struct PairKeys
{
    const char* both;
    const char* x;
    const char* y;
};

constexpr PairKeys ScaleKeys{"scale", "scaleX|scalex", "scaleY|scaley"};
constexpr PairKeys RelativeScaleKeys{"rScale|rscale", "rScaleX|rScalex|rscaleX|rscalex",
                                     "rScaleY|rScaley|rscaleY|rscaley"};
constexpr PairKeys SkewKeys{"skew", "skewX|skewx", "skewY|skewy"};

/// Returns the axes that were given, or nothing when neither was.
std::optional<Axes> ReadPair(const LuaVar& description, const PairKeys& keys, PointF& value)
{
    const bool both = description.Read(keys.both, value.x);
    if (both)
        value.y = value.x;
    const Axes axes{description.Read(keys.x, value.x) || both, description.Read(keys.y, value.y) || both};
    return axes.x || axes.y ? std::optional(axes) : std::nullopt;
}

void ReadAlpha(Sprite& sprite, AnimationStep& step)
{
    if (float alpha = 0; step.description.Read("alpha", alpha))
        step.Add(ModifierAlpha::CreateTo(sprite, alpha, step.durationMs, false, step.easing));
}

void ReadColor(Sprite& sprite, AnimationStep& step)
{
    const LuaVar value = step.description["color"];
    if (!value.IsTable() && !value.IsNumber() && !value.IsString())
        return;

    const bool withAlpha = value.IsNumber() || (value.IsTable() && (value[1].IsNumber() || value["a"].IsNumber()));
    const Color color = ToColor(value, sprite.GetColor());
    if (step.durationMs == 0)
    {
        step.Add(ModifierFunction::CreateBound(&sprite, withAlpha ? &Sprite::SetColor : &Sprite::SetColorRGB, color));
        return;
    }

    const auto tween = std::make_shared<ModifierColor>(color, step.durationMs, withAlpha);
    tween->SetEasing(step.easing);
    step.Add(tween);
}

void AddTurn(Sprite& sprite, AnimationStep& step, float degrees, bool relative)
{
    const float angle = DegreesToRadians(degrees);
    if (step.durationMs != 0)
        step.Add(CreateModifierRotation(sprite, angle, step.durationMs, relative, step.easing));
    else
        step.Add(ModifierFunction::CreateBound(&sprite, &Sprite::SetRotation,
                                               relative ? sprite.GetRotation() + angle : angle));
}

void ReadRotation(Sprite& sprite, AnimationStep& step)
{
    const LuaVar rotation = step.description["rotation"];
    if (rotation.IsNumber())
        AddTurn(sprite, step, rotation.ToFloat(), false);
    else if (rotation.IsString())
        step.Add(CreateModifierSpin(sprite, step.durationMs, rotation.Equals("clockwise"),
                                    step.description.Get("startRotation", 0.0f)));

    if (float degrees = 0; step.description.Read("dRotation|drotation", degrees))
        AddTurn(sprite, step, degrees, true);
}

void ReadScale(Sprite& sprite, AnimationStep& step, bool relative)
{
    PointF end = relative ? PointF(1, 1) : sprite.GetScale();
    if (const auto axes = ReadPair(step.description, relative ? RelativeScaleKeys : ScaleKeys, end))
    {
        const auto tween = ModifierScale::CreateXY(sprite, end.x, end.y, step.durationMs, relative, step.easing);
        tween->SetAxes(*axes);
        step.Add(tween);
    }
}

void ReadSkew(Sprite& sprite, AnimationStep& step)
{
    PointF end(sprite.GetSkewX(), sprite.GetSkewY());
    if (const auto axes = ReadPair(step.description, SkewKeys, end))
    {
        const auto tween = std::make_shared<ModifierSkew>(end.x, end.y, step.durationMs, false, step.easing);
        tween->SetAxes(*axes);
        step.Add(tween);
    }
}

void ReadFrames(Sprite& sprite, AnimationStep& step)
{
    const LuaVar& keys = step.description;
    if (int frame = 0; keys.Read("frame", frame))
        step.Add(ModifierFunction::CreateBound(&sprite, &Sprite::SetFrame, frame));

    const auto direction = keys.GetEnumField("direction", ModifierFrame::DirectionNames, ModifierFrame::Forward);
    if (int startFrame = 0; keys.Read("startFrame|startframe", startFrame))
    {
        const bool endless = keys.GetEnumField("loops|loop", {"forever", "infinite"}) >= 0;
        step.Add(ModifierFrame::Create(sprite, keys.Get("frameTime|frametime", DefaultFrameTimeMs), startFrame,
                                       keys.Get("endFrame|endframe", sprite.GetFrameCount() - 1),
                                       endless ? ModifierFrame::Forever : keys.Get("loops|loop", 1), direction,
                                       keys.GetEnumField("type", ModifierFrame::TypeNames, ModifierFrame::Loop)));
    }
    else if (int frameTime = 0; keys.Read("frameTime", frameTime))
        step.Add(ModifierFrame::Create(sprite, frameTime, keys.Get("loops|loop", ModifierFrame::Forever), direction));
}

void ReadWobble(Sprite& sprite, AnimationStep& step)
{
    const LuaVar wobble = step.description["wobble"];
    if (!wobble.IsTable())
        return;

    const float start = wobble.Get("startRot", 0.0f);
    const float end = wobble.Get("endRot", TwoPi);
    const int loops = wobble.Get("loops", ModifierWobble::Forever);
    int swingMs = loops > 0 ? step.durationMs / loops : step.durationMs;
    if (wobble.Read("durationOfOneWobble", swingMs) && loops > 0)
        step.durationMs = TotalDuration(swingMs, loops);

    if (loops == ModifierWobble::Forever)
        step.Add(CreateModifierWobble(sprite, start, end, swingMs, step.easing));
    else
        step.Add(std::make_shared<ModifierWobble>(start, wobble.Get("startRotMax", start), end,
                                                  wobble.Get("endRotMax", end), swingMs, loops, step.easing));
}

/// What both kinds of blink give after their two values.
struct BlinkTiming : ModifierBlinkBase::Times
{
    explicit BlinkTiming(const LuaVar& blink)
    {
        ReadNamedOrAt(blink, "fadeIn|fadein", 3, fadeIn);
        ReadNamedOrAt(blink, "fadeOut|fadeout", 4, fadeOut);
        ReadNamedOrAt(blink, "fadedIn|fadedin", 5, fadedIn);
        ReadNamedOrAt(blink, "fadedOut|fadedout", 6, fadedOut);
        ReadNamedOrAt(blink, "loops", 7, loops);
    }

    int GetDuration(int whenEndless) const
    {
        const int cycleMs = Truncate(static_cast<double>(fadeIn) + fadeOut + fadedIn + fadedOut);
        return loops > 0 ? TotalDuration(cycleMs, loops) : whenEndless;
    }

    int loops = ModifierBlinkBase::Forever;
};

void ReadBlink(Sprite& sprite, AnimationStep& step)
{
    const LuaVar blink = step.description["blink"];
    if (!blink.IsTable())
        return;

    float startAlpha = 1;
    float endAlpha = 0;
    ReadNamedOrAt(blink, "startAlpha|startalpha", 1, startAlpha);
    ReadNamedOrAt(blink, "endAlpha|endalpha", 2, endAlpha);
    const BlinkTiming timing(blink);
    step.durationMs = timing.GetDuration(step.durationMs);
    step.Add(ModifierBlink::Create(sprite, startAlpha, endAlpha, timing.fadeIn, timing.fadeOut, timing.fadedIn,
                                   timing.fadedOut, timing.loops));
}

/// Returns the duration for the clip, which lasts as long as this blink; the keys after that do not.
int ReadBlinkColor(Sprite& sprite, AnimationStep& step)
{
    const LuaVar blink = step.description["blinkColor"];
    if (!blink.IsTable())
        return step.durationMs;

    const auto readColor = [&](const char* name, int index) {
        const LuaVar named = blink.GetField(name);
        return ToColor(named ? named : blink.GetAt(index));
    };
    const BlinkTiming timing(blink);
    const int durationMs = timing.GetDuration(step.durationMs);
    step.Add(CreateBlinkColorModifier(sprite, readColor("startColor|startcolor", 1), readColor("endColor|endcolor", 2),
                                      timing.fadeIn, timing.fadeOut, timing.fadedIn, timing.fadedOut, timing.loops),
             durationMs);
    return durationMs;
}

void ReadClip(AnimationStep& step, int durationMs)
{
    if (const LuaVar clip = step.description["clip"]; clip.IsTable())
        step.Add(std::make_shared<ModifierClipRect>(ToRect(clip), durationMs, step.easing), durationMs);
}

} // namespace

void Sprite::ReadAnimationKeys(AnimationStep& step)
{
    GameNode::ReadAnimationKeys(step);
    ReadAlpha(*this, step);
    ReadColor(*this, step);
    ReadRotation(*this, step);
    ReadScale(*this, step, false);
    ReadScale(*this, step, true);
    ReadSkew(*this, step);
    ReadFrames(*this, step);
    ReadWobble(*this, step);
    ReadBlink(*this, step);
    ReadClip(step, ReadBlinkColor(*this, step));
}

} // namespace QV
