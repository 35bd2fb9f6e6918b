#pragma once

#include "engine/scene/Modifier.h"

// The game's ready-made animations. Those named Create... run in a new group of the current scene.
//
// A step that is given to such a group with Add starts together with the effect; one given with AtEnd follows it.

/// Adds a delay to the step and returns it; the step itself when ms is not positive.
QV::ModifierPtr AddDelayIfAny(const QV::ModifierPtr& step, int ms);

// The pop is a squash and stretch of 430 ms around the node's horizontal scale (0 counts as 1). With popIn the node is
// shown and grows from nothing; with popOut it shrinks to nothing. With remove it also leaves the tree afterwards, and
// otherwise with hide its alpha becomes 0.

/// Returns the group, "Pop " and the node's name. For a null node it is empty.
QV::ModifierPtr CreatePopAnimation(QV::NodeArg node, int delayBeforeMs = 0, int delayAfterMs = 0, bool remove = false,
                                   bool popIn = true, bool hide = false, bool popOut = false);
/// Adds the pop to `start`, and returns its last step.
QV::ModifierPtr PopAnimation(QV::NodeArg node, const QV::ModifierPtr& start, int delayBeforeMs = 0,
                             int delayAfterMs = 0, bool remove = false, bool popIn = true, bool hide = false,
                             bool popOut = false);

/// Makes the node transparent and smaller at once, then fades and grows it in. Returns the group.
QV::ModifierPtr CreatePopDialogInAnimation(QV::NodeArg node);
/// Fades and shrinks the node, and removes it. Returns the group.
QV::ModifierPtr CreatePopDialogOutAnimation(QV::NodeArg node, int delayMs = 0);

/// A new child that grows from (x, y), rises swaying, fades and removes itself.
void CreateRisingImageEffect(QV::NodeArg parent, float x, float y, const QV::utf8string& imageId, int frame,
                             float endScale);
void CreateBigHeartEffect(QV::NodeArg parent, float x, float y);

/// A new child that flies from `from` to `to` while it plays its frames once and fades. It is added to `start`.
void CreateSparkleEffect(QV::NodeArg parent, const QV::PointF& from, const QV::PointF& to, const QV::ModifierPtr& start,
                         int delayMs, int frameTimeMs);
/// A ring of sparkles at once, or a trail of them that ignores the radius. `start` may be empty, and a negative count
/// gives 40.
void CreateSparkleBurst(QV::NodeArg parent, const QV::PointF& centre, const QV::ModifierPtr& start, bool ring,
                        float radius, int count);
