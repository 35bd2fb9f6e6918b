#include "engine/graphics/resources/ResourceMask.h"

#include "engine/script/LuaVar.h"

namespace QV
{

void ResourceMask::Setup(const LuaVar& description)
{
    ResourceObject::Setup(description);
    for (const auto& [key, keyKind] : {std::pair("alphaMask", MaskKind::Alpha), std::pair("bitMask", MaskKind::Bit)})
    {
        if (utf8string path; description.Read(key, path))
        {
            SetFile(path);
            kind = keyKind;
        }
    }
    description.Read("hitMaskThreshold", threshold);
    description.Read("frames", frameCount);
}

void ResourceMask::Load(ResourceManager* /*manager*/)
{
    if (!mask)
    {
        mask = std::make_shared<Mask>(GetFile(), kind, frameCount);
        SetError(mask->Load(threshold));
    }
    MarkLoaded();
}

void ResourceMask::Unload()
{
    ResourceObject::Unload();
    mask.reset();
}

} // namespace QV
