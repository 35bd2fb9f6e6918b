#include "engine/scene/modifiers/ModifierLuaFunctionDelay.h"

namespace QV
{

int ModifierLuaFunctionDelay::Tick(int ms)
{
    if (!IsFinished() && Call().ToBool())
        return Running;

    // Not Finish, which would make one more call.
    SetStatus(Finished);
    return ms;
}

} // namespace QV
