#include "engine/ui/controls/Slider.h"

#include "engine/core/KeepAlive.h"
#include "engine/script/LuaClass.h"
#include "engine/script/LuaConversions.h"
#include "engine/ui/controls/NodeFromLua.h"

namespace QV
{

namespace
{

/// The setter of a button that scripts give as an object, a description or an image id. The anchor is for the last.
auto ButtonSetter(void (Slider::*setter)(const SmartPtr<Button>&), Anchor::Type imageAnchor = Anchor::TopLeft)
{
    return [setter, imageAnchor](Slider& slider, const LuaVar& value) {
        const auto self = KeepAlive(&slider);
        SmartPtr<Button> button = NodeFromLua<Button>(value);
        if (value.IsString())
        {
            button = MakeSmart<Button>();
            button->SetImageById(value.ToString());
            button->SetAnchorType(imageAnchor);
        }
        (slider.*setter)(button);
    };
}

void WriteUnlessDefault(LuaVar& out, const char* key, float value, float defaultValue = 0)
{
    if (value != defaultValue)
        out[key] = value;
}

} // namespace

void Slider::RegisterLuaClass(LuaState* state)
{
    const auto setIncreaseButton = ButtonSetter(&Slider::SetIncreaseButton);
    const auto setDecreaseButton = ButtonSetter(&Slider::SetDecreaseButton);

    LuaClass<Slider, Sprite>(state, "Slider")
        .PropertyWithMethods("button", &Slider::GetButton, ButtonSetter(&Slider::SetButton, Anchor::Center))
        .Method("getIncreaseButton", &Slider::GetIncreaseButton)
        .Getter("increaseButton", &Slider::GetIncreaseButton)
        .Method("setIncreaseButton", setIncreaseButton)
        .Setter("incButton", setIncreaseButton)
        .Method("getDecreaseButton", &Slider::GetDecreaseButton)
        .Getter("decreaseButton", &Slider::GetDecreaseButton)
        .Method("setDecreaseButton", setDecreaseButton)
        .Setter("decButton", setDecreaseButton)
        .Method("isEnabled", &Slider::IsEnabled)
        .Method("setEnabled", &Slider::SetEnabled)
        .Property("enabled", &Slider::IsEnabled, &Slider::SetEnabled)
        .PropertyWithMethods("value", &Slider::GetValue, &Slider::SetValue)
        .PropertyWithMethods("minValue", &Slider::GetMinValue, &Slider::SetMinValue)
        .PropertyWithMethods("maxValue", &Slider::GetMaxValue, &Slider::SetMaxValue)
        .Method("isVertical", &Slider::IsVertical)
        .Method("setVertical", &Slider::SetVertical)
        .Property("vertical", &Slider::vertical)
        .PropertyWithMethods("minPos", &Slider::GetMinPos, &Slider::SetMinPos)
        .PropertyWithMethods("maxPos", &Slider::GetMaxPos, &Slider::SetMaxPos)
        .Method("getTotalWidth", &Slider::GetTotalWidth)
        .Getter("totalWidth", &Slider::GetTotalWidth)
        .Method("getTotalHeight", &Slider::GetTotalHeight)
        .Getter("totalHeight", &Slider::GetTotalHeight)
        .SkipSetupKeys({"vertical", "minValue", "maxValue", "value"})
        // It only reaches the buttons that are already there.
        .AssignSetupKeysLast({"enabled"});
    iInputListener::RegisterLua(state, "Slider");
}

void Slider::Setup(const LuaVar& description)
{
    const auto self = KeepAlive(this);
    if (!thumbHolder->GetParent())
        AddChildShared(thumbHolder);

    description.Read("vertical", vertical);
    description.Read("minX", minPos.x);
    description.Read("minY", minPos.y);
    description.Read("maxX", maxPos.x);
    description.Read("maxY", maxPos.y);
    description.Read("minValue", minValue);
    description.Read("maxValue", maxValue);
    description.Apply("value", this, &Slider::SetValue);

    Sprite::Setup(description);
    iInputListener::Setup(description);
    LayoutButtons();
    PlaceThumb();
}

void Slider::Serialize(LuaVar& out) const
{
    Sprite::Serialize(out);
    iInputListener::Serialize(out);
    if (!enabled)
        out["enabled"] = false;
    if (vertical)
        out["vertical"] = true;
    WriteUnlessDefault(out, "minX", minPos.x);
    WriteUnlessDefault(out, "minY", minPos.y);
    WriteUnlessDefault(out, "maxX", maxPos.x);
    WriteUnlessDefault(out, "maxY", maxPos.y);
    WriteUnlessDefault(out, "minValue", minValue);
    WriteUnlessDefault(out, "maxValue", maxValue, 1);
    WriteUnlessDefault(out, "value", value);
}

} // namespace QV
