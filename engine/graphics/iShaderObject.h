#pragma once

#include "engine/core/Interface.h"

namespace QV
{

/// A shader stage that a renderer made from a file. The OpenGL renderer has built-in programs only and makes none.
class iShaderObject : public Interface
{
public:
    virtual bool HasFailed() const = 0;
};

} // namespace QV
