#include "source/game/level/ScreenFit.h"

namespace
{

constexpr float NarrowestAspect = 1.3333334f;
constexpr float NarrowestWidth = 2048;
/// At this aspect the window shows the level's whole width.
constexpr float FullWidthAspect = 1.5800781f;

// What a wide window may cut off the level's height: first from the bottom, then from the top.
constexpr float BottomCrop = 67;
constexpr float TopCrop = 169;

void FitWideWindow(ScreenFit& fit, float width, float height)
{
    const float allowedCrop = (BottomCrop + TopCrop) / height;
    const float neededCrop = (width - ScreenFit::DesignWidth) / width;
    const bool fillsWidth = neededCrop < allowedCrop;

    fit.inverseScale = 1 - (fillsWidth ? neededCrop : allowedCrop);
    fit.scale = 1 / fit.inverseScale;
    fit.offset.x = (width - ScreenFit::DesignWidth * fit.scale) / 2;
    fit.visibleWidth = ScreenFit::DesignWidth;

    if (!fillsWidth)
        fit.offset.y = -TopCrop * fit.scale;
    else if (neededCrop >= BottomCrop / height)
        fit.offset.y = -(1 - (allowedCrop - neededCrop) / (TopCrop / height)) * TopCrop * fit.scale;
}

} // namespace

ScreenFit ScreenFit::ForWindow(float width, float height)
{
    ScreenFit fit;
    fit.scale = 1;
    fit.inverseScale = 1;

    const float aspect = height > 0 ? width / height : 0;
    if (aspect > FullWidthAspect)
    {
        FitWideWindow(fit, width, height);
    }
    else
    {
        fit.visibleWidth = aspect < NarrowestAspect ? NarrowestWidth : width;
        fit.offset.x = (fit.visibleWidth - DesignWidth) / 2;
    }
    fit.visibleHeight = (height - fit.offset.y) * fit.inverseScale;
    return fit;
}
