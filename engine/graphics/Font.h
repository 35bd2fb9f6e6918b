#pragma once

#include "engine/core/BaseObject.h"
#include "engine/core/Color.h"
#include "engine/graphics/FontLayer.h"
#include "engine/graphics/TextLayout.h"

#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

namespace QV
{

class ArchiveFile;
class FontFace;
class Graphics;

/// One typeface at one pixel size, in up to three layers: fill, outline and second outline.
///
/// Only characters that went through CacheGlyphs are measured and laid out. A font without a face has no glyphs.
/// `vertical` counts only when the face has vertical metrics.
class Font : public BaseObject
{
public:
    explicit Font(float size);
    ~Font() override;

    void LoadFace(const std::shared_ptr<ArchiveFile>& file);
    /// The fill, and each outline that is at least a pixel wide. Widths are in 64ths of the font's size.
    void CreateLayers(int outline, int secondOutline);
    void AddLayer(int outlineWidth);

    float GetSize() const { return size; }
    float GetLineHeight() const;
    const std::vector<FontLayer>& GetLayers() const { return layers; }
    int GetLayerCount() const { return static_cast<int>(layers.size()); }
    float GetMaxOutlineWidth() const;

    /// Renders the characters not met before. False when one of them failed; the others are cached all the same.
    bool CacheGlyphs(const utf8string& text, bool vertical = false);
    /// The character itself when cached, else a look-alike quote, degree sign or dash that the face has, else 0.
    char32_t MapCharacter(char32_t character) const;
    bool HasGlyph(char32_t character) const;

    /// The advance of `count` characters (negative: all) from `start`. The first is kerned against the one before it
    /// unless start lies before `kerningStart`. Each character's advance is appended to `advances`.
    float MeasureText(const utf8string& text, bool vertical = false, int start = 0, int count = -1,
                      int kerningStart = 0, std::vector<float>* advances = nullptr) const;
    void Layout(TextLayout& out, std::span<const TextLine> lines, bool vertical = false) const;
    /// Draws the outlines, then the fill, each in its entry of `colors` (white without one) times the context's colour.
    /// Changes the context's frame and shape.
    void DrawLayers(Graphics& graphics, const TextLayout& layout, std::span<const Color> colors = {}) const;

private:
    /// A character and whether it is set vertically.
    using GlyphKey = uint64_t;

    struct FontGlyph
    {
        unsigned index = 0; ///< In the face.
        float advance = 0;
        std::unordered_map<GlyphKey, float> kerning; ///< By the glyph that follows.
    };

    bool IsVertical(bool requested) const;
    const FontGlyph* FindGlyph(char32_t character, bool vertical) const;
    static float GetKerning(const FontGlyph* previous, char32_t character);
    bool CacheGlyph(char32_t character, bool vertical);
    void RecordKerning(GlyphKey key, FontGlyph& glyph);
    void LayoutLine(TextLayout& out, const TextLine& line, bool vertical) const;
    void PlaceGlyph(TextLayout& out, char32_t character, const PointF& pen) const;

    float size;
    std::unique_ptr<FontFace> face;
    std::vector<FontLayer> layers;
    std::unordered_map<GlyphKey, FontGlyph> glyphs;
};

} // namespace QV
