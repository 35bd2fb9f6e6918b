#pragma once

#include "engine/ui/Sprite.h"
#include "engine/ui/input/iInputListener.h"

#include <functional>
#include <vector>

class BiggerButton;

/// A carousel: a row of items of which the active one is centred in a band. The row is dragged, flicked, or stepped
/// by the commands "left", "right" and "dot", and then glides to the active item.
///
/// The row hangs in a content node that is not the carousel's child: the owner puts it into the tree.
class SwipeSprite : public QV::Sprite, public QV::iInputListener
{
public:
    static constexpr int NoItem = -1;

    SwipeSprite();
    ~SwipeSprite() override;

    static void RegisterLuaClass(QV::LuaState* state);

    void Setup(const QV::LuaVar& description) override;
    void Serialize(QV::LuaVar& out) const override { Sprite::Serialize(out); }
    void Tick(int ms) override;
    bool HandleCommand(const QV::utf8string& command, QV::BaseObject* sender) override;

    QV::Sprite* GetContent() const { return content.Get(); }
    /// The item's first child gives its extent. The owner places the page dot, which may be null.
    void AddItem(const QV::SmartPtr<QV::GameNode>& node, const QV::SmartPtr<QV::Sprite>& dot = nullptr);
    /// The first stands between the first two enabled items.
    void AddDivider(const QV::SmartPtr<QV::Sprite>& divider);

    int GetActiveItem() const { return activeItem; }
    /// Ignores an item that the filter rejects.
    void SetActiveItem(int index, bool animated);
    void SetSceneWidth(float width);
    /// Places the content, and hides the items that are out of view.
    void ScrollTo(float contentX);
    /// Lines up the enabled items, and brings the arrows, dividers and dots up to date.
    void Refresh();

    bool IsInputListener() const override { return true; }
    void ResetInputState() override;
    bool OnMouseMove(const QV::MouseMessageData& mouse) override;
    bool OnMouseLeftDown(const QV::MouseMessageData& mouse) override;
    bool OnMouseLeftUp(const QV::MouseMessageData& mouse) override;

    /// Says by index which items are enabled; without it all are.
    std::function<bool(int)> itemFilter;
    /// Gets the index that was active before, and whether the change is animated.
    std::function<void(int, bool)> onActiveItemChanged;
    /// In ms, for the next glide only. The mouse is ignored while it is not negative.
    int durationOverride = -1;

private:
    struct Item
    {
        QV::SmartPtr<QV::GameNode> node;
        QV::SmartPtr<QV::Sprite> dot;
        bool enabled = true;
        bool inView = true;

        const QV::Sprite* GetFace() const { return dynamic_cast<const QV::Sprite*>(node->GetFirstChild()); }
        float GetWidth() const { return GetFace() ? GetFace()->GetWidth() : 0; }
        float GetLeft() const { return node->GetX() + (GetFace() ? GetFace()->GetLeft() : 0); }
        float GetRight() const { return GetLeft() + GetWidth(); }
        void ShowDot(bool active) const;
    };

    void SetupButtons(const QV::LuaVar& description);
    int GetItemCount() const { return static_cast<int>(items.size()); }
    /// The content's x at which the item is centred.
    float RestX(int index) const;
    int LastEnabledItem() const;
    int NearestItem(float contentX) const;
    int GetGlideDuration() const;
    bool TakesMouse() const { return maySwipe && durationOverride < 0; }
    /// Scales the part of a position that lies beyond the first or the last item.
    float ScaleOverhang(float contentX, float factor) const;
    int FindFlickTarget() const;
    void GlideTo(int index);
    void Glide(int ms);
    /// The item nearest to the centre is drawn last.
    void RestackItems();

    QV::SmartPtr<QV::Sprite> content;
    std::vector<Item> items;
    std::vector<QV::SmartPtr<QV::Sprite>> dividers;
    QV::SmartPtr<BiggerButton> leftButton;
    QV::SmartPtr<BiggerButton> rightButton;
    int activeItem = 0;

    float sceneWidth = 0;
    float buttonsX = 20;
    /// While the two are equal, the view reaches to the window's right edge.
    float visibleLeftX = 0;
    float visibleRightX = 0;
    /// While these two are 0, the items' own extents count.
    float itemSpacing = 0;
    float childWidth = 0;
    float rubberBand = 0.5f;
    bool maySwipe = true;

    float startX = 0;
    int animationTime = 0;
    bool easeOut = false;

    bool pressed = false;
    bool dragging = false;
    float downX = 0;
    float dragStartMouseX = 0;
    float dragOrigin = 0;
    float lastMouseX = 0;
    /// In units per ms; positive to the left.
    float velocity = 0;
};
