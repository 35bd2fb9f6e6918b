#include "engine/graphics/Font.h"

#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "engine/core/text/CodePoints.h"
#include "engine/graphics/FontFace.h"
#include "engine/graphics/Graphics.h"
#include "engine/io/archives/ArchiveFile.h"

#include <algorithm>

namespace QV
{
namespace
{

constexpr float OutlineUnitsPerSize = 64;

/// Characters that may stand in for each other, the most common first.
constexpr std::u32string_view LookAlikes[] = {
    U"\"\u00A8\u00BB\u201C\u201D\u201E\u2033\u275D\u275E\u301D\u301E", // double quotes
    U"'`\u00B4\u02BB\u02BC\u2018\u2019\u275B\u275C\u07F4",             // single quotes
    U"\u00BA\u00B0\u02DA\u030A\u2070\u2218",                           // degree signs
    U"-\u2010\u2011\u2012\u2013\u2014\uFE58\uFE63\uFF0D",              // dashes
};

uint64_t MakeKey(char32_t character, bool vertical)
{
    return uint64_t{character} << 1 | (vertical ? 1 : 0);
}

} // namespace

Font::Font(float size) : size(size) {}

Font::~Font() = default;

void Font::LoadFace(const std::shared_ptr<ArchiveFile>& file)
{
    if (!file)
        return;
    face = FontFace::Open(file, size);
    if (!face)
        QV_LOG_ERROR("'%s' is not a font.", file->GetPath().c_str());
}

void Font::CreateLayers(int outline, int secondOutline)
{
    AddLayer(0);
    for (const int units : {outline, secondOutline})
    {
        if (const int width = Truncate<int>(static_cast<float>(units) * size / OutlineUnitsPerSize); width > 0)
            AddLayer(width);
    }
}

void Font::AddLayer(int outlineWidth)
{
    layers.emplace_back(size, outlineWidth);
}

float Font::GetLineHeight() const
{
    return face ? face->GetLineHeight() : 0;
}

float Font::GetMaxOutlineWidth() const
{
    int width = 0;
    for (const FontLayer& layer : layers)
        width = std::max(width, layer.GetOutlineWidth());
    return static_cast<float>(width);
}

bool Font::IsVertical(bool requested) const
{
    return requested && face && face->HasVerticalMetrics();
}

const Font::FontGlyph* Font::FindGlyph(char32_t character, bool vertical) const
{
    const auto found = glyphs.find(MakeKey(character, vertical));
    return found != glyphs.end() ? &found->second : nullptr;
}

float Font::GetKerning(const FontGlyph* previous, char32_t character)
{
    if (!previous)
        return 0;
    const auto found = previous->kerning.find(MakeKey(character, false));
    return found != previous->kerning.end() ? found->second : 0;
}

bool Font::CacheGlyphs(const utf8string& text, bool vertical)
{
    vertical = IsVertical(vertical);
    bool complete = true;
    for (std::string_view rest = text; !rest.empty();)
    {
        const char32_t character = TakeCodePoint(rest);
        if (!IsLineBreak(character) && !FindGlyph(character, vertical) && !CacheGlyph(character, vertical))
            complete = false;
    }
    return complete;
}

bool Font::CacheGlyph(char32_t character, bool vertical)
{
    const unsigned index = face ? face->GetGlyphIndex(character) : 0;
    const std::optional<float> advance = index != 0 ? face->LoadGlyph(index, vertical) : std::nullopt;
    if (!advance)
        return false;

    const GlyphKey key = MakeKey(character, vertical);
    FontGlyph& glyph = glyphs[key];
    glyph.index = index;
    glyph.advance = *advance;

    bool complete = true;
    for (FontLayer& layer : layers)
    {
        const auto addToLayer = [&](const GlyphBitmap& bitmap) { return layer.AddGlyph(character, bitmap); };
        if (!face->RenderGlyph(layer.GetOutlineWidth(), addToLayer))
            complete = false;
    }
    RecordKerning(key, glyph);
    return complete;
}

// A pair that kerns both ways keeps only the way that starts with the newer glyph. Text widths rely on it.
void Font::RecordKerning(GlyphKey key, FontGlyph& glyph)
{
    for (auto& [otherKey, other] : glyphs)
    {
        if (const float forward = face->GetKerning(glyph.index, other.index); forward != 0)
            glyph.kerning[otherKey] = forward;
        else if (const float reverse = face->GetKerning(other.index, glyph.index); reverse != 0)
            other.kerning[key] = reverse;
    }
}

char32_t Font::MapCharacter(char32_t character) const
{
    if (FindGlyph(character, false) || FindGlyph(character, true))
        return character;
    if (!face)
        return 0;

    for (const std::u32string_view group : LookAlikes)
    {
        if (group.find(character) == std::u32string_view::npos)
            continue;
        const auto found = std::ranges::find_if(group, [this](char32_t c) { return face->GetGlyphIndex(c) != 0; });
        return found != group.end() ? *found : 0;
    }
    return 0;
}

bool Font::HasGlyph(char32_t character) const
{
    return MapCharacter(character) != 0 || (face && face->GetGlyphIndex(character) != 0);
}

float Font::MeasureText(const utf8string& text, bool vertical, int start, int count, int kerningStart,
                        std::vector<float>* advances) const
{
    vertical = IsVertical(vertical);
    std::string_view rest = text;
    char32_t before = 0;
    for (int skipped = 0; skipped < start && !rest.empty(); ++skipped)
        before = TakeCodePoint(rest);

    const FontGlyph* previous = nullptr;
    if (start > 0 && start >= kerningStart)
    {
        previous = FindGlyph(before, vertical);
        if (!previous)
            previous = FindGlyph(U' ', vertical);
    }

    float total = 0;
    for (int measured = 0; measured != count && !rest.empty(); ++measured)
    {
        const char32_t character = TakeCodePoint(rest);
        float advance = 0;
        if (const FontGlyph* glyph = FindGlyph(character, vertical))
        {
            advance = glyph->advance + (vertical ? 0 : GetKerning(previous, character));
            previous = glyph;
        }
        if (advances)
            advances->push_back(advance);
        total += advance;
    }
    return total;
}

void Font::Layout(TextLayout& out, std::span<const TextLine> lines, bool vertical) const
{
    out.bounds = {};
    out.layers.resize(layers.size());
    for (auto& quads : out.layers)
        quads.clear();

    for (const TextLine& line : lines)
        LayoutLine(out, line, IsVertical(vertical));
}

void Font::LayoutLine(TextLayout& out, const TextLine& line, bool vertical) const
{
    PointF pen(line.x, line.y);
    const FontGlyph* previous = nullptr;
    for (std::string_view rest = line.text; !rest.empty();)
    {
        const char32_t character = MapCharacter(TakeCodePoint(rest));
        const FontGlyph* glyph = FindGlyph(character, vertical);
        if (!glyph)
            glyph = FindGlyph(character, false);
        if (!glyph)
            continue;

        if (!vertical)
            pen.x += GetKerning(previous, character);
        if (!IsWhiteSpace(character))
            PlaceGlyph(out, character, pen);
        (vertical ? pen.y : pen.x) += glyph->advance;
        previous = glyph;
    }
}

void Font::PlaceGlyph(TextLayout& out, char32_t character, const PointF& pen) const
{
    for (size_t i = 0; i < layers.size(); ++i)
    {
        const GlyphQuad& placed = out.layers[i].emplace_back(layers[i].MakeQuad(character, pen));
        if (placed.page)
            out.bounds = out.bounds.Union(placed.quad.GetBounds());
    }
}

void Font::DrawLayers(Graphics& graphics, const TextLayout& layout, std::span<const Color> colors) const
{
    const Color textColor = graphics.GetColor();
    if (textColor.a == 0 || graphics.GetScaleX() == 0 || graphics.GetScaleY() == 0)
        return;

    // The text's colour is pushed for the layers to inherit, whatever the text itself inherits.
    using Flag = eGraphicsSettingsFlag;
    const Color ownColor = graphics.GraphicsSettings::GetColor();
    const bool ignoredColor = graphics.SetFlag(Flag::IgnoreParentsColor, false);
    const bool ignoredAlpha = graphics.SetFlag(Flag::IgnoreParentsAlpha, false);
    graphics.PushColorRaw(textColor);

    for (size_t i = std::min(layers.size(), layout.layers.size()); i-- > 0;)
    {
        const Color layerColor = i < colors.size() ? colors[i] : Color::White;
        if (layerColor.a == 0)
            continue;
        graphics.SetColor(layerColor);
        layers[i].DrawQuads(graphics, layout.layers[i]);
    }

    graphics.PopColor();
    graphics.SetFlag(Flag::IgnoreParentsColor, ignoredColor);
    graphics.SetFlag(Flag::IgnoreParentsAlpha, ignoredAlpha);
    graphics.SetColor(ownColor);
}

} // namespace QV
