#pragma once

#include <array>

namespace QV
{

/// The renderer's built-in programs.
enum class ShaderKind
{
    VertexColored,
    Textured,
    AlphaTextured,    ///< White with the texture's alpha.
    TexturedAndAlpha, ///< The alpha is the red channel of a second texture.
};

struct ShaderSource
{
    const char* vertex;
    const char* fragment;
};

inline constexpr const char* ColoredVertexStage = R"(
    uniform mat4 u_ModelviewProjection;
    attribute vec2 position;
    attribute vec4 color;
    varying lowp vec4 v_color;
    void main(void)
    {
        gl_Position = u_ModelviewProjection * vec4(position, 0.0, 1.0);
        v_color = color;
    })";

inline constexpr const char* TexturedVertexStage = R"(
    uniform mat4 u_ModelviewProjection;
    attribute vec2 position;
    attribute vec4 color;
    attribute vec2 texcoord;
    varying vec2 v_texcoord;
    varying lowp vec4 v_color;
    void main(void)
    {
        gl_Position = u_ModelviewProjection * vec4(position, 0.0, 1.0);
        v_color = color;
        v_texcoord = texcoord;
    })";

inline constexpr const char* ColoredFragmentStage = R"(
    precision lowp float;
    varying lowp vec4 v_color;
    void main(void)
    {
        gl_FragColor = v_color;
    })";

inline constexpr const char* TexturedFragmentStage = R"(
    precision lowp float;
    varying lowp vec4 v_color;
    varying lowp vec2 v_texcoord;
    uniform sampler2D u_texture;
    void main(void)
    {
        gl_FragColor = texture2D(u_texture, v_texcoord) * v_color;
    })";

inline constexpr const char* AlphaTexturedFragmentStage = R"(
    precision lowp float;
    varying lowp vec4 v_color;
    varying lowp vec2 v_texcoord;
    uniform sampler2D u_texture;
    void main(void)
    {
        gl_FragColor = vec4(1.0, 1.0, 1.0, texture2D(u_texture, v_texcoord).w) * v_color;
    })";

inline constexpr const char* TexturedAndAlphaFragmentStage = R"(
    precision lowp float;
    uniform sampler2D u_texture;
    uniform sampler2D u_alphaTexture;
    varying lowp vec4 v_color;
    varying lowp vec2 v_texcoord;
    void main(void)
    {
        vec4 lcolor = texture2D(u_texture, v_texcoord);
        vec4 lalpha = texture2D(u_alphaTexture, v_texcoord);
        gl_FragColor = vec4(lcolor.rgb * v_color.rgb, lalpha.r * v_color.a);
    })";

/// In the order of ShaderKind.
inline constexpr std::array<ShaderSource, 4> ShaderSources = {{
    {ColoredVertexStage, ColoredFragmentStage},
    {TexturedVertexStage, TexturedFragmentStage},
    {TexturedVertexStage, AlphaTexturedFragmentStage},
    {TexturedVertexStage, TexturedAndAlphaFragmentStage},
}};

} // namespace QV
