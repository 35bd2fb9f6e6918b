#include "source/cm/effects/BonusFloater.h"

#include "engine/core/Numeric.h"
#include "engine/core/Rand.h"
#include "engine/core/text/Format.h"
#include "engine/graphics/Font.h"
#include "engine/scene/Modifiers.h"
#include "source/cm/effects/CoinFlight.h"
#include "source/cm/effects/FloaterSequence.h"
#include "source/cm/effects/ModifierSettleScore.h"
#include "source/cm/effects/RemovalMarker.h"
#include "source/cm/effects/TweenEffects.h"
#include "source/cm/level/Level.h"

#include <algorithm>

using namespace QV;

namespace
{

constexpr float DefaultTextSize = 20;

constexpr int PopGrowMs = 150;
constexpr int PopSwingMs = 100;
constexpr PointF PopStartScale(0.4f, 0);
constexpr PointF PopPeakScale(1.3f, 1.2f);
constexpr float HorizontalSwings[] = {0.9f, 1};
constexpr float VerticalSwings[] = {0.9f, 1.1f, 0.93f, 1.05f, 0.96f, 1.03f, 0.98f, 1.02f, 1};

/// Each bonus amount is shown for this long, and makes its label grow by this much.
constexpr int BonusStepMs = 150;
constexpr float BonusGrowth = 0.2f;
constexpr int BonusGrowMs = 100;
constexpr PointF BonusPivot(16, 28);

// From the end of the counting
constexpr int DefaultCoinDelayMs = 300;
constexpr int DefaultSoundDelayMs = 220;
constexpr int NextFloaterMs = 300;
constexpr int FadeDelayMs = 1400;

constexpr int FadeMs = 600;
/// The faded floater stays, because its coin's effects and its place in the stack depend on it.
constexpr int LingerMs = 2001;

/// The score is settled over this time, half of it before the coin lands.
constexpr int SettleMs = 200;
constexpr int ItemScaleUpMs = 120;
constexpr int ItemScaleDownMs = 400;

/// The speed, the acceleration and the deceleration of a push.
constexpr float PushLimit = 10000;

/// Replaces the first "%s" and every "%%". Texts come from translators, so they never reach printf.
utf8string FillIn(const utf8string& pattern, const utf8string& value)
{
    std::string result;
    bool filled = false;
    for (std::string_view rest = pattern; !rest.empty();)
    {
        const bool isSlot = !filled && rest.starts_with("%s");
        result += isSlot ? std::string_view(value) : rest.substr(0, 1);
        filled = filled || isSlot;
        rest.remove_prefix(isSlot || rest.starts_with("%%") ? 2 : 1);
    }
    return result;
}

/// A layer without a colour in the list is white.
void ColorFontLayers(Label& label, const LuaVar& colors)
{
    const int layerCount = label.GetFont() ? label.GetFont()->GetLayerCount() : 0;
    for (int layer = 0; layer < layerCount; ++layer)
        label.SetLayerColor(ToColor(colors.GetAt(layer + 1)), layer);
}

ModifierPtr CreateSoundStep(const LuaVar& sounds, const int* counter)
{
    const int entry = counter && *counter > 1 ? std::min(*counter, sounds.Length()) : 1;
    return CreateModifierSound(sounds.GetAt(entry).ToString());
}

void AddCountedSound(Modifier& start, int delayMs, const LuaVar& sounds, int* counter)
{
    if (!sounds)
        return;

    start.Add(ModifierDelay::Create(delayMs))->Add(CreateSoundStep(sounds, counter));
    if (counter)
        ++*counter;
}

/// A time from a description, limited so that sums of several cannot overflow.
int GetMs(const LuaVar& description, const char* key, int fallback)
{
    constexpr int Limit = 24 * 60 * 60 * 1000;
    return std::clamp(description.Get(key, fallback), -Limit, Limit);
}

} // namespace

BonusFloater::BonusFloater()
{
    if (Level* current = GetCurrentLevel(); current && current->HasShifts())
        level = current;
    Label::SetTextSize(DefaultTextSize);
}

ModifierPtr BonusFloater::SetupFromDescription(FloaterSequence& sequence, int tag, const LuaVar& description,
                                               const ModifierPtr& flyStart, const ModifierPtr& start, int* soundCounter)
{
    std::vector<int> amounts;
    if (const LuaVar list = description.GetField("bonusScores"))
    {
        for (const auto& [key, amount] : list)
            amounts.push_back(amount.ToInt());
    }
    else if (int amount = 0; description.Read("bonusScore", amount))
        amounts.push_back(amount);

    const ModifierPtr next =
        Setup(description, flyStart, start, description.Get("score", 0), std::move(amounts), soundCounter,
              description.Get("extraLabelValue", NoValue), description.Get("tailEffectIdx", NoValue));
    sequence.AddFloater(this, tag);
    return next;
}

ModifierPtr BonusFloater::Setup(const LuaVar& description, const ModifierPtr& flyStart, const ModifierPtr& start,
                                int newScore, std::vector<int> newBonusScores, int* soundCounter, int extraLabelValue,
                                int tailEffectIndex, int extraScore)
{
    score = newScore;
    bonusScores = std::move(newBonusScores);
    const bool counts = !level.IsExpired() && description.Get("target", "score") == "score";
    if (counts)
        level.Get()->AddPendingScore(GetTotal());

    SetupLabel(description);
    LayoutText();
    ColorFontLayers(*this, description.GetField("fontColor"));
    ShowScore(extraScore);

    const int introDelay = std::max(GetMs(description, "delayBeforeFloaterStarts", 0), 0);
    const ModifierPtr intro = AddDelayIfAny(start, introDelay);
    PopIn(description, intro);
    AddExtraLabel(description, extraLabelValue);
    AddBonusLabel(description, intro, soundCounter);

    if (const LuaVar coin = description.GetField("coinJump"); coin && GetTotal() > 0)
    {
        intro->Add(ModifierDelay::Create(GetCountingMs() + GetMs(coin, "delay", DefaultCoinDelayMs)))
            ->Add(CreateFlightStep(flyStart,
                                   [=, this](Modifier& step) { FlyToScore(step, coin, tailEffectIndex, counts); }));
    }
    const int soundDelay = GetMs(description, "soundDelay", DefaultSoundDelayMs);
    AddCountedSound(*intro, GetCountingMs() + soundDelay, description.GetField("sounds"), soundCounter);
    FadeAndRemove(*start, introDelay + GetCountingMs());
    return intro->Add(ModifierDelay::Create(GetCountingMs() + NextFloaterMs));
}

ModifierPtr BonusFloater::SetupItemFloater(FloaterSequence& sequence, int tag, const LuaVar& description,
                                           const ModifierPtr& flyStart, const ModifierPtr& start,
                                           const int* soundCounter, GameNode* targetNode, int durationMs, int lift,
                                           bool withTail)
{
    SetupLabel(description);
    if (const LuaVar sounds = description.GetField("sounds"))
        start->Add(CreateSoundStep(sounds, soundCounter));

    if (const LuaVar coin = description.GetField("coinJump"))
    {
        const CoinFlight flight{.description = coin,
                                .tailEffectIndex = description.Get("tailEffectIdx", NoValue),
                                .withTail = withTail,
                                .durationMs = durationMs,
                                .height = static_cast<float>(lift),
                                .scaleUpMs = ItemScaleUpMs,
                                .scaleDownMs = ItemScaleDownMs};
        start->Add(CreateFlightStep(flyStart, [this, flight, link = WeakPtr<GameNode>(targetNode)](Modifier& step) {
            if (const SmartPtr<GameNode> target = link.Lock())
                flight.Launch(step, *this, *target);
        }));
    }

    SetLayerColor(Color::Yellow, 0);
    SetText(" ");
    sequence.AddFloater(this, tag);
    return start;
}

int BonusFloater::GetTotal() const
{
    return Truncate(static_cast<double>(score) + (bonusScores.empty() ? 0 : bonusScores.back()));
}

int BonusFloater::GetCountingMs() const
{
    return BonusStepMs * static_cast<int>(bonusScores.size());
}

void BonusFloater::SetFontColors(const LuaVar& colors)
{
    const int count = colors.CountPairs();
    if (count > 2)
        return;

    for (int layer = 0; layer < count; ++layer)
        SetLayerColor(ToColor(colors.GetAt(layer + 1)), layer);
}

void BonusFloater::SetupLabel(const LuaVar& description)
{
    SetRoundPos(false);
    SetAnchorType(Anchor::Center);
    SetPivotType(Anchor::Bottom);
    Label::Setup(description);
}

void BonusFloater::ShowScore(int extraScore)
{
    if (!GetText().Contains("%s"))
        return;

    if (score == 0)
        SetFontColors(GetLuaTable().GetGlobals().GetField("floaters").GetField("zeroFloaterColor"));
    utf8string number = FormatGroupedNumber(score);
    if (extraScore > 0)
        number += "+" + FormatGroupedNumber(extraScore);
    SetText(FillIn(GetText(), number));
}

void BonusFloater::PopIn(const LuaVar& description, const ModifierPtr& intro)
{
    const bool scales = description.Get("doScale", true);
    const ModifierPtr pop = AddDelayIfAny(intro, scales ? description.Get("delayBeforeScaleBegins", 0) : 0);
    pop->Add(ModifierFunction::CreateBound(this, &BonusFloater::MarkActive));
    if (!scales)
        return;

    SetScale(PopStartScale);
    ModifierPtr last = pop->Add(ModifierScale::CreateToX(this, PopPeakScale.x, PopGrowMs, false, Easing::EaseOut));
    for (const float swing : HorizontalSwings)
        last = last->Add(ModifierScale::CreateToX(this, swing, PopSwingMs, false, Easing::EaseInOut));

    last = pop->Add(ModifierScale::CreateToY(this, PopPeakScale.y, PopGrowMs, false, Easing::EaseOut));
    for (const float swing : VerticalSwings)
        last = last->Add(ModifierScale::CreateToY(this, swing, PopSwingMs, false, Easing::EaseInOut));
}

SmartPtr<Label> BonusFloater::CreateSideLabel(Anchor::Type anchorType) const
{
    const auto label = MakeSmart<Label>(GetFontId());
    label->SetRoundPos(false);
    label->SetTextSize(GetTextSize());
    label->SetFont(GetFont());
    label->SetAnchorType(anchorType);
    return label;
}

void BonusFloater::AddSideLabel(Label& label, const LuaVar& description, const char* key, bool onTheRight)
{
    const LuaVar own = description.GetField(key);
    label.Setup(own);
    label.LayoutText();
    label.SetX(label.GetX() + (onTheRight ? GetWidth() : -GetWidth()) / 2);
    AddChild(&label);

    const LuaVar colors = own.GetField("fontColor");
    ColorFontLayers(label, colors ? colors : description.GetField("fontColor"));
}

void BonusFloater::AddExtraLabel(const LuaVar& description, int value)
{
    const LuaVar extraText = description.GetField("extraText");
    if (!extraText)
        return;

    const bool onTheRight = extraText.GetField("rightDisplacement").AsBool();
    const SmartPtr<Label> label = CreateSideLabel(onTheRight ? Anchor::Left : Anchor::Right);
    AddSideLabel(*label, description, "extraText", onTheRight);
    label->SetText(FillIn(label->GetText(), FormatGroupedNumber(value)));
    extraLabel = label;
}

void BonusFloater::AddBonusLabel(const LuaVar& description, const ModifierPtr& intro, int* soundCounter)
{
    const LuaVar bonus = description.GetField("bonus");
    if (!bonus.IsTable() || bonusScores.empty())
        return;

    const SmartPtr<Label> label = CreateSideLabel(Anchor::Left);
    label->SetPivotPosition(BonusPivot.x, BonusPivot.y);
    AddSideLabel(*label, description, "bonus", true);
    bonusLabel = label;

    const utf8string pattern = label->GetText();
    label->SetText(FillIn(pattern, FormatGroupedNumber(bonusScores.front())));
    if (!bonus.Get("doScale", true))
        return;

    label->SetScale(0);
    for (int i = 0; i < std::ssize(bonusScores); ++i)
    {
        const ModifierPtr step = intro->Add(ModifierDelay::Create(i * BonusStepMs));
        const utf8string amount = FillIn(pattern, FormatGroupedNumber(bonusScores[i]));
        step->Add(ModifierFunction::CreateBound(label, &Label::SetText, amount));
        step->Add(ModifierScale::CreateTo(label, 1 + BonusGrowth * i, BonusGrowMs));
        AddCountedSound(*intro, i * BonusStepMs, bonus.GetField("sounds"), soundCounter);
    }
}

void BonusFloater::FadeAndRemove(Modifier& start, int extraMs)
{
    start.Add(ModifierDelay::Create(FadeDelayMs + extraMs))
        ->Add(ModifierAlpha::CreateTo(this, 0, FadeMs))
        ->Add(ModifierDelay::Create(LingerMs + extraMs))
        ->Add(ModifierFunction::CreateBound(this, &MarkNodeReadyForRemove));
}

ModifierPtr BonusFloater::CreateFlightStep(const ModifierPtr& flyStart, std::function<void(Modifier&)> flight)
{
    // The step usually hangs below flyStart, so a strong link would be a cycle.
    return ModifierFunction::Create(this, [link = std::weak_ptr(flyStart), flight = std::move(flight)] {
        if (const ModifierPtr step = link.lock())
            flight(*step);
    });
}

void BonusFloater::FlyToScore(Modifier& flyStart, const LuaVar& coin, int tailEffectIndex, bool settles)
{
    const SmartPtr<Level> scoring = level.Lock();
    const SmartPtr<GameNode> target = scoring ? scoring->GetScoreTarget() : nullptr;
    const LuaVar setup = coin.GetField("setup");
    const int durationMs = GetMs(setup, "duration", 0);

    if (target)
    {
        const float minHeight = setup.Get("minHeight", 0.0f);
        const float maxHeight = setup.Get("maxHeight", 0.0f);
        const CoinFlight flight{.description = coin,
                                .tailEffectIndex = tailEffectIndex,
                                .durationMs = durationMs,
                                .height = minHeight + GetRandom().NextFloat() * (maxHeight - minHeight),
                                .startScale = setup.Get("startScale", 0.0f),
                                .midScale = setup.Get("midScale", 0.0f),
                                .endScale = setup.Get("endScale", 0.0f),
                                .scaleUpMs = setup.Get("scaleUpDuration", 0),
                                .scaleDownMs = setup.Get("scaleDownDuration", 0)};
        flight.Launch(flyStart, bonusLabel.IsExpired() ? *this : *bonusLabel.Get(), *target);
    }

    // Even without a display to fly to, the pending points must arrive.
    if (settles && scoring)
        flyStart.Add(MakeModifier<ModifierSettleScore>(scoring, GetTotal(), durationMs - SettleMs / 2, SettleMs));
}

bool BonusFloater::IsActive() const
{
    return active && !IsNodeOnItsWayOut(*this);
}

RectF BonusFloater::GetLayoutRect() const
{
    RectF box(GetLocalLeft(), GetLocalTop(), GetWidth(), GetHeight());
    for (const Label* label : {extraLabel.Get(), bonusLabel.Get()})
    {
        if (label)
            box = box.Union({label->GetLeft(), label->GetTop(), label->GetWidth(), label->GetHeight()});
    }

    const float height = box.height * std::min(GetScaleY(), 1.0f);
    return {GetX() + box.x, GetY() + box.Bottom() - height, box.width, height};
}

void BonusFloater::PushUp(float distance, int ms)
{
    float moved = 0;
    AccelerateTowards(ms, moved, distance, pushSpeed, PushLimit, PushLimit, PushLimit, true);
    SetY(GetY() - moved);
}
