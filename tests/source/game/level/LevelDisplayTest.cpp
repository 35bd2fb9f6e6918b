#include "engine/ui/Label.h"
#include "source/cm/level/LevelLayer.h"
#include "source/cm/world/Object.h"
#include "source/game/level/WindowSize.h"
#include "tests/source/game/level/ShiftTest.h"

using namespace QV;

namespace
{

constexpr const char* LongDay = "values = {closeDelay = 600000, maxTraySize = 3}, ";

class LevelDisplayTest : public ShiftTest
{
protected:
    /// The captions of the celebrations, in the order in which they appear.
    std::string WatchCelebrations(const MorLevel& level)
    {
        std::string captions;
        for (int ms = 0; ms < 10'000; ms += 100)
        {
            game.RunFor(100);
            for (const SmartPtr<Sprite>& badge : CollectDescendants<Sprite>(level.GetGuiLayer(), false))
            {
                const auto* caption = dynamic_cast<Label*>(badge->GetFirstChild());
                if (caption && badge->GetAlpha() > 0 && captions.find(caption->GetText().str()) == std::string::npos)
                    captions += caption->GetText().str() + " ";
            }
        }
        return captions;
    }
};

TEST_F(LevelDisplayTest, WhatIsNewInTheRoomIsIntroducedOnce)
{
    AddScript(R"(
        texts = {OLD = "old", LOW = "low", HIGH = "high", HIDDEN = "hidden", STYLE = "style", BIGGER_TRAY = "tray"}
        function thing(id, y) return {class = "Object", name = id, introductionTextId = id, y = y} end)");
    EXPECT_EQ(WatchCelebrations(Begin(LongDay + std::string("objects = {thing('OLD', 100)}"))), "");

    GoToShift(2);
    const std::string room = LongDay + std::string(R"(
        objects = {thing("LOW", 900), thing("OLD", 100), thing("HIGH", 500), thing("HIDDEN", 300), thing("", 0)},
        onLevelInitialized = function(self)
            self:getObject("HIDDEN").visible = false
            self:addTray(nil, true, 4)
            local old = self:getObject("OLD")
            old.upgradeGroup, old.showBoughtEffect, old.shopBoughtTextId = "lamps", 2, "STYLE"
        end)");
    EXPECT_EQ(WatchCelebrations(Begin(room)), "high tray low style ");
    EXPECT_EQ(WatchCelebrations(Begin(room)), "");
}

TEST_F(LevelDisplayTest, TheBarsAndTheOverlaysFollowTheWindow)
{
    GoToShift(ChallengeShift);
    MorLevel& level = Begin(LongDay);
    level.AddScore(200, true);
    game.Step();
    EXPECT_EQ(level.FindChild<Label>("episode_value")->GetText(), "1-1");
    EXPECT_EQ(level.FindChild<Label>("score_value")->GetText(), "200");

    for (const PointI pixels : {PointI(1024, 768), PointI(1280, 720), PointI(1260, 540)})
    {
        SCOPED_TRACE(pixels.x);
        game.Resize(pixels);
        level.Layout();
        const PointF window = GetWindowSize();
        const auto expectAt = [](const GameNode* node, PointF place) {
            EXPECT_NEAR(node->GetScreenX(), place.x, 2) << node->GetName();
            EXPECT_NEAR(node->GetScreenY(), place.y, 2) << node->GetName();
        };
        expectAt(level.GetGuiBar(), {window.x / 2, window.y});
        expectAt(level.FindChild("skip_story"), window - PointF(50, 80));
        expectAt(level.FindChild("click_to_continue"), {window.x / 2, window.y - 80});
        EXPECT_EQ(level.FindChild("3star_indicator")->GetX(), 70);
        EXPECT_EQ(level.FindChild<Sprite>("2star_indicator")->GetFrame(), 2);
    }
}

TEST_F(LevelDisplayTest, ThePromptAppearsAfterItsDelayAndStopsBlinkingWhenHidden)
{
    const auto* prompt = Begin(LongDay).FindChild<Label>("click_to_continue");
    Run("level:showClickToContinue(1000)");
    game.RunFor(950);
    EXPECT_EQ(prompt->GetAlpha(), 0);
    game.RunFor(1000);
    EXPECT_EQ(prompt->GetAlpha(), 1);
    EXPECT_TRUE(game.RunUntil([prompt] { return prompt->GetAlpha() < 0.6f; }, 7000));

    Run("level:hideClickToContinue()");
    game.RunFor(550);
    EXPECT_FALSE(game.RunUntil([prompt] { return prompt->GetAlpha() > 0; }, 3000));
}

TEST_F(LevelDisplayTest, OnlyTheHighestOfTheStarsReachedAtOnceIsCelebrated)
{
    AddScript(R"(blueprints.star1_reached_floater, blueprints.star2_reached_floater = box("big1"), box("big2"))");
    MorLevel& level = Begin(LongDay);
    level.AddScore(250, true);
    game.RunFor(500);
    EXPECT_TRUE(level.FindChild("big2"));
    EXPECT_FALSE(level.FindChild("big1"));

    game.RunFor(2500);
    EXPECT_FALSE(level.FindChild("big2"));
}

} // namespace
