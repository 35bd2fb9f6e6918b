#pragma once

#include <functional>
#include <memory>
#include <optional>

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace QV
{

class ArchiveFile;
struct GlyphBitmap;

/// A FreeType face at one pixel size. All faces share one library, which lives as long as any of them.
class FontFace
{
public:
    /// Null when the file is not a font.
    static std::unique_ptr<FontFace> Open(const std::shared_ptr<ArchiveFile>& file, float size);

    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    float GetLineHeight() const;
    bool HasVerticalMetrics() const;
    /// 0 when the face lacks the character. A no-break space is taken as a space.
    unsigned GetGlyphIndex(char32_t character) const;
    /// In pixels.
    float GetKerning(unsigned leftIndex, unsigned rightIndex) const;

    /// Makes the glyph the one that RenderGlyph renders, and returns its advance.
    std::optional<float> LoadGlyph(unsigned index, bool vertical);
    /// Hands the glyph, grown by the outline width, to `consume`. True without a call when it has no pixels.
    bool RenderGlyph(int outlineWidth, const std::function<bool(const GlyphBitmap&)>& consume) const;

private:
    FontFace() = default;

    std::shared_ptr<FT_LibraryRec_> library;
    std::shared_ptr<ArchiveFile> file; // The face reads its memory.
    FT_FaceRec_* face = nullptr;
};

} // namespace QV
