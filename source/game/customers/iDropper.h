#pragma once

#include "engine/core/utf8string.h"

class CustomerGroup;

/// What an untidy group needs of the character that plays in its place. That character is a SpriteExt too.
class iDropper
{
public:
    virtual ~iDropper() = default;

    /// The name of the ingredient button whose stock it scatters.
    virtual void SetDropProductName(const QV::utf8string& buttonName) = 0;
    /// The groups that hear CustomerGroup::OnDropDone when it has finished.
    virtual void AddGroup(CustomerGroup* group) = 0;
    virtual void ClearGroups() = 0;
};
