#pragma once

#include "tests/play/driver/Driver.h"

#include <gmock/gmock.h>

#include <optional>
#include <set>
#include <vector>

namespace QV
{
class Button;
class GameNode;
class ImageData;
} // namespace QV

/// The real application on the sample game, with a fresh profile. Besides any script error, an error or a line about
/// missing content in the log fails the test, unless the test clears the log.
class GameTest : public testing::Test
{
protected:
    static constexpr const char* SampleGame = MORSELLA_BINARY_DIR "/game";

    explicit GameTest(const std::string& content = SampleGame);
    ~GameTest() override;

    /// Starts, or starts again with the saved data so far. The splash screen is next.
    void Launch();
    /// Goes straight to a shift of the sample game, as if it were unlocked; launches first when need be.
    void OpenShift(int episode, int shift, int level = 1);
    /// Opens a level script of the test's own, without a story, in place of the first day's.
    void OpenLevel(const std::string& script);

    /// Those that are visible, enabled and not beneath a modal dialog; the top-most comes last.
    static std::vector<QV::Button*> ListClickableButtons();
    static QV::Button* FindClickableButton(const std::string& name);
    /// Null unless a hint is open that only a click on its subject closes.
    static const QV::GameNode* FindSubjectThatAHintWaitsFor();
    /// Where a decent player would click now, if anywhere.
    std::optional<QV::PointF> ChooseClick();

    /// Clicks the visible button of that name, once it can be clicked; the top-most when there are several.
    void ClickButton(const std::string& name);
    /// Plays with the mouse as a decent player would (see player.lua) until the Lua condition holds.
    [[nodiscard]] testing::AssertionResult PlayUntil(const std::string& condition, int limitMs = 400'000);
    /// Until the result dialog is up.
    [[nodiscard]] testing::AssertionResult PlayShift() { return PlayUntil("scene:hasDialog('levelDone')"); }

    /// The check that ends every test, for one that is about to clear the log.
    void ExpectCleanLog();

    /// Spares later scenes the decoding of the pictures that this one shows, which is most of a scene change's cost.
    void KeepPicturesLoaded();

    /// Runs the action with a stand-in for the browser, and returns the address that this got; empty for none.
    std::string AddressOpenedBy(const std::function<void()>& action);

    /// Files written here hide the sample game's.
    QV::Testing::TempFolder overlay;
    QV::Testing::Driver game;

private:
    std::set<std::shared_ptr<QV::ImageData>> keptPictures;
};
