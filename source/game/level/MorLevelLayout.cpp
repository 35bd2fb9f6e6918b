#include "source/game/level/MorLevel.h"

#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "source/cm/progress/Player.h"
#include "source/game/challenges/ChallengeBar.h"
#include "source/game/level/CurrentShift.h"
#include "source/game/level/WindowSize.h"
#include "source/game/level/iLevelScene.h"
#include "source/game/tray/Tray.h"

#include <cmath>

using namespace QV;

namespace
{

constexpr float HudMargin = 16;
constexpr float MenuBarMargin = 25;
constexpr float StarIndicatorY = 20;
constexpr float StarLabelY = -57;
constexpr float ScoreBarOffset = -30;
/// From the window's bottom right corner, in units of the screen.
constexpr PointF OverlayMargin{50, 80};

float WidthOf(const GameNode* node)
{
    return node ? node->GetWidth() : 0;
}

void MoveToX(GameNode* node, float x)
{
    if (node)
        node->SetX(x);
}

void Hide(GameNode* node)
{
    if (node)
        node->SetVisible(false);
}

} // namespace

void MorLevel::Layout()
{
    if (noLayout)
        return;

    const PointF window = GetWindowSize();
    screenFit = ScreenFit::ForWindow(window.x, window.y);
    if (!keepScale)
        SetScale(screenFit.scale);
    if (!keepPosition)
        SetLocation(screenFit.offset.x, screenFit.offset.y);

    const iLevelScene* scene = GetCurrentLevelScene();
    if (Sprite* holder = scene ? scene->GetLevelHolder() : nullptr)
    {
        holder->SetScale(GetScale());
        holder->SetLocation(GetX(), GetY());
    }

    LayoutHud();
    LayoutMenuBar();
    LayoutOverlayButtons();
    if (display.challengeBar)
        display.challengeBar->Layout();
}

/// Along the bottom of what is seen; a bar is anchored in its middle.
void MorLevel::PlaceBar(Sprite& bar) const
{
    bar.SetY(screenFit.visibleHeight);
    bar.SetWidth(screenFit.visibleWidth);
    bar.SetX(screenFit.visibleWidth / 2 - std::min(screenFit.offset.x, 0.0f));
}

void MorLevel::LayoutHud()
{
    if (!GetGuiBar())
        return;

    PlaceBar(*GetGuiBar());
    isGuiAtSide = false;
    LayoutHudContainers();
    LayoutStars();

    if (Tray* tray = FindTrayFor(nullptr))
        tray->ResetLayout();
    Hide(FindChild("gui_mouse"));
    if (display.scoreBar)
        display.scoreBar->SetVisible(true);
}

void MorLevel::LayoutHudContainers()
{
    const float halfWidth = screenFit.visibleWidth / 2;
    const float halfClock = WidthOf(FindChild("clock_frame_w")) / 2;

    MoveToX(FindChild("rightContainer"), halfWidth / 2 - WidthOf(FindChild("score_container")) / 2 + halfClock);
    GameNode* mice = FindChild("mouseContainer");
    MoveToX(mice, halfWidth - HudMargin);
    if (IsPlayerOnChallengeShift(GetCurrentPlayer()))
        Hide(mice);

    // Left of the clock, the tray and the episode share the room that the menu button leaves.
    GameNode* menu = FindChild("menu");
    GameNode* tray = FindChild("trayContainer");
    GameNode* episode = FindChild("episode_container");
    const float gap = std::max(halfWidth - halfClock - WidthOf(menu) - WidthOf(tray) - WidthOf(episode), 0.0f) / 3;
    MoveToX(menu, HudMargin - halfWidth);
    MoveToX(tray, -(WidthOf(tray) + gap));
    MoveToX(episode, -(WidthOf(tray) + 2 * gap + WidthOf(episode) / 2));

    GameNode* scoreBarContainer = FindChild("scorebar_container");
    if (scoreBarContainer && display.scoreBarTip->GetParent() != scoreBarContainer)
        AppendChild(scoreBarContainer, display.scoreBarTip.Get());
}

void MorLevel::LayoutStars()
{
    for (int index = 0; index < StarCount; ++index)
    {
        const StarNodes& star = stars[index];
        if (!star.indicator)
            continue;

        const float x = GetScoreBarPosition(static_cast<float>(starScores.thresholds[index]));
        star.indicator->SetLocation(x, StarIndicatorY);
        if (star.thresholdLabel)
            star.thresholdLabel->SetLocation(x, StarLabelY);

        // A star that is reached stays lit, also while the game is paused.
        const int frame = star.indicator->GetFrame();
        star.indicator->SetImageById("star1:gamescene");
        star.indicator->SetFrame(frame);
    }
}

float MorLevel::GetScoreBarPosition(float atScore) const
{
    if (!display.scoreBar)
        return ScoreBarOffset;

    const auto lastStar = static_cast<float>(starScores.thresholds.back());
    const float fraction = lastStar == 0 ? 0 : atScore / lastStar;
    return ScoreBarOffset + display.scoreBar->GetLeft() + display.scoreBar->GetWidth() * fraction;
}

void MorLevel::LayoutMenuBar()
{
    Sprite* bar = GetMenuBar();
    if (!bar || !bar->IsVisible())
        return;

    PlaceBar(*bar);
    GameNode* map = FindChild("map");
    GameNode* buy = FindChild("choice_buy");
    GameNode* shop = FindChild("shop");
    GameNode* proceed = FindChild("choice_continue");
    if (!map || !buy || !shop || !proceed || !FindChild("episode_choice_text"))
        return;

    const float spacing = std::abs(shop->GetX() - proceed->GetX());
    proceed->SetX(bar->GetWidth() / 2 - proceed->GetWidth() / 2 - MenuBarMargin);
    shop->SetX(proceed->GetX() - spacing);
    buy->SetX(shop->GetX() - spacing);
    map->SetX(-screenFit.visibleWidth / 2);
    if (GameNode* heading = bar->FindChild("choose_your_menu_bg"))
        heading->SetY(-(screenFit.offset.y * screenFit.inverseScale + screenFit.visibleHeight));
}

void MorLevel::LayoutOverlayButtons()
{
    if (GetScaleX() == 0)
        return;

    const PointF window = GetWindowSize();
    struct Frame
    {
        PointF topLeft;
        PointF bottomRight;
        float unzoom;
    };
    const Frame inLevel{ToNodeLocal(0, 0) + GetAnchorOffset(), ToNodeLocal(window.x, window.y) + GetAnchorOffset(),
                        1 / GetScaleX()};
    // A mini-game lifts its overlays out of the level, into the scene, where they stand above the bar that stays in
    // view beneath its dialog.
    const Sprite* bar = GetGuiBar();
    const float barTop = bar && bar->IsVisible() ? std::min(bar->GetScreenTopLeft().y, window.y) : window.y;
    const auto frameOf = [&](const GameNode& overlay) {
        return overlay.IsSelfOrDescendantOf(this) ? inLevel : Frame{{}, {window.x, barTop}, 1};
    };

    for (Button* button : {skip.storyButton.Get(), skip.minigameButton.Get()})
    {
        if (!button)
            continue;
        const auto [topLeft, bottomRight, unzoom] = frameOf(*button);
        const PointF corner = bottomRight - OverlayMargin * unzoom;
        button->SetLocation(std::floor(corner.x), std::floor(corner.y));
        button->SetScale(skip.scale * unzoom);
        button->SetDownScale(skip.downScale * unzoom);
    }
    for (Label* label : {storyPrompt.label.Get(), minigamePrompt.label.Get()})
    {
        if (!label)
            continue;
        const auto [topLeft, bottomRight, unzoom] = frameOf(*label);
        label->SetLocation(std::floor((topLeft.x + bottomRight.x) / 2),
                           std::floor(bottomRight.y - OverlayMargin.y * unzoom));
        label->SetScale(unzoom);
    }
}
