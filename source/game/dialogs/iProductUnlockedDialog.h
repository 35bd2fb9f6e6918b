#pragma once

#include "engine/core/text/utf8string.h"

/// What the level tells the dialog "product_unlocked" before showing it.
class iProductUnlockedDialog
{
public:
    virtual ~iProductUnlockedDialog() = default;

    /// Steps count from 1.
    virtual void SetProduct(const QV::utf8string& group, int step) = 0;
};
