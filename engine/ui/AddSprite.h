#pragma once

#include "engine/ui/Sprite.h"

namespace QV
{

/// Appends a new sprite to the parent. It has the size of the image, which may be empty.
SmartPtr<Sprite> AddSprite(GameNode& parent, const std::shared_ptr<Image>& image, const PointF& position = {},
                           Anchor::Type anchor = Anchor::Center);

/// The same with the image resource of that id.
SmartPtr<Sprite> AddSprite(GameNode& parent, const utf8string& imageId, const PointF& position = {},
                           Anchor::Type anchor = Anchor::Center);

} // namespace QV
