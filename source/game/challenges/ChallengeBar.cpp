#include "source/game/challenges/ChallengeBar.h"

#include "engine/core/Numeric.h"
#include "engine/core/Services.h"
#include "engine/core/iGameWindow.h"
#include "engine/core/messages/MessageSender.h"
#include "engine/framework/Scene.h"
#include "engine/framework/SceneManager.h"
#include "engine/graphics/Image.h"
#include "engine/io/resources/ResourceManager.h"
#include "engine/scene/Modifiers.h"
#include "engine/script/LuaClass.h"
#include "engine/ui/AddSprite.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/effects/ParticleEffect.h"
#include "engine/ui/modifiers/ModifierBlink.h"
#include "source/cm/effects/EffectLibrary.h"
#include "source/cm/tasks/ThresholdSprite.h"
#include "source/game/challenges/AlertSign.h"
#include "source/game/challenges/ChallengeManager.h"
#include "source/game/hints/HintHelpers.h"
#include "source/game/level/MorLevel.h"

using namespace QV;

namespace
{

constexpr const char* MotionName = "challenge_bar_motion";
constexpr const char* BlinkName = "ChallengeBarBlink";
constexpr int SlideMs = 400;
constexpr int FadeMs = 1000;
constexpr int BlinkSettleMs = 100;
/// The bar's tag while it is shown, and its text's while there is no ring beside it.
constexpr int MarkTag = 1;

/// A greater goal has no brackets, and beyond RoomyBracketCount the empty ones grow thinner.
constexpr int MaxGoalWithBrackets = 31;
constexpr int RoomyBracketCount = 20;
constexpr float BracketThinning = 1.0f / 25;

constexpr PointF AlertPosition{-76, 53};
constexpr PointF HintOffset{55, -55};
constexpr float EffectScale = 3;

} // namespace

ChallengeBar::ChallengeBar()
{
    SetLuaClass("ChallengeBar");
}

ChallengeBar::~ChallengeBar() = default;

void ChallengeBar::RegisterLuaClass(LuaState* state)
{
    const auto getIcon = [](ChallengeBar& bar) { return bar.icon ? bar.icon->GetImage() : nullptr; };
    LuaClass<ChallengeBar, Sprite>(state, "ChallengeBar").Property("icon", getIcon, &ChallengeBar::SetIcon);
}

void ChallengeBar::Setup(const LuaVar& description)
{
    Sprite::Setup(description);
    slider = FindChild<Button>("slider");
    circle = FindChild<Button>("circle");
    text = FindChild<Label>("text");
    icon = FindChild<Sprite>("icon");
    gutter = FindChild<Sprite>("gutter");
    fill = FindChild<ThresholdSprite>("bar");
    if (gutter && fill)
        AppendChild(gutter.Get(), fill.Get());

    SetClickable(false);
    const auto openMenu = [bar = WeakPtr<ChallengeBar>(this)] {
        if (const SmartPtr<Scene> scene = GetCurrentScene())
            scene->HandleCommand("menu_from_challenge", bar.Lock().Get());
    };
    for (Button* button : {slider.Get(), circle.Get()})
    {
        if (button)
            button->GetOnClick() = openMenu;
    }

    RefreshProgress();
    SetAlpha(0);
    if (MessageSender* sender = GetServices().messageSender)
        sender->AddListener(this);
}

void ChallengeBar::Layout()
{
    if (!circle)
        return;
    circle->SetLocation(-circle->GetWidth() / 2, circle->GetHeight() / 2);
    if (slider)
        slider->SetY(circle->GetY());
}

void ChallengeBar::OnMessage(const Message& message)
{
    if (const iGameWindow* window = GetServices().window; window && message.id == MessageId::WindowResized)
        SetX(window->GetUnitWidth());
}

void ChallengeBar::Tick(int ms)
{
    if (autoCloseMs > 0)
    {
        autoCloseMs -= ms;
        if (autoCloseMs <= 0)
            Open(false, 0);
    }
    RefreshProgress();
}

void ChallengeBar::SetOpen(const ModifierPtr& root, bool open, int closeAfterMs, bool pin)
{
    GetLuaTable().SetField("isOpen", open);
    autoCloseMs = open ? closeAfterMs : 0;
    pinned = pin;
    AnimTree::CancelAllAnimations(MotionName);
    if (!slider || !root)
        return;

    slider->SetEnabled(open);
    const float endX = GetLuaTable().GetField(open ? "openX" : "closedX").ToFloat();
    root->AddGroup(MotionName)->Add(CreateModifierMoveToX(slider, endX, SlideMs, false, Easing::EaseOut));
}

void ChallengeBar::Open(bool open, int closeAfterMs, bool pin)
{
    SetOpen(GetLevelAnimationRoot(), open, closeAfterMs, pin);
}

bool ChallengeBar::IsOpen() const
{
    return GetLuaTable().GetField("isOpen").ToBool();
}

void ChallengeBar::Show(bool animated)
{
    hidden = false;
    if (GetTag() == MarkTag)
        return;
    SetTag(MarkTag);
    if (circle)
        circle->SetEnabled(true);
    RemoveAllModifiers();

    if (animated)
        FadeIn();
    else
        SetAlpha(1);
    RefreshProgress();
}

void ChallengeBar::FadeIn()
{
    if (slider)
        slider->SetAlpha(0);
    GetLevelAnimationRoot()
        ->Add(ModifierAlpha::CreateTo(this, 1, FadeMs))
        ->Also(ModifierDelay::Create(FadeMs / 2))
        ->Add(ModifierAlpha::CreateTo(slider, 1, FadeMs / 2))
        ->Add(ModifierFunction::CreateBound(this, &ChallengeBar::SetClickable, true));
}

void ChallengeBar::Hide()
{
    hidden = true;
    SetClickable(false);
    if (GetTag() == 0)
        return;
    SetTag(0);
    if (text)
        text->SetAlpha(0);
    for (Button* button : {slider.Get(), circle.Get()})
    {
        if (button)
            button->SetEnabled(false);
    }
    RemoveAllModifiers();
    GetLevelAnimationRoot()
        ->Add(ModifierAlpha::CreateTo(this, 0, FadeMs))
        ->Add(ModifierVisible::Create(this, ModifierVisible::Hide));
}

void ChallengeBar::SetClickable(bool clickable)
{
    for (Button* button : {slider.Get(), circle.Get()})
    {
        if (button)
            button->SetInputActive(clickable);
    }
}

void ChallengeBar::SetText(const utf8string& goalText)
{
    if (text)
        text->SetText(goalText);
}

void ChallengeBar::SetIcon(const utf8string& imageId)
{
    SetIconImage(LookUpImage(imageId));
}

void ChallengeBar::SetIconImage(const std::shared_ptr<Image>& newImage)
{
    if (icon)
        icon->SetImage(newImage);
}

void ChallengeBar::SetIconScale(float factor)
{
    if (icon)
        icon->SetScale(factor);
}

void ChallengeBar::SetFillImage(const utf8string& imageId)
{
    if (fill)
        fill->SetSourceImage(LookUpImage(imageId));
}

void ChallengeBar::RefreshProgress()
{
    const Challenge* challenge = GetCurrentChallenge();
    if (!challenge)
        return;

    const bool shown = challenge->ShowsProgress();
    if (text && !shown && text->GetTag() == 0)
        text->SetTag(MarkTag);
    if (!fill)
        return;
    fill->SetVisible(shown);
    if (gutter)
        gutter->SetVisible(shown);
    if (!shown)
        return;

    const float fraction = GetCurrentLevel()->GetChallengeManager()->GetProgressFraction();
    if (gutter)
        RefreshBrackets(challenge->GetTotalGoal(), fraction);
    fill->SetProgress(fraction);
}

void ChallengeBar::RefreshBrackets(int goal, float fraction)
{
    const int count = goal >= 2 && goal <= MaxGoalWithBrackets ? goal - 1 : 0;
    SetBracketCount(count);

    const float radius = GetLuaTable().Get("radius", 0.0f);
    const float arc = GetLuaTable().Get("arc", 0.0f);
    const float emptyScale = 1 - static_cast<float>(std::max(count - RoomyBracketCount, 0)) * BracketThinning;
    for (int index = 0; index < count; ++index)
    {
        // The arc is centred on the top of the ring, and runs clockwise.
        const float part = static_cast<float>(index + 1) / static_cast<float>(goal);
        const float fromTop = (part - 0.5f) * arc;
        const bool full = part < fraction;

        Sprite& bracket = *brackets[index];
        bracket.SetLocation(std::sin(fromTop) * radius, -std::cos(fromTop) * radius);
        bracket.SetRotation(fromTop);
        bracket.SetScaleX(full ? 1 : emptyScale);
        if (Sprite* holder = full ? fill.Get() : gutter.Get(); bracket.GetParent() != holder)
        {
            bracket.SetImage(full ? fullBracketImage : emptyBracketImage);
            AppendChild(holder, &bracket);
        }
    }
}

void ChallengeBar::SetBracketCount(std::size_t count)
{
    if (brackets.empty() && count > 0)
    {
        emptyBracketImage = LookUpImage("challenge_bracket:gamescene");
        fullBracketImage = LookUpImage("challenge_bracket_full:gamescene");
    }
    while (brackets.size() < count)
        brackets.push_back(AddSprite(*gutter, emptyBracketImage));
    for (; brackets.size() > count; brackets.pop_back())
        brackets.back()->SetObsolete(true);
}

ModifierPtr ChallengeBar::RestartBlinkGroup()
{
    AnimTree::CancelAllAnimations(BlinkName);
    return GetLevelAnimationRoot()->AddGroup(BlinkName)->Add(ModifierAlpha::CreateTo(fill, 1, BlinkSettleMs));
}

void ChallengeBar::StartBlink(int repeat, int phaseMs)
{
    if (fill)
        RestartBlinkGroup()->Add(ModifierBlink::Create(fill, 1, 0, phaseMs, phaseMs, 0, 0, repeat));
}

void ChallengeBar::StopBlink()
{
    if (fill)
        RestartBlinkGroup();
}

void ChallengeBar::SetWarning(bool warn, int phaseMs)
{
    if (warn)
        StartBlink(BlinkForever, phaseMs);
    else
        StopBlink();
    SetFillImage(warn ? "challenge_fill_red:gamescene" : "challenge_fill:gamescene");
}

void ChallengeBar::PlayEffect(const utf8string& emitterName)
{
    if (!circle)
        return;
    const auto effect = MakeSmart<ParticleEffect>(GetEffectLibrary(), emitterName);
    effect->SetScale(EffectScale);
    effect->Start();
    circle->AddChild(effect.Get());
}

void ChallengeBar::ShowAlert(int blinks, int durationMs)
{
    const auto [alert, glow] = AddAlertSign(*this, AlertPosition);
    GetLevelAnimationRoot()
        ->Add(ModifierAlpha::CreateTo(alert, 1, durationMs))
        ->Add(ModifierBlink::Create(glow, 0, 1, durationMs, durationMs, 0, 0, blinks))
        ->Add(ModifierAlpha::CreateTo(alert, 0, durationMs))
        ->Add(ModifierObsolete::Create(alert));
}

void ChallengeBar::ShowHint(const utf8string& hintId)
{
    const auto hint = std::make_shared<HintDialogDescription>(hintId);
    hint->PointAt(circle.Get());
    hint->targetAnchor = Anchor::BottomLeft;
    hint->targetOffset = HintOffset;
    hint->flags = HintDialogDescription::TipFlags;
    ShowHintDialog(hint);
    MarkHintSeen(hintId);
}

ChallengeBar* GetCurrentChallengeBar()
{
    const MorLevel* level = GetCurrentMorLevel();
    return level ? level->GetChallengeBar() : nullptr;
}
