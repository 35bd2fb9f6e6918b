#include "engine/platform/Steam.h"

namespace QV
{

namespace
{

Steam* replacementSteam = nullptr;

} // namespace

Steam& Steam::Get()
{
    static Steam unavailable;
    return replacementSteam ? *replacementSteam : unavailable;
}

void Steam::Replace(Steam* replacement)
{
    replacementSteam = replacement;
}

} // namespace QV
