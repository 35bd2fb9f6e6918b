#pragma once

#include "engine/core/geometry/Point.h"
#include "engine/core/text/utf8string.h"

#include <vector>

namespace QV
{
class LuaVar;
}

/// One variant of a decoration object, such as "s1_2", with its colours "s1_2_1", "s1_2_2" and so on.
struct MetagameProductInfo
{
    explicit MetagameProductInfo(const QV::LuaVar& description);

    bool IsFree() const { return price == 0; }
    /// Empty when none is in use.
    QV::utf8string FindColorInUse() const;
    /// The colour in use, else the first; empty for a product without colours.
    QV::utf8string GetProductColor() const;

    QV::utf8string productName;
    /// In diamonds.
    int price = 0;
    /// The story that plays after the purchase; may be empty.
    QV::utf8string reaction;
    std::vector<QV::utf8string> colors;
    /// Where the object's marker stands while this product is shown.
    QV::PointF particlePosition;
};
