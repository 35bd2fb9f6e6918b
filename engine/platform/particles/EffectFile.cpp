#include "engine/platform/particles/EffectFile.h"

#include "engine/platform/particles/CPyroException.h"
#include "engine/platform/particles/EmitterInstance.h"

#include <png.h>

#include <algorithm>
#include <sstream>

namespace PyroParticles
{
namespace
{
constexpr png_uint_32 maxPictureSide = 4096;
constexpr std::size_t pngSignatureSize = 8;

std::string GetTextureName(const std::string& fileName, std::size_t shape, std::size_t frame)
{
    std::ostringstream name;
    name << fileName << std::hex << ", shape=" << shape << ", frame=" << frame;
    return name.str();
}

void CreateFrameTexture(PyroGraphics::IDevice& device, const std::string& name, ShapeFrame& frame)
{
    if (frame.png.size() < pngSignatureSize || png_sig_cmp(frame.png.data(), 0, pngSignatureSize) != 0)
    {
        throw CPyroException("Can only handle PNG & TGA, not Format #'0'");
    }

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    const std::unique_ptr<png_image, decltype(&png_image_free)> cleanUp(&image, png_image_free);
    bool valid = png_image_begin_read_from_memory(&image, frame.png.data(), frame.png.size()) &&
                 std::max(image.width, image.height) <= maxPictureSide;

    std::vector<std::uint8_t> pixels;
    if (valid && device.IsTextureMissing(name))
    {
        image.format = PNG_FORMAT_RGBA;
        pixels.resize(PNG_IMAGE_SIZE(image));
        valid = png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
    }
    if (!valid)
    {
        throw CPyroException("Can't create shape bitmap");
    }

    const PyroGraphics::CBitmap bitmap{pixels.empty() ? nullptr : pixels.data(), static_cast<int>(image.width),
                                       static_cast<int>(image.height)};
    frame.texture = device.CreateTexture(name, &bitmap);
    frame.heightPerWidth = static_cast<float>(bitmap.height) / static_cast<float>(bitmap.width);
}
} // namespace

EffectFile::EffectFile(FileContent content, std::shared_ptr<QuadPainter> painter)
    : content(std::move(content)), painter(std::move(painter))
{
}

void EffectFile::CreateTextures(const std::string& fileName)
{
    PyroGraphics::IDevice* device = painter->GetDevice();
    if (!device)
    {
        throw CPyroException("Can't create shape texture");
    }
    for (std::size_t shape = 0; shape < content.shapes.size(); ++shape)
    {
        auto& frames = content.shapes[shape].frames;
        for (std::size_t frame = 0; frame < frames.size(); ++frame)
        {
            CreateFrameTexture(*device, GetTextureName(fileName, shape, frame), frames[frame]);
        }
    }
}

std::unique_ptr<IPyroParticleEmitter> EffectFile::CreateEmitter(const std::string& name) const
{
    const EmitterDefinition* emitter = FindEmitter(name);
    if (!emitter)
    {
        throw CPyroException("Unable to find Pyro emitter '" + name + "'");
    }
    return std::make_unique<EmitterInstance>(*emitter, content.shapes, *painter);
}

std::string EffectFile::GetEmitterName(int index) const
{
    return index >= 0 && index < GetEmitterCount() ? content.emitters[index].name : std::string();
}

const EmitterDefinition* EffectFile::FindEmitter(const std::string& name) const
{
    const auto found = std::ranges::find(content.emitters, name, &EmitterDefinition::name);
    return found == content.emitters.end() ? nullptr : &*found;
}
} // namespace PyroParticles
