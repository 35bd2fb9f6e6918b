#pragma once

#include "engine/scene/Modifier.h"

namespace QV
{

/// The base of the steps that take no time. They act exactly once, whether they are reached or completed beforehand,
/// and not at all when they are cancelled first.
class ModifierInstant : public Modifier
{
public:
    int Tick(int ms) override;
    void Finish() override;

protected:
    virtual void Act() = 0;
};

} // namespace QV
