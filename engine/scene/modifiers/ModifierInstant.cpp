#include "engine/scene/modifiers/ModifierInstant.h"

namespace QV
{

int ModifierInstant::Tick(int ms)
{
    Finish();
    return ms;
}

void ModifierInstant::Finish()
{
    if (IsFinished())
        return;

    // What the step does may drop it from its tree.
    const ModifierPtr self = SharedFromThis();
    EnsureStarted();
    Modifier::Finish();
    Act();
}

} // namespace QV
