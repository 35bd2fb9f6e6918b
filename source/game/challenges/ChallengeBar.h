#pragma once

#include "engine/core/messages/iMessageListener.h"
#include "engine/ui/Sprite.h"

#include <vector>

namespace QV
{
class Button;
class Label;
} // namespace QV

class ThresholdSprite;

/// Shows the level's challenge at the right edge of the screen: a ring that fills with the progress, and a panel with
/// the goal text that slides out from behind it. A click sends the scene the command "menu_from_challenge".
///
/// Its description gives the children "slider", "circle", "text", "icon", "gutter" and "bar", of which any may be
/// missing, and the numbers "openX", "closedX", "radius" and "arc". It is transparent until Show.
class ChallengeBar : public QV::Sprite, public QV::iMessageListener
{
public:
    static constexpr int BlinkForever = -1;

    ChallengeBar();
    ~ChallengeBar() override;

    static void RegisterLuaClass(QV::LuaState* state);
    void Setup(const QV::LuaVar& description) override;
    void Layout() override;
    void Tick(int ms) override;
    void OnMessage(const QV::Message& message) override;

    /// Slides the panel, under that animation root. An open panel closes by itself after closeAfterMs, unless that is
    /// 0. The level closes an open panel at a click, unless it is pinned.
    void SetOpen(const std::shared_ptr<QV::Modifier>& root, bool open, int closeAfterMs, bool pin = false);
    /// The same under the level's root.
    void Open(bool open, int closeAfterMs, bool pin = false);
    bool IsOpen() const;
    bool IsPinned() const { return pinned; }

    void Show(bool animated);
    void Hide();
    bool IsHidden() const { return hidden; }
    void SetClickable(bool clickable);

    void SetText(const QV::utf8string& goalText);
    void SetIcon(const QV::utf8string& imageId);
    void SetIconImage(const std::shared_ptr<QV::Image>& newImage);
    void SetIconScale(float factor);
    void SetFillImage(const QV::utf8string& imageId);
    /// Redraws the ring from the level's challenge; every tick does.
    void RefreshProgress();

    /// Blinks the ring's fill.
    void StartBlink(int repeat, int phaseMs);
    void StopBlink();
    /// While it warns, the fill is red and blinks.
    void SetWarning(bool warn, int phaseMs);
    void PlayEffect(const QV::utf8string& emitterName);
    /// A warning sign beside the ring.
    void ShowAlert(int blinks, int durationMs);
    /// Points the hint at the ring, and marks it seen.
    void ShowHint(const QV::utf8string& hintId);

private:
    void FadeIn();
    void RefreshBrackets(int goal, float fraction);
    void SetBracketCount(std::size_t count);
    std::shared_ptr<QV::Modifier> RestartBlinkGroup();

    QV::SmartPtr<QV::Button> slider;
    QV::SmartPtr<QV::Button> circle;
    QV::SmartPtr<QV::Label> text;
    QV::SmartPtr<QV::Sprite> icon;
    QV::SmartPtr<QV::Sprite> gutter;
    QV::SmartPtr<ThresholdSprite> fill;

    /// The marks between the units of the goal, in the order of the ring.
    std::vector<QV::SmartPtr<QV::Sprite>> brackets;
    std::shared_ptr<QV::Image> emptyBracketImage;
    std::shared_ptr<QV::Image> fullBracketImage;

    int autoCloseMs = 0;
    bool pinned = false;
    bool hidden = false;
};

/// That of the current level; null when there is none.
ChallengeBar* GetCurrentChallengeBar();
