#include "engine/ui/controls/ToolTipLabel.h"

#include "engine/graphics/Graphics.h"
#include "engine/script/LuaClass.h"
#include "engine/script/LuaConversions.h"
#include "engine/ui/input/iInputListener.h"

#include <cmath>

namespace QV
{

namespace
{

constexpr float OutlineWidth = 1;

} // namespace

ToolTipLabel::ToolTipLabel()
{
    SetLuaClass("ToolTipLabel");
}

void ToolTipLabel::RegisterLuaClass(LuaState* state)
{
    LuaClass<ToolTipLabel, Label>(state, "ToolTipLabel");
    iInputListener::RegisterLua(state, "ToolTipLabel");
}

void ToolTipLabel::Setup(const LuaVar& description)
{
    Label::Setup(description);
    backgroundColor.SetRGB(ToColor(description["backgroundColor"], backgroundColor));
    borderColor.SetRGB(ToColor(description["borderColor"], borderColor));
    description.Read("padding", padding);
    description.Read("maxWidth", wrapWidth);
    if (GetMaxWidth() > 0 && wrapWidth != 0)
        SetWrapStyle(WrapStyle::Word);
}

void ToolTipLabel::SetTooltip(const utf8string& shownText)
{
    if (wrapWidth > 0)
        SetMaxWidth(wrapWidth);
    SetText(shownText);
    if (wrapWidth > 0)
        SetMaxWidth(std::ceil(GetTextBounds().width));
}

RectF ToolTipLabel::GetBox(float margin) const
{
    return {-margin, -margin, GetWidth() + 2 * margin, GetHeight() + 2 * margin};
}

void ToolTipLabel::Render(Graphics& graphics)
{
    graphics.CopyFrom(*this);
    graphics.SetColorRGB(borderColor);
    graphics.SetShapeRect(GetBox(padding));
    graphics.DrawShapeOutline();

    graphics.SetColorRGB(backgroundColor);
    graphics.SetShapeRect(GetBox(padding - OutlineWidth));
    graphics.DrawColorShape();

    Label::Render(graphics);
}

} // namespace QV
