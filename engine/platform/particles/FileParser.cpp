#include "engine/platform/particles/FileParser.h"

#include "engine/platform/particles/CPyroException.h"
#include "engine/platform/particles/MeshSection.h"

#include <algorithm>
#include <map>

namespace PyroParticles
{
namespace
{
constexpr std::uint32_t magic = 0x4F525950;
constexpr std::uint32_t version = 0x24000;
constexpr int trailerWords = 13;
constexpr int maxSubEmitterDepth = 8;
constexpr float minDuration = 0.001f;
constexpr std::uint32_t randomFrameBit = 1;
constexpr std::uint32_t alignToMotionBit = 2;

// The curves that have a meaning, in file order. Each list is the start of a longer run of curves.
constexpr int emitterCurveRun = 15;
constexpr Curve EmitterDefinition::*emitterCurves[] = {&EmitterDefinition::areaWidth, &EmitterDefinition::areaHeight,
                                                       &EmitterDefinition::offsetX, &EmitterDefinition::offsetY};
constexpr int layerCurveRun = 23;
constexpr Curve LayerDefinition::*layerCurves[] = {
    &LayerDefinition::rate,
    &LayerDefinition::life,
    &LayerDefinition::speed,
    &LayerDefinition::direction,
    &LayerDefinition::spread,
    &LayerDefinition::size,
    &LayerDefinition::spin,
    &LayerDefinition::rotation,
    &LayerDefinition::lifeVariation,
    &LayerDefinition::speedVariation,
    &LayerDefinition::sizeVariation,
    &LayerDefinition::spinVariation,
    &LayerDefinition::rotationVariation,
    &LayerDefinition::sizeOverLife,
    &LayerDefinition::alphaOverLife,
    &LayerDefinition::gravity,
    &LayerDefinition::wind,
    &LayerDefinition::drag,
};

class FileParser
{
public:
    explicit FileParser(std::span<const std::uint8_t> bytes) : reader(bytes) {}

    FileContent Parse();

private:
    Shape ReadShape(std::size_t index);
    std::vector<EmitterDefinition> ReadEmitters(int depth);
    EmitterDefinition ReadEmitter(int depth);
    LayerDefinition ReadLayer(int depth);
    void ReadLayerLook(LayerDefinition& layer);
    void ReadColorKeys(LayerDefinition& layer);
    std::vector<Curve::Key> ReadCurveKeys();
    void SkipCurves(std::ptrdiff_t count);

    template <class Definition, std::size_t count>
    void ReadCurves(Definition& definition, Curve Definition::*const (&curves)[count], int runLength)
    {
        for (const auto curve : curves)
        {
            (definition.*curve).SetKeys(ReadCurveKeys());
        }
        SkipCurves(runLength - std::ssize(curves));
    }

    ByteReader reader;
    IdSet meshes;
    std::map<std::uint32_t, std::size_t> shapeIndexById;
};

FileContent FileParser::Parse()
{
    if (reader.ReadU32() != magic || reader.ReadU32() != version)
    {
        throw CPyroException("Not a particle file of the supported version");
    }
    meshes = ReadMeshSection(reader);

    FileContent content;
    for (std::uint32_t count = reader.ReadU32(); count > 0; --count)
    {
        content.shapes.push_back(ReadShape(content.shapes.size()));
    }
    content.emitters = ReadEmitters(0);

    reader.SkipWords(trailerWords);
    if (!reader.IsAtEnd())
    {
        throw CPyroException("Data follows the end of the particle file");
    }
    return content;
}

Shape FileParser::ReadShape(std::size_t index)
{
    const std::uint32_t frameCount = reader.ReadU32();
    reader.ReadString();
    const std::uint32_t id = reader.ReadU32();

    Shape shape;
    while (shape.frames.size() < frameCount)
    {
        const auto png = reader.ReadBytes(reader.ReadU32());
        shape.frames.emplace_back().png.assign(png.begin(), png.end());
        reader.SkipWords(2);
    }
    reader.SkipWords(2);
    reader.ReadBytes(2);

    if (frameCount > 0)
    {
        shapeIndexById.emplace(id, index);
    }
    return shape;
}

std::vector<EmitterDefinition> FileParser::ReadEmitters(int depth)
{
    std::vector<EmitterDefinition> emitters;
    for (std::uint32_t count = reader.ReadU32(); count > 0; --count)
    {
        emitters.push_back(ReadEmitter(depth));
    }
    return emitters;
}

EmitterDefinition FileParser::ReadEmitter(int depth)
{
    if (depth > maxSubEmitterDepth)
    {
        throw CPyroException("Sub-emitters are nested too deeply");
    }

    EmitterDefinition emitter;
    ReadCurves(emitter, emitterCurves, emitterCurveRun);
    if (const float duration = reader.ReadFloat(); duration > 0)
    {
        emitter.duration = std::max(duration, minDuration);
    }
    reader.SkipWords(1);
    SkipCurves(1);

    for (std::uint32_t count = reader.ReadU32(); count > 0; --count)
    {
        emitter.layers.push_back(ReadLayer(depth));
    }

    emitter.name = reader.ReadString();
    reader.SkipWords(4);
    emitter.repeats = reader.ReadFlag();
    reader.SkipWords(1);
    emitter.roundArea = reader.ReadFlag();
    reader.SkipWords(3);
    SkipCurves(3);
    reader.SkipWords(2);
    return emitter;
}

LayerDefinition FileParser::ReadLayer(int depth)
{
    LayerDefinition layer;
    ReadLayerLook(layer);
    ReadColorKeys(layer);
    ReadCurves(layer, layerCurves, layerCurveRun);
    reader.SkipWords(2);
    SkipCurves(3);
    layer.subEmitters = ReadEmitters(depth + 1);
    reader.SkipWords(4);
    SkipCurves(9);
    ReadMeshReferences(reader, meshes);
    layer.sourceAlpha = reader.ReadFlag();
    reader.SkipWords(1);
    SkipCurves(3);
    reader.SkipWords(2);
    return layer;
}

void FileParser::ReadLayerLook(LayerDefinition& layer)
{
    const bool hasShape = reader.ReadFlag();
    const auto shape = hasShape ? shapeIndexById.find(reader.ReadU32()) : shapeIndexById.end();
    if (shape != shapeIndexById.end())
    {
        layer.shapeIndex = shape->second;
    }

    reader.ReadString();
    layer.additive = reader.ReadFlag();
    layer.burst = std::max(reader.ReadFloat(), 0.0f);
    layer.frameRate = std::max(reader.ReadFloat(), 0.0f);
    reader.SkipWords(2);

    const std::uint32_t flags = reader.ReadU32();
    layer.randomFrame = flags & randomFrameBit;
    layer.alignToMotion = flags & alignToMotionBit;
}

void FileParser::ReadColorKeys(LayerDefinition& layer)
{
    std::vector<Curve::Key> red;
    std::vector<Curve::Key> green;
    std::vector<Curve::Key> blue;
    for (std::uint32_t count = reader.ReadU32(); count > 0; --count)
    {
        const float time = reader.ReadFloat();
        for (auto* channel : {&red, &green, &blue})
        {
            channel->push_back({time, reader.ReadFloat()});
        }
        reader.SkipWords(1);
    }
    reader.SkipWords(2);

    layer.red.SetKeys(std::move(red));
    layer.green.SetKeys(std::move(green));
    layer.blue.SetKeys(std::move(blue));
}

std::vector<Curve::Key> FileParser::ReadCurveKeys()
{
    std::vector<Curve::Key> keys;
    for (std::uint32_t count = reader.ReadU32(); count > 0; --count)
    {
        const float time = reader.ReadFloat();
        keys.push_back({time, reader.ReadFloat()});
        reader.SkipWords(5);
    }
    reader.SkipWords(1);
    return keys;
}

void FileParser::SkipCurves(std::ptrdiff_t count)
{
    for (; count > 0; --count)
    {
        ReadCurveKeys();
    }
}
} // namespace

FileContent ParseFile(std::span<const std::uint8_t> bytes)
{
    return FileParser(bytes).Parse();
}
} // namespace PyroParticles
