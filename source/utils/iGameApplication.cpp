#include "source/utils/iGameApplication.h"

#include "engine/core/Services.h"
#include "engine/core/iApplication.h"

iGameApplication* GetGameApplication()
{
    return dynamic_cast<iGameApplication*>(QV::GetServices().application);
}
