#include "source/cm/effects/BalloonSkin.h"

#include "engine/core/Numeric.h"
#include "engine/core/Services.h"
#include "engine/graphics/Image.h"
#include "engine/io/resources/ResourceManager.h"
#include "engine/ui/BorderSprite.h"
#include "source/cm/world/sprite/ImageId.h"

#include <algorithm>

using namespace QV;

namespace
{

constexpr const char* Section = "gamescene";

/// In the order of BalloonTipType. A custom tip that is missing looks like a plain one.
constexpr const char* TipImages[] = {"balloon_pointer_clear", "balloon_pointer1", "balloon_pointer2",
                                     "balloon_pointer3",      "balloon_bubble",   "balloon_pointer1"};

/// This much of the top of a tip's image lies over the body, to cover its outline.
constexpr float TipOverlap = 38.625f;

ImageId ChooseBodyImage(const utf8string& skinName)
{
    if (skinName.Contains(":"))
        return ImageId::Parse(skinName);
    const ImageId variant{"balloon_" + skinName, Section};
    return !skinName.empty() && variant.Exists() ? variant : ImageId{"balloon", Section};
}

void SetBodyImage(BorderSprite& sprite, const ImageId& id)
{
    const auto border = [&](const char* key) {
        const ResourceManager* resources = GetServices().resourceManager;
        return resources ? resources->GetResourceAttribute(id.ToString(), key).ToFloat() : 0;
    };
    sprite.SetImage(id.Load());
    sprite.SetBorders(border("borderLeft"), border("borderRight"), border("borderTop"), border("borderBottom"));
}

std::shared_ptr<Image> ChooseTipImage(const BalloonSkin& skin)
{
    const bool mayBeCustom = skin.tipType == BalloonTipType::Point || skin.tipType == BalloonTipType::Custom;
    const ImageId custom{skin.customTip, Section};
    if (mayBeCustom && !skin.customTip.empty() && custom.Exists())
        return custom.Load();
    return ImageId{TipImages[static_cast<std::size_t>(skin.tipType)]}.Load();
}

/// What the tip needs of the body's width between the borders.
float GetTipFootprint(const ImageFrame* frame)
{
    if (!frame || frame->GetContentWidth() <= 0)
        return 0;
    return std::ceil(static_cast<float>(frame->GetWidth()) * frame->GetSourceRect().width / frame->GetContentWidth());
}

/// From the middle of the body.
float GetTipX(const BorderSprite& sprite, const ImageFrame* frame, BalloonTipSide side)
{
    if (!frame || side == BalloonTipSide::Center)
        return 0;

    const float reach = (sprite.GetWidth() - static_cast<float>(frame->GetWidth())) / 2;
    return std::trunc(side == BalloonTipSide::Left ? std::trunc(sprite.GetBorderLeft()) - reach
                                                   : reach - std::trunc(sprite.GetBorderRight()));
}

} // namespace

std::optional<BalloonShape> ApplyBalloonSkin(BorderSprite& sprite, int width, int height, const BalloonSkin& skin)
{
    if (!sprite.GetImage() || !skin.name.empty())
        SetBodyImage(sprite, ChooseBodyImage(skin.name));
    sprite.SetSize(static_cast<float>(width), static_cast<float>(height));

    const std::array<float, 4> borders = {std::trunc(sprite.GetBorderLeft()), std::trunc(sprite.GetBorderRight()),
                                          std::trunc(sprite.GetBorderTop()), std::trunc(sprite.GetBorderBottom())};
    const auto [left, right, top, bottom] = borders;
    const PointF inner = sprite.GetSize() - PointF(left + right, top + bottom);
    const std::shared_ptr<Image> tipImage = ChooseTipImage(skin);
    if (!tipImage || std::ranges::count(borders, 0.0f) > 0 || inner.x == 0 || inner.y == 0)
        return std::nullopt;

    const ImageFrame* tipFrame = tipImage->GetFirstFrame().get();
    sprite.SetSize(left + std::max(inner.x, GetTipFootprint(tipFrame)) + right, sprite.GetHeight());
    const float tipX = GetTipX(sprite, tipFrame, skin.tipSide) + static_cast<float>(skin.tipShift);

    // Without a tip the body itself stands on the target.
    float tipLength = 0;
    if (Sprite* tip = sprite.FindChild<Sprite>("tip"))
    {
        tip->SetImage(tipImage);
        tip->SetAnchorPosition(tip->GetWidth() / 2, TipOverlap);
        tip->SetLocation(tipX, sprite.GetLocalBottom());
        tipLength = tip->GetHeight() - TipOverlap;
    }
    return BalloonShape{height, {tipX + sprite.GetWidth() / 2, sprite.GetHeight() + tipLength}};
}
