#include "source/game/challenges/AlertSign.h"

namespace
{

QV::SmartPtr<QV::Sprite> AddTransparent(QV::GameNode& parent, const char* imageId, QV::PointF position)
{
    const auto sprite = QV::MakeSmart<QV::Sprite>(position.x, position.y);
    sprite->SetImageById(imageId);
    sprite->SetAnchorType(QV::Anchor::Center);
    sprite->SetAlpha(0);
    parent.AddChild(sprite.Get());
    return sprite;
}

} // namespace

AlertSign AddAlertSign(QV::GameNode& parent, QV::PointF position)
{
    const auto sign = AddTransparent(parent, "alert:gamescene", position);
    const auto glow = AddTransparent(*sign, "alert_glow:gamescene", {});
    glow->SetBlendMode(QV::BlendMode::Additive);
    return {sign, glow};
}
