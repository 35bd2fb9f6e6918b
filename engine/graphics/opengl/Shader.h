#pragma once

#include "engine/core/text/utf8string.h"

#include <array>
#include <cstdint>

namespace QV
{

/// A vertex as OpenGL reads it from client memory.
struct Vertex
{
    float x;
    float y;
    std::array<uint8_t, 4> rgba;
    float u;
    float v;
};

/// Column-major.
using Matrix4x4 = std::array<float, 16>;

/// One GLSL program with the attributes "position", "color" and "texcoord", the matrix "u_ModelviewProjection" and
/// the samplers "u_texture" (unit 0) and "u_alphaTexture" (unit 1). Only the position and the matrix are required.
class Shader
{
public:
    /// The sources are GLSL ES.
    Shader(const utf8string& vertexSource, const utf8string& fragmentSource);
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    /// Compiles and links the program anew and looks up its inputs. A failure is logged.
    bool BindLocations();
    void Release();
    bool IsReady() const { return program != 0; }

    /// Makes the ready program current, reading from `vertices`.
    void Activate(const Matrix4x4& matrix, const Vertex* vertices) const;
    void Deactivate() const;

private:
    bool Link(unsigned vertexStage, unsigned fragmentStage);
    bool FindLocations();

    utf8string vertexSource;
    utf8string fragmentSource;
    unsigned program = 0;
    std::array<int, 3> attributeLocations{};
    int matrixLocation = -1;
    int alphaTextureLocation = -1;
};

/// Removes the precision statements and qualifiers of GLSL ES, which desktop compilers refuse.
utf8string RewritePrecision(utf8string source);

} // namespace QV
