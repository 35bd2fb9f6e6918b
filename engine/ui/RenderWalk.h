#pragma once

#include <cstdint>
#include <functional>

// The walk that draws the node tree: parents before children, children in list order.

namespace QV
{

class GameNode;
class Graphics;

using RenderHook = std::function<void(GameNode& node, Graphics& graphics)>;

/// Draws a tree inside a pass of the context, with each node's Render and RenderPost. A sprite whose render mask lacks
/// a bit of `passMask` is left out with its subtree.
void RenderTree(GameNode& root, Graphics& graphics, uint32_t passMask = 0);

/// The same walk with other work for each node: `before` in place of Render, `after` (which may be empty) in place of
/// RenderPost. Both run inside the node's clip shape and in its parent's frame. It may be called while a tree is drawn,
/// and then keeps to that pass's mask.
void RenderNode(GameNode& node, Graphics& graphics, const RenderHook& before, const RenderHook& after = {});

/// Whether the node is visible, not obsolete, and admitted to the pass that is being drawn.
bool IsNodeDrawable(const GameNode& node);

} // namespace QV
