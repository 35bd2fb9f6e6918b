#pragma once

#include "engine/ui/Sprite.h"

/// The warning sign that challenges show, and the glow upon it that makes it blink.
struct AlertSign
{
    QV::SmartPtr<QV::Sprite> sign;
    QV::SmartPtr<QV::Sprite> glow;
};

/// Centred on the position. Both sprites start transparent.
AlertSign AddAlertSign(QV::GameNode& parent, QV::PointF position);
