#pragma once

namespace QV
{

/// The polymorphic root: whatever travels untyped (message data, light userdata) is cast back from this.
class Interface
{
public:
    virtual ~Interface() = default;
};

} // namespace QV
