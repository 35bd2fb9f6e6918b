#pragma once

#include "engine/core/geometry/Point.h"
#include "engine/scene/Modifier.h"

struct TrophyTexts;

/// The trophy room's information panel: the labels "title", "description" and "counter", and the "text_box" that
/// collapses into the window's bottom right corner. The button "opener" expands it for a while, "opener2" collapses it.
/// Whatever the scene lacks is skipped.
class TrophyPanel
{
public:
    /// The scene owns the panel.
    explicit TrophyPanel(QV::GameNode& scene) : scene(scene) {}

    /// The box as it is now counts as expanded.
    void RememberGeometry();
    /// When the window's width changes, an expanded box keeps its distance from the middle, a collapsed one its corner.
    void Layout();
    void ConnectButtons();
    void ShowTexts(const TrophyTexts& texts);

    /// Expands a collapsed box. With a time above 0 the box collapses so long afterwards.
    void ShowTextBox(int hideAfterMs);
    void HideTextBox(int delayMs);

private:
    QV::ModifierPtr AddExpansion(const QV::ModifierPtr& group, QV::GameNode& box);
    QV::ModifierPtr AddSettling(const QV::ModifierPtr& group, QV::GameNode& box);
    QV::ModifierPtr EnableButton(const char* name, bool enabled) const;
    QV::ModifierPtr DisableButtons(const QV::ModifierPtr& group) const;

    QV::GameNode& scene;
    QV::PointF boxLocation;
    QV::PointF boxSize;
    float iconX = 0;
    float windowWidth = 0;
};
