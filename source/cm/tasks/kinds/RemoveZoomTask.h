#pragma once

#include "source/cm/tasks/kinds/ZoomTask.h"

/// Takes the level back to the framing that it had before the last SetZoomTask.
class RemoveZoomTask : public ZoomTask
{
public:
    RemoveZoomTask();

    bool Start() override;
};
