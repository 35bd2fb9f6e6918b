#pragma once

#include "engine/graphics/TextLayout.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace QV
{

class Graphics;

/// A rendered glyph: one byte of coverage a pixel.
struct GlyphBitmap
{
    const uint8_t* pixels;
    int width;
    int rows;
    int pitch;
    int left; ///< From the pen to the left edge.
    int top;  ///< From the base line up to the top edge.
};

/// The pictures of a font's glyphs at one outline width (0 is the fill), packed in rows on alpha-only pages.
class FontLayer
{
public:
    FontLayer(float size, int outlineWidth);

    /// In pixels.
    int GetOutlineWidth() const { return outlineWidth; }
    const std::vector<std::shared_ptr<ImageFrame>>& GetPages() const { return pages; }

    /// False when the bitmap is too big for a page or no page can be had; the layer then lacks the glyph.
    bool AddGlyph(char32_t character, const GlyphBitmap& bitmap);
    /// The glyph's quad for a pen at the top of the line; one without a page when the layer lacks the glyph.
    GlyphQuad MakeQuad(char32_t character, const PointF& pen) const;
    /// Draws page by page, so that the texture changes once a page.
    void DrawQuads(Graphics& graphics, const std::vector<GlyphQuad>& quads) const;

private:
    struct LayerGlyph
    {
        const ImageFrame* page;
        RectF cell;    ///< In the page, with its transparent border.
        PointF offset; ///< From the pen to the cell.
    };

    bool AddPage();
    bool FindRoom(const GlyphBitmap& bitmap);
    bool CopyToPage(const GlyphBitmap& bitmap);

    float size;
    int outlineWidth;
    int pageSide;
    std::vector<std::shared_ptr<ImageFrame>> pages;
    std::unordered_map<char32_t, LayerGlyph> glyphs;
    PointI cursor{1, 1};
    int rowHeight = 0;
};

} // namespace QV
