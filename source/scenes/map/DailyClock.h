#pragma once

#include "engine/core/SmartPtr.h"

namespace QV
{
class GameNode;
class Label;
class Sprite;
} // namespace QV
class ThresholdSprite;

/// The countdown on the map's daily button. Any of its parts may be missing.
class DailyClock
{
public:
    void FindParts(const QV::GameNode& root);
    void Show(int timeLeftMs, int windowMs) const;

private:
    QV::SmartPtr<QV::Label> hoursLabel;
    QV::SmartPtr<QV::Label> minutesLabel;
    QV::SmartPtr<QV::Label> secondsLabel;
    /// Turns once in the whole window.
    QV::SmartPtr<QV::Sprite> pointer;
    /// Turns once a minute.
    QV::SmartPtr<QV::Sprite> littlePointer;
    QV::SmartPtr<ThresholdSprite> passedRing;
};
