#pragma once

#include "engine/graphics/Image.h"
#include "engine/graphics/ImageData.h"
#include "engine/io/resources/ResourceObject.h"

namespace QV
{

class ImageLoader;

/// The resource class "Image". Resources that name the same file share its image data, so a file is decoded once for
/// as long as anyone holds it.
class ResourceImage : public ResourceObject
{
public:
    explicit ResourceImage(Renderer* renderer);
    /// For a file that is in no resource list: a grid over it, unless Setup describes another.
    ResourceImage(Renderer* renderer, const utf8string& filePath, int frameCount = 1, int columns = 1);

    /// Reads the image's own keys, "buffer" and "format".
    void Setup(const LuaVar& description) override;
    void Load(ResourceManager* manager) override;
    void Unload() override;
    bool IsLoaded() const override { return image != nullptr; }
    std::shared_ptr<Image> GetImage() const override { return image; }
    bool IsSameFile(const ResourceObject& other) const override;
    std::vector<utf8string> GetFiles() const override;

private:
    std::shared_ptr<ImageData> LoadImageData(const utf8string& path);
    bool ChooseFormat(const ImageLoader& loader);
    std::nullptr_t Fail(ResourceError reason, const utf8string& path);
    std::nullptr_t FailAsLoaderSaid();

    Renderer* renderer;
    Image imageTemplate; // Every load starts from a copy.
    std::shared_ptr<Image> image;
    std::vector<utf8string> frameFiles;
    TextureStorage storage = TextureStorage::None;
    TextureFormat format = TextureFormat::RGBA_32_8888; // This value stands for the file's own format.
};

} // namespace QV
