// The sample game from a fresh profile, with nothing but the mouse.

#include "engine/ui/controls/Button.h"
#include "source/game/profile/MorPlayer.h"
#include "tests/play/support/GameTest.h"
#include "tools/packer/ArchiveWriter.h"

#include <filesystem>

using namespace QV;

namespace
{

/// Longer than any presentation on the map and any change of panels in a room.
constexpr int SettleMs = 4000;
constexpr int SlowFrameMs = 48;
constexpr int FramesBetweenDraws = 900;
constexpr int PatienceLimit = 20;
constexpr int DailyShift = 6;
constexpr std::int64_t DayMs = 24 * 60 * 60 * 1000;

class PlayThroughTest : public GameTest
{
protected:
    explicit PlayThroughTest(const std::string& content = SampleGame) : GameTest(content)
    {
        game.SetFrameMs(SlowFrameMs);
        game.SetFramesBetweenDraws(FramesBetweenDraws);
    }

    static MorPlayer& Profile() { return *GetCurrentMorPlayer(); }
    static std::string Node(const std::string& name) { return "scene:getChild('" + name + "')"; }

    /// Throws, as nothing that follows a missed step can succeed.
    static void Require(const testing::AssertionResult& result)
    {
        if (!result)
            throw std::runtime_error(result.message());
    }

    void Click(const std::string& name)
    {
        game.Click(Node(name));
        game.RunFor(SettleMs / 2);
    }

    void Arrive(const std::string& sceneClass)
    {
        Require(PlayUntil("scene.className == '" + sceneClass + "'", 60'000));
        KeepPicturesLoaded();
        ReadAlong();
    }

    /// Clicks through stories, promotions and the hints that only explain.
    void ReadAlong()
    {
        game.RunFor(SettleMs);
        for (int click = 0; click < PatienceLimit && !FindSubjectThatAHintWaitsFor(); ++click)
        {
            if (game.IsTrue("scene:hasDialog('crossPromotion')"))
                ClickButton("close");
            else if (game.IsTrue("TestPlayer.isBeingTalkedTo()"))
                game.Click(PointF(1024, 60));
            else
                return;
            game.RunFor(SettleMs / 2);
        }
    }

    void FinishShift()
    {
        const int episode = Profile().GetEpisode();
        const int shift = Profile().GetShift();
        Require(PlayUntil("level and level.isPlaying"));
        KeepPicturesLoaded();
        Require(PlayShift());
        game.RunFor(SettleMs);
        EXPECT_FALSE(FindClickableButton("try_again")) << "lost shift " << shift << " of episode " << episode;
        ClickButton("continue");
        Require(PlayUntil("scene.className == 'MapScene' or scene:hasDialog('endgame')", 60'000));
        KeepPicturesLoaded();
        ReadAlong();
    }

    void PlayDay(int episode, int shift)
    {
        Click("day_" + std::to_string(episode) + "_" + std::to_string(shift));
        StartShift();
    }

    void StartShift()
    {
        ClickButton("start");
        Require(game.RunUntil("scene.className == 'GameScene'"));
        FinishShift();
    }

    void PlayDaily(int episode)
    {
        Click("daily_btn");
        StartShift();
        EXPECT_GE(Profile().GetShiftStatistics(episode, DailyShift).completionLevel, 1) << "episode " << episode;
    }

    void PlayFirstDay()
    {
        Launch();
        Require(game.RunUntil("scene.className == 'GameScene'"));
        FinishShift();
    }

    void Decorate()
    {
        Click("metagame");
        Arrive("MetagameScene");
        for (const char* step : {"slotP_s1", "s1_1_2", "button_ok"})
            Click(step);
        ReadAlong();
        LeaveRoom();
    }

    void BuyShoes()
    {
        Click("shop_1");
        Arrive("ShopScene");
        Click("1_6");
        Click("buy");
        EXPECT_TRUE(Profile().HasUpgrade("cafeShoes"));
        LeaveRoom();
    }

    void LeaveRoom()
    {
        ClickButton("back");
        Arrive("MapScene");
    }

    void TearDown() override
    {
        if (HasFailure() && game.IsRunning())
            game.Screenshot("play-through-failure");
        EXPECT_THAT(game.Log().Text(), testing::Not(testing::HasSubstr("ignored: ")));
    }
};

TEST_F(PlayThroughTest, LeadsThroughEverySceneToTheCredits)
{
    PlayFirstDay();
    Decorate();
    BuyShoes();
    for (const int shift : {2, 3, 4, 5})
        PlayDay(1, shift);

    PlayDaily(1);

    Click("trophy");
    Arrive("TrophyScene");
    ClickButton("close");
    LeaveRoom();

    if (FindClickableButton("scrollRight"))
        Click("scrollRight");
    for (const int shift : {1, 2, 3, 4})
        PlayDay(2, shift);

    game.Clock().SetCalendarMs(game.Clock().CalendarMs() + DayMs);
    ReadAlong();
    PlayDaily(2);
    PlayDay(2, 5);

    ClickButton("close");
    ASSERT_TRUE(game.RunUntil("scene:hasDialog('credits')"));
    game.RunFor(SettleMs);
    game.Screenshot("play-through-credits");
    ClickButton("close");
    Arrive("MapScene");

    Launch();
    EXPECT_TRUE(Profile().IsShiftCompleted(2, 5));
}

/// A folder with the sample game in "main.dat". The branding is read before any archive, so it lies beside it.
struct PackedContent
{
    PackedContent()
    {
        Packer::ArchiveWriter archive;
        const std::filesystem::path loose = MORSELLA_BINARY_DIR "/game";
        const Testing::TempFolder content;
        for (const auto& entry : std::filesystem::directory_iterator(loose))
        {
            const std::string name = entry.path().filename();
            const Testing::TempFolder& target = name == "branding" ? folder : content;
            if (name != "morsella")
                std::filesystem::copy(entry.path(), target.Path(name), std::filesystem::copy_options::recursive);
        }
        archive.AddFolder(content.Path(), StorageMethod::Zlib);
        archive.Write(folder.Path("main.dat"));
    }

    Testing::TempFolder folder;
};

class PackedPlayThroughTest : private PackedContent, public PlayThroughTest
{
protected:
    PackedPlayThroughTest() : PlayThroughTest(folder.Path()) {}
};

TEST_F(PackedPlayThroughTest, TheFirstDaysPlayFromTheArchive)
{
    PlayFirstDay();
    Decorate();
    BuyShoes();
    PlayDay(1, 3);
    EXPECT_TRUE(Profile().IsShiftCompleted(1, 3));
}

} // namespace
