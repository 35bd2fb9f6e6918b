#include "engine/core/Services.h"
#include "engine/framework/Scene.h"
#include "engine/framework/SceneManager.h"
#include "engine/script/GameSettings.h"
#include "source/cm/progress/Player.h"

bool Player::ShouldShowHint(const QV::utf8string& id) const
{
    // Asked many times a frame, mostly of hints that were seen long ago: the cheapest test comes first.
    if (IsNeverShowHint(id))
        return false;
    const QV::Scene* scene = QV::GetCurrentScene();
    if (scene && scene->HasDialog("DIALOG_HINT"))
        return false;
    const QV::GameSettings* settings = QV::GetServices().settings;
    return !settings || settings->GetUseHints();
}
