#pragma once

#include "engine/framework/Scene.h"
#include "engine/framework/SceneManager.h"
#include "source/game/GameClasses.h"
#include "source/game/level/MorLevel.h"
#include "source/game/profile/MorPlayer.h"
#include "tests/source/cm/support/LevelTest.h"

/// A day of one second without guests, whose stars lie at 100, 200 and 300. The second shift has a side challenge, and
/// the third is a challenge shift; both have the goal 2. `note(what)` makes a hook that adds to the Lua global `calls`.
class ShiftTest : public LevelTest
{
protected:
    static constexpr int ChallengeShift = 3;

    ShiftTest()
    {
        AddScript(Content);
        AddImage("star1:gamescene", {90, 30}, "cols = 3");
    }

    void RegisterClasses(QV::ObjectFactory& factory) override { RegisterGameClasses(factory); }
    std::shared_ptr<Player> CreatePlayer() override { return std::make_shared<MorPlayer>("Tester"); }

    void GoToShift(int shift)
    {
        if (!game.IsRunning())
            Start();
        Profile().SetCurrentLevel(1, shift, 1);
    }

    /// Up to the product choice.
    MorLevel& Load(const std::string& fields = {})
    {
        return dynamic_cast<MorLevel&>(
            LoadLevel(R"(class = "MorLevel", values = {closeDelay = 1000, heroWalkSpeed = 500},
            endLevelDelay = 100, objects = {{class = "Character", name = "hero", x = 300, y = 300}},
            areas = {{class = "Area", exitList = {{600, 300}}}}, )" +
                      fields));
    }

    /// Up to the running shift, with a score of 0.
    MorLevel& Begin(const std::string& fields = {})
    {
        MorLevel& level = Load(fields);
        Profile().SetLastLevelResult(nullptr);
        level.EndProductChoice();
        RunWhile([&level] { return level.GetPhase() != LevelPhase::Running; });
        return level;
    }

    /// Earns the score, and plays on until the result is shown.
    const EndLevelInfo& Finish(MorLevel& level, int score)
    {
        level.AddScore(score, true);
        RunWhile([] { return !QV::GetCurrentScene()->HasDialog("levelDone"); });
        game.RunFor(200);
        return *Profile().GetLastLevelResult();
    }

    /// Notes the phases that pass meanwhile.
    void RunWhile(const std::function<bool()>& condition)
    {
        EXPECT_TRUE(game.RunUntil([&] {
            if (phases.empty() || phases.back() != GetCurrentMorLevel()->GetPhase())
                phases.push_back(GetCurrentMorLevel()->GetPhase());
            return !condition();
        }));
    }

    static MorPlayer& Profile() { return *GetCurrentMorPlayer(); }

    std::vector<LevelPhase> phases;

private:
    static constexpr const char* Content = R"(
        episodeLevels = {{room = "room1", shifts = {{{"test.lua"}}, {{"test.lua"}}, {{"challenge.lua"}}}}}
        local stars, challenge = {100, 200, 300}, {class = "Challenge", goal = 2}
        storyStarScores = {{stars, stars, stars}}
        challenges = {{{}, challenge, challenge}}
        scoreDefinitions = {{{firstTime1Star = 10, firstTime2Star = 20, firstTime3Star = 40}, {replay1Star = 1},
            {challenge1Star = 1, challenge2Star = 2, challenge3Star = 4}}}
        storyFadeDuration = 400
        storyBarsDuration = 200
        floaters = {generic = {font = "main_font", fontColor = {}}}
        dialogs.levelDone = {class = "MorDialog"}

        function box(name) return {class = "Sprite", name = name, image = "box:test"} end
        function label(name) return {class = "Label", name = name, font = "main_font"} end
        scenes.start.guiHud = {class = "Sprite", children = {{class = "ChallengeBar", name = "challenge_bar"}}}
        scenes.start.guiBar = {class = "Sprite", children = {box("score_bar"), box("1star_indicator"),
            box("2star_indicator"), box("3star_indicator"), label("score_value"), label("episode_value")}}
        blueprints = {
            skip_story = {class = "Button", name = "skip_story", image = "box:test", anchor = "center", alpha = 0},
            click_to_continue = {class = "Label", name = "click_to_continue", font = "main_font", alpha = 0},
        }

        calls = ""
        function note(what) return function() calls = calls .. what .. " " end end
    )";
};
