#pragma once

#include "engine/core/text/utf8string.h"

#include <memory>

namespace QV
{
class GameNode;
class Modifier;
} // namespace QV

/// The banners at the top of the screen that announce a trophy or a new product. Each waits for the one before it,
/// outlasts a change of scene, and removes itself.
class TrophyPopups
{
public:
    /// The goal and the progress fill "%g" and "%p" of the texts.
    void ShowTrophy(QV::GameNode& parent, int index, int goal, int progress);
    void ShowProduct(QV::GameNode& parent, const QV::utf8string& room, const QV::utf8string& group, int step);

private:
    std::shared_ptr<QV::Modifier> QueueGroup();

    std::weak_ptr<QV::Modifier> newestGroup;
};
