#include "source/dialogs/MenuDialog.h"

#include "engine/framework/Application.h"
#include "engine/framework/Scene.h"
#include "engine/framework/SceneManager.h"
#include "engine/script/Configuration.h"
#include "engine/script/LuaClass.h"
#include "source/dialogs/YesNoDialog.h"
#include "source/game/challenges/ChallengeBar.h"
#include "source/game/level/iLevelScene.h"
#include "source/utils/iGameApplication.h"

using namespace QV;

namespace
{

/// The buttons that open another dialog on top of the menu, with that dialog's name.
constexpr std::pair<const char*, const char*> SubDialogs[] = {
    {"howtoplay", "how_to_play"}, {"settings", "settings"}, {"players", "player_select"}, {"credits", "credits"}};

void AskBeforeLeavingShift(Scene& scene, const char* questionId, void (iLevelScene::*leave)())
{
    YesNoDialog* question = YesNoDialog::CreateConfirmation(questionId, "", scene);
    if (!question)
        return;

    question->SetYesHandler(LuaVar(LuaState::GetCurrent(), [leave] {
        if (iLevelScene* current = GetCurrentLevelScene())
            (current->*leave)();
    }));
    scene.AddDialog(question);
}

} // namespace

MenuDialog::MenuDialog()
{
    SetLuaClass("MenuDialog");
}

void MenuDialog::RegisterLuaClass(LuaState* state)
{
    LuaClass<MenuDialog, MorDialog>(state, "MenuDialog").Method("setupButtons", &MenuDialog::SetupButtons);
}

void MenuDialog::SetupButtons()
{
    const iLevelScene* scene = GetCurrentLevelScene();
    const bool inShift = scene && scene->IsGameScene();
    const std::pair<const char*, bool> buttons[] = {{"map", inShift},
                                                    {"try_again", inShift},
                                                    {"players", !inShift},
                                                    {"credits", !inShift},
                                                    {"facebook", !inShift && IsFacebookEnabled()}};
    for (const auto& [name, shown] : buttons)
    {
        if (GameNode* button = FindChild(name))
            button->SetVisible(shown);
    }
}

void MenuDialog::OnClosed()
{
    const Scene* scene = GetCurrentScene();
    if (ChallengeBar* bar = scene ? scene->FindChild<ChallengeBar>("challenge_bar") : nullptr)
        bar->SetOpen(scene->GetAnimationGroup(), false, 0);
}

bool MenuDialog::HandleCommand(const utf8string& command, BaseObject* sender)
{
    const SmartPtr<Scene> scene = GetCurrentScene();
    const auto subDialog = std::ranges::find_if(SubDialogs, [&](const auto& entry) { return command == entry.first; });

    if (scene && subDialog != std::end(SubDialogs))
        scene->AddDialog(scene->CreateDialog(subDialog->second));
    else if (scene && command == "map")
        AskBeforeLeavingShift(*scene, "QUESTION_MAP", &iLevelScene::GotoMap);
    else if (scene && command == "try_again")
        AskBeforeLeavingShift(*scene, "QUESTION_TRY_AGAIN", &iLevelScene::RestartLevel);
    else if (command == "facebook" && GetApplication())
        GetApplication()->OpenUrlWithParameters("redirectorURL", "facebook", "");
    else if (command == "quit" && GetGameApplication())
        GetGameApplication()->ShowQuitMessage();
    else
        return MorDialog::HandleCommand(command, sender);
    return true;
}
