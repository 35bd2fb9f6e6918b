#include "engine/ui/controls/Button.h"

#include "engine/ui/Label.h"
#include "tests/engine/sound/support/SoundTest.h"
#include "tests/engine/ui/controls/ControlTest.h"

#include <sys/stat.h>

namespace QV
{
namespace
{

constexpr PointF Inside{50, 20};
constexpr PointF Outside{300, 300};

class ButtonTest : public ControlTest
{
protected:
    /// The only node of the scene: 100 x 40 at the origin.
    Button& AddButton(const std::string& keys = "", const char* className = "Button")
    {
        scene->ReleaseChildren();
        return AddToScene<Button>(className, "{image = 'states', onClick = noting 'click', " + keys + "}", "button");
    }

    /// A letter for each step: m(ove), d(own) and u(p) inside the button, and their capitals outside it.
    void Perform(std::string_view gesture)
    {
        for (const char step : gesture)
        {
            const PointF point = std::islower(step) ? Inside : Outside;
            if (std::tolower(step) == 'm')
                MouseMove(point);
            else if (std::tolower(step) == 'd')
                MouseDown(point);
            else
                MouseUp(point);
        }
    }
};

TEST_F(ButtonTest, GesturesGiveClicksAndFrames)
{
    const struct
    {
        const char* keys;
        const char* gesture;
        const char* notes;
        int frame;
    } cases[] = {
        {"", "m", "", 1},
        {"", "md", "", 2},
        {"", "mdM", "", 1},
        {"", "mdu", "click", 0},
        {"", "mdMmu", "click", 0},
        {"", "mdMU", "", 0},
        {"", "DmU", "", 0},
        {"", "Dmu", "", 1},
        {"fireOnDown = true", "md", "click", 0},
        {"fireOnDown = true", "mdu", "click", 0},
        {"enabled = false", "mdu", "", 3},
        {"enabled = false, hasDisabledFrame = false", "", "", 0},
        {"enabled = false, hasPressedDownFrame = false", "", "", 2},
        {"hasHighlightFrame = false", "m", "", 0},
        {"hasHighlightFrame = false", "md", "", 1},
        {"setFrameToInputState = false", "md", "", 0},
        {"alpha = 0.4", "du", "", 1},
    };
    for (const auto& [keys, gesture, notes, frame] : cases)
    {
        SCOPED_TRACE(std::string(keys) + " / " + gesture);
        const Button& button = AddButton(keys);
        Perform(gesture);
        EXPECT_EQ(TakeNotes(), notes);
        EXPECT_EQ(button.GetFrame(), frame);
        MouseUp(Outside);
    }
}

TEST_F(ButtonTest, FaintAncestorOrShortImageIsRespected)
{
    AddImage("two", Picture(200, 40, Color::Red), "cols = 2");
    EXPECT_EQ(AddButton("image = 'two', enabled = false").GetFrame(), 1);

    Button& button = AddButton();
    AddToScene<Sprite>("Sprite", "{alpha = 0.4}").AddChild(&button);
    Click(Inside);
    EXPECT_EQ(TakeNotes(), "");
}

TEST_F(ButtonTest, HoverShowsTheHandAndEachStateHasItsSound)
{
    factory.Register<Audible<Button>>("AudibleButton", this);
    AddButton("", "AudibleButton");
    Perform("mm");
    EXPECT_EQ(window.cursor, static_cast<int>(CursorKind::PointHand));
    Perform("duM");
    EXPECT_EQ(TakeNotes(), "<over> <click> click");

    Run("button.enabled = false");
    Perform("mdu");
    EXPECT_EQ(TakeNotes(), "<disabled>");
    EXPECT_EQ(window.cursor, static_cast<int>(CursorKind::Arrow));

    AddButton("handCursor = false");
    Perform("m");
    EXPECT_EQ(window.cursor, static_cast<int>(CursorKind::Arrow));
}

using ButtonSoundTest = WithSound<ButtonTest>;

TEST_F(ButtonSoundTest, ClickSoundIsTakenFromTheSoundSection)
{
    AddSound("ding", "sections = 'menu'");
    AddButton("clickSound = 'ding', overSound = 'missing', soundSection = 'menu'");
    Perform("mdu");
    EXPECT_NEAR(Listen().Frequency(), 440, 10);
}

TEST_F(ButtonTest, CopyKeepsTheBehaviourButNotTheCaption)
{
    const auto copy = MakeSmart<Button>(AddButton("fireOnDown = true, downScale = 0.5, label = {class = 'Label'}"));
    scene->ReleaseChildren();
    scene->AddChild(copy.Get());
    copy->GetOnClick() = [this] { Note("copy"); };
    Perform("d");

    EXPECT_EQ(TakeNotes(), "copy");
    EXPECT_EQ(copy->GetDownScale(), 0.5f);
    EXPECT_FALSE(copy->GetLabel());
}

TEST_F(ButtonTest, FlashDelaysTheClickAndBlocksInputMeanwhile)
{
    const Button& button = AddButton("flash = true");
    Perform("mdu");
    Frame(Button::DefaultFlashMs / 6);
    EXPECT_FLOAT_EQ(button.GetFeedbackAlpha(), 1);
    Perform("mdu");
    Frame(Button::DefaultFlashMs * 5 / 6 - 1);
    EXPECT_EQ(TakeNotes(), "");

    Frame(1);
    EXPECT_EQ(TakeNotes(), "click");
    EXPECT_EQ(button.GetFeedbackAlpha(), 0);
    EXPECT_FALSE(input.IsInputLocked());

    Perform("mdu");
    AddButton("flash = 250.9, blockInputDuringFlash = false");
    Perform("mdu");
    EXPECT_FALSE(input.IsInputLocked());
    Frame(250);
    EXPECT_EQ(TakeNotes(), "click");
}

TEST_F(ButtonTest, FireKeyClicksOncePerPress)
{
    Button& button = AddButton("fireKey = {'#0d', 'A', '', '#1b'}");
    button.AddFireKey(KeyCode::Left);
    for (const KeyCode key : {KeyCode::Return, KeyCode::Escape, KeyCode::Left})
    {
        PressKey(key);
        EXPECT_EQ(TakeNotes(), "click") << static_cast<int>(key);
    }

    SendKey(MessageId::KeyDown, KeyCode::None, 'a');
    Type("a");
    SendKey(MessageId::KeyUp, KeyCode::None, 'a');
    PressKey(KeyCode::Right);
    PressKey(KeyCode::None, 'b');
    EXPECT_EQ(TakeNotes(), "click");

    button.SetEnabled(false);
    PressKey(KeyCode::Return);
    EXPECT_EQ(TakeNotes(), "");
}

TEST_F(ButtonTest, SerializedDescriptionMakesTheSameButton)
{
    Serialized(AddButton(R"(fireKey = {'#0d', 'A'}, hasHighlightFrame = false,
        sounds = {over = 'hum', click = 'old'}, clickSound = 'tick', soundSection = 'menu')"));
    EXPECT_EQ(Eval("table.concat(saved.fireKey)").ToString(), "#D#41");
    EXPECT_EQ(Eval("saved.sounds.click .. saved.sounds.over .. saved.sounds.section").ToString(), "tickhummenu");

    scene->ReleaseChildren();
    Run("saved.onClick = noting 'copy'");
    Button& copy = AddToScene<Button>("Button", "saved", "copy");
    PressKey(KeyCode::Return);
    EXPECT_EQ(TakeNotes(), "copy");

    Run("copy:setSoundId('over', ''); copy.hitMaskThreshold = 0.5");
    Serialized(copy);
    EXPECT_TRUE(Eval("saved.sounds.over == nil and saved.hitMaskThreshold == 0.5").ToBool());

    copy.Reset();
    Serialized(copy);
    EXPECT_TRUE(Eval("not (saved.fireKey or next(saved.sounds) or saved.hitMaskThreshold)").ToBool());
}

TEST_F(ButtonTest, HandlerMayBeTextGetsItsTargetAndMayDestroyTheButton)
{
    AddButton("target = 'menu', onClick = 'note(self.target); return function(_, target) note(target) end'");
    EXPECT_EQ(TakeNotes(), "menu");
    Perform("du");
    EXPECT_EQ(TakeNotes(), "menu");

    for (const char* keys : {"", "fireOnDown = true", "flash = 10"})
    {
        AddButton(std::string("onClick = function() scene:releaseChildren() end, ") + keys);
        Perform("du");
        Frame();
        EXPECT_EQ(scene->GetFirstChild(), nullptr) << keys;
    }
}

TEST_F(ButtonTest, HitMaskDecidesByItsFrame)
{
    // The first frame is solid on the left, and the second on the right.
    AddMask("sides", Picture(100, 80, [](int x, int y) { return (x < 50) == (y < 40) ? Color::White : Color::Black; }),
            "frames = 2");
    const struct
    {
        int frame;
        bool left;
        bool right;
    } cases[] = {{0, true, false}, {1, false, true}, {2, false, false}, {-1, false, false}};
    for (const auto& [frame, left, right] : cases)
    {
        const Button& button = AddButton("hitMask = 'sides', hitMaskFrame = " + std::to_string(frame));
        EXPECT_EQ(button.IsInside(10, 10), left) << frame;
        EXPECT_EQ(button.IsInside(90, 10), right) << frame;
        EXPECT_FALSE(button.IsHit({10, -5})) << frame;
    }
}

TEST_F(ButtonTest, CaptionShrinksToFitAndFollowsTheState)
{
    Button& button = AddButton("anchor = 'center', x = 50, y = 20, borderLeft = 14, borderRight = 6");
    Run(R"(button.text = 'ignored'
           button.label = {font = 'font:default@32', text = 'Much too long',
                           normal = {alpha = 0.75}, highlight = {alpha = 1}, pressed = {alpha = 0.5}})");
    const Label& caption = *button.GetLabel();
    EXPECT_LE(caption.GetWidth(), 80);
    EXPECT_GT(caption.GetWidth(), 60);
    EXPECT_EQ(caption.GetX(), 4);
    EXPECT_EQ(Eval("button.text").ToString(), "Much too long");

    for (const auto& [gesture, alpha] : {std::pair{"", 0.75f}, {"m", 1.0f}, {"d", 0.5f}, {"u", 0.75f}})
    {
        Perform(gesture);
        EXPECT_EQ(caption.GetAlpha(), alpha) << gesture;
    }
}

TEST_F(ButtonTest, CaptionThatCannotFitStopsShrinking)
{
    // Without a font the caption keeps its width at every text size.
    const Button& button = AddButton("label = {class = 'Label', width = 500}");
    EXPECT_EQ(button.GetLabel()->GetTextSize(), 2);

    Run("button.label = {width = 500, textSize = 0 / 0}");
    EXPECT_EQ(button.GetLabel()->GetWidth(), 500);
}

TEST_F(ButtonTest, CaptionAloneIsClickableAndMayGiveTheSize)
{
    const std::string keys = "{x = 200, y = 100, label = {class = 'Label', font = 'font:default@32', text = 'Play'}";

    const Button& bare = AddToScene<Button>("Button", keys + "}");
    EXPECT_EQ(bare.GetLabel()->GetTextSize(), 32);
    EXPECT_TRUE(bare.IsInside(190, 95));
    EXPECT_FALSE(bare.IsInside(100, 95));

    const Button& matched = AddToScene<Button>("Button", keys + ", matchSizeToLabel = true}");
    EXPECT_NEAR(matched.GetWidth(), matched.GetLabel()->GetWidth(), 0.01);
    EXPECT_NEAR(matched.GetHeight(), matched.GetLabel()->GetHeight(), 0.01);

    const Button& tiny = AddToScene<Button>("Button", keys + ", width = 0.5, height = 10}");
    EXPECT_EQ(tiny.GetLabel()->GetTextSize(), 2);
}

TEST_F(ButtonTest, PressShrinksItAboutItsMiddleOnlyWhileItIsDrawn)
{
    SetScreenSize(120, 60);
    const Button& button = AddButton("downScale = 0.5");
    Perform("d");
    EXPECT_EQ(Draw().GetBoundsOf(Color::Blue), RectI(25, 10, 50, 20));
    EXPECT_EQ(button.GetScale(), PointF(1, 1));
    EXPECT_EQ(button.GetLocation(), PointF(0, 0));
}

TEST_F(ButtonTest, HoverAddsTheHighlightImageOrTheButtonItself)
{
    SetScreenSize(120, 60);
    AddImage("gray", Picture(100, 40, Color(0.4f, 0.4f, 0.4f)));
    AddImage("glow", Picture(20, 10, Color(0.2f, 0, 0)));

    AddButton("image = 'gray', highlightImage = 'glow', section = 'default'");
    Perform("m");
    EXPECT_EQ(Draw().GetBoundsOf(Color(0.6f, 0.4f, 0.4f)), RectI(40, 15, 20, 10));

    const Button& button = AddButton("image = 'gray', highlightAlpha = 0.5");
    Perform("m");
    EXPECT_THAT(Draw().At(5, 5), IsColor(Color(0.5f, 0.5f, 0.5f)));
    EXPECT_EQ(button.GetAlpha(), 1);
    EXPECT_EQ(button.GetBlendMode(), BlendMode::Blend);
}

TEST_F(ButtonTest, BaseAnimationGivesTheImageAndAnAnimationStepMayDisableIt)
{
    const Button& button = AddButton("image = false, baseAnimation = 'states', defaultSection = 'default'");
    EXPECT_EQ(button.GetWidth(), 100);

    Run(R"(button:beginAnimation()
           button:addSequentialAnimation(1, {delay = 50})
           button:addSequentialAnimation(2, {enabled = false}))");
    Advance(40);
    EXPECT_TRUE(button.IsEnabled());
    Advance(20);
    EXPECT_FALSE(button.IsEnabled());
}

TEST_F(ButtonTest, UrlButtonOpensItsAddressAndThenClicks)
{
    const Testing::TempFolder folder;
    const std::string opener = folder.Write("xdg-open", "#!/bin/sh\nprintf %s \"$1\" > " + folder.Path("opened"));
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    // Reading a pipe waits for the opener.
    ASSERT_EQ(mkfifo(folder.Path("opened").c_str(), S_IRWXU), 0);
    const Button& button = AddButton("URL = 'http://example.org/old', url = 'http://example.org/'", "ButtonURL");

    const std::string searchPath = std::getenv("PATH");
    setenv("PATH", folder.Path().c_str(), 1);
    Perform("du");
    setenv("PATH", searchPath.c_str(), 1);

    ASSERT_EQ(TakeNotes(), "click");
    EXPECT_EQ(folder.Read("opened"), "http://example.org/");
    EXPECT_EQ(Serialized(button)["URL"].ToString(), "http://example.org/");
}

} // namespace
} // namespace QV
