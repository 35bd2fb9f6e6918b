#pragma once

#include "engine/ui/controls/Button.h"

/// A button that is easier to hit: a margin around its box counts too. Neither its caption nor a hit mask plays a part.
class BiggerButton : public QV::Button
{
public:
    static constexpr float Margin = 40;

    bool IsInside(float screenX, float screenY) const override;
};
