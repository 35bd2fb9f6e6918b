#include "engine/ui/input/CursorRequest.h"

#include <vector>

namespace QV
{

namespace
{

/// Oldest first.
std::vector<const CursorRequest*>& ActiveRequests()
{
    static std::vector<const CursorRequest*> requests;
    return requests;
}

} // namespace

CursorKind CursorRequest::GetWantedKind()
{
    return ActiveRequests().empty() ? CursorKind::Arrow : ActiveRequests().back()->kind;
}

void CursorRequest::SetActive(bool value)
{
    if (value == active)
        return;

    active = value;
    if (active)
        ActiveRequests().push_back(this);
    else
        std::erase(ActiveRequests(), this);
}

} // namespace QV
