#pragma once

#include "engine/framework/Scene.h"
#include "engine/framework/SceneManager.h"

/// How a dialog reports to the current scene, if there is one. The scene may remove the dialog in answer.
inline void SendCommandToScene(const QV::utf8string& command, QV::Dialog& sender)
{
    const QV::SmartPtr<QV::Dialog> held(&sender);
    if (const QV::SmartPtr<QV::Scene> scene = QV::GetCurrentScene())
        scene->HandleCommand(command, &sender);
}
