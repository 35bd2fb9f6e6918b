#pragma once

#include "engine/ui/Sprite.h"

namespace QV
{
class BorderSprite;
class ParticleEffect;
} // namespace QV

/// The tutorial's spotlight: it darkens the window except for a hole that follows a node, by default the hero.
/// It is hidden until Show.
class Focus9Slice : public QV::Sprite
{
public:
    enum class Style
    {
        /// A round hole that closes in on the target.
        Focus,
        /// Two beams that open sideways; the angel's has rays of light.
        Angel,
        Devil,
        /// The image of SetCustomImage.
        Custom,
    };

    Focus9Slice();
    ~Focus9Slice() override;

    static void RegisterLuaClass(QV::LuaState* state);
    void Tick(int ms) override;

    /// Fades in to that alpha; a spotlight that is visible already only changes its style.
    void Show(Style newStyle, float alpha);
    /// An unknown name does nothing.
    void ShowByName(const QV::utf8string& styleName, float alpha);
    /// Fades out, and puts a target that was brought to the front back at once.
    void Hide();
    /// Hides it at once, and leaves the target where it is.
    void Skip();

    /// Null stands for the hero.
    void SetFollowTarget(QV::GameNode* node);
    void SetFollowTargetByName(const QV::utf8string& nodeName);
    /// Draws the target above the darkness, until Hide or a change of target.
    void ShowTargetInFront();
    /// An unknown id does nothing.
    void SetCustomImage(const QV::utf8string& imageId);

    /// From the target to the hole.
    QV::PointF followOffset{0, -75};
    /// That of the open hole.
    float targetScale = 1;

private:
    void ApplyStyle();
    void RemoveStyleEffect();
    void PutTargetBack();
    void UpdateFollow();

    Style style = Style::Focus;
    QV::WeakPtr<QV::GameNode> followTarget;
    /// Where the target stood before it was brought to the front.
    QV::WeakPtr<QV::GameNode> savedParent;
    QV::WeakPtr<QV::GameNode> savedSibling;

    QV::SmartPtr<QV::BorderSprite> frame;
    /// Never drawn: its box is the hole.
    QV::SmartPtr<QV::Sprite> hole;
    QV::SmartPtr<QV::ParticleEffect> lightEffect;
    /// The step of the last Hide that makes the spotlight invisible.
    std::weak_ptr<QV::Modifier> hideAnimation;
};
