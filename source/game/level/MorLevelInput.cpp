#include "source/game/level/MorLevel.h"

#include "engine/core/BindWeakly.h"
#include "engine/core/KeepAlive.h"
#include "engine/core/messages/MessageData.h"
#include "engine/framework/Scene.h"
#include "engine/framework/SceneManager.h"
#include "engine/scene/Modifiers.h"
#include "source/cm/tasks/TaskSystem.h"
#include "source/cm/tasks/kinds/WalkToTask.h"
#include "source/game/challenges/Challenge.h"
#include "source/game/challenges/ChallengeBar.h"
#include "source/game/dialogs/iCreditsDialog.h"
#include "source/game/hints/HintDialogDescription.h"
#include "source/game/hints/HintHelpers.h"
#include "source/game/level/iLevelScene.h"
#include "source/game/objects/StationaryCharacter.h"
#include "source/game/tray/Tray.h"
#include "source/game/tray/TrayQueue.h"

using namespace QV;

namespace
{

constexpr int DefaultAlertBlinks = 10;
constexpr int DefaultAlertMs = 200;
constexpr PointF MouseTipOffset{-50, -50};

bool IsCombiningIngredients(const Tray* tray, const Character& hero)
{
    const TrayQueue* queue = tray ? tray->FindTrayQueue(&hero) : nullptr;
    return queue && queue->HasCompoundBalloon();
}

} // namespace

bool MorLevel::HandleClick(const MouseMessageData& mouse)
{
    const auto self = KeepAlive(this);
    const SmartPtr<Object> clicked = GetMouseOverObject();
    const bool handled = Level::HandleClick(mouse);

    if (const SmartPtr<StationaryCharacter> helper = entertainer.Lock(); helper && helper != clicked)
        helper->SetSelected(false);
    if (!handled && isGamePlayLevel && IsGameplayRunning() && !HasShiftFinished())
        WalkHeroToKitchen(mouse);
    return handled;
}

void MorLevel::WalkHeroToKitchen(const MouseMessageData& mouse)
{
    const SmartPtr<Character> walker = GetHero();
    if (!walker || !kitchenArea.Contains(ToLocal(mouse.x, mouse.y)))
        return;
    if (IsCombiningIngredients(FindTrayFor(walker.Get()), *walker) ||
        CallHook("beforeAddWorkTaskOnClick", nullptr, walker))
        return;

    const LuaVar place = GetLuaField("heroPosition");
    if (!place.IsTable())
        return;

    const auto walk = std::make_shared<WalkToTask>(Target(place));
    walk->playDefaultOnFinish = true;
    walk->directionOnFinish = Character::Down;
    walker->AddTask(walk);
    GetAnimationRoot()->Add(CreateModifierSound("button:default"));
}

bool MorLevel::OnMouseLeftDown(const MouseMessageData& mouse)
{
    if (ChallengeBar* bar = GetChallengeBar(); bar && bar->IsOpen() && !bar->IsPinned())
        bar->Open(false, 0);
    return Level::OnMouseLeftDown(mouse);
}

void MorLevel::UpdateMouseOver(float screenX, float screenY)
{
    const auto self = KeepAlive(this);
    if (IsNotPaused())
    {
        for (const SmartPtr<Tray>& tray : std::vector(trays))
        {
            if (tray->IsShown() && tray->IsInside(screenX, screenY))
                return SetMouseOverObject(tray.Get());
        }
    }
    Level::UpdateMouseOver(screenX, screenY);
}

bool MorLevel::HandleLevelMessage(const utf8string& message, const LuaVar& data)
{
    const auto self = KeepAlive(this);
    if (message == "createEvent")
        CreateEventForOption();
    else if (message == "challenge" && GetChallenge())
        GetChallenge()->OnScriptMessage(data);
    else if (message == "challenge_alert" && GetChallengeBar())
        GetChallengeBar()->ShowAlert(data.Get("blinks", DefaultAlertBlinks), data.Get("duration", DefaultAlertMs));
    else if (message == "endgame")
        OpenEndingDialog("endgame", "credits");
    else if (message == "credits")
        OpenEndingDialog("credits", "credits_end");
    else if (message == "credits_end")
        EndCredits();
    return Level::HandleLevelMessage(message, data);
}

void MorLevel::CreateEventForOption()
{
    if (!GetLuaField("events") || !GetLuaField("optionId").IsString())
        return;
    if (const LuaVar description = GetLuaField("events")[GetChosenOption()]; description.IsTable())
        CreateEvent(description, true);
}

void MorLevel::OpenEndingDialog(const char* dialogName, const char* messageOnClose)
{
    const SmartPtr<Scene> scene = GetCurrentScene();
    const SmartPtr<Dialog> dialog = scene ? scene->CreateDialog(dialogName) : nullptr;
    if (!dialog)
        return;

    if (auto* credits = dynamic_cast<iCreditsDialog*>(dialog.Get()))
    {
        credits->SetEndOfGameMode();
        if (GameNode* background = dialog->FindChild("background"))
            background->SetVisible(true);
    }
    dialog->GetLuaField("onClose") =
        BindWeakly(this, [messageOnClose](MorLevel* level) { level->HandleLevelMessage(messageOnClose, {}); });
    scene->AddDialog(dialog);
}

void MorLevel::EndCredits()
{
    iLevelScene* scene = GetCurrentLevelScene();
    if (!scene || !scene->IsGameScene())
        return;

    if (TaskSystem* tasks = GetTaskSystem())
        tasks->NotifyAnimationsFinished();
    scene->NextLevel();
}

void MorLevel::MouseTick(Object& mouse, int ms)
{
    const auto self = KeepAlive(this);
    const auto heldMouse = KeepAlive(&mouse);
    mouse.Tick(ms);
    if (mouse.IsClickable() && !mouse.IsVisible() && NeedsToAddLevelTime() && IsGameplayRunning() && !isShiftClosed)
        CountDownToShowing(mouse, ms);
    UpdateMouseTip(mouse, ms);
}

void MorLevel::CountDownToShowing(Object& mouse, int ms)
{
    const double timeLeft = static_cast<double>(mouse.GetLuaField("showDelay").ToInt()) - ms;
    mouse.GetLuaField("showDelay") = timeLeft;
    if (timeLeft <= 0)
    {
        mouse.CallHook("doShow");
        mouseTip.armed = true;
    }
}

void MorLevel::UpdateMouseTip(Object& mouse, int ms)
{
    if (!mouseTip.armed || !ShouldShowHint(MouseTipId))
        return;
    mouseTip.countdownMs -= ms;
    if (mouseTip.countdownMs > 0)
        return;

    const auto tip = std::make_shared<HintDialogDescription>(MouseTipId);
    tip->PointAt(&mouse);
    tip->flags = HintDialogDescription::TipFlags | HintDialogDescription::UnblockInputToSubject;
    tip->pointerType = HintDialogDescription::Pointer::TopLeft;
    tip->targetOffset = MouseTipOffset;
    ShowHintDialog(tip);
    MarkHintSeen(MouseTipId);
}
