#include "source/scenes/map/DailyClock.h"

#include "engine/core/Numeric.h"
#include "engine/core/text/Format.h"
#include "engine/ui/Label.h"
#include "source/cm/tasks/ThresholdSprite.h"

using namespace QV;

namespace
{

constexpr int SecondMs = 1000;
constexpr int MinuteMs = 60 * SecondMs;
constexpr int HourMs = 60 * MinuteMs;

void ShowTwoDigits(const SmartPtr<Label>& label, int value)
{
    if (label)
        label->SetText(Format("%02d", value));
}

} // namespace

void DailyClock::FindParts(const GameNode& root)
{
    hoursLabel = root.FindChild<Label>("timeH");
    minutesLabel = root.FindChild<Label>("timeM");
    secondsLabel = root.FindChild<Label>("timeS");
    pointer = root.FindChild<Sprite>("clock_pointer");
    littlePointer = root.FindChild<Sprite>("clock_pointer_little");
    passedRing = root.FindChild<ThresholdSprite>("clock_frame_passed");
}

void DailyClock::Show(int timeLeftMs, int windowMs) const
{
    timeLeftMs = std::max(timeLeftMs, 0);
    ShowTwoDigits(hoursLabel, timeLeftMs / HourMs);
    ShowTwoDigits(minutesLabel, timeLeftMs % HourMs / MinuteMs);
    ShowTwoDigits(secondsLabel, timeLeftMs % MinuteMs / SecondMs);

    const float passed = windowMs > 0 ? static_cast<float>(windowMs - timeLeftMs) / static_cast<float>(windowMs) : 1;
    if (pointer)
        pointer->SetRotation(passed * TwoPi);
    if (passedRing)
        passedRing->SetProgress(passed);
    if (littlePointer)
        littlePointer->SetRotation(-TwoPi * static_cast<float>(timeLeftMs % MinuteMs) / MinuteMs);
}
