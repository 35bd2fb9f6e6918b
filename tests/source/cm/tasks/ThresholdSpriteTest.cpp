#include "source/cm/tasks/ThresholdSprite.h"
#include "tests/source/cm/support/LevelTest.h"

using QV::Color;
using QV::Testing::Picture;

namespace
{

class ThresholdSpriteTest : public LevelTest
{
protected:
    static constexpr int BandSize = 40;

    /// The picture has five bands. The mask covers four, with the grey levels 0, 85, 170 and 255.
    void SetUp() override
    {
        AddImage("bar", {5 * BandSize, BandSize});
        const Picture mask(4 * BandSize, BandSize, [](int x, int) { return Color((x / BandSize) / 3.0f, 0, 0); });
        mask.WritePng(content.Path("ramp.png"), true);
        AddResource("{class = 'Mask', id = 'ramp', sections = 'test', alphaMask = 'ramp.png'}");
        LoadLevel();
    }

    ThresholdSprite& AddBar(const std::string& fields)
    {
        return Add<ThresholdSprite>(
            "{class = 'ThresholdSprite', image = 'bar', section = 'test', thresholdMask = 'ramp', " + fields + "}");
    }

    /// "#" for each band that shows on the screen.
    std::string GetBands()
    {
        std::string bands;
        for (int band = 0; band < 5; ++band)
        {
            const Color pixel = game.PixelAt({(static_cast<float>(band) + 0.5f) * BandSize, BandSize / 2});
            bands += pixel.Pack() == Color::Red.Pack() ? '#' : '.';
        }
        return bands;
    }
};

TEST_F(ThresholdSpriteTest, ShowsTheBandsThatTheProgressHasReached)
{
    const struct
    {
        const char* fields;
        const char* bands;
    } cases[] = {
        {"", "....."},
        {"progress = 0.5", ".#..."},
        {"progress = 1.7", ".###."},
        {"progress = 1, canShowWhite = false, canShowBlack = true", "###.."},
        {"progress = 0.5, inverse = true", "..#.."},
    };
    for (const auto& [fields, bands] : cases)
    {
        ThresholdSprite& bar = AddBar(fields);
        EXPECT_EQ(GetBands(), bands) << fields;
        bar.SetObsolete(true);
    }
}

TEST_F(ThresholdSpriteTest, FollowsTheProgressBothWays)
{
    ThresholdSprite& bar = AddBar("progress = 0.7");
    EXPECT_EQ(GetBands(), ".##..");
    bar.SetProgress(0.4f);
    EXPECT_EQ(GetBands(), ".#...");
    bar.SetProgress(1);
    EXPECT_EQ(GetBands(), ".###.");
}

} // namespace
