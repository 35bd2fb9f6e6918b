#include "engine/io/images/TextureFormat.h"

#include <gtest/gtest.h>

namespace QV::Testing
{
namespace
{

using enum TextureFormat;

TEST(TextureFormatTest, NamesMatchExactly)
{
    EXPECT_EQ(TextureFormatFromName("RGBA_8_44_DXT5"), RGBA_8_44_DXT5);
    EXPECT_EQ(TextureFormatFromName("Alpha_8"), Alpha_8);
    EXPECT_EQ(TextureFormatFromName("alpha_8"), RGBA_32_8888);
    EXPECT_EQ(TextureFormatFromName(""), RGBA_32_8888);
}

TEST(TextureFormatTest, SizesRoundDownAndDoNotOverflow)
{
    EXPECT_EQ(GetRowBytes(RGB_16_565, 3), 6);
    EXPECT_EQ(GetRowBytes(RGBA_2_PVRTC1, 3), 0);
    EXPECT_EQ(GetImageBytes(RGB_4_DXT1, 5, 5), 12);
    EXPECT_EQ(GetImageBytes(RGBA_32_8888, 32768, 32768), int64_t{1} << 32);
    EXPECT_EQ(GetImageBytes(None, 4, 4), 0);
}

} // namespace
} // namespace QV::Testing
