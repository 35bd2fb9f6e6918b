#pragma once

#include "engine/io/resources/ResourceObject.h"

#include <map>

namespace QV
{

/// The resource class "Font": one font for each configured size. Its "file" is a Lua script that returns the path of
/// the font file. A font file that cannot be read is logged and gives fonts without glyphs.
class ResourceFont : public ResourceObject
{
public:
    /// Reads "sizes", "outline", "secondOutline" and "preloadCharacters".
    void Setup(const LuaVar& description) override;
    void Load(ResourceManager* manager) override;
    void Unload() override;
    bool IsLoaded() const override;
    bool IsSameFile(const ResourceObject& other) const override;

    std::shared_ptr<Font> GetFontForSize(float size) const override;
    /// The nearest configured size. Enlarged text blurs, so a shortfall counts three times.
    float ChooseSize(float requested) const;

private:
    struct SizeEntry
    {
        std::shared_ptr<Font> font;
        std::weak_ptr<Font> lastFont; ///< Survives an unload, to take back a font that labels still hold.
    };

    void ReadSizes(const utf8string& list);
    bool TakeBackFonts();
    void CreateFonts();

    std::map<float, SizeEntry> sizes;
    int outline = 0;
    int secondOutline = 0; // Measured from the glyph, so it includes the first.
    utf8string preloadCharacters;
};

} // namespace QV
