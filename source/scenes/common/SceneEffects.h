#pragma once

#include "engine/scene/Modifier.h"

// The small effects with which the map and the rooms draw the eye. Emitters are those of "effects:particles".

/// A step that starts one effect at a point among the parent's children.
QV::ModifierPtr CreateParticleBurst(QV::NodeArg parent, const QV::utf8string& emitter, QV::PointF position,
                                    float scale = 1);

/// Fills the group with endless sparkles, `spread` to the left and to the right of the centre.
void AddSparklePair(const QV::ModifierPtr& group, QV::NodeArg parent, QV::PointF centre, float spread);

/// Announces something new: one burst at the centre, and endless sparkles a quarter of the node's width to each side.
/// They run in a group of the scene that can be cancelled by its name.
void StartSparkles(QV::NodeArg scene, const QV::utf8string& groupName, QV::GameNode& node, QV::PointF centre);

/// Adds a delay to `start`, after which the node shrinks, swells and returns to scale 1. Returns the last step.
QV::ModifierPtr AddPulse(const QV::ModifierPtr& start, QV::NodeArg node, int delayMs);
