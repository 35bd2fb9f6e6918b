#pragma once

#include "engine/ui/controls/Axis.h"
#include "engine/ui/controls/Button.h"

namespace QV
{

/// Chooses a number by moving a thumb along a straight segment; the slider's own image is the track. Optional buttons
/// at the ends step the value. Scripts hear of changes through "valueChanged". Without a thumb it ignores the mouse.
class Slider : public Sprite, public iInputListener
{
public:
    Slider();
    ~Slider() override;

    static void RegisterLuaClass(LuaState* state);
    void Setup(const LuaVar& description) override;
    void Serialize(LuaVar& out) const override;
    /// Removes the thumb and the step buttons.
    void Reset() override;
    void ResetListener() override { Reset(); }

    // Value

    float GetValue() const { return value; }
    /// The value is not clamped. The script is told when it changed.
    void SetValue(float newValue);
    float GetMinValue() const { return minValue; }
    void SetMinValue(float limit);
    float GetMaxValue() const { return maxValue; }
    void SetMaxValue(float limit);
    /// By a tenth of the range, up to its end.
    void StepUp();
    void StepDown();

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool on);

    // Track. The setters only store: the thumb and the buttons move when they are next placed.

    /// Where the thumb stands at either end of the range, in the frame of the slider's children.
    const PointF& GetMinPos() const { return minPos; }
    void SetMinPos(float posX, float posY) { minPos = {posX, posY}; }
    const PointF& GetMaxPos() const { return maxPos; }
    void SetMaxPos(float posX, float posY) { maxPos = {posX, posY}; }
    bool IsVertical() const { return vertical; }
    void SetVertical(bool on) { vertical = on; }
    /// Lets a centre-anchored thumb travel the whole track.
    void ResetThumbRange();

    // Buttons. A replaced one is removed from the tree.

    const SmartPtr<Button>& GetButton() const { return thumb; }
    void SetButton(const SmartPtr<Button>& button);
    const SmartPtr<Button>& GetIncreaseButton() const { return increaseButton; }
    void SetIncreaseButton(const SmartPtr<Button>& button);
    const SmartPtr<Button>& GetDecreaseButton() const { return decreaseButton; }
    void SetDecreaseButton(const SmartPtr<Button>& button);
    /// Puts the step buttons just outside the ends of the track.
    void LayoutButtons();

    /// With the step buttons.
    float GetTotalSize(Axis axis) const;
    float GetTotalWidth() const { return GetTotalSize(AxisX); }
    float GetTotalHeight() const { return GetTotalSize(AxisY); }

    // Input

    bool IsInputListener() const override { return true; }
    void ResetInputState() override;
    bool OnMouseMove(const MouseMessageData& mouse) override;
    bool OnMouseLeftDown(const MouseMessageData& mouse) override;
    bool OnMouseLeftUp(const MouseMessageData& mouse) override;

private:
    Axis GetAxis() const { return vertical ? AxisY : AxisX; }
    float GetStep() const;
    /// Those of the three that it has.
    std::vector<SmartPtr<Button>> GetAllButtons() const;
    void SetStepButton(SmartPtr<Button>& slot, const SmartPtr<Button>& button, void (Slider::*step)());
    void PlaceThumb();
    void DragTo(const PointF& screenPoint);

    bool enabled = true;
    bool vertical = false;
    float value = 0;
    float minValue = 0;
    float maxValue = 1;
    PointF minPos;
    PointF maxPos;
    /// During a drag: the pointer's place on screen, less the thumb's offset from the slider.
    PointF grabOffset;
    /// What is moved, so that the thumb's own position stays the script's.
    SmartPtr<GameNode> thumbHolder;
    SmartPtr<Button> thumb;
    SmartPtr<Button> increaseButton;
    SmartPtr<Button> decreaseButton;
};

} // namespace QV
