#pragma once

#include "engine/ui/input/iInputListener.h"
#include "source/cm/effects/BalloonSkin.h"
#include "source/cm/world/sprite/SpriteExt.h"

namespace QV
{
class Label;
}

/// The speech balloon: a text, an optional portrait and optional content in a skin whose tip points at a target.
///
/// It sizes itself to what it holds and widens when it would leave the top of the screen. Its description provides the
/// descendants "message" (a Label), "tip" and optionally "portrait", and anchors it at its top centre. It takes no
/// input itself; its children do once it is shown.
class BalloonDialog : public SpriteExt, public QV::iInputListener
{
public:
    enum class AnimationKind
    {
        None,
        DialogPopIn,
        DialogPopOut,
        PopIn,
        PopOut, ///< The same bounce as PopIn.
    };

    BalloonDialog();
    BalloonDialog(const BalloonDialog&) = delete;

    static void RegisterLuaClass(QV::LuaState* state);
    void Setup(const QV::LuaVar& description) override;
    void Serialize(QV::LuaVar& out) const override { SpriteExt::Serialize(out); }

    bool IsInside(float screenX, float screenY) const override { return Sprite::IsInside(screenX, screenY); }
    bool IsInputListener() const override { return true; }
    void ResetInputState() override { SpriteExt::ResetInputState(); }

    // The defaults of the hooks "onShow", "onShowEnd", "onHide" and "onHideEnd"
    /// Joins the level's balloon layer or the scene's dialogs, lays itself out and plays the show animation.
    void OnShow();
    void OnShowEnd();
    /// Only the first call counts.
    void OnHide(int delayMs);
    /// Tells its owner, and removes itself.
    void OnHideEnd();

    /// Points the tip at the screen position plus the offset, and keeps the body between the screen's sides.
    void PointAt(const QV::PointF& offset, const QV::PointF& screenPosition);
    /// Prefers the text's variant for the player's choice of the balloon's "upgradeId". An unknown id changes nothing.
    void SetTextId(const QV::utf8string& id);

private:
    QV::Label* FindLabel() const;
    SpriteExt* FindPortrait() const;
    QV::utf8string ChooseTextVariant(const QV::utf8string& id) const;
    void SetupContent(const QV::LuaVar& description);
    void AttachToLayer();
    void PlayShowHideAnimation(AnimationKind kind, int delayMs, const char* endHook);

    void UpdateScreenBounds();
    void PlaceAtTarget(float dx, float dy);
    /// Negative when the top would lie above the screen.
    float GetRoomAbove() const;
    bool IsTooHigh() const { return restrictScreenPosition && GetRoomAbove() < 0; }
    void KeepBetweenScreenSides();
    void CalculateVerticalPosition();
    void FitText(QV::Label& label);
    /// Returns the width to settle at.
    float Widen(QV::Label& label);

    /// While fitting only the size is worked out.
    void LayoutContent(float textWidth, bool fitting);
    /// Returns the height of the body that holds them.
    float StackLabelAndContent(QV::Label& label, float contentHeight);
    void PlacePortrait(QV::Label& label, SpriteExt& portrait, bool tall);
    /// Returns the height that the skin came to, or 0.
    int ApplySkin(const QV::utf8string& name, int shift);

    AnimationKind showAnimation = AnimationKind::DialogPopIn;
    AnimationKind hideAnimation = AnimationKind::DialogPopOut;
    std::weak_ptr<QV::Modifier> showHideAnimation;
    bool hiding = false;
    QV::utf8string bubbleLayer;

    bool restrictScreenPosition = true;
    float sidePadding = 0;
    float topPadding = 0;
    float bottomPadding = 0;
    int maxLineCount = -1;
    /// What the last layout asked of the skin.
    float layoutWidth = 0;
    float layoutHeight = 0;
    QV::SmartPtr<QV::GameNode> content;
    float contentBaseY = 0;

    /// Its tip shift is the one that tipPoint carries.
    BalloonSkin skin;
    QV::PointF tipPoint;
    /// Both in the parent's frame. The screen is empty until the balloon is shown.
    QV::PointF target;
    QV::RectF screenRect;
};
