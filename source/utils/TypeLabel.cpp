#include "source/utils/TypeLabel.h"

#include "engine/core/text/CodePoints.h"
#include "engine/script/LuaClass.h"

using namespace QV;

TypeLabel::TypeLabel()
{
    SetLuaClass("TypeLabel");
}

void TypeLabel::RegisterLuaClass(LuaState* state)
{
    LuaClass<TypeLabel, Label>(state, "TypeLabel").Property("characterIndex", &TypeLabel::characterIndex);
}

void TypeLabel::Render(Graphics& graphics)
{
    if (characterIndex < 0 || characterIndex >= GetText().Length())
    {
        Label::Render(graphics);
        return;
    }

    const std::size_t count = CountTypedGlyphs();
    if (count == 0)
        return;

    TextLayout typed = GetTextLayout();
    for (std::vector<GlyphQuad>& layer : typed.layers)
        layer.resize(std::min(layer.size(), count));
    RenderGlyphs(graphics, typed);
}

std::size_t TypeLabel::CountTypedGlyphs() const
{
    std::size_t count = 0;
    for (int index = 0; index < characterIndex; ++index)
        count += IsWhiteSpace(GetText().CharAt(index)) ? 0 : 1;
    return count;
}
