#include "source/cm/world/NodeOnScreen.h"

#include "engine/core/Services.h"
#include "engine/core/iGameWindow.h"

using namespace QV;

bool IsNodeOnScreen(NodeArg node)
{
    const iGameWindow* window = GetServices().window;
    if (!window || !node.Get() || node.Get()->IsObsolete() || !node.Get()->IsVisible())
        return false;

    const PointF place = node.Get()->GetScreenLocation();
    return place.x >= 0 && place.x <= window->GetUnitWidth() && place.y >= 0 && place.y <= window->GetUnitHeight();
}
