#pragma once

#include "engine/core/SmartPtr.h"

#include <memory>
#include <optional>

namespace QV
{
class GameNode;
class Modifier;
class ModifierBlink;
class Sprite;
} // namespace QV

class ThresholdSprite;

/// The clock of the head-up display. It shows how much of the day has passed, and blinks ever faster near its end.
class DayClock
{
public:
    /// In ms; empty outside the last part of the day.
    static std::optional<int> GetBlinkPeriod(float elapsed, int duration);

    /// Finds the clock's parts below the node. Without the frame or the pointer the clock stands still.
    void Attach(const QV::GameNode& root);
    void Update(float elapsed, int duration, QV::Modifier& animationRoot);

private:
    void StartBlinking(int period, QV::Modifier& animationRoot);
    void StopBlinking(QV::Modifier& animationRoot);

    QV::SmartPtr<QV::Sprite> frame;
    QV::SmartPtr<ThresholdSprite> passedTime;
    QV::SmartPtr<QV::Sprite> pointer;
    QV::SmartPtr<QV::Sprite> pointerShadow;
    std::shared_ptr<QV::ModifierBlink> blink;
};
