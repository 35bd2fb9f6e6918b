#include "source/game/tray/IngredientButton.h"

#include "engine/core/KeepAlive.h"
#include "source/cm/tasks/TaskSystem.h"
#include "source/cm/tasks/kinds/WorkTask.h"
#include "source/cm/world/Character.h"
#include "source/cm/world/NodeSound.h"
#include "source/game/challenges/Challenge.h"
#include "source/game/level/MorLevel.h"
#include "source/game/tray/Tray.h"

#include <algorithm>

namespace
{
/// A button's image is named "button" and its ingredient.
constexpr int ImagePrefixLength = 6;

IngredientState GetNextState(IngredientState state)
{
    return static_cast<IngredientState>((static_cast<std::size_t>(state) + 1) % IngredientStateNames.size());
}
} // namespace

IngredientButton::IngredientButton()
{
    SetLuaClass("IngredientButton");
    useLargeClickArea = true;
    introductionTextId = "NEW_PRODUCT";
    SetRoundPos(true);
    SetIngredientState(IngredientState::Available, false, false);
}

void IngredientButton::Setup(const QV::LuaVar& description)
{
    Object::Setup(description);
    UpdateAppearance();
}

void IngredientButton::SetProductChoice(int choice)
{
    const auto self = QV::KeepAlive(this);
    Object::SetProductChoice(choice);
    GetLuaField("ingredientName") = GetBaseAnimation().Substr(ImagePrefixLength);
}

void IngredientButton::SetUsedInGameplay(bool value)
{
    Object::SetUsedInGameplay(value);
    SetIngredientState(value ? previousState : IngredientState::Inactive, false, false);
}

QV::utf8string IngredientButton::GetIngredientName() const
{
    return GetLuaTable().GetField("ingredientName").ToString();
}

// States

void IngredientButton::SetIngredientState(IngredientState newState, bool byTimer, bool playSounds)
{
    const auto self = QV::KeepAlive(this);
    const bool sounds = playSounds && newState != state;
    previousState = state;
    state = newState;
    heldOnTray = false;

    SetVisible(newState != IngredientState::Inactive);
    SetClickable(false);
    timer.active = newState != IngredientState::Inactive;

    switch (newState)
    {
    case IngredientState::Inactive:
        return EnterInactive(byTimer);
    case IngredientState::Prepare:
        return EnterPrepare(byTimer, sounds);
    case IngredientState::Available:
        return EnterAvailable(byTimer, sounds);
    case IngredientState::Decay:
        return EnterDecay(byTimer, sounds);
    }
}

void IngredientButton::StartTimer(int durationMs, bool running)
{
    timer.duration = durationMs;
    timer.active = running;
    timer.Reset();
}

void IngredientButton::EnterInactive(bool byTimer)
{
    CallHook("onDeactivate", byTimer);
    StopLoopSample();
}

void IngredientButton::EnterPrepare(bool byTimer, bool playSounds)
{
    StartTimer(CalcValueI("prepareDuration", 0), true);
    CallHook("onStartPreparing", byTimer);

    StopLoopSample();
    if (playSounds && !StartLoopSound("prepareLoop"))
        PlayStateSound("prepareSound");
}

void IngredientButton::EnterAvailable(bool byTimer, bool playSounds)
{
    SetClickable(!GetLuaTable().GetField("preventClickable"));
    const int decayDelay = CalcValueI("decayDelay", 0);
    StartTimer(decayDelay, decayDelay > 0);
    CallHook("onBecomeAvailable", byTimer);

    StopLoopSample();
    if (playSounds)
        PlayStateSound("availableSound");
}

void IngredientButton::EnterDecay(bool byTimer, bool playSounds)
{
    CallHook("onDecay", byTimer);
    const int duration = CalcValueI("decayDuration", 0);
    StartTimer(duration, duration >= 0);

    const QV::LuaVar& script = GetLuaTable();
    if (Challenge* challenge = GetCurrentChallenge(); challenge && script.GetField("failChallengeOnDecay").AsBool())
        challenge->OnProductDecayed(GetIngredientName());

    StopLoopSample();
    if (playSounds && !StartLoopSound("decayLoop"))
        PlayStateSound("decaySound", script.Get("decaySoundVolume", 1.f), script.Get("decaySoundPitch", 1.f));

    if (duration == 0)
        SetIngredientState(IngredientState::Inactive, true, true);
}

bool IngredientButton::StartLoopSound(const char* key)
{
    QV::utf8string soundId;
    if (!GetLuaTable().Read(key, soundId))
        return false;

    LoopSample(soundId);
    return true;
}

void IngredientButton::PlayStateSound(const char* key, float volume, float pitch)
{
    if (QV::utf8string soundId; GetLuaTable().Read(key, soundId))
        PlaySampleAtNode(this, soundId, volume, pitch);
}

// Time

void IngredientButton::Tick(int ms)
{
    const QV::SmartPtr<IngredientButton> self(this);
    Object::Tick(ms);
    const bool hidesIndicator = hideStockIndicatorWhenEmpty && IsStockEmpty();

    if (const Level* level = GetCurrentLevel(); level && level->IsGameplayRunning())
    {
        if (timer.active && GetWorkTaskCount() == 0)
            TickState(ms);
        TickRestock(ms);
    }

    if (SpriteExt* indicator = GetStockDisplay())
        indicator->SetVisible(!hidesIndicator);
}

bool IngredientButton::IsIngredientOnTray() const
{
    const MorLevel* level = GetCurrentMorLevel();
    const Tray* tray = level ? level->FindTrayFor(GetWorkCharacter()) : nullptr;
    return tray && tray->HasIngredientFrom(this);
}

void IngredientButton::TickState(int ms)
{
    if (IsIngredientOnTray())
    {
        heldOnTray = true;
    }
    else if (heldOnTray)
    {
        heldOnTray = false;
        if (GetLuaTable().GetField("deactivateOnWorkCancel"))
            SetIngredientState(IngredientState::Inactive, false, true);
    }
    else
    {
        timer.Update(ms);
        if (timer.IsExpired())
            SetIngredientState(GetNextState(state), true, true);
        CallHook("updateStatusObjects", timer.GetFraction());
    }
}

void IngredientButton::TickRestock(int ms)
{
    if (!restockTimer.IsRunning())
        return;

    restockTimer.Update(ms);
    for (int units = restockTimer.CountAndSubtractPeriods(); units > 0; --units)
    {
        IncStock(1);
        IncDisplayStock(1);
    }
}

// Looks

bool IngredientButton::IsHidden() const
{
    if (hideWhenStockEmpty && IsStockEmpty())
        return true;

    const TaskSystem* tasks = hideWhenWorkedOn ? GetCurrentTaskSystem() : nullptr;
    return tasks && tasks->FindRunningTask([this](Task* task) { return IsWorkTaskForObject(task, this); });
}

bool IngredientButton::IsClickable() const
{
    return Object::IsClickable() && !IsHidden();
}

void IngredientButton::Render(QV::Graphics& graphics)
{
    if (!IsHidden())
        Object::Render(graphics);
}

void IngredientButton::RenderSprite(QV::Graphics& graphics)
{
    if (GetHighlightState() != HighlightState::Down || mouseDownScale >= 1)
        return Object::RenderSprite(graphics);

    // The plain sprite's setters, because the shadow, the depth and the blocked cells must not follow.
    const auto place = [this](const QV::PointF& location, const QV::PointF& scale) {
        Sprite::SetX(location.x);
        Sprite::SetY(location.y);
        Sprite::SetScaleX(scale.x);
        Sprite::SetScaleY(scale.y);
    };

    const QV::PointF location = GetLocation();
    const QV::PointF scale = GetScale();
    place(location + GetLocalCenter() * (1 - mouseDownScale), {mouseDownScale, mouseDownScale});
    Object::RenderSprite(graphics);
    place(location, scale);
}

void IngredientButton::UpdateAppearance()
{
    Object::UpdateAppearance();
    if (GetFrameCount() <= 1 || !(matchMouseFrame || matchStockFrame))
        return;

    std::int64_t frame = matchMouseFrame ? static_cast<int>(GetHighlightState()) : 0;
    if (const int maxStock = GetMaxStock(); matchStockFrame && maxStock > 0)
    {
        // The images have maxStock frames for each highlight state, so one that hides when empty has none for 0.
        const int shown = GetDisplayStock();
        frame = frame * maxStock + shown - (hideWhenStockEmpty && shown > 0 ? 1 : 0);
    }
    SetFrame(static_cast<int>(std::min<std::int64_t>(frame, GetFrameCount() - 1)));
}

void IngredientButton::ApplyAnimation(const Animation& clip, AnimationCandidateList& list)
{
    Object::ApplyAnimation(clip, list);
    UpdateAppearance();
}
