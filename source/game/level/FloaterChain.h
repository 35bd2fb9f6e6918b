#pragma once

#include "engine/core/SmartPtr.h"
#include "engine/core/geometry/Point.h"
#include "engine/script/LuaVar.h"

#include <memory>
#include <vector>

namespace QV
{
class Modifier;
} // namespace QV

class BonusFloater;
class FloaterLayer;
class FloaterSequence;
class Level;
class SpriteExt;

/// The entry of the global "floaters".
QV::LuaVar GetFloaterDescription(QV::LuaText name);
/// A copy of the description with the text size that the scripts find for the amount among the sizes; the description
/// itself when they find none.
QV::LuaVar WithTextSizeFor(const QV::LuaVar& description, const QV::LuaVar& textSizes, int amount);

/// Builds a sequence of floaters that appear one after another. In a level without a floater layer it makes none, and
/// its tail stays the animation root. It lives for the one call.
class FloaterChain
{
public:
    static constexpr int NoValue = -1;

    struct Floater
    {
        QV::LuaVar description;
        /// It counts through them, and pays the last.
        std::vector<int> amounts;
        /// Floaters of one stack stand above each other.
        int stack = 0;
        QV::PointF position;
        int extraLabelValue = NoValue;
        int tailEffectIndex = NoValue;
    };

    /// The counter picks the floaters' sounds, and is advanced.
    FloaterChain(Level& level, int& soundCounter);

    /// Null when none was made.
    QV::SmartPtr<BonusFloater> Add(const Floater& floater);

    /// Both in the frame of the floater layer.
    QV::PointF GetPositionAt(const SpriteExt& sprite) const;
    QV::PointF GetWindowCenter() const;

    const QV::SmartPtr<FloaterSequence>& GetSequence() const { return sequence; }

    /// What is added to it starts when the next floater would.
    std::shared_ptr<QV::Modifier> tail;

private:
    QV::PointF FromScreen(const QV::PointF& point) const;

    std::shared_ptr<QV::Modifier> root;
    QV::SmartPtr<FloaterLayer> layer;
    QV::SmartPtr<FloaterSequence> sequence;
    int& soundCounter;
};
