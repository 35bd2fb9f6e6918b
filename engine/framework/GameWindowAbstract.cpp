#include "engine/framework/GameWindowAbstract.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace QV
{

namespace
{

float Ratio(int numerator, int denominator)
{
    return static_cast<float>(numerator) / static_cast<float>(std::max(denominator, 1));
}

} // namespace

void GameWindowAbstract::SetUnitSize(float width, float height)
{
    if (width == 0)
        width = height * Ratio(bounds.width, bounds.height);
    else if (height == 0)
        height = width * Ratio(bounds.height, bounds.width);
    unitSize = {width, height};
}

void GameWindowAbstract::SetBuiltForSize(int width, int height)
{
    fitByWidth = width > 0;
    if (width == 0)
        width = height / std::max(bounds.height, 1) * bounds.width;
    else if (height == 0)
        height = width / std::max(bounds.width, 1) * bounds.height;
    builtForSize = {width, height};
}

void GameWindowAbstract::SetAspectLimits(float minimum, float maximum)
{
    minAspectRatio = minimum;
    maxAspectRatio = maximum;
}

void GameWindowAbstract::UpdateUnitSize()
{
    // Half a unit is added before rounding, so 1331.2 gives 1332: layouts are made for these sizes.
    if (fitByWidth)
        SetUnitSize(unitSize.x, std::nearbyint(Ratio(bounds.height, bounds.width) * unitSize.x + 0.5f));
    else
        SetUnitSize(std::nearbyint(Ratio(bounds.width, bounds.height) * unitSize.y + 0.5f), unitSize.y);
}

float GameWindowAbstract::GetPixelsPerUnit() const
{
    const auto width = static_cast<float>(clientSize.x);
    const auto height = static_cast<float>(clientSize.y);
    const float aspect = Ratio(clientSize.x, clientSize.y);

    if (fitByWidth)
        return (maxAspectRatio > 0 && aspect > maxAspectRatio ? std::trunc(maxAspectRatio * height) : width) /
               unitSize.x;
    return (aspect < minAspectRatio ? std::trunc(width / minAspectRatio) : height) / unitSize.y;
}

PointF GameWindowAbstract::GetMousePosition() const
{
    const float pixelsPerUnit = GetPixelsPerUnit();
    return {cursorPosition.x / pixelsPerUnit / Ratio(bounds.width, clientSize.x),
            cursorPosition.y / pixelsPerUnit / Ratio(bounds.height, clientSize.y)};
}

namespace
{

PointI ShrinkToFit(PointI size, PointI available)
{
    if (size.x > available.x && available.x > 0)
        size = {available.x, available.x * size.y / size.x};
    if (size.y > available.y && available.y > 0)
        size = {(available.y * size.x + size.y - 1) / size.y, available.y};
    return size;
}

/// The start of a span of `length` that stays within [low, high] if it can, and starts at `low` if it cannot.
int ClampSpan(int start, int length, int low, int high)
{
    return std::max(low, std::min(start, high - length));
}

} // namespace

PointI FitWindowSize(PointI requested, PointI available)
{
    PointI size = requested;
    if (2 * size.x < available.x || 2 * size.y < available.y)
        size = {2 * size.x, 2 * size.y};
    return ShrinkToFit(size, available);
}

RectI PlaceInsideWorkArea(RectI client, RectI workArea, FrameExtents frame)
{
    const PointI room(workArea.width - frame.left - frame.right, workArea.height - frame.top - frame.bottom);
    if (room.x <= 0 || room.y <= 0)
        return client;

    const PointI size = ShrinkToFit(client.Size(), room);
    return {ClampSpan(client.x, size.x, workArea.x + frame.left, workArea.x + workArea.width - frame.right),
            ClampSpan(client.y, size.y, workArea.y + frame.top, workArea.y + workArea.height - frame.bottom), size.x,
            size.y};
}

PointI GetFixedAspectRatio(PointI clientSize)
{
    const float aspect = Ratio(clientSize.x, clientSize.y);
    if (aspect < 1.333333f)
        return {4, 3};
    if (aspect > 1.777777f)
        return {16, 9};

    const int divisor = std::gcd(clientSize.x, clientSize.y);
    return {clientSize.x / divisor, clientSize.y / divisor};
}

} // namespace QV
