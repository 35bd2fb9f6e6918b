#include "engine/graphics/FontLayer.h"

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/ImageFrame.h"
#include "engine/graphics/Renderer.h"

#include <algorithm>

namespace QV
{
namespace
{

/// Transparent pixels around every glyph, so that filtering never reaches its neighbour.
constexpr int Border = 1;

} // namespace

FontLayer::FontLayer(float size, int outlineWidth)
    : size(size), outlineWidth(outlineWidth), pageSide(static_cast<int>(2 * size + 2 * Border))
{
    AddPage();
}

bool FontLayer::AddPage()
{
    Renderer* renderer = GetServices().renderer;
    if (!renderer)
        return false;
    auto data =
        renderer->CreateImageData("Font", TextureStorage::Streaming, pageSide, pageSide, TextureFormat::Alpha_8);
    if (!data)
        return false;

    pages.push_back(std::make_shared<ImageFrame>(std::move(data)));
    pages.back()->SetName("not_file_font_source");
    cursor = {Border, Border};
    rowHeight = 0;
    return true;
}

bool FontLayer::AddGlyph(char32_t character, const GlyphBitmap& bitmap)
{
    if (std::max(bitmap.width, bitmap.rows) + 2 * Border > pageSide)
    {
        QV_LOG_WARNING("U+%04X with an outline of %d is too big for a font of size %g.",
                       static_cast<unsigned>(character), outlineWidth, size);
        return false;
    }
    if (!FindRoom(bitmap) || !CopyToPage(bitmap))
        return false;

    const auto toFloat = [](int value) { return static_cast<float>(value); };
    const RectF cell(toFloat(cursor.x - Border), toFloat(cursor.y - Border), toFloat(bitmap.width + 2 * Border),
                     toFloat(bitmap.rows + 2 * Border));
    const PointF offset(toFloat(bitmap.left - Border), std::trunc(size) - toFloat(bitmap.top + Border));
    glyphs[character] = {pages.back().get(), cell, offset};

    rowHeight = std::max(rowHeight, bitmap.rows);
    cursor.x += bitmap.width + 2 * Border;
    return true;
}

bool FontLayer::FindRoom(const GlyphBitmap& bitmap)
{
    if (cursor.x + bitmap.width + Border > pageSide)
    {
        cursor = {Border, cursor.y + rowHeight + 2 * Border};
        rowHeight = 0;
    }
    const bool fits = !pages.empty() && cursor.y + bitmap.rows + Border <= pageSide;
    return fits || AddPage();
}

bool FontLayer::CopyToPage(const GlyphBitmap& bitmap)
{
    ImageData& page = *pages.back()->GetImageData();
    if (!page.Lock(Lockable::Write))
        return false;

    for (ptrdiff_t row = 0; row < bitmap.rows; ++row)
    {
        std::copy_n(bitmap.pixels + row * bitmap.pitch, bitmap.width,
                    page.GetPixels() + (cursor.y + row) * page.GetPitch() + cursor.x);
    }
    return page.Unlock();
}

GlyphQuad FontLayer::MakeQuad(char32_t character, const PointF& pen) const
{
    const auto found = glyphs.find(character);
    if (found == glyphs.end())
        return {};

    const auto& [page, cell, offset] = found->second;
    const auto side = static_cast<float>(pageSide);
    GlyphQuad result{Quad({pen.x + offset.x, pen.y + offset.y, cell.width, cell.height}), page};
    result.quad.SetTextureRect(cell.x / side, cell.y / side, cell.Right() / side, cell.Bottom() / side);
    return result;
}

void FontLayer::DrawQuads(Graphics& graphics, const std::vector<GlyphQuad>& quads) const
{
    for (const auto& page : pages)
    {
        for (const GlyphQuad& glyph : quads)
        {
            if (glyph.page != page.get())
                continue;
            graphics.SetImageFrame(page);
            graphics.SetShape(glyph.quad);
            graphics.Draw();
        }
    }
}

} // namespace QV
