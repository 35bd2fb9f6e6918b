#include "engine/ui/BorderSprite.h"

#include "tests/engine/ui/support/UiTest.h"

namespace QV
{
namespace
{

class BorderSpriteTest : public UiTest
{
protected:
    SmartPtr<BorderSprite> AddPanel(const std::string& keys)
    {
        return Add<BorderSprite>(
            "BorderSprite",
            "{image = 'nine', borderLeft = 10, borderRight = 10, borderTop = 10, borderBottom = 10, " + keys + "}",
            "panel");
    }

    /// The strongest channel of every fifth pixel of a row, "." for the background.
    std::string ScanRow(int y, int length)
    {
        std::string row;
        for (int x = 2; x < length; x += 5)
        {
            const Color pixel = PixelAt(x, y);
            const float channels[] = {pixel.r, pixel.g, pixel.b};
            row += pixel == Color::Black ? '.' : "rgb"[std::ranges::max_element(channels) - channels];
        }
        return row;
    }
};

TEST_F(BorderSpriteTest, TheCellsTakeTheirPlaces)
{
    const struct
    {
        const char* keys;
        const char* topRow;
        const char* middleRow;
    } cases[] = {
        {"width = 60", "rrggggggggrr..", "ggbbbbbbbbgg.."},
        {"width = 15", "rrrr..........", "gggg.........."},
        {"width = 60, stretch = 'outside'", "rrrrrggrrrrr..", "gggggbbggggg.."},
        {"width = 60, stretch = 'outside', centerOffset = {10, 0}", "rrrrrrrggrrr..", "gggggggbbggg.."},
        {"width = 60, clipRect = {5, 0, 50, 20}", ".rggggggggr...", ".............."},
        {"width = 60, x = 60, scaleX = -1, clipRect = {5, 0, 50, 60}", ".rggggggggr...", ".gbbbbbbbbg..."},
        {"width = 60, currentFrame = 1", "..............", ".............."},
    };
    for (const auto& [keys, topRow, middleRow] : cases)
    {
        scene->ReleaseChildren();
        AddPanel(std::string("height = 60, ") + keys);
        Draw();
        EXPECT_EQ(ScanRow(5, 70), topRow) << keys;
        EXPECT_EQ(ScanRow(30, 70), middleRow) << keys;
    }
}

TEST_F(BorderSpriteTest, ASetupThatNamesOneBorderSetsAllFour)
{
    const auto panel = AddPanel("stretch = 'outside'");
    Run("panel:setup{stretch = 1}; panel.borderLeft = 3; panel:borderRight(4)");
    EXPECT_EQ(PointF(panel->GetBorderLeft(), panel->GetBorderRight()), PointF(3, 4));
    EXPECT_TRUE(panel->GetStretchOutside());

    Run("panel:setup{borderTop = 8, stretch = 'Outside'}");
    EXPECT_EQ(PointF(panel->GetBorderLeft(), panel->GetBorderTop()), PointF(0, 8));
    EXPECT_FALSE(panel->GetStretchOutside());
}

} // namespace
} // namespace QV
