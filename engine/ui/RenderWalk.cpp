#include "engine/ui/RenderWalk.h"

#include "engine/graphics/Graphics.h"
#include "engine/ui/Sprite.h"

namespace QV
{

namespace
{

/// The mask of the pass that is being drawn. Drawing belongs to the main thread.
uint32_t currentPassMask = 0;

/// Pushes what a node hands down to its children, for as long as it lives.
class InheritedState
{
public:
    InheritedState(GameNode& parent, Graphics& graphics) : graphics(graphics)
    {
        if (const GraphicsSettings* settings = parent.GetGraphicsSettings())
            pushed = graphics.PushForChildren(*settings);
        else if (Matrix3x3 translation; parent.GetTransform(translation))
        {
            graphics.PushTransform(translation);
            pushed.transform = true;
        }
    }

    InheritedState(const InheritedState&) = delete;
    InheritedState& operator=(const InheritedState&) = delete;
    ~InheritedState() { graphics.PopForChildren(pushed); }

private:
    Graphics& graphics;
    Graphics::PushedState pushed;
};

template <class Before, class After>
void Walk(GameNode& node, Graphics& graphics, const Before& before, const After& after)
{
    if (!IsNodeDrawable(node))
        return;

    const std::shared_ptr<Fans_t> clip = node.GetClipShape();
    if (clip)
        graphics.PushClip(*clip);

    before(node, graphics);
    if (node.GetFirstChild())
    {
        const InheritedState inherited(node, graphics);
        // A node that runs a script while it is drawn may be released by it.
        for (SmartPtr<GameNode> child = node.GetFirstChild(); child; child = child->GetSibling())
            Walk(*child, graphics, before, after);
    }
    after(node, graphics);

    if (clip)
        graphics.PopClip();
}

} // namespace

void RenderTree(GameNode& root, Graphics& graphics, uint32_t passMask)
{
    const uint32_t outerMask = std::exchange(currentPassMask, passMask);
    Walk(
        root, graphics, [](GameNode& node, Graphics& context) { node.Render(context); },
        [](GameNode& node, Graphics& context) { node.RenderPost(context); });
    currentPassMask = outerMask;
}

void RenderNode(GameNode& node, Graphics& graphics, const RenderHook& before, const RenderHook& after)
{
    Walk(node, graphics, before, [&after](GameNode& drawn, Graphics& context) {
        if (after)
            after(drawn, context);
    });
}

bool IsNodeDrawable(const GameNode& node)
{
    if (!node.IsVisible() || node.IsObsolete())
        return false;

    const Sprite* sprite = currentPassMask != 0 ? dynamic_cast<const Sprite*>(&node) : nullptr;
    return !sprite || (sprite->GetRenderMask() & currentPassMask) == currentPassMask;
}

} // namespace QV
