#include "source/game/hints/MenuChooser.h"

#include "engine/framework/Scene.h"
#include "engine/framework/SceneManager.h"
#include "source/cm/world/Object.h"
#include "source/game/GameClasses.h"
#include "source/game/dialogs/iProductChooser.h"
#include "source/game/dialogs/iProductUnlockedDialog.h"
#include "source/game/level/MorLevel.h"
#include "source/game/profile/MorPlayer.h"
#include "tests/source/cm/support/LevelTest.h"

using testing::ElementsAre;

namespace
{

/// Notes what it is told.
class NotingDialog : public QV::Dialog, public iProductChooser, public iProductUnlockedDialog
{
public:
    explicit NotingDialog(std::vector<std::string>* notes) : notes(*notes) {}

    void SetProduct(const QV::utf8string& group, int step) override
    {
        notes.push_back(group.str() + std::to_string(step));
    }
    void ShowForObject(Object* shown) override
    {
        station = shown;
        notes.push_back(shown->GetName().str());
    }
    Object* GetCurrentObject() const override { return station.Get(); }
    void Close() override
    {
        notes.push_back("close");
        RemoveFromScene();
    }

private:
    std::vector<std::string>& notes;
    QV::WeakPtr<Object> station;
};

class MenuChooserTest : public LevelTest
{
protected:
    void RegisterClasses(QV::ObjectFactory& factory) override
    {
        RegisterGameClasses(factory);
        factory.Register<NotingDialog>("NotingDialog", &notes);
    }
    std::shared_ptr<Player> CreatePlayer() override { return std::make_shared<MorPlayer>("Tester"); }

    void SetUp() override
    {
        AddScript(R"(
            episodeLevels = {{room = "room1", shifts = {{{"test.lua"}}, {{"test.lua"}}}}}
            dialogs.product_unlocked = {class = "NotingDialog"}
            dialogs.product_chooser = {class = "NotingDialog"}
        )");
        LoadLevel("class = 'MorLevel', isGamePlayLevel = false");
        Run("productGroups = {{tea = {{}, {}, {}, {}}}}");
        GetCurrentPlayer()->SetCurrentLevel(1, 2, 1);
        for (const std::string name : {"tea1", "tea2", "pie1"})
            Add<Object>("{class = 'Object', name = '" + name + "'}").productGroup = name.substr(0, 3);
        chooser = std::make_shared<MenuChooser>(*GetCurrentMorLevel());
    }
    void TearDown() override { chooser.reset(); }

    void Click(const std::string& station) { Run(station + ".objectButton:onClick()"); }
    bool Sparkles(const std::string& station) { return Get<Object>(station).GetFirstChild() != nullptr; }

    std::vector<std::string> notes;
    std::shared_ptr<MenuChooser> chooser;
};

TEST_F(MenuChooserTest, NewProductsAreAnnouncedOnceAndSparkleUntilClicked)
{
    GetCurrentPlayer()->RaiseProductGroupState(1, "tea", 1, 4);
    GetCurrentPlayer()->RaiseProductGroupState(1, "tea", 2, 1);
    GetCurrentPlayer()->RaiseProductGroupState(1, "tea", 3, 7);
    chooser->StartChoosing();
    chooser->StartChoosing();
    EXPECT_THAT(notes, ElementsAre("tea2"));
    EXPECT_TRUE(Sparkles("tea2"));
    EXPECT_FALSE(Sparkles("pie1"));

    Click("tea1");
    game.RunFor(400);
    EXPECT_FALSE(Sparkles("tea2"));
}

TEST_F(MenuChooserTest, AnotherGroupGetsANewChooser)
{
    chooser->StartChoosing();
    for (const char* station : {"tea1", "tea2", "pie1"})
        Click(station);
    EXPECT_THAT(notes, ElementsAre("tea1", "tea2", "close", "pie1"));
    game.RunFor(300);
    EXPECT_TRUE(chooser->WasOpen());

    chooser->CloseChooser();
    game.RunFor(150);
    EXPECT_TRUE(chooser->WasOpen());
    game.RunFor(100);
    EXPECT_FALSE(chooser->WasOpen());
}

} // namespace
