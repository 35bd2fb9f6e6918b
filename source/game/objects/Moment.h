#pragma once

#include "engine/ui/input/iInputListener.h"
#include "source/cm/world/Object.h"
#include "source/game/objects/MomentStars.h"

namespace QV
{
class Label;
class SoundNode;
} // namespace QV

/// A short chance to capture a memory. Stars circle its script's "circleTarget", and for a while a floating thing with
/// a shrinking bar asks for a click, on itself or within the circle. Until then it takes every press of the mouse.
///
/// A missed moment sets its script's "finished" and removes itself. A captured "ScreenshotMoment" opens the picture of
/// the screen and removes itself too; one of another type fades and stays. It belongs at the game layer's origin.
class Moment : public Object, public QV::iInputListener
{
public:
    static constexpr const char* ScreenshotType = "ScreenshotMoment";

    Moment();
    ~Moment() override;

    static void RegisterLuaClass(QV::LuaState* state);
    /// Without a "circleDuration" it has no stars, and without a "momentDuration" it cannot be clicked.
    void Setup(const QV::LuaVar& description) override;
    void Serialize(QV::LuaVar& out) const override { Object::Serialize(out); }
    void Tick(int ms) override;
    /// The hint, which belongs to the scene, goes with it.
    void SetObsolete(bool value) override;

    /// False while it cannot be clicked.
    bool IsInside(float screenX, float screenY) const override;
    bool IsInputListener() const override { return true; }
    void ResetInputState() override { Object::ResetInputState(); }
    bool OnMouseMove(const QV::MouseMessageData& mouse) override;
    bool OnMouseLeftDown(const QV::MouseMessageData& mouse) override;

    /// In the game layer.
    QV::PointF GetCircleCenter() const;

private:
    void OpenWindow();
    void CreateClickHint();
    void CreateFloatingThing();
    void CreateBar();
    void UpdateWindow();
    void UpdateSparkleSound(int ms);
    void UpdateStars(bool mayLeave);
    void End();
    void Expire();
    void Capture();
    void FadeWindow(QV::Modifier& group, int floatingFadeMs);
    void TakeScreenshot();
    void RemoveClickHint();

    bool active = false;
    bool hasBeenClicked = false;
    QV::utf8string momentType = ScreenshotType;
    int time = 0;
    MomentTimes times;
    /// The part of the window, at either end, that does not count as perfect. That only changes the looks.
    float perfectFraction = 0.33f;
    float circleRadius = 0;
    int starCount = 0;

    MomentStars stars;
    QV::SmartPtr<Object> floatingNode;
    QV::SmartPtr<Object> floatingThing;
    QV::SmartPtr<QV::Sprite> barFill;
    QV::SmartPtr<QV::Label> clickHint;
    QV::SmartPtr<QV::SoundNode> sparkleSound;
};
