#pragma once

#include "engine/core/SmartPtr.h"
#include "engine/core/geometry/Point.h"
#include "source/cm/effects/BalloonSkin.h"

#include <memory>
#include <optional>

namespace QV
{
class Image;
class Modifier;
class Sprite;
} // namespace QV

class Level;
class OrderBalloon;

/// The balloon beside a work place in which a product is seen being put together: what there is so far, a plus, and
/// the new ingredient. Between Open and FadeOut it holds the balloon's node, even when that has left the level.
class CompoundBalloon
{
public:
    using Icon = std::shared_ptr<QV::Image>;

    OrderBalloon* Get() const { return node.Get(); }
    /// Replaces any earlier balloon at once. The point is in the level's game layer.
    void Open(Level& level, const QV::PointF& point, BalloonTipType style);
    void FadeOut();
    void LimitAlpha(float limit);
    /// Where the finished product stands, in the frame of the balloon's parent; empty while it has none.
    std::optional<QV::PointF> GetProductPosition() const;

    // These need an open balloon.
    /// Ends any merge that is still running.
    void ResetSlots();
    void ShowFirstIngredient(const Icon& ingredient, int durationMs);
    /// The ingredient slides onto the rest, which becomes the combination.
    void Merge(const Icon& soFar, const Icon& ingredient, const Icon& combination, int durationMs);
    /// The two meet in the middle, and the balloon fades away.
    void MergeAndClose(const Icon& soFar, const Icon& ingredient, int durationMs);

private:
    /// Returns the step after which the icons slide.
    std::shared_ptr<QV::Modifier> BeginMerge(const Icon& soFar, const Icon& ingredient, int durationMs);

    QV::SmartPtr<OrderBalloon> node;
    QV::SmartPtr<QV::Sprite> productSlot;
    QV::SmartPtr<QV::Sprite> plusSlot;
    QV::SmartPtr<QV::Sprite> ingredientSlot;
};
