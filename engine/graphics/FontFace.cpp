#include "engine/graphics/FontFace.h"

#include "engine/graphics/FontLayer.h"
#include "engine/io/archives/ArchiveFile.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>

namespace QV
{
namespace
{

/// FreeType counts pixels in 26.6 and advances in 16.16 fixed point.
constexpr int UnitsPerPixel = 64;
constexpr float AdvanceUnitsPerPixel = 65536;
/// At this resolution a point is a pixel.
constexpr FT_UInt DotsPerInch = 72;
constexpr char32_t NoBreakSpace = 0xA0;

std::shared_ptr<FT_LibraryRec_> AcquireLibrary()
{
    static std::weak_ptr<FT_LibraryRec_> shared;
    auto library = shared.lock();
    if (FT_Library created = nullptr; !library && FT_Init_FreeType(&created) == 0)
    {
        library.reset(created, FT_Done_FreeType);
        shared = library;
    }
    return library;
}

void StrokeOuterBorder(FT_Library library, FT_Glyph& glyph, int width)
{
    FT_Stroker stroker = nullptr;
    if (FT_Stroker_New(library, &stroker) != 0)
        return;
    FT_Stroker_Set(stroker, FT_Fixed{width} * UnitsPerPixel, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    // On failure FreeType leaves the original glyph in place.
    FT_Glyph_StrokeBorder(&glyph, stroker, false, true);
    FT_Stroker_Done(stroker);
}

bool Deliver(const FT_BitmapGlyphRec& glyph, const std::function<bool(const GlyphBitmap&)>& consume)
{
    const FT_Bitmap& bitmap = glyph.bitmap;
    if (bitmap.width == 0 || bitmap.rows == 0)
        return true;
    // An embedded bitmap may have another depth than the pages.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.pitch < 0)
        return false;
    return consume({bitmap.buffer, static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows), bitmap.pitch,
                    glyph.left, glyph.top});
}

} // namespace

std::unique_ptr<FontFace> FontFace::Open(const std::shared_ptr<ArchiveFile>& file, float size)
{
    std::unique_ptr<FontFace> result(new FontFace);
    result->library = AcquireLibrary();
    result->file = file;

    const auto bytes = file->LoadBytes();
    if (!result->library || bytes.empty() ||
        FT_New_Memory_Face(result->library.get(), bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &result->face) !=
            0)
    {
        return nullptr;
    }
    FT_Set_Char_Size(result->face, 0, static_cast<FT_F26Dot6>(size * UnitsPerPixel), DotsPerInch, DotsPerInch);
    return result;
}

FontFace::~FontFace()
{
    if (face)
        FT_Done_Face(face);
}

float FontFace::GetLineHeight() const
{
    return std::max(0.0f, static_cast<float>(face->size->metrics.height) / UnitsPerPixel);
}

bool FontFace::HasVerticalMetrics() const
{
    return FT_HAS_VERTICAL(face);
}

unsigned FontFace::GetGlyphIndex(char32_t character) const
{
    return FT_Get_Char_Index(face, character == NoBreakSpace ? U' ' : character);
}

float FontFace::GetKerning(unsigned leftIndex, unsigned rightIndex) const
{
    FT_Vector kerning{};
    if (FT_Get_Kerning(face, leftIndex, rightIndex, FT_KERNING_DEFAULT, &kerning) != 0)
        return 0;
    return static_cast<float>(kerning.x) / UnitsPerPixel;
}

std::optional<float> FontFace::LoadGlyph(unsigned index, bool vertical)
{
    if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_LIGHT | (vertical ? FT_LOAD_VERTICAL_LAYOUT : 0)) != 0)
        return std::nullopt;
    const FT_Fixed advance = vertical ? face->glyph->linearVertAdvance : face->glyph->linearHoriAdvance;
    return static_cast<float>(advance) / AdvanceUnitsPerPixel;
}

bool FontFace::RenderGlyph(int outlineWidth, const std::function<bool(const GlyphBitmap&)>& consume) const
{
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(face->glyph, &glyph) != 0)
        return false;

    if (outlineWidth > 0 && glyph->format == FT_GLYPH_FORMAT_OUTLINE)
        StrokeOuterBorder(library.get(), glyph, outlineWidth);
    const bool rendered = FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_LIGHT, nullptr, true) == 0 &&
                          Deliver(*reinterpret_cast<FT_BitmapGlyph>(glyph), consume);
    FT_Done_Glyph(glyph);
    return rendered;
}

} // namespace QV
