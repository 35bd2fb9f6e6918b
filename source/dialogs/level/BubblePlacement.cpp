#include "source/dialogs/level/BubblePlacement.h"

using namespace QV;
using Pointer = HintDialogDescription::Pointer;

namespace
{

constexpr float ScreenMargin = 16;
/// From the bubble's side: where the pointer stands, and how far it may slide towards the rounded corner.
constexpr float PointerInset = 150;
constexpr float MinPointerInset = 84;

/// The centre nearest to `wanted` at which the length lies within the range.
float Fit(float wanted, float length, float start, float end)
{
    const float half = length / 2 + ScreenMargin;
    return std::max(start + half, std::min(wanted, end - half));
}

} // namespace

BubblePlacement BubblePlacement::Find(const HintDialogDescription& hint, const RectF& target, const RectF& keepClear,
                                      const PointF& size, float reach, const RectF& screen)
{
    const auto fit = [&](const PointF& wanted) {
        return PointF(Fit(wanted.x, size.x, screen.x, screen.Right()),
                      Fit(wanted.y, size.y, screen.y, screen.Bottom()));
    };
    const Pointer corner = hint.pointerType;
    if (corner == Pointer::None)
        return {.center = fit(target.Center() + hint.targetOffset)};

    const PointF point =
        target.TopLeft() + Anchor(hint.targetAnchor).Resolve(target.width, target.height) + hint.targetOffset;
    // Hanging from the target's top, the bubble would hide what it talks about.
    const PointF fromTarget = point + PointF(0, hint.targetAnchor == Anchor::Top ? target.height : 0);
    const bool isHeld = keepClear != target;
    const PointF fromAbove(point.x, isHeld ? std::min(point.y, keepClear.y) : point.y);
    const PointF fromBelow(point.x, isHeld ? std::max(fromTarget.y, keepClear.Bottom()) : fromTarget.y);

    const float needed = size.y + reach + ScreenMargin;
    const bool fitsAbove = fromAbove.y - needed >= screen.y;
    const bool fitsBelow = fromBelow.y + needed <= screen.Bottom();
    const bool up = fitsBelow && (!fitsAbove || corner == Pointer::TopLeft || corner == Pointer::TopRight);
    const PointF tip = up ? fromBelow : fromAbove;

    const bool isAuto = corner > Pointer::BottomRight;
    const bool left = isAuto ? tip.x < screen.Center().x : corner == Pointer::TopLeft || corner == Pointer::BottomLeft;
    const PointF center =
        fit(tip + PointF((left ? 1 : -1) * (size.x / 2 - PointerInset), (up ? 1 : -1) * (size.y / 2 + reach)));
    const float slide = std::max(0.0f, size.x / 2 - MinPointerInset);
    return {.center = center, .pointerX = std::clamp(tip.x - center.x, -slide, slide), .pointsUp = up};
}
