#pragma once

#include "engine/core/text/utf8string.h"

#include <memory>

namespace QV
{
class GameNode;
class Sound;
} // namespace QV

// Sounds of the level. Without a sound system, and for an unknown id, nothing happens.

std::shared_ptr<QV::Sound> FindSound(const QV::utf8string& soundId);

/// From -0.85 at the left edge of the screen to 0.85 at the right one.
float GetPanAtScreenX(float screenX);
/// The pan of the node's origin; 0 for null.
float GetPanAtNode(const QV::GameNode* node);

void PlaySample(const QV::utf8string& soundId, float volume = 1, float pan = 0, float pitch = 1);
void PlaySampleAtNode(const QV::GameNode* node, const QV::utf8string& soundId, float volume = 1, float pitch = 1);
