#include "source/cm/tasks/kinds/SetZoomTask.h"

#include "engine/core/Services.h"
#include "engine/core/iGameWindow.h"
#include "source/cm/level/Level.h"

SetZoomTask::SetZoomTask()
{
    SetLuaClass("SetZoomTask");
}

void SetZoomTask::Setup(const QV::LuaVar& description)
{
    ZoomTask::Setup(description);
    description.Read("zoomAmount", zoomAmount);
    if (zoomAmount == 0)
        zoomAmount = 1;
    description.Read("widescreenVerticalOffset", widescreenVerticalOffset);
    description.Read("zoomAt", zoomAt);
}

bool SetZoomTask::Start()
{
    const QV::SmartPtr<Level> level = GetCurrentLevel();
    const QV::iGameWindow* window = QV::GetServices().window;
    if (!level || !window)
        return true;

    level->Layout();
    if (level->GetLocation() != QV::PointF() || level->GetScaleX() != 1)
        restoreFraming = {level->GetLocation(), level->GetScaleX()};
    MoveCamera(*level, {}, GetZoomedFraming({window->GetUnitWidth(), window->GetUnitHeight()}));
    return true;
}

ZoomTask::Framing SetZoomTask::GetZoomedFraming(const QV::PointF& windowSize) const
{
    const float heightAtFourToThree = windowSize.x * 3 / 4;
    const float scale = zoomAmount * heightAtFourToThree / windowSize.y;
    const QV::PointF shift(0, -widescreenVerticalOffset * (heightAtFourToThree - windowSize.y) / 2);
    return {windowSize / 2 - zoomAt * scale + shift, scale};
}
