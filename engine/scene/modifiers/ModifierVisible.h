#pragma once

#include "engine/scene/modifiers/ModifierInstant.h"

namespace QV
{

/// Hides or shows its client.
class ModifierVisible : public ModifierInstant
{
public:
    enum Mode
    {
        Hide = 0,
        Show = 1,
        Toggle = 2
    };

    /// Any other number toggles too. A bool converts to Hide or Show.
    explicit ModifierVisible(int mode) : mode(mode) {}

    static ModifierPtr Create(NodeArg node, int mode);

protected:
    void Act() override;

private:
    int mode;
};

} // namespace QV
