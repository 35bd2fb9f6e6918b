#pragma once

#include "engine/core/geometry/Quad.h"
#include "engine/core/text/utf8string.h"

#include <vector>

namespace QV
{

class ImageFrame;

/// One line for a font to lay out, in font units.
struct TextLine
{
    utf8string text;
    float x = 0;
    float y = 0;     ///< The top of the line.
    float width = 0; ///< For the caller's use.
};

/// One glyph of one layer, ready to draw.
struct GlyphQuad
{
    Quad quad;
    const ImageFrame* page = nullptr; ///< Owned by the font. Null when the layer lacks the glyph.
};

/// Laid-out text. It can be drawn as long as the font that made it lives.
struct TextLayout
{
    /// One list a font layer. Entry i of every list is the i-th visible glyph of the text.
    std::vector<std::vector<GlyphQuad>> layers;
    /// Always includes the point (0, 0).
    RectF bounds{0, 0, 0, 0};
};

} // namespace QV
