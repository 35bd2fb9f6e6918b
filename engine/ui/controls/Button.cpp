#include "engine/ui/controls/Button.h"

#include "engine/core/KeepAlive.h"
#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "engine/core/Services.h"
#include "engine/graphics/Image.h"
#include "engine/io/resources/ResourceManager.h"
#include "engine/scene/AnimationStep.h"
#include "engine/scene/modifiers/ModifierFunction.h"
#include "engine/sound/Sound.h"
#include "engine/ui/Label.h"
#include "engine/ui/input/InputHandler.h"

#include <algorithm>
#include <cmath>

namespace QV
{

namespace
{

constexpr float FlashPeaks = 3;
constexpr float LabelShrinkStep = 2;

/// Rises from 0 to 1 and falls back, FlashPeaks times while the share goes from 1 to 0.
float FlashWave(float shareLeft)
{
    const float phase = PositiveFmod(shareLeft * FlashPeaks * 2, 2);
    return phase > 1 ? 2 - phase : phase;
}

/// The size of a box that is centred on the origin, for content that starts `offset` from it.
float ExtentAround(float offset, float contentSize)
{
    const float gap = offset < 0 ? -offset - contentSize : offset;
    return std::max(gap, 0.0f) * 2 + contentSize;
}

} // namespace

Button::Button(float x, float y, const std::shared_ptr<Image>& image) : BorderSprite(x, y, image)
{
    SetLuaClass("Button");
}

Button::Button(const Button& other)
    : BorderSprite(other), iInputListener(), iHitMask(), state(other.state), sounds(other.sounds),
      fireKeys(other.fireKeys), fireOnDown(other.fireOnDown), hasFrame(other.hasFrame),
      frameFollowsState(other.frameFollowsState), highlightAlpha(other.highlightAlpha),
      feedbackAlpha(other.feedbackAlpha), downScale(other.downScale), flashDuration(other.flashDuration),
      flashTimeLeft(other.flashTimeLeft), blockInputDuringFlash(other.blockInputDuringFlash),
      matchSizeToLabel(other.matchSizeToLabel)
{
    SetLuaClass("Button");
    if (InputHandler* input = GetServices().inputHandler; input && other.inputLock.IsLocked())
        inputLock = input->LockInput();
}

Button::~Button() = default;

void Button::Reset()
{
    Sprite::Reset();
    iHitMask::Reset();
    iInputListener::ResetListener();

    state = 0;
    cursor.Release();
    if (sounds.IsTable())
        sounds.MakeNewTable();
    fireKeys.clear();
    fireOnDown = false;
    hasFrame = {};
    highlightAlpha = 0;
    feedbackAlpha = 0;
    downScale = 1;
    flashDuration = NoFlash;
    flashTimeLeft = 0;
    blockInputDuringFlash = true;
    inputLock.Release();
}

void Button::DebugPrint() const
{
    const auto printFlag = [](const char* title, bool on) { DebugPrintf("\t %s: %s\n", title, on ? "true" : "false"); };

    DebugPrintf("+++++Button: %s+++++\n", GetName().c_str());
    DebugPrintf("\t State: %i\n", state);
    DebugPrintf("\t Sounds: %s\n", sounds.ToDebugString().c_str());
    printFlag("SetFrameToInputState", frameFollowsState);
    printFlag("HasHighlightFrame", hasFrame.highlight);
    printFlag("HasPressedDownFrame", hasFrame.pressed);
    printFlag("HasDisabledFrame", hasFrame.disabled);
    printFlag("FireOnDown", fireOnDown);
    DebugPrintf("\t m_FeedbackFlashDuration: %i\n", flashDuration);
    printFlag("m_BlockInputDuringFlash", blockInputDuringFlash);
    DebugPrintf("\t m_CurrentFeedbackAlpha: %f\n", feedbackAlpha);
    DebugPrintf("\t m_HighlightOverAlpha: %f\n", highlightAlpha);
    DebugPrintf("\t m_DownScale: %f\n", downScale);
    DebugPrintf("\t m_FeedbackFlashTimer: %i\n", flashTimeLeft);
    printFlag("m_MatchSizeToContents", matchSizeToLabel);
    DebugPrintf("+++++++++++++++++++\n");
}

void Button::SetStateFlag(int mask, bool on)
{
    if (on == HasState(mask))
        return;

    const auto self = KeepAlive(this);
    state = on ? state | mask : state & ~mask;
    UpdateStateFrame();
}

void Button::UpdateStateFrame()
{
    cursor.SetActive(!IsObsolete() && IsEnabled() && (HasState(Over) || HasState(Down)));
    UpdateFeedbackAlpha();
    if (frameFollowsState)
        SetFrame(GetImage() ? std::min(GetStateFrame(), GetFrameCount() - 1) : GetStateFrame());
    RestyleLabel();
}

int Button::GetStateFrame() const
{
    const int highlightFrame = hasFrame.highlight ? 1 : 0;
    const int pressedFrame = highlightFrame + (hasFrame.pressed ? 1 : 0);

    if (!IsEnabled())
        return hasFrame.disabled ? pressedFrame + 1 : 0;
    if (HasState(Down))
        return HasState(Over) ? pressedFrame : std::min(pressedFrame, 1);
    return HasState(Over) ? highlightFrame : 0;
}

void Button::UpdateFeedbackAlpha()
{
    // Without frames of its own, the feedback is all that shows a press that has slid off the button.
    const bool showsPressByFeedback = IsEnabled() && HasState(Down) && !hasFrame.highlight && !hasFrame.pressed;
    if (IsEnabled() && HasState(Over))
        feedbackAlpha = highlightAlpha;
    else if (!showsPressByFeedback)
        feedbackAlpha = 0;
}

void Button::RestyleLabel()
{
    const SmartPtr<Label> caption = label;
    if (!caption)
        return;

    const char* look = "normal";
    if (!IsEnabled())
        look = "disabled";
    else if (HasState(Down | Over))
        look = "pressed";
    else if (HasState(Down) || HasState(Over))
        look = "highlight";

    if (const LuaVar style = caption->GetLuaField(look))
        caption->Setup(style);
}

void Button::SetImage(const std::shared_ptr<Image>& newImage)
{
    if (newImage == GetImage())
        return;
    BorderSprite::SetImage(newImage);
    UpdateStateFrame();
}

std::shared_ptr<ImageFrame> Button::GetMaskSourceFrame() const
{
    return GetImage() ? GetImage()->GetFirstFrame() : nullptr;
}

bool Button::Click(float /*screenX*/, float /*screenY*/)
{
    PlaySound("click");

    InputHandler* input = GetServices().inputHandler;
    if (flashDuration <= 0 || !input)
    {
        FireOnClick();
        return true;
    }

    if (blockInputDuringFlash && !inputLock.IsLocked())
        inputLock = input->LockInput();
    flashTimeLeft = flashDuration;
    return true;
}

void Button::FireOnClick()
{
    inputLock.Release();
    feedbackAlpha = 0;
    CallLuaHandler("onClick");
}

LuaTableRef Button::GetOnClick()
{
    return GetLuaField("onClick");
}

void Button::Tick(int ms)
{
    if (flashTimeLeft <= 0)
        return;

    flashTimeLeft -= ms;
    if (flashTimeLeft > 0)
    {
        feedbackAlpha = FlashWave(static_cast<float>(flashTimeLeft) / static_cast<float>(std::max(flashDuration, 1)));
        return;
    }

    const auto self = KeepAlive(this);
    FireOnClick();
    feedbackAlpha = 0;
}

void Button::SetSoundId(const utf8string& kind, const utf8string& id)
{
    if (id.empty())
        sounds.SetField(kind, nullptr);
    else
        sounds.EnsureTable().SetField(kind, id);
}

void Button::PlaySound(const utf8string& kind)
{
    ResourceManager* resources = GetServices().resourceManager;
    utf8string id;
    if (!resources || !sounds.Read(kind, id))
        return;

    if (const utf8string section = sounds.Get("section", ""); !section.empty())
        id = id + ":" + section;
    if (const std::shared_ptr<Sound> sound = resources->GetSound(id))
        sound->PlaySample(1, 0, 1);
}

void Button::SetLabel(const SmartPtr<Label>& newLabel)
{
    if (label)
        label->SetObsolete(true);
    label = newLabel;
    if (!label)
        return;

    if (matchSizeToLabel)
        MatchSizeToLabel();
    label->SetAnchorType(Anchor::Center);
    FitLabel();
    AddChildShared(label);
}

void Button::SetCaption(const utf8string& text)
{
    if (label)
        label->SetText(text);
}

utf8string Button::GetCaption() const
{
    return label ? label->GetText() : utf8string();
}

void Button::FitLabel()
{
    if (!label)
        return;

    const float available = GetWidth() - GetBorderLeft() - GetBorderRight();
    while (available > 0 && label->GetWidth() > available)
    {
        const float smaller = label->GetTextSize() - LabelShrinkStep;
        const bool shrinks = smaller > 0 && smaller < label->GetTextSize();
        if (!shrinks)
            break;
        label->SetTextSize(smaller);
    }

    if (GetBorderLeft() != GetBorderRight())
        label->SetX((GetBorderLeft() - GetBorderRight()) / 2);
}

void Button::MatchSizeToLabel()
{
    const Bounds content = GetSubtreeBounds(true, false, Matrix3x3::Identity);
    if (content.IsEmpty())
        return;
    SetSize(ExtentAround(content.left - GetX(), content.GetWidth()),
            ExtentAround(content.top - GetY(), content.GetHeight()));
}

void Button::ReadAnimationKeys(AnimationStep& step)
{
    BorderSprite::ReadAnimationKeys(step);
    if (bool enabled = false; step.description.Read("enabled", enabled))
        step.Add(ModifierFunction::CreateBound(this, &Button::SetEnabled, enabled));
}

} // namespace QV
