#include "engine/script/LuaState.h"
#include "tests/source/game/profile/ProfileTest.h"

namespace
{

class MorPlayerTest : public ProfileTest
{
protected:
    void SetUp() override
    {
        AddScript(R"(
            -- The first place in which `actual` lacks what `expected` has.
            function difference(expected, actual, path)
                if type(expected) ~= "table" or type(actual) ~= "table" then
                    return expected ~= actual and path .. " is " .. tostring(actual) or nil
                end
                for key, value in pairs(expected) do
                    local found = difference(value, actual[key], path .. "." .. key)
                    if found then return found end
                end
                return #expected > 0 and #expected ~= #actual and path .. " has " .. #actual .. " entries" or nil
            end
        )");
        Start();
    }

    std::shared_ptr<MorPlayer> Load(const std::string& saved)
    {
        const auto player = std::make_shared<MorPlayer>();
        player->Setup(Eval(saved));
        return player;
    }

    void ExpectSaves(MorPlayer& player, const std::string& expected)
    {
        QV::LuaVar saved = QV::NewLuaTable();
        player.Save(saved);
        QV::GetLuaGlobals()["saved"] = saved;
        EXPECT_EQ(Text("difference(" + expected + ", saved, 'saved') or ''"), "") << expected;
    }

    static std::pair<int, int> Frontier() { return {Profile().GetUnlockedEpisode(), Profile().GetUnlockedShift()}; }
};

TEST_F(MorPlayerTest, EveryFieldSurvivesARestart)
{
    const std::string everything = R"({
        class = "MorPlayer", dfti = 7, uchar = 8, AllChallengesCompleted = true, FirstTimeFacebookLogin = 9,
        PostcardShareReward = 10, MetagameShareReward = 11, TutorialCompleted = true, MinigameFound = true,
        MetadifficultyLevel = 5, Metadifficulty3StarsStrike = 2, hssuic = true, CompletedDailyChallenge = 4,
        PlayedChallengeFinishTime = "2024-05-06 09:00:00.0", hsuas = {"sofa", "lamp"}, totalNumberItemsBought = 12,
        shpTut = 3, pixelsTraveled = 1234.5, numTimesQuickBonus = 13, hotProductsServed = 14, choicesMade = {"b", "a"},
        m = {[""] = 250, challenge_token = 3}, hseuic = {2}, seenIntroductionObjects = {"oven"},
        storySeen = {{{true, false}, {false, true}, {true, true}}, {{false, false}, {true, false}}},
        sh = {{{fms = true, hcc = true, ccs = 2, hhs = 900, ntsf = 3, cplv = 2, hssa = 1, sua = true, hce = true},
               {}, {}, {}, {}}, {{}, {hhs = 5}, {}, {}}},
        dcstart = "2024-05-06 09:00:00.0", dcfinish = "2024-05-07 09:00:00.0", dcid = "pies", dcpid = "tea",
        dcheroid = "cook", dcheroesnotified = {"cook"}, lslsepisodeid = 2, lslsshiftid = 3, lslssuccess = true,
        crossPromotion = {6}, neverShowHints = {"mouse"}, _unlockedEpisode = 1, _unlockedShift = 3,
    })";
    content.Write("script/DailyChallenges.lua", R"(
        forceHour = true
        dailychallenges, heroes = {{chId = "pies", episodeId = 1, shiftId = 5}}, {{heroId = "cook"}})");
    Profile().Setup(Eval(everything));
    Restart();

    ExpectSaves(Profile(), everything);
    EXPECT_EQ(Number("player.money"), 250);
    EXPECT_EQ(Number("player.shiftStats.hhs"), 900);
    EXPECT_TRUE(Profile().IsStorySeen(1, 1, true));
    EXPECT_FALSE(Profile().IsStorySeen(1, 1, false));
}

TEST_F(MorPlayerTest, BadFieldsFallBackAndTheRestIsKept)
{
    const auto player = Load(R"({
        dfti = "x", shpTut = 2, MetadifficultyLevel = {}, TutorialCompleted = 1, dcid = 5, m = {[""] = "abc", gem = "7"},
        hseuic = {0, 2, 99}, hsuas = "sofa", choicesMade = {"a", "a", "b"}, crossPromotion = {"x", 4, 5},
        storySeen = {{{1, nil, true}, 5, {}, {true, true}}, "x", {{true, true}}}, uchar = 1e30,
        sh = {{{cplv = "abc", hhs = "abc", ntsf = 1}, false, {}, {}, {}, {ntsf = 9}}, 3, {{ntsf = 9}}},
    })");
    ExpectSaves(*player, R"({
        dfti = 1, shpTut = 2, MetadifficultyLevel = 3, TutorialCompleted = false, dcid = "", m = {[""] = 0, gem = 7},
        hseuic = {2}, choicesMade = {"a", "b"}, crossPromotion = {-1}, lslsepisodeid = 1, uchar = 2147483647,
        storySeen = {{{true, false}, {false, false}, {false, false}}, {{false, false}, {false, false}}},
        sh = {{{cplv = 0, hhs = -1, ntsf = 1}, {cplv = -2, sua = false}, {}, {}, {}}, {{ntsf = 0}, {}, {}, {}}},
    })");

    player->SetCrossPromotionValue(-1, 5);
    player->SetStorySeen(1, 0, true, false);
    EXPECT_TRUE(player->IsStorySeen(1, 0, true));
    EXPECT_TRUE(player->IsStorySeen(3, 1, true));
}

TEST_F(MorPlayerTest, TheFrontierIsTheSameAfterARestartAtEveryPoint)
{
    const struct
    {
        std::pair<int, int> won, frontier;
    } campaign[] = {{{1, 1}, {1, 3}}, {{1, 2}, {1, 3}}, {{1, 3}, {1, 4}}, {{1, 4}, {2, 2}}, {{2, 2}, {2, 3}}};

    Restart();
    EXPECT_EQ(Frontier(), std::pair(1, 1));
    for (const auto& [won, frontier] : campaign)
    {
        Win(won.first, won.second);
        EXPECT_EQ(Frontier(), frontier);
        Restart();
        EXPECT_EQ(Frontier(), frontier);
    }

    Win(2, 3);
    Restart();
    EXPECT_TRUE(Profile().IsShiftCompleted(2, 3));
}

TEST_F(MorPlayerTest, MergeTakesTheFurtherProgress)
{
    const struct
    {
        const char *own, *other, *merged;
    } cases[] = {
        {"{m = {[''] = 10, a = 5}}", "{m = {[''] = 25, a = 1, b = 3}}", "{m = {[''] = 25, a = 5, b = 3}}"},
        {"{sh = {{{cplv = 1, ntsf = 5, ccs = 1, hssa = 3, hhs = 7, fms = true}}}}",
         "{sh = {{{cplv = 3, ntsf = 2, ccs = 3, hssa = 1, hhs = 9, sua = true, hce = true, hcc = true}}}}",
         "{sh = {{{cplv = 3, ntsf = 5, ccs = 1, hssa = 1, hhs = 9, sua = true, hce = true, hcc = true, fms = true}, "
         "{}, {}, {}, {}}, {}}}"},
        {"{}", "{sh = {[1] = {[5] = {ntsf = 2}}}}", "{sh = {{{}, {}, {}, {}, {ntsf = 0}}, {}}}"},
        {"{sh = {{{ntsf = 1}}}}", "{sh = {{{}, {}, {ntsf = 1}}}}", "{_unlockedEpisode = 1, _unlockedShift = 4}"},
        {"{pixelsTraveled = 9, hotProductsServed = 1, choicesMade = {'a'}, totalNumberItemsBought = 1}",
         "{pixelsTraveled = 2, hotProductsServed = 4, choicesMade = {'b', 'a'}, totalNumberItemsBought = 6}",
         "{pixelsTraveled = 9, hotProductsServed = 4, choicesMade = {'a', 'b'}, totalNumberItemsBought = 6}"},
        {"{seenIntroductionObjects = {'a'}}", "{seenIntroductionObjects = {'b'}}",
         "{seenIntroductionObjects = {'a', 'b'}}"},
        {"{}", "{TutorialCompleted = true, CompletedDailyChallenge = 3, MetadifficultyLevel = 5}",
         "{TutorialCompleted = false, CompletedDailyChallenge = 0, MetadifficultyLevel = 3}"},
    };
    for (const auto& [own, other, merged] : cases)
    {
        const auto player = Load(own);
        player->Merge(*Load(other));
        ExpectSaves(*player, merged);
    }
}

TEST_F(MorPlayerTest, TheMapSelectsTheShiftAfterAWonOne)
{
    const struct
    {
        MorPlayer::LastPlayedShift played;
        std::pair<int, int> selected;
    } cases[] = {{{1, 3, false}, {1, 3}}, {{1, 1, true}, {1, 2}}, {{1, 4, true}, {2, 1}}, {{2, 3, true}, {2, 3}}};
    for (const auto& [played, selected] : cases)
    {
        Profile().lastPlayed = played;
        Profile().SelectShiftAfterLastPlayed();
        EXPECT_EQ(std::pair(Profile().GetEpisode(), Profile().GetShift()), selected);
    }
}

TEST_F(MorPlayerTest, DifficultyStaysWithinItsLimitsAndRisesForAPerfectGame)
{
    Run("metadifficultyMinLevel, metadifficultyMaxLevel, metadifficultyIncWhenGameFinished = 1, 5, 2");
    Profile().ChangeMetadifficultyLevel(9);
    EXPECT_EQ(Profile().GetMetadifficultyLevel(), 5);
    Profile().ChangeMetadifficultyLevel(-9);
    EXPECT_EQ(Profile().GetMetadifficultyLevel(), 1);

    for (const auto& [episode, shift] : {std::pair(1, 1), {1, 3}, {1, 4}, {2, 2}, {2, 3}})
        Win(episode, shift, 3);
    Profile().GetShiftStatistics(1, 2).challengeStars = 3;
    EXPECT_EQ(Profile().GetMetadifficultyLevel(), 1);
    Profile().GetShiftStatistics(2, 1).challengeStars = 3;
    EXPECT_EQ(Profile().GetMetadifficultyLevel(), 3);
}

} // namespace
