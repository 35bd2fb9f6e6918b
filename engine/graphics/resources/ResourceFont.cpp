#include "engine/graphics/resources/ResourceFont.h"

#include "engine/core/Log.h"
#include "engine/core/Numeric.h"
#include "engine/core/Services.h"
#include "engine/core/text/Format.h"
#include "engine/graphics/Font.h"
#include "engine/io/archives/ArchiveFile.h"
#include "engine/script/LuaState.h"

#include <algorithm>

namespace QV
{
namespace
{

constexpr float DefaultSize = 64;
/// A glyph page of a larger font would exceed the textures that every driver offers.
constexpr float MaxSize = 2047;
constexpr float ShortfallWeight = 3;

} // namespace

void ResourceFont::Setup(const LuaVar& description)
{
    ResourceObject::Setup(description);
    description.Read("outline", outline);
    if (description.Read("secondOutline", secondOutline) && secondOutline != 0)
        secondOutline = Truncate<int>(static_cast<double>(secondOutline) + outline);
    description.Read("preloadCharacters", preloadCharacters);
    ReadSizes(description.Get("sizes", ""));
}

void ResourceFont::ReadSizes(const utf8string& list)
{
    for (utf8string piece : list.Split(","))
    {
        piece.Trim();
        const float size = StringToFloat(piece);
        if (size > 0 && size <= MaxSize)
            sizes.try_emplace(size);
        else if (size != 0)
            QV_LOG_WARNING("Font \"%s\" can't have the size %g.", GetFile().c_str(), size);
    }
}

void ResourceFont::Load(ResourceManager* /*manager*/)
{
    if (sizes.empty())
    {
        QV_LOG("No sizes configured! \"%s\"", GetFile().c_str());
        sizes.try_emplace(DefaultSize);
    }
    if (!TakeBackFonts())
        CreateFonts();
    MarkLoaded();
}

bool ResourceFont::TakeBackFonts()
{
    for (auto& [size, entry] : sizes)
        entry.font = entry.lastFont.lock();
    return std::ranges::all_of(sizes, [](const auto& pair) { return pair.second.font != nullptr; });
}

void ResourceFont::CreateFonts()
{
    LuaState* state = GetServices().luaState;
    const utf8string path = state ? state->RunFile(GetFile()).ToString() : utf8string();
    const auto fontFile = path.empty() ? nullptr : OpenDataFile(path);
    if (!fontFile)
        QV_LOG_ERROR("Couldn't open the font file '%s' named by '%s'.", path.c_str(), GetFile().c_str());

    for (auto& [size, entry] : sizes)
    {
        entry.font = std::make_shared<Font>(size);
        entry.font->LoadFace(fontFile);
        entry.font->CreateLayers(outline, secondOutline);
        entry.font->CacheGlyphs(preloadCharacters);
        entry.lastFont = entry.font;
    }
}

void ResourceFont::Unload()
{
    ResourceObject::Unload();
    for (auto& [size, entry] : sizes)
        entry.font.reset();
}

bool ResourceFont::IsLoaded() const
{
    return std::ranges::any_of(sizes, [](const auto& pair) { return pair.second.font != nullptr; });
}

bool ResourceFont::IsSameFile(const ResourceObject& other) const
{
    return dynamic_cast<const ResourceFont*>(&other) && ResourceObject::IsSameFile(other);
}

float ResourceFont::ChooseSize(float requested) const
{
    const auto distance = [requested](const auto& pair) {
        const float excess = pair.first - requested;
        return excess < 0 ? -excess * ShortfallWeight : excess;
    };
    return sizes.empty() ? 1 : std::ranges::min_element(sizes, {}, distance)->first;
}

std::shared_ptr<Font> ResourceFont::GetFontForSize(float size) const
{
    const auto found = sizes.find(ChooseSize(size));
    return found != sizes.end() ? found->second.font : nullptr;
}

} // namespace QV
