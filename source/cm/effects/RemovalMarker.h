#pragma once

namespace QV
{
class GameNode;
}

/// Sets "readyForRemove" in the node's table, hides the node and makes it obsolete.
void MarkNodeReadyForRemove(QV::GameNode* node);

/// Whether the node is obsolete or carries that mark, which scripts may set too.
bool IsNodeOnItsWayOut(const QV::GameNode& node);
