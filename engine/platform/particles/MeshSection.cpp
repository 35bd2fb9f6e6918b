#include "engine/platform/particles/MeshSection.h"

#include "engine/platform/particles/CPyroException.h"

namespace PyroParticles
{
namespace
{
constexpr std::uint32_t geometryObjectType = 1;
constexpr std::uint32_t maxTextureChannels = 128;

void Require(bool condition, const char* problem)
{
    if (!condition)
    {
        throw CPyroException(std::string("Invalid mesh: ") + problem);
    }
}

IdSet ReadBitmaps(ByteReader& reader)
{
    IdSet bitmaps;
    for (std::uint32_t count = reader.ReadU32(); count > 0; --count)
    {
        bitmaps.insert(reader.ReadU32());
        reader.ReadString();
        reader.ReadBytes(reader.ReadU32());
    }
    return bitmaps;
}

IdSet ReadMaterials(ByteReader& reader, const IdSet& bitmaps)
{
    IdSet materials;
    for (std::uint32_t count = reader.ReadU32(); count > 0; --count)
    {
        materials.insert(reader.ReadU32());
        reader.SkipWords(13);
        const bool hasBitmap = reader.ReadFlag();
        if (hasBitmap)
        {
            reader.SkipWords(5);
            Require(bitmaps.contains(reader.ReadU32()), "unknown bitmap");
        }
        reader.SkipWords(1);
    }
    return materials;
}

/// A list of points, then the triangles between them.
void ReadTriangles(ByteReader& reader, int wordsPerPoint)
{
    const std::uint64_t pointCount = reader.ReadU32();
    reader.SkipWords(pointCount * wordsPerPoint);
    for (std::uint64_t corners = std::uint64_t{3} * reader.ReadU32(); corners > 0; --corners)
    {
        Require(reader.ReadU32() < pointCount, "a face names a missing vertex");
    }
}

/// Returns the objects that have texture coordinates: only those can be used by a mesh.
IdSet ReadObjects(ByteReader& reader, const IdSet& materials)
{
    constexpr int transformWords = 12;

    IdSet texturedObjects;
    for (std::uint32_t count = reader.ReadU32(); count > 0; --count)
    {
        Require(reader.ReadU32() == geometryObjectType, "unknown object type");
        const std::uint32_t id = reader.ReadU32();
        reader.ReadString();
        reader.SkipWords(transformWords);
        ReadTriangles(reader, 3);

        std::uint32_t channels = reader.ReadU32();
        Require(channels <= maxTextureChannels, "too many texture channels");
        for (; channels > 0; --channels)
        {
            ReadTriangles(reader, 2);
            texturedObjects.insert(id);
        }
        Require(materials.contains(reader.ReadU32()), "unknown material");
    }
    return texturedObjects;
}
} // namespace

IdSet ReadMeshSection(ByteReader& reader)
{
    const IdSet bitmaps = ReadBitmaps(reader);
    const IdSet materials = ReadMaterials(reader, bitmaps);
    const IdSet objects = ReadObjects(reader, materials);

    IdSet meshes;
    for (std::uint32_t count = reader.ReadU32(); count > 0; --count)
    {
        meshes.insert(reader.ReadU32());
        Require(objects.contains(reader.ReadU32()), "unknown object, or one without a texture channel");
        reader.SkipWords(3);
    }
    return meshes;
}

void ReadMeshReferences(ByteReader& reader, const IdSet& meshes)
{
    for (std::uint32_t count = reader.ReadU32(); count > 0; --count)
    {
        Require(meshes.contains(reader.ReadU32()), "a layer names an unknown mesh");
        reader.SkipWords(3);
    }
}
} // namespace PyroParticles
