#pragma once

#include "engine/platform/particles/Definitions.h"

namespace PyroParticles
{
/// Reads a whole particle file, or throws `CPyroException`. No count in the file is trusted: memory is taken
/// only for records that are really there.
FileContent ParseFile(std::span<const std::uint8_t> bytes);
} // namespace PyroParticles
