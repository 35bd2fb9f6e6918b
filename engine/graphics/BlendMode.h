#pragma once

#include <array>

namespace QV
{

/// How drawn pixels are combined with those already in the target.
enum class BlendMode
{
    Blend,
    Additive,
    AdditiveIgnoreAlpha,
    Multiply,
    Copy,
    CopyColor,
    MaxAlpha,
    CopyAlpha,
    Screen,
    Buffer, ///< Keeps the blend factors of whatever was drawn before.
};

/// The names that scripts use, in the order of the values.
inline constexpr std::array<const char*, 10> BlendModeNames = {
    "blend",  "additive", "additive_ignorealpha", "multiply", "copy", "copy_color", "maxalpha", "copyalpha",
    "screen", "buffer"};

} // namespace QV
