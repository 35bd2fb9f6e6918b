#include "source/game/challenges/AlertSign.h"

#include "engine/ui/AddSprite.h"

AlertSign AddAlertSign(QV::GameNode& parent, QV::PointF position)
{
    const auto sign = QV::AddSprite(parent, "alert:gamescene", position);
    const auto glow = QV::AddSprite(*sign, "alert_glow:gamescene");
    sign->SetAlpha(0);
    glow->SetAlpha(0);
    glow->SetBlendMode(QV::BlendMode::Additive);
    return {sign, glow};
}
