#pragma once

#include "engine/ui/Label.h"

/// A label that shows only the beginning of its text. Scripts type the text out by raising "characterIndex".
class TypeLabel : public QV::Label
{
public:
    TypeLabel();

    static void RegisterLuaClass(QV::LuaState* state);

    void Render(QV::Graphics& graphics) override;

    /// How many characters are shown; a negative number shows all.
    int characterIndex = -1;

private:
    /// White space counts as typed, but has no glyph.
    std::size_t CountTypedGlyphs() const;
};
