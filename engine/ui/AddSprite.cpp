#include "engine/ui/AddSprite.h"

#include "engine/io/resources/ResourceManager.h"

namespace QV
{

SmartPtr<Sprite> AddSprite(GameNode& parent, const std::shared_ptr<Image>& image, const PointF& position,
                           Anchor::Type anchor)
{
    const auto sprite = MakeSmart<Sprite>(position.x, position.y, image);
    sprite->SetAnchorType(anchor);
    parent.AddChild(sprite.Get());
    return sprite;
}

SmartPtr<Sprite> AddSprite(GameNode& parent, const utf8string& imageId, const PointF& position, Anchor::Type anchor)
{
    return AddSprite(parent, LookUpImage(imageId), position, anchor);
}

} // namespace QV
