#pragma once

#include "engine/platform/particles/ByteReader.h"

#include <set>

namespace PyroParticles
{
using IdSet = std::set<std::uint32_t>;

/// Checks the meshes of a particle file, which are never drawn, and returns their ids. Throws `CPyroException`.
IdSet ReadMeshSection(ByteReader& reader);

/// Checks a layer's list of meshes against those ids.
void ReadMeshReferences(ByteReader& reader, const IdSet& meshes);
} // namespace PyroParticles
