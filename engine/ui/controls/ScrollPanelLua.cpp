#include "engine/ui/controls/ScrollPanel.h"

#include "engine/core/KeepAlive.h"
#include "engine/script/LuaClass.h"
#include "engine/ui/controls/NodeFromLua.h"
#include "engine/ui/controls/Slider.h"

namespace QV
{

void ScrollPanel::RegisterLuaClass(LuaState* state)
{
    const auto sliderSetter = [](Axis axis) {
        return [axis](ScrollPanel& panel, const LuaVar& value) {
            const auto self = KeepAlive(&panel);
            panel.SetSlider(axis, NodeFromLua<Slider>(value));
        };
    };

    LuaClass<ScrollPanel, Sprite>(state, "ScrollPanel")
        .Property("horizontalScroll", &ScrollPanel::GetHorizontalScroll, sliderSetter(AxisX))
        .Property("verticalScroll", &ScrollPanel::GetVerticalScroll, sliderSetter(AxisY))
        .Property("scrollLockX", &ScrollPanel::scrollLockX)
        .Property("scrollLockY", &ScrollPanel::scrollLockY)
        .Setter("doContentClippingLeftRight", &ScrollPanel::SetContentClippingLeftRight)
        .Setter("doContentClippingTopBottom", &ScrollPanel::SetContentClippingTopBottom)
        .Setter("contentClipping",
                [](ScrollPanel& panel, bool clip) {
                    panel.SetContentClippingLeftRight(clip);
                    panel.SetContentClippingTopBottom(clip);
                })
        .Setter("scrollTickDistance", &ScrollPanel::scrollTickDistance)
        .Setter("outOfBoundsMultiplier", &ScrollPanel::outOfBoundsMultiplier)
        .Getter("scrollArea", &ScrollPanel::GetScrollArea)
        .Method("onScrollX", &ScrollPanel::OnScrollX)
        .Method("onScrollY", &ScrollPanel::OnScrollY)
        // The scroll area never shrinks, so it must not see a size before the sliders have taken their share of it.
        .SkipSetupKeys({"components", "width", "height"});
    iInputListener::RegisterLua(state, "ScrollPanel");
}

void ScrollPanel::Setup(const LuaVar& description)
{
    const auto self = KeepAlive(this);
    Sprite::Setup(description);
    iInputListener::Setup(description);
    description.Apply("width", this, &ScrollPanel::SetWidth);
    description.Apply("height", this, &ScrollPanel::SetHeight);

    for (const auto& [key, component] : description["components"])
        AddScrollContent(CreateNode(component));

    if (sliders[AxisX] && sliders[AxisX]->GetMaxPos().x == 0)
        sliders[AxisX]->ResetThumbRange();

    // Lets the sliders, the scroll area and the clipping follow the final size.
    SetWidth(GetWidth());
    SetHeight(GetHeight());
}

} // namespace QV
