#include "engine/ui/controls/Dialog.h"
#include "engine/ui/controls/ScrollPanel.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Switch.h"
#include "engine/ui/controls/Tooltip.h"
#include "engine/ui/text/InputLabel.h"
#include "tests/engine/ui/support/UiTest.h"

#include <algorithm>
#include <fstream>

namespace QV
{
namespace
{

constexpr Color Paper{1, 0.97f, 0.9f};
constexpr Color Sand{0.88f, 0.8f, 0.68f};
/// Normal, highlight, pressed and disabled.
constexpr Color StateColors[] = {{0.85f, 0.4f, 0.25f}, {0.95f, 0.55f, 0.3f}, {0.65f, 0.28f, 0.18f}, {0.6f, 0.6f, 0.6f}};

/// How much of a pixel a rounded square covers, in a cell of that size and that far inside it.
float Coverage(int x, int y, int cell, float inset, float radius)
{
    const float middle = static_cast<float>(cell - 1) / 2;
    const float straight = static_cast<float>(cell) / 2 - inset - radius;
    const auto beyond = [&](int at) {
        return std::max(std::abs(static_cast<float>(at % cell) - middle) - straight, 0.0f);
    };
    return std::clamp(radius + 0.5f - std::hypot(beyond(x), beyond(y)), 0.0f, 1.0f);
}

/// A row of state frames. Those after the first four carry a mark.
Picture StateFrames(int count, int cell, float radius)
{
    return Picture(count * cell, cell, [=](int x, int y) {
        const int frame = x / cell;
        const float mark = frame >= 4 ? Coverage(x, y, cell, static_cast<float>(cell) / 4, radius / 2) : 0;
        const Color color = StateColors[frame % 4] * (1 - mark) + Paper * mark;
        return color.WithAlphaScaled(Coverage(x, y, cell, 0, radius));
    });
}

class GalleryTest : public UiTest
{
protected:
    GalleryTest()
    {
        AddImage("panel",
                 Picture(32, 32, [](int x, int y) { return Paper.WithAlphaScaled(Coverage(x, y, 32, 0, 12)); }));
        AddImage("track", Picture(8, 8, Sand));
        AddImage("plate", StateFrames(4, 32, 12), "cols = 4");
        AddImage("knob", StateFrames(4, 20, 6), "cols = 4");
        AddImage("check", StateFrames(8, 30, 6), "cols = 8");
        AddImage("radio", StateFrames(8, 30, 15), "cols = 8");

        std::ifstream file(MORSELLA_SOURCE_DIR "/tests/engine/ui/controls/gallery.lua");
        gallery = factory.CreateObjectFromDescription<Dialog>(Run(std::string(std::istreambuf_iterator(file), {})));
    }

    template <class T = Sprite>
    T& Find(const char* name)
    {
        T* node = gallery->FindChild<T>(name);
        return node ? *node : throw std::runtime_error(std::string("the gallery lacks ") + name);
    }

    SmartPtr<Dialog> gallery;
};

TEST_F(GalleryTest, EveryControlIsDrawnAndAnswersThePlayer)
{
    ASSERT_TRUE(gallery);
    scene->AddChild(gallery.Get());
    gallery->Show();
    const auto tooltip = Create<Tooltip>(
        "Tooltip", "{renderer = {class = 'ToolTipLabel', font = 'font:default@16', color = 'black', alpha1 = 0}}");
    tooltip->Start();

    Click(Find("Hard caption").GetScreenCenter());
    Click(Find("Volume").GetScreenCenter());
    Click(Find<ScrollPanel>("Menu").GetVerticalScroll()->GetScreenCenter());
    Click(Find("Name").GetScreenCenter());
    Type(" & friends");
    MouseMove(Find("Play").GetScreenCenter());
    tooltip->Update(0);
    tooltip->Update(Tooltip::DefaultShowDelayMs);
    Draw().SaveScreenshot("control-gallery");

    EXPECT_TRUE(Find<Switch>("Hard").IsChecked());
    EXPECT_FALSE(Find<Switch>("Easy").IsChecked());
    EXPECT_FLOAT_EQ(Find<Slider>("Volume").GetValue(), 0.5f);
    EXPECT_FLOAT_EQ(Find<ScrollPanel>("Menu").GetScrollFractionY(), 0.5f);
    EXPECT_EQ(Find<InputLabel>("Name").GetText(), "Tamsa & friends");
    EXPECT_TRUE(tooltip->GetRenderer()->IsVisible());

    for (const auto& [name, color] : {std::pair{"Play", StateColors[1]},
                                      {"Flash", StateColors[0]},
                                      {"Disabled", StateColors[3]},
                                      {"Name", Sand},
                                      {"gallery", Paper}})
    {
        const Sprite& sprite = gallery->GetName() == name ? *gallery : Find(name);
        const PointF nearTop = sprite.ToGlobal(sprite.GetWidth() / 4, 3);
        EXPECT_THAT(PixelAt(static_cast<int>(nearTop.x), static_cast<int>(nearTop.y)), IsColor(color)) << name;
    }
}

} // namespace
} // namespace QV
