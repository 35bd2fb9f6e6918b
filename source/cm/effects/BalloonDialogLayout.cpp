// Sizing the balloon to what it holds, and keeping it on the screen.

#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "engine/core/Services.h"
#include "engine/core/iGameWindow.h"
#include "engine/ui/Label.h"
#include "source/cm/effects/BalloonDialog.h"

#include <algorithm>

using namespace QV;

namespace
{

constexpr float MaxBalloonWidth = 2048;
/// The text is widened in these steps until, as it is drawn, it is wider than the limit.
constexpr float WideningStep = 10;
constexpr float MaxWidenedWidth = 1900;
/// At a smaller scale the limit is out of reach.
constexpr float MinLabelScale = 0.01f;

/// The content reaches this far into the text's box, at the label's scale.
constexpr float ContentOverlap = 40;
/// What a portrait needs above and below it together, and how far it sits above the middle.
constexpr float PortraitMargin = 50;
constexpr float PortraitRaise = 4;

float WidthOf(const SpriteExt* portrait)
{
    return portrait ? portrait->GetWidth() : 0;
}

} // namespace

void BalloonDialog::UpdateScreenBounds()
{
    const iGameWindow* window = GetServices().window;
    if (!window)
        return;

    const auto toParent = [&](float x, float y) { return GetParent() ? GetParent()->ToNodeLocal(x, y) : PointF(x, y); };
    const PointF topLeft = toParent(0, 0);
    const PointF size = toParent(window->GetUnitWidth(), window->GetUnitHeight()) - topLeft;
    screenRect = {topLeft.x, topLeft.y, size.x, size.y};
}

void BalloonDialog::PointAt(const PointF& offset, const PointF& screenPosition)
{
    const PointF place = GetParent() ? GetParent()->ToNodeLocal(screenPosition.x, screenPosition.y) : screenPosition;
    const PointF exact = offset + place + ToPoint(GetLuaTable().GetField("offset"));
    target = {std::floor(exact.x), std::floor(exact.y)};

    CalculateVerticalPosition();
    PlaceAtTarget(0, 0);
    if (restrictScreenPosition && !screenRect.IsEmpty())
        KeepBetweenScreenSides();
}

void BalloonDialog::PlaceAtTarget(float dx, float dy)
{
    const PointF place = target + GetAnchorOffset() - tipPoint;
    SetLocation(std::floor(place.x + dx), std::floor(place.y + dy));
}

float BalloonDialog::GetRoomAbove() const
{
    return target.y - tipPoint.y - 1 - screenRect.y;
}

void BalloonDialog::KeepBetweenScreenSides()
{
    const float dx =
        GetLeft() < screenRect.x ? screenRect.x - GetLeft() : std::min(screenRect.Right() - GetRight(), 0.0f);
    if (dx == 0)
        return;

    SetX(GetX() + dx);
    ApplySkin({}, Truncate(skin.tipShift + std::floor(-dx)));
    SetPivotPosition(tipPoint.x, tipPoint.y);
}

void BalloonDialog::CalculateVerticalPosition()
{
    PlaceAtTarget(0, 0);
    Label* label = FindLabel();
    if (target == PointF() || !label || screenRect.IsEmpty())
        return;

    const float scaleY = GetScaleY();
    SetScaleY(1);
    FitText(*label);
    SetScaleY(scaleY);
}

void BalloonDialog::FitText(Label& label)
{
    if (!IsTooHigh() && maxLineCount < 1)
        return;

    const int lines = label.GetLineCount();
    if ((IsTooHigh() && lines > 1) || lines > maxLineCount)
    {
        const float width = Widen(label);
        QV_LOG_INFO("-- settled at balloon width: %.1f - %d", width, label.GetLineCount());
        LayoutContent(width, false);
    }
    else if (IsTooHigh())
    {
        QV_LOG_INFO("-- balloon too high!: %.1f - %d, y = %.1f", label.GetWidth(), lines, GetTop());
        PlaceAtTarget(0, -GetRoomAbove());
    }
}

float BalloonDialog::Widen(Label& label)
{
    const float defaultWidth = GetLuaTable().GetGlobals().GetField("defaultMessageBalloonWidth").ToFloat();
    float width = std::max(label.GetWidth(), defaultWidth);
    float bestWidth = width;
    int fewestLines = label.GetLineCount();

    while (IsTooHigh() || label.GetLineCount() > maxLineCount)
    {
        const float room = GetRoomAbove();
        const int lines = label.GetLineCount();
        QV_LOG_INFO("-- balloon to high while more than 1 line: %.1f, %.1f, %.1f, %.1f, %.1f", room, GetY(),
                    screenRect.y, target.y, GetPivot().y);
        if (lines <= 1)
        {
            QV_LOG_INFO("-- balloon minimum height: %.1fx%.1f - %d", label.GetWidth(), label.GetHeight(), lines);
            PlaceAtTarget(0, -room);
            return width;
        }

        if (lines < fewestLines)
        {
            fewestLines = lines;
            bestWidth = width;
        }
        if (!(label.GetScaleX() >= MinLabelScale && label.GetScaleX() * width <= MaxWidenedWidth))
        {
            QV_LOG_INFO("-- balloon too wide!!: %.1f - %d", width, lines);
            label.SetMaxWidth(bestWidth);
            PlaceAtTarget(0, -room);
            return bestWidth;
        }

        width += WideningStep;
        QV_LOG_INFO("-- reconfigure balloon with width: %.1f - %d, %.1f <> %.1f ^ %.1f v %.1f", width, lines, GetY(),
                    screenRect.y, GetHeight(), target.y);
        LayoutContent(width, true);
        PlaceAtTarget(0, 0);
    }

    QV_LOG_INFO("-- balloon just right: %.1fx%.1f - %d (%.1f)", label.GetWidth(), label.GetHeight(),
                label.GetLineCount(), width);
    return label.GetWidth() + WidthOf(FindPortrait());
}

void BalloonDialog::LayoutContent(float textWidth, bool fitting)
{
    Label* label = FindLabel();
    if (!label)
        return;

    SpriteExt* portrait = FindPortrait();
    const Bounds contentBounds = content ? content->GetBoundsInAncestor(true, true, this) : Bounds();

    const float wanted = std::min(std::max(textWidth, contentBounds.GetWidth()), screenRect.width);
    const float innerWidth = std::max(wanted, label->GetWidth());
    if (wanted > label->GetWidth())
        label->SetMaxWidth(wanted);
    layoutWidth = std::min(2 * sidePadding + label->GetScaleY() * innerWidth + WidthOf(portrait), MaxBalloonWidth);

    bool tallPortrait = false;
    if (GetLuaTable().Read("forcedHeight", layoutHeight))
    {
        if (content)
            content->SetY(GetLuaTable().Get("contentOffsetY", 0.0f));
    }
    else
    {
        layoutHeight = StackLabelAndContent(*label, contentBounds.GetHeight());
        tallPortrait = portrait && portrait->GetHeight() + PortraitMargin > layoutHeight;
        if (tallPortrait)
            layoutHeight = portrait->GetHeight() + PortraitMargin;
    }

    const int skinHeight = ApplySkin(GetLuaTable().Get("customImage", ""), 0);
    if (fitting)
        return;

    const float extraHeight = std::max(static_cast<float>(skinHeight) - (layoutHeight - topPadding), 0.0f);
    label->SetY(std::floor(label->GetY() + extraHeight / 2));
    // So that the balloon grows out of its tip.
    SetPivotPosition(tipPoint.x, tipPoint.y);
    if (portrait)
        PlacePortrait(*label, *portrait, tallPortrait);
}

float BalloonDialog::StackLabelAndContent(Label& label, float contentHeight)
{
    label.SetY(topPadding);
    const bool hasContent = contentHeight > 0;
    const float textBottom = topPadding + (label.GetHeight() - (hasContent ? ContentOverlap : 0)) * label.GetScaleY();

    const float contentY = contentBaseY + textBottom + GetLuaTable().Get("contentOffsetY", 0.0f);
    if (content)
        content->SetY(contentY);
    return topPadding + bottomPadding + (hasContent ? contentY + contentHeight : textBottom);
}

void BalloonDialog::PlacePortrait(Label& label, SpriteExt& portrait, bool tall)
{
    const float margin = (GetHeight() - portrait.GetHeight()) / 2;
    portrait.SetLocation(GetLocalLeft() + margin + portrait.GetWidth(), GetHeight() / 2 - PortraitRaise);
    label.SetX((portrait.GetWidth() + margin) / 2);
    if (tall)
        label.SetY(portrait.GetY() - label.GetHeight() / 2);
}

int BalloonDialog::ApplySkin(const utf8string& name, int shift)
{
    skin.name = name;
    skin.tipShift = shift;
    const std::optional<BalloonShape> shape =
        ApplyBalloonSkin(*this, Truncate(std::ceil(layoutWidth)), Truncate(std::ceil(layoutHeight)), skin);
    if (!shape)
        return 0;

    tipPoint = shape->tipPoint;
    return shape->bodyHeight;
}
