#include "engine/graphics/opengl/Shader.h"

#include "engine/core/Log.h"

#include <GL/glew.h>

#include <cstddef>

namespace QV
{
namespace
{

constexpr int InfoLogSize = 256;
constexpr int AlphaTextureUnit = 1;

struct Attribute
{
    const char* name;
    int components;
    GLenum type;
    GLboolean normalized;
    size_t offset;
};

/// The position comes first.
constexpr std::array<Attribute, 3> Attributes = {{
    {"position", 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, x)},
    {"color", 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Vertex, rgba)},
    {"texcoord", 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, u)},
}};

/// The compiled stage, or 0.
GLuint Compile(GLenum type, const utf8string& source)
{
    const GLuint stage = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(stage, 1, &text, nullptr);
    glCompileShader(stage);

    GLint compiled = GL_FALSE;
    glGetShaderiv(stage, GL_COMPILE_STATUS, &compiled);
    if (compiled)
        return stage;

    char info[InfoLogSize] = "";
    glGetShaderInfoLog(stage, InfoLogSize, nullptr, info);
    QV_LOG(" --- %s SHADER COMPILATION FAIL! --- \n%s", type == GL_VERTEX_SHADER ? "VERTEX" : "FRAGMENT", info);
    QV_LOG(" --- \n%s\n ---", text);
    glDeleteShader(stage);
    return 0;
}

} // namespace

utf8string RewritePrecision(utf8string source)
{
    for (const char* text :
         {"precision highp float;", "precision mediump float;", "precision lowp float;", "highp ", "midp ", "lowp "})
    {
        source.Remove(text);
    }
    return source;
}

Shader::Shader(const utf8string& vertexSource, const utf8string& fragmentSource)
    : vertexSource(RewritePrecision(vertexSource)), fragmentSource(RewritePrecision(fragmentSource))
{
}

Shader::~Shader()
{
    Release();
}

bool Shader::BindLocations()
{
    Release();
    const GLuint vertexStage = Compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragmentStage = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    const bool built = vertexStage != 0 && fragmentStage != 0 && Link(vertexStage, fragmentStage) && FindLocations();

    // OpenGL keeps the stages for as long as the program needs them.
    glDeleteShader(vertexStage);
    glDeleteShader(fragmentStage);
    if (!built)
        Release();
    return built;
}

bool Shader::Link(unsigned vertexStage, unsigned fragmentStage)
{
    program = glCreateProgram();
    glAttachShader(program, vertexStage);
    glAttachShader(program, fragmentStage);
    // Some compatibility contexts draw nothing unless attribute 0 is in use.
    glBindAttribLocation(program, 0, Attributes.front().name);
    glLinkProgram(program);

    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked)
    {
        char info[InfoLogSize] = "";
        glGetProgramInfoLog(program, InfoLogSize, nullptr, info);
        QV_LOG(" --- SHADER LINK FAIL! --- \n%s", info);
    }
    return linked;
}

bool Shader::FindLocations()
{
    for (size_t i = 0; i < Attributes.size(); ++i)
        attributeLocations[i] = glGetAttribLocation(program, Attributes[i].name);
    matrixLocation = glGetUniformLocation(program, "u_ModelviewProjection");
    alphaTextureLocation = glGetUniformLocation(program, "u_alphaTexture");

    const bool complete = attributeLocations.front() >= 0 && matrixLocation >= 0;
    if (!complete)
        QV_LOG_ERROR("The shader lacks 'position' or 'u_ModelviewProjection'.");
    return complete;
}

void Shader::Release()
{
    if (program != 0)
        glDeleteProgram(program);
    program = 0;
}

void Shader::Activate(const Matrix4x4& matrix, const Vertex* vertices) const
{
    glUseProgram(program);
    glUniformMatrix4fv(matrixLocation, 1, GL_FALSE, matrix.data());
    glUniform1i(alphaTextureLocation, AlphaTextureUnit);

    for (size_t i = 0; i < Attributes.size(); ++i)
    {
        if (attributeLocations[i] < 0)
            continue;
        const Attribute& attribute = Attributes[i];
        const auto location = static_cast<GLuint>(attributeLocations[i]);
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, attribute.components, attribute.type, attribute.normalized, sizeof(Vertex),
                              reinterpret_cast<const std::byte*>(vertices) + attribute.offset);
    }
}

void Shader::Deactivate() const
{
    for (const int location : attributeLocations)
    {
        if (location >= 0)
            glDisableVertexAttribArray(static_cast<GLuint>(location));
    }
}

} // namespace QV
