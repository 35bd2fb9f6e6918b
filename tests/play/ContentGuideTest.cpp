#include "tests/play/support/GameTest.h"

#include <fstream>

namespace
{

std::string ReadLuaBlocks(const std::string& markdownFile)
{
    std::ifstream file(markdownFile);
    std::string code;
    bool inBlock = false;
    for (std::string line; std::getline(file, line);)
    {
        if (line.starts_with("```"))
            inBlock = line == "```lua";
        else if (inBlock)
            code += line + '\n';
    }
    return code;
}

using ContentGuideTest = GameTest;

TEST_F(ContentGuideTest, TheGuidesLevelPlaysWithItsDialogGuestAndProduct)
{
    overlay.Write("script/levels/cafe_day2.lua", ReadLuaBlocks(MORSELLA_SOURCE_DIR "/docs/content.md"));
    OpenShift(1, 3);
    ASSERT_TRUE(PlayUntil("scene:hasDialog('critic_news')", 120'000));
    game.RunFor(500);
    game.Screenshot("content-guide");
    EXPECT_NEAR(game.Number("level.gameLayer:getChild('group3').main:calcValue('moodDropTime')"), 9000, 1);
    EXPECT_EQ(game.Number("level.productSettings['#cake'].productTip"), 25);

    ClickButton("close");
    ASSERT_TRUE(game.RunUntil("not scene:hasDialog('critic_news')"));
    ASSERT_TRUE(PlayShift());
    EXPECT_GT(game.Number("level.score"), 0);
}

} // namespace
