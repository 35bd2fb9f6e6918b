#include "engine/io/resources/ResourceObject.h"

#include "engine/core/text/Format.h"
#include "engine/io/FileSystem.h"

namespace QV
{

ResourceObject::ResourceObject(const utf8string& filePath) : file(StripLeadingSlash(filePath)) {}

void ResourceObject::Setup(const LuaVar& description)
{
    constexpr const char* layerMarker = "=layer";

    description.Read("id", id);
    layer = id.Contains(layerMarker);
    id.Remove(layerMarker);

    description.Read("workDir", workDir);
    description.Read("class", className);
    if (description.Read("file", file))
    {
        file = StripLeadingSlash(file);
    }
    for (const auto& [key, value] : description)
    {
        attributes[key.ToString()] = value;
    }
}

void ResourceObject::Unload()
{
    loaded = false;
    error = ResourceError::None;
}

bool ResourceObject::IsSameFile(const ResourceObject& other) const
{
    return !file.empty() && file == other.file;
}

LuaVar ResourceObject::GetAttribute(const utf8string& key) const
{
    const auto found = attributes.find(key);
    return found != attributes.end() ? found->second : LuaVar();
}

const char* ResourceObject::GetErrorText() const
{
    static constexpr const char* texts[] = {
        "None.",
        "Unspecified.",
        "Out of memory.",
        "Prerequisites not fulfilled.",
        "File not found.",
        "Filename is empty.",
        "Invalid format.",
        "A sub-resource didn't load.",
        "The file or the dimensions is too big.",
    };
    const size_t index = static_cast<size_t>(error) - static_cast<size_t>(ResourceError::None);
    return index < std::size(texts) ? texts[index] : "Unknown.";
}

utf8string ResourceObject::Describe() const
{
    utf8string text = Format("\"%s\"%s", file.c_str(), loaded ? " Loaded." : "");
    if (HasError())
    {
        text += Format(" Error: %s [%d]", GetErrorText(), static_cast<int>(error));
    }
    return text;
}

void ResourceObject::MarkLoaded()
{
    loading = false;
    loaded = true;
}

} // namespace QV
