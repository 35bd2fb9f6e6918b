#pragma once

#include <stdexcept>

namespace PyroParticles
{
/// The one way in which the particle kit reports a failure.
class CPyroException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
} // namespace PyroParticles
