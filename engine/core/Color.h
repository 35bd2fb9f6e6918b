#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace QV
{

/// A colour as four channels, nominally 0 to 1 but never clamped. Alpha comes first everywhere, as it does in the
/// scripts. The packed form is computed on demand, so the channels may be written freely.
struct Color
{
    static const Color White, Gray, Black, Red, Green, Blue, Cyan, Magenta, Yellow;

    float a = 1;
    float r = 1;
    float g = 1;
    float b = 1;

    /// Opaque white.
    constexpr Color() = default;
    constexpr explicit Color(std::uint32_t argb)
        : a(Unpack(argb >> 24)), r(Unpack(argb >> 16)), g(Unpack(argb >> 8)), b(Unpack(argb))
    {
    }
    /// White with this alpha.
    constexpr explicit Color(float alpha) : a(alpha) {}
    constexpr Color(float red, float green, float blue) : r(red), g(green), b(blue) {}
    constexpr Color(float alpha, float red, float green, float blue) : a(alpha), r(red), g(green), b(blue) {}

    /// A colour name, or at least six characters holding packed ARGB ("#AARRGGBB", "0xAARRGGBB" or decimal).
    /// "#RRGGBB" therefore has alpha 0.
    static std::optional<Color> Parse(std::string_view text);

    constexpr void Set(float alpha, float red, float green, float blue) { *this = {alpha, red, green, blue}; }
    constexpr void SetARGB(std::uint32_t argb) { *this = Color(argb); }
    /// Keeps this colour's alpha.
    constexpr void SetRGB(const Color& other) { *this = {a, other.r, other.g, other.b}; }

    /// 0xAARRGGBB, each channel rounded and clamped.
    constexpr std::uint32_t Pack() const { return ToByte(a) << 24 | ToByte(r) << 16 | ToByte(g) << 8 | ToByte(b); }

    static constexpr std::uint32_t ToByte(float channel)
    {
        const float scaled = channel * 255 + 0.5f;
        return scaled >= 255 ? 255 : scaled >= 1 ? static_cast<std::uint32_t>(scaled) : 0;
    }

    constexpr Color WithAlphaScaled(float factor) const { return {a * factor, r, g, b}; }

    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(const Color& other) const { return {a * other.a, r * other.r, g * other.g, b * other.b}; }
    constexpr Color operator+(const Color& other) const { return {a + other.a, r + other.r, g + other.g, b + other.b}; }
    constexpr Color operator-(const Color& other) const { return {a - other.a, r - other.r, g - other.g, b - other.b}; }
    constexpr Color operator*(float factor) const { return {a * factor, r * factor, g * factor, b * factor}; }
    constexpr Color& operator*=(const Color& other) { return *this = *this * other; }

private:
    static constexpr float Unpack(std::uint32_t lowByte) { return static_cast<float>(lowByte & 0xFF) / 255; }
};

inline constexpr Color Color::White{1, 1, 1};
inline constexpr Color Color::Gray{0.5f, 0.5f, 0.5f};
inline constexpr Color Color::Black{0, 0, 0};
inline constexpr Color Color::Red{1, 0, 0};
inline constexpr Color Color::Green{0, 1, 0};
inline constexpr Color Color::Blue{0, 0, 1};
inline constexpr Color Color::Cyan{0, 1, 1};
inline constexpr Color Color::Magenta{1, 0, 1};
inline constexpr Color Color::Yellow{1, 1, 0};

} // namespace QV
