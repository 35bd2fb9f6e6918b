#include "source/cm/tasks/ThresholdSprite.h"

#include "engine/core/Services.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/ImageData.h"
#include "engine/graphics/Mask.h"
#include "engine/graphics/Renderer.h"
#include "engine/io/resources/ResourceManager.h"
#include "engine/script/LuaClass.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr int Black = 0;
constexpr int White = 255;
constexpr int BytesPerPixel = 4;
constexpr int AlphaByte = 3;

int ToLevel(float fraction)
{
    return static_cast<int>(std::lrint(fraction * White));
}

/// The first frame of an image, locked for as long as this lives.
class LockedFrame
{
public:
    LockedFrame(const std::shared_ptr<QV::Image>& image, int flags)
    {
        const auto frame = image ? image->GetFirstFrame() : nullptr;
        if (!frame || !frame->GetImageData())
            return;
        data = frame->GetImageData();
        rect = frame->GetSourceRect();
        lock = QV::LockHandle(data, flags);
    }

    bool IsUsable() const
    {
        const bool inside = data && rect.Intersection({0, 0, data->GetWidth(), data->GetHeight()}) == rect;
        return inside && lock.IsLocked() && data->HasPixels() && data->GetBytesPerPixel() == BytesPerPixel;
    }

    const QV::RectI& GetRect() const { return rect; }
    uint8_t* GetRow(int y) const
    {
        return data->GetPixels() + (rect.y + y) * data->GetPitch() + rect.x * BytesPerPixel;
    }

private:
    std::shared_ptr<QV::ImageData> data;
    QV::RectI rect;
    QV::LockHandle lock;
};

} // namespace

ThresholdSprite::ThresholdSprite(float minProgress) : minProgress(minProgress)
{
    SetLuaClass("ThresholdSprite");
}

void ThresholdSprite::RegisterLuaClass(QV::LuaState* state)
{
    QV::LuaClass<ThresholdSprite, QV::Sprite>(state, "ThresholdSprite")
        .Property("progress", &ThresholdSprite::GetProgress, &ThresholdSprite::SetProgress)
        .Property("inverse", &ThresholdSprite::inverse)
        .Getter("minProgress", &ThresholdSprite::minProgress)
        .Setter("canShowWhite", &ThresholdSprite::canShowWhite)
        .Setter("canShowBlack", &ThresholdSprite::canShowBlack);
}

void ThresholdSprite::Setup(const QV::LuaVar& description)
{
    Sprite::Setup(description);
    SetupMask(description);
    if (!sourceImage)
        SetSourceImage(GetImage());
}

void ThresholdSprite::SetupMask(const QV::LuaVar& description)
{
    const QV::LuaVar value = description.GetField("thresholdMask");
    QV::ResourceManager* resources = QV::GetServices().resourceManager;
    if (value.ToCppObject())
        SetMask(QV::SharedFrom(value.ToObject<QV::Mask>()));
    else if (value.IsString() && resources)
    {
        QV::utf8string id = value.ToString();
        if (QV::utf8string section; !id.Contains(":") && description.Read("section", section))
            id += ":" + section;
        SetMask(resources->GetMask(id));
    }
}

void ThresholdSprite::SetProgress(float value)
{
    progress = value > 0 ? std::min(value, 1.0f) : 0;
}

void ThresholdSprite::SetSourceImage(std::shared_ptr<QV::Image> picture)
{
    if (picture == sourceImage)
        return;
    sourceImage = std::move(picture);
    SetSize(GetWidth(), GetHeight());
    lastLevel.reset();

    QV::Renderer* renderer = QV::GetServices().renderer;
    const auto frame = sourceImage ? sourceImage->GetFirstFrame() : nullptr;
    if (!renderer || !frame || frame->GetSourceRect().IsEmpty())
        return;
    const QV::RectI& rect = frame->GetSourceRect();
    SetImage(renderer->CreateImage("ThresholdSprite image", QV::TextureStorage::Streaming, rect.width, rect.height,
                                   QV::TextureFormat::RGBA_32_8888));
}

void ThresholdSprite::Render(QV::Graphics& graphics)
{
    if (const int level = ToLevel(progress); level != lastLevel)
    {
        ApplyThreshold(level, ToLevel(minProgress));
        lastLevel = level;
    }
    Sprite::Render(graphics);
}

bool ThresholdSprite::IsShown(int maskValue, int lower, int upper) const
{
    const int level = inverse ? White - maskValue : maskValue;
    return level >= lower && level <= upper && (level != Black || canShowBlack) && (level != White || canShowWhite);
}

void ThresholdSprite::ApplyThreshold(int upper, int lower)
{
    // Without a copy of its own the sprite shows the shared picture, which must not be written.
    if (!mask || GetImage() == sourceImage)
        return;
    const LockedFrame source(sourceImage, QV::Lockable::Read);
    if (!source.IsUsable())
        return;
    const LockedFrame target(GetImage(), QV::Lockable::Write | QV::Lockable::Discard);
    if (!target.IsUsable())
        return;

    const int width = std::min({source.GetRect().width, target.GetRect().width, mask->GetWidth()});
    const int height = std::min({source.GetRect().height, target.GetRect().height, mask->GetFrameHeight()});
    for (int y = 0; y < height; ++y)
    {
        uint8_t* row = target.GetRow(y);
        std::copy_n(source.GetRow(y), width * BytesPerPixel, row);
        for (int x = 0; x < width; ++x)
        {
            if (!IsShown(mask->GetValue(x, y), lower, upper))
                row[x * BytesPerPixel + AlphaByte] = 0;
        }
    }
}
