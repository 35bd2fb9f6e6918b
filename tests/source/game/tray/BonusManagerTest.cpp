#include "source/game/tray/BonusManager.h"

#include "source/cm/effects/FloaterLayer.h"
#include "source/cm/world/Character.h"
#include "source/game/furniture/Table.h"
#include "tests/source/game/support/RestaurantTest.h"

using testing::ElementsAre;

namespace
{

class BonusManagerTest : public RestaurantTest
{
protected:
    void SetUp() override
    {
        AddScript(R"(local function style() return {fontColor = {{1, 1, 1, 1}}} end
                     floaters = {cleanTip = style(), cleanAllTableBonusTip = style()})");
        level = &Open("values = {cleanDuration = 500, cleanBonusHeroTime = '2000', maxCleanBonus = 3, cleanBonus2 = 20,"
                      "cleanBonus3 = 30, cleanStoreBonus = 500}");
        Add<Table>("{class = 'Table', name = 't'}");
    }

    /// The score that the work earns.
    int Work(const std::string& code)
    {
        const int before = level->GetScore();
        Run(code);
        EXPECT_TRUE(game.RunUntil([this] { return level->GetHero()->IsIdle(); }));
        return level->GetScore() - before;
    }

    int Clean() { return Work("t.plateState = 'dirty' work(t)"); }

    MorLevel* level = nullptr;
};

TEST_F(BonusManagerTest, CleaningsInARowEarnMoreUpToTheHighestLevel)
{
    EXPECT_THAT((std::vector{Clean(), Clean(), Clean(), Clean()}), ElementsAre(0, 20, 30, 30));
    Run("levelDesc.values.restartComboOnMax = 1");
    EXPECT_EQ(Clean(), 20);
}

TEST_F(BonusManagerTest, OtherWorkOrAPauseEndsTheCombo)
{
    Clean();
    Work("work(level:add{class = 'Object'})");
    EXPECT_EQ(Clean(), 0);

    game.RunFor(2600);
    EXPECT_EQ(Clean(), 0);
    EXPECT_EQ(Clean(), 20);

    game.RunFor(2600);
    EXPECT_EQ(Clean(), 30) << "the bonus has added the time for another cleaning";
}

TEST_F(BonusManagerTest, TheLevelWaitsForAStoreBonusOnlyWhenOneIsDue)
{
    BonusManager& bonuses = *level->GetBonusManager();
    Run("t.plateState = 'dirty'");
    bonuses.AwardStoreBonuses();
    EXPECT_TRUE(bonuses.IsIdle());

    Run("t.plateState = 'empty'");
    bonuses.AwardStoreBonuses();
    game.RunFor(850);
    EXPECT_FALSE(bonuses.IsIdle());
    ASSERT_EQ(level->GetScore(), 500);
    EXPECT_EQ(level->GetFloaterLayer()->GetLastChild()->GetX(), 1024);
    game.RunFor(100);
    EXPECT_TRUE(bonuses.IsIdle());
}

} // namespace
