#include "engine/graphics/resources/ResourceImage.h"

#include "engine/core/Log.h"
#include "engine/graphics/ImagePixels.h"
#include "engine/graphics/Renderer.h"
#include "engine/io/images/ImageLoader.h"

namespace QV
{
namespace
{

/// In the order of TextureStorage.
constexpr std::array<const char*, 3> BufferModeNames = {"no", "yes", "software"};

} // namespace

ResourceImage::ResourceImage(Renderer* renderer) : renderer(renderer) {}

ResourceImage::ResourceImage(Renderer* renderer, const utf8string& filePath, int frameCount, int columns)
    : ResourceObject(filePath), renderer(renderer), imageTemplate(nullptr, 0, columns)
{
    imageTemplate.SetName(GetFile());
    imageTemplate.SetFrameCount(frameCount);
}

void ResourceImage::Setup(const LuaVar& description)
{
    ResourceObject::Setup(description);
    imageTemplate.SetName(GetFile());
    imageTemplate.Setup(description);

    description.ReadEnum("buffer", storage, BufferModeNames);
    if (utf8string name; storage != TextureStorage::Static && description.Read("format", name))
        format = TextureFormatFromName(name);

    frameFiles.clear();
    for (const LuaVar& frame : description.GetField("f").Items())
    {
        if (utf8string path; frame.Read("filePath", path))
            frameFiles.push_back(path);
    }
}

void ResourceImage::Load(ResourceManager* /*manager*/)
{
    if (image)
        return MarkLoaded();
    if (GetFile().empty())
        return SetError(ResourceError::FilenameEmpty);
    if (!renderer)
        return SetError(ResourceError::PrerequisitesNotFulfilled);

    image = std::make_shared<Image>(imageTemplate);
    for (int index = 0; index < image->GetFrameCount(); ++index)
    {
        const auto data = LoadImageData(image->GetFrameName(index));
        if (!data)
            break;
        image->AssignFrameData(data, index);
    }
    MarkLoaded();
}

std::shared_ptr<ImageData> ResourceImage::LoadImageData(const utf8string& path)
{
    if (auto shared = renderer->FindManagedImageData(path))
        return shared;

    const auto loader = CreateImageLoader(path);
    if (!loader)
        return Fail(ResourceError::Unspecified, path);
    int width = 0;
    int height = 0;
    if (!loader->GetSize(width, height))
        return FailAsLoaderSaid();
    if (!ChooseFormat(*loader))
        return Fail(ResourceError::InvalidFormat, path);
    if (!renderer->IsSizeSupported(width, height))
        return Fail(ResourceError::TooBig, path);
    if (!loader->Load())
        return FailAsLoaderSaid();

    auto data = renderer->CreateImageData(path, storage, width, height, format);
    data->SetFromFile(true);
    if (!CopyImageToImageData(*loader, *data))
        return Fail(ResourceError::InvalidFormat, path);

    // The texture can take the decoder's memory, which is quicker to get than new memory.
    loader->Unload();
    if (storage != TextureStorage::Static)
        data->Upload();
    return data;
}

// The choice is kept, so the files of later frames are asked for the format of the first.
bool ResourceImage::ChooseFormat(const ImageLoader& loader)
{
    const bool wantsNative = format == TextureFormat::RGBA_32_8888;
    TextureFormat chosen = loader.GetDeliveredFormat(wantsNative ? loader.GetNativeFormat() : format);
    if (chosen == TextureFormat::RGB_24_888 && !renderer->IsFormatSupported(chosen))
        chosen = TextureFormat::RGBX_32_8888;
    if (!renderer->IsFormatSupported(chosen))
        return false;

    format = chosen;
    return true;
}

std::nullptr_t ResourceImage::Fail(ResourceError reason, const utf8string& path)
{
    SetError(reason);
    QV_LOG_ERROR("Couldn't load image '%s': %s", path.c_str(), GetErrorText());
    return nullptr;
}

// The loader has logged the reason, which says more than any error code.
std::nullptr_t ResourceImage::FailAsLoaderSaid()
{
    SetError(ResourceError::Unspecified);
    return nullptr;
}

void ResourceImage::Unload()
{
    ResourceObject::Unload();
    image.reset();
}

bool ResourceImage::IsSameFile(const ResourceObject& other) const
{
    return dynamic_cast<const ResourceImage*>(&other) && ResourceObject::IsSameFile(other);
}

std::vector<utf8string> ResourceImage::GetFiles() const
{
    return frameFiles.empty() ? ResourceObject::GetFiles() : frameFiles;
}

} // namespace QV
