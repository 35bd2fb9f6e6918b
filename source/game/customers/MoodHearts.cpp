#include "source/game/customers/MoodHearts.h"

#include "engine/core/Numeric.h"
#include "engine/scene/Modifiers.h"
#include "engine/scene/modifiers/ModifierHeartShake.h"
#include "engine/scene/modifiers/ModifierShake.h"
#include "engine/ui/AddSprite.h"
#include "source/cm/effects/TweenEffects.h"
#include "source/cm/level/CurrentLevel.h"
#include "source/cm/tasks/Timer.h"

#include <algorithm>

using namespace QV;

namespace
{

constexpr const char* SmallHeartImage = "mood_heart_little:gamescene";
constexpr const char* EmptyHeartImage = "mood_heart_empty:gamescene";
constexpr const char* InnerHeartImage = "mood_heart:gamescene";

constexpr int HeartSpacing = 33;
/// The clip is wider than the heart, so that it only cuts from the top.
constexpr float ClipSideMargin = 5;
constexpr float FadePerMs = 0.001f;
constexpr float LingerMs = 500;

} // namespace

void MoodHearts::Slot::Dress(bool last) const
{
    outline->SetImageById(last ? EmptyHeartImage : SmallHeartImage);
    inner->SetVisible(last);
    inner->RemoveClipShape();
}

void MoodHearts::Slot::ClipTo(float filledHeight) const
{
    if (!inner->IsVisible())
        Dress(true);
    inner->SetClipShape({inner->GetLeft() - ClipSideMargin, inner->GetBottom() - filledHeight,
                         inner->GetWidth() + 2 * ClipSideMargin, filledHeight});
}

MoodHearts::MoodHearts()
{
    for (Slot& slot : slots)
    {
        slot.outline = AddSprite(*this, SmallHeartImage);
        slot.inner = AddSprite(*slot.outline, InnerHeartImage);
    }
    SetAlpha(0);

    const LuaVar globals = GetLuaTable().GetGlobals();
    drainFraction = globals.GetField("MoodStartDecreaseAnimRelative").ToFloat();
    shakeLeadTime = globals.GetField("MoodStartShakeTimeMS").ToFloat();
    appearLapse = globals.GetField("MoodHeartsAppearLapse").ToFloat();
    fillDuration = globals.GetField("MoodFillDuration").ToFloat();
    eatingHideDelay = globals.GetField("HeartsEatingHideDelay").ToFloat();
    parameters = globals.GetField("HeartAnimationParameters");
    timeSinceGain = eatingHideDelay;
}

float MoodHearts::GetParameter(const char* key) const
{
    return static_cast<float>(parameters.GetField(key).AsNumber());
}

float MoodHearts::GetYDisplacement() const
{
    return GetParameter("bubbleYDisplacement");
}

void MoodHearts::PutInPlace(int index)
{
    Sprite& heart = *slots[index].outline;
    heart.SetLocation(static_cast<float>((index - Mood::LevelCount / 2) * HeartSpacing), 0);
    heart.SetAlpha(1);
    heart.SetScale(1.0f);
    heart.SetRotation(0);
}

void MoodHearts::Refresh(int mood)
{
    CancelShake();
    for (int index = 0; index < Mood::LevelCount; ++index)
    {
        PutInPlace(index);
        slots[index].Dress(index == mood);
    }
}

void MoodHearts::Interrupt()
{
    CancelShake();
    for (const Slot& slot : slots)
        slot.inner->RemoveClipShape();
}

void MoodHearts::Drain(int mood, const Timer& moodTimer)
{
    if (IsGaining())
        return;

    for (int index = 0; index < Mood::LevelCount; ++index)
        slots[index].outline->SetVisible(index <= mood);

    partialFill.reset();
    if (moodTimer.duration <= 0)
        return;

    const float left = static_cast<float>(moodTimer.GetClampedTimeLeft()) / static_cast<float>(moodTimer.duration);
    if (left < drainFraction)
    {
        partialFill = slots[mood].inner->GetHeight() * left / drainFraction;
        slots[mood].ClipTo(*partialFill);
    }
}

// Losing a heart

void MoodHearts::ShakeIfDue(int mood, const Timer& moodTimer, const utf8string& ownerName)
{
    if (shakeDone || static_cast<float>(moodTimer.GetTimeLeft()) > shakeLeadTime)
        return;

    shakeDone = true;
    const Slot& slot = slots[mood];
    if (slot.outline->IsVisible() && slot.outline->GetAlpha() == 1 && GetAlpha() == 1)
        StartShake(slot, ownerName);
}

void MoodHearts::CancelShake()
{
    shakeDone = false;
    if (const ModifierPtr running = std::exchange(shake, {}).lock())
        AnimTree::CancelModifier(running);
}

void MoodHearts::StartShake(const Slot& slot, const utf8string& ownerName)
{
    slot.inner->SetVisible(false);
    slot.inner->RemoveClipShape();
    loseHeartSound = parameters.Get("loseHeartSound", "");

    const ModifierPtr animation = GetLevelAnimationRoot()->AddGroup("shakeHeart_" + ownerName);
    const ModifierPtr shaking = AddShakePhase(*animation, *slot.outline);
    AddJumpPhases(*shaking, *slot.outline)->AtEnd(ModifierVisible::Create(slot.outline, ModifierVisible::Hide));
    shake = animation;
}

ModifierPtr MoodHearts::AddShakePhase(Modifier& animation, Sprite& heart) const
{
    const float angle = GetParameter("shakeRotation");
    const float swingMs = GetParameter("durationOfOneShake");
    const int durationMs = Truncate(GetParameter("shakeDuration"));
    const int swings = swingMs > 0 ? Truncate(static_cast<float>(durationMs) / swingMs) : 0;

    const ModifierPtr phase = animation.AddGroup();
    if (swings > 0)
        phase->Add(MakeModifier<ModifierShake>(heart, -angle, angle, -angle, angle, Truncate(swingMs), swings));
    phase->Add(ModifierHeartShake::Create(heart, GetParameter("xShake"), Truncate(GetParameter("changeShakeState")),
                                          durationMs));
    return phase;
}

ModifierPtr MoodHearts::AddJumpPhases(Modifier& previous, Sprite& heart) const
{
    const int halfMs = Truncate(GetParameter("jumpDuration")) / 2;
    const int distance = Truncate(GetParameter("xJump"));
    const PointF start = heart.GetLocation();
    const PointF top = start + PointF(static_cast<float>(distance / 2), std::trunc(GetParameter("yJumpTop")));
    const PointF end = start + PointF(static_cast<float>(distance), std::trunc(GetParameter("yJumpBottom")));

    const ModifierPtr rise = previous.AtEndGroup();
    rise->Add(ModifierLocationLine::CreateHorizontal(heart, start.x, top.x, halfMs));
    rise->Add(CreateModifierMoveToY(heart, top.y, halfMs, false, Easing::EaseOut));

    const ModifierPtr fall = rise->AtEndGroup();
    fall->Add(ModifierLocationLine::CreateHorizontal(heart, top.x, end.x, halfMs));
    fall->Add(CreateModifierMoveToY(heart, end.y, halfMs, false, Easing::EaseIn));
    fall->Add(ModifierAlpha::CreateTo(heart, 0, halfMs, false, Easing::EaseOut));
    fall->Add(ModifierScale::CreateUniform(heart, GetParameter("initialScale"), GetParameter("finalScale"), halfMs));
    return fall;
}

// Gaining hearts

void MoodHearts::StartGain(int mood, int amount)
{
    if (pendingGain < amount)
        pendingGain = std::min(amount, Mood::Ecstatic - mood);
    fillElapsed = 0;
}

int MoodHearts::UpdateGain(int mood, int ms)
{
    if (!IsGaining())
        return 0;

    for (int index = 0; index <= mood; ++index)
        PutInPlace(index);

    fillElapsed += static_cast<float>(ms);
    if (partialFill && fillElapsed < fillDuration)
    {
        ShowPartialGain(mood);
        return 0;
    }

    PopInGainedHearts(mood);
    partialFill.reset();
    return std::exchange(pendingGain, 0);
}

void MoodHearts::ShowPartialGain(int mood)
{
    // The mood may have dropped again since the gain began.
    if (mood < pendingGain)
        return;

    const Slot& slot = slots[mood - pendingGain];
    slot.outline->SetVisible(true);
    slot.ClipTo(std::lerp(*partialFill, slot.inner->GetHeight(), fillElapsed / fillDuration));
}

void MoodHearts::PopInGainedHearts(int mood)
{
    const int previousMood = mood - pendingGain;
    for (int index = std::max(previousMood, 0); index <= mood; ++index)
    {
        slots[index].Dress(index == mood);
        if (index == previousMood)
            continue;
        slots[index].outline->SetScale(0.0f);
        CreatePopAnimation(slots[index].outline);
    }
}

// Showing and hiding

bool MoodHearts::UpdateVisibility(int mood, bool wanted, bool eating, int ms)
{
    bool shown = wanted || IsGaining();
    if (IsGaining())
        timeSinceGain = 0;
    if (shown && hidden)
        Appear(mood);

    shown = shown || (eating && timeSinceGain < eatingHideDelay);
    timeSinceGain += static_cast<float>(ms);
    if (!shown)
    {
        hidden = true;
        Fade(ms);
    }
    return shown;
}

void MoodHearts::Appear(int mood)
{
    hidden = false;
    SetAlpha(1);

    ModifierPtr last = GetLevelAnimationRoot()->AddGroup("heartsAppear");
    for (int index = 0; index <= mood; ++index)
    {
        const SmartPtr<Sprite>& heart = slots[index].outline;
        heart->SetAlpha(0);
        last = last->Add(ModifierAlpha::CreateTo(heart, 1, Truncate(appearLapse), false, Easing::EaseOut));
    }
}

bool MoodHearts::IsLingering() const
{
    return timeSinceGain < eatingHideDelay + LingerMs;
}

void MoodHearts::Fade(int ms)
{
    SetAlpha(std::clamp(GetAlpha() - static_cast<float>(ms) * FadePerMs, 0.0f, 1.0f));
}

void MoodHearts::AttachTo(GameNode* node, const PointF& position)
{
    if (node && (node != GetParent() || IsObsolete()))
        AppendChild(node, this);
    SetLocation(position.x, position.y);
}
