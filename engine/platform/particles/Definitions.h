#pragma once

#include "engine/platform/particles/Curve.h"
#include "engine/platform/particles/IDevice.h"

#include <optional>

// The content of a particle file. docs/particles.md gives the meaning and the unit of every field.

namespace PyroParticles
{
struct ShapeFrame
{
    std::vector<std::uint8_t> png;
    /// These two are set when the file's textures are created.
    std::unique_ptr<PyroGraphics::ITexture> texture;
    float heightPerWidth = 1;
};

struct Shape
{
    std::vector<ShapeFrame> frames;
};

struct EmitterDefinition;

/// One kind of particle.
struct LayerDefinition
{
    /// Into the file's shapes; that shape has at least one frame.
    std::optional<std::size_t> shapeIndex;
    bool additive = false;
    bool sourceAlpha = true;
    bool randomFrame = false;
    bool alignToMotion = false;
    float burst = 0;
    float frameRate = 0;

    // Over the emitter's cycle, 0..1.
    Curve rate;
    Curve life = 1;
    Curve speed;
    Curve direction;
    Curve spread = 360;
    Curve size = 32;
    Curve spin;
    Curve rotation;
    Curve lifeVariation;
    Curve speedVariation;
    Curve sizeVariation;
    Curve spinVariation;
    Curve rotationVariation;

    // Over the particle's life, 0..1.
    Curve sizeOverLife = 1;
    Curve alphaOverLife = 1;
    Curve gravity;
    Curve wind;
    Curve drag;
    Curve red = 1;
    Curve green = 1;
    Curve blue = 1;

    std::vector<EmitterDefinition> subEmitters;
};

struct EmitterDefinition
{
    std::string name;
    /// Above 0.
    float duration = 1;
    bool repeats = false;
    bool roundArea = false;

    // Over the emitter's cycle, 0..1.
    Curve areaWidth;
    Curve areaHeight;
    Curve offsetX;
    Curve offsetY;

    std::vector<LayerDefinition> layers;
};

struct FileContent
{
    std::vector<Shape> shapes;
    std::vector<EmitterDefinition> emitters;
};
} // namespace PyroParticles
