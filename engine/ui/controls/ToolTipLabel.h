#pragma once

#include "engine/ui/Label.h"

namespace QV
{

/// The usual renderer of a Tooltip: a label on an outlined box that fits its text.
class ToolTipLabel : public Label
{
public:
    ToolTipLabel();

    static void RegisterLuaClass(LuaState* state);
    void Setup(const LuaVar& description) override;

    /// Shows the text; the label gets no tooltip of its own.
    void SetTooltip(const utf8string& shownText) override;
    void Render(Graphics& graphics) override;

private:
    RectF GetBox(float margin) const;

    Color backgroundColor{1, 1, 0.882f};
    Color borderColor = Color::Black;
    float padding = 3;
    /// 0 or less for none.
    float wrapWidth = 0;
};

} // namespace QV
