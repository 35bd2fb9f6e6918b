#pragma once

#include "engine/core/iTask.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/input/iInputListener.h"

namespace QV
{

/// The frame task that shows the tooltip text of the top-most sprite under the pointer: after a delay, beside the
/// pointer, and for a limited time. A dialog hides the tooltips of everything beneath it.
///
/// Its owner adds it to the task manager; when it starts, it joins the application's input handler by itself.
class Tooltip : public iTask, public BaseObject, public LuaObject, public iInputListener
{
public:
    static constexpr int DefaultShowDelayMs = 1000;
    static constexpr int DefaultRemoveDelayMs = 10000;

    /// Over the application's game tree.
    Tooltip();
    Tooltip(GameNode* root, int showDelayMs, int removeDelayMs, const SmartPtr<Sprite>& renderer = nullptr);
    ~Tooltip() override;

    static void RegisterLuaClass(LuaState* state);
    /// Reads "renderer", "showDelay" and "removeDelay". With no show delay the renderer is not moved to the pointer.
    void Setup(const LuaVar& description) override;

    /// The sprite that gets each text through SetTooltip, normally a ToolTipLabel. The old one leaves the tree.
    const SmartPtr<Sprite>& GetRenderer() const { return renderer; }
    void SetRenderer(const SmartPtr<Sprite>& sprite);

    void Start() override;
    void Update(int ms) override;
    bool OnMouseMove(const MouseMessageData& mouse) override;

private:
    void AttachRenderer();
    /// Returns the sprite that is hovered once this subtree has been drawn over `hoveredBeneath`.
    Sprite* FindHovered(GameNode& node, Sprite* hoveredBeneath) const;
    void BeginWaiting(Sprite& hovered);
    void Place();

    SmartPtr<Sprite> renderer;
    WeakPtr<GameNode> root;
    /// The sprite whose text the renderer holds.
    WeakPtr<Sprite> current;
    PointF pointer;
    int showDelay;
    int removeDelay;
    int showCountdown = 0;
    int removeCountdown = 0;
};

} // namespace QV
