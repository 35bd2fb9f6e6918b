#include "source/game/objects/Minigame.h"

#include "engine/core/BindWeakly.h"
#include "engine/core/KeepAlive.h"
#include "engine/core/Numeric.h"
#include "engine/core/Services.h"
#include "engine/core/messages/MessageData.h"
#include "engine/framework/Scene.h"
#include "engine/framework/SceneManager.h"
#include "engine/scene/Modifiers.h"
#include "engine/script/LuaClass.h"
#include "engine/script/LuaConversions.h"
#include "engine/script/ObjectFactory.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/effects/ModifierParticles.h"
#include "source/cm/effects/EffectLibrary.h"
#include "source/cm/level/LevelLayer.h"
#include "source/cm/world/Character.h"
#include "source/cm/world/NodeSound.h"
#include "source/game/level/MorLevel.h"

using namespace QV;

namespace
{

constexpr int FadeMs = 300;
constexpr int MousePointerIndex = 0;
/// The script's note that the press which is under way may dismiss the resident's message.
constexpr const char* PressDismissesKey = "mdwrob";

void MoveOverlay(GameNode* overlay, GameNode* anchor)
{
    if (overlay && anchor)
        GameNode::MoveInFrontOf(anchor, overlay);
}

/// The level's prompt and skip button would lie under the dialog's shade.
void LiftLevelOverlays()
{
    MorLevel* level = GetCurrentMorLevel();
    const Scene* scene = GetCurrentScene();
    if (!level || !scene)
        return;

    MoveOverlay(level->GetClickToContinueMinigameLabel(), scene->GetDialogLayer());
    level->ShowSkipButtonMinigame();
    MoveOverlay(level->GetSkipButtonMinigame(), scene->GetDialogLayer());
    level->LayoutOverlayButtons();
}

void PutLevelOverlaysAway()
{
    MorLevel* level = GetCurrentMorLevel();
    if (!level)
        return;

    level->HideClickToContinueMinigame();
    level->HideSkipButtonMinigame();
    // Both go back into the level, so that they are gone with it.
    MoveOverlay(level->GetClickToContinueMinigameLabel(), level->GetGuiLayer());
    MoveOverlay(level->GetSkipButtonMinigame(), level->GetGuiLayer());
    level->LayoutOverlayButtons();
}

void SetLevelTimerActive(bool active)
{
    if (MorLevel* level = GetCurrentMorLevel())
        level->timerActive = active;
}

} // namespace

Minigame::Minigame()
{
    SetLuaClass("Minigame");
    playShowHideSound = false;
}

Minigame::~Minigame() = default;

void Minigame::RegisterLuaClass(LuaState* state)
{
    LuaClass<Minigame, MorDialog> binding(state, "Minigame");
    binding.Getter("score", &Minigame::score)
        .Property("goal", &Minigame::goal)
        .Getter("heartsToReward",
                [](Minigame& self) { return self.game ? self.game->GetLuaTable().GetField("hearts").Length() : 0; })
        .Getter("active", [](Minigame& self) { return self.phase == Phase::Playing; })
        .Getter("finished", &Minigame::IsFinished)
        .Getter("tutorialActive", [](Minigame& self) { return self.tutorialState > 0; })
        .Property("tutorialState", &Minigame::tutorialState)
        .Getter("timerProgress", &Minigame::GetTimerProgress)
        .Getter("game", [](Minigame& self) { return self.game.Get(); })
        .Setter("patient", [](Minigame& self, Character* character) { self.patient = character; })
        .Setter("allowMinigameEnd", &Minigame::allowMinigameEnd)
        .Method("setGame", &Minigame::SetGameFromLua)
        .Method("incMinigameScore", &Minigame::AddScore)
        .Method("gameWon", [](Minigame& self) { self.AddScore(self.goal); })
        .Method("gameOver", &Minigame::Finish)
        .Method("scoreEffect", [](Minigame& self, const LuaVar&, const LuaVar& point,
                                  float effectScale) { self.ScoreEffect(ToPoint(point), effectScale); })
        .Method("addPenalty", &Minigame::AddPenalty)
        .Method("endMinigame", &Minigame::EndMinigame);

    // Game scripts may address hearts and a talking resident, which this dialog does not show.
    const auto ignore = [](Minigame&) {};
    binding.Setter("expression", ignore);
    for (const char* method : {"getHeart", "doWrongEffect", "showResidentMessage", "setResidentEmotion",
                               "removeResidentMessage", "hideResidentDialog"})
        binding.Method(method, ignore);
}

void Minigame::Setup(const LuaVar& description)
{
    MorDialog::Setup(description);
    GetLuaField("back") = FindChild<Sprite>("back");

    const MorLevel* level = GetCurrentMorLevel();
    if (Button* skip = level ? level->GetSkipButtonMinigame() : nullptr)
        skip->GetOnClick() = BindWeakly(this, &Minigame::Close);
    SetGameFromLua(description.GetField("gameDesc"));
}

// The game

void Minigame::SetGameFromLua(const LuaVar& value)
{
    if (Sprite* sprite = value.ToObject<Sprite>())
        SetGame(sprite);
    else
        SetGame(GetServices().objectFactory->CreateObjectFromDescription<Sprite>(value));
}

void Minigame::SetGame(const SmartPtr<Sprite>& newGame)
{
    const auto self = KeepAlive(this);
    goal = 1;
    score = 0;
    RestartTimer();
    phase = Phase::Created;

    if (game && game != newGame)
        game->SetObsolete(true);
    game = newGame;
    if (!game)
        return;

    InsertGame();
    LiftLevelOverlays();
    newGame->CallHook("onShow");
    CheckGoal();
    if (Label* label = FindChild<Label>("goal"))
        label->SetText({});
}

void Minigame::InsertGame()
{
    if (GameNode* tutorial = FindChild("tutorial"))
        MoveBehind(tutorial, game.Get());
    else
        AddComponent(game, false);
    game->GetLuaField("minigame") = this;
    ApplyToSubtree(game.Get());

    // Games are not played against the clock.
    if (RemoveChildNamed("timebar"))
        RemoveChildNamed("timebar_fill");
}

void Minigame::RestartTimer()
{
    timer.Reset();
    timer.active = true;
}

float Minigame::GetTimerProgress() const
{
    if (timer.duration <= 0)
        return 0;
    return std::min(1.0f, (static_cast<float>(timer.time) + static_cast<float>(penalty)) /
                              static_cast<float>(timer.duration));
}

void Minigame::AddPenalty(int ms)
{
    if (tutorialState <= 0 && !IsFinished())
        penalty = Truncate(static_cast<double>(penalty) + ms);
}

void Minigame::AddScore(float amount)
{
    score += amount;
    CheckGoal();
}

void Minigame::CheckGoal()
{
    if (goal == 0 ? score > 0 : score / goal >= 1)
        Finish();
}

void Minigame::ScoreEffect(const PointF& point, float effectScale)
{
    AnimTree::AddGroupToCurrentScene("Minigame score")
        ->Add(ModifierParticles::Create(this, GetEffectLibrary(), "minigame_good", point.x, point.y, effectScale));
    CheckGoal();
}

// Beginning and end

void Minigame::OnShow()
{
    SetLevelTimerActive(false);
    PlaySample("mini-game_pop-up:sound");
    playShowHideSound = false;
    MorDialog::OnShow();
}

void Minigame::OnShowAnimationFinished()
{
    MorDialog::OnShowAnimationFinished();
    phase = Phase::Playing;
    RestartTimer();
    if (const SmartPtr<Sprite> played = game)
        played->CallHook("onStart");
}

void Minigame::Finish()
{
    const auto self = KeepAlive(this);
    const SmartPtr<Sprite> played = game;
    if (played)
        played->CallHook("onFinish");
    phase = Phase::Finished;
    closeDelay = played ? played->GetLuaTable().Get("closeDelayWon", 0) : 0;
}

void Minigame::Tick(int ms)
{
    if (phase == Phase::Finished)
    {
        closeDelay = std::max(closeDelay, 0) - ms;
        if (closeDelay <= 0)
            phase = Phase::WaitingToEnd;
    }
    if (phase != Phase::WaitingToEnd || buttonHeld || tutorialState > 0)
        return;

    SetInputActive(false);
    if (allowMinigameEnd)
    {
        phase = Phase::Ending;
        CallHook("endMinigame");
    }
}

void Minigame::EndMinigame()
{
    const ModifierPtr root = GetCurrentLevel() ? GetLevelAnimationRoot() : AnimTree::AddGroupToCurrentScene();
    root->Add(ModifierAlpha::CreateFromTo(this, 1, 0, FadeMs))
        ->Add(ModifierFunction::CreateBound(this, &Minigame::Close));
}

void Minigame::OnClosed()
{
    PutLevelOverlaysAway();
}

void Minigame::OnHidden()
{
    // A scene may remove its dialogs without closing them.
    PutLevelOverlaysAway();
    SetLevelTimerActive(true);
}

// The tutorial

bool Minigame::HandleCommand(const utf8string& command, BaseObject* /*sender*/)
{
    if (command != "tutorial_ok")
        return false;

    CloseTutorial();
    return true;
}

void Minigame::CloseTutorial()
{
    SetInputActive(false);
    if (GameNode* gui = FindChild("gui"))
    {
        gui->SetVisible(true);
        gui->SetSuspended(true);
    }

    const ModifierPtr group = AnimTree::AddGroupToCurrentScene();
    for (const char* part : {"tutorial_bg", "tutorial_ok"})
    {
        if (GameNode* node = FindChild(part))
            group->Add(ModifierAlpha::CreateFromTo(node, 1, 0, FadeMs));
    }
    group->Add(ModifierDelay::Create(FadeMs))->Add(ModifierFunction::CreateBound(this, &Minigame::ResumeAfterTutorial));
}

void Minigame::ResumeAfterTutorial()
{
    if (GameNode* tutorial = FindChild("tutorial"))
        tutorial->SetVisible(false);
    if (GameNode* gui = FindChild("gui"))
        gui->SetSuspended(false);
    if (IsFinished())
        return;

    phase = Phase::Playing;
    SetInputActive(true);
}

// The mouse

void Minigame::SendTouch(const char* hook, const PointF& screenPoint)
{
    if (const SmartPtr<Sprite> played = game; played && phase == Phase::Playing)
    {
        const PointF point = played->ToLocal(screenPoint.x, screenPoint.y);
        played->CallHook(hook, point.x, point.y, MousePointerIndex);
    }
}

bool Minigame::OnMouseLeftDown(const MouseMessageData& mouse)
{
    buttonHeld = true;
    GetLuaField(PressDismissesKey) = GetLuaField("clickAnywhereToCloseOk") && FindResidentOkButton();
    SendTouch("onTouchBegin", mouse);
    return false;
}

bool Minigame::OnMouseMove(const MouseMessageData& mouse)
{
    // The release may have gone to a button, or come while the input was off.
    if (!(mouse.buttons & MouseMessageData::LeftButton))
        buttonHeld = false;
    SendTouch("onTouchMove", mouse);
    return false;
}

bool Minigame::OnMouseLeftUp(const MouseMessageData& mouse)
{
    buttonHeld = false;
    SendTouch("onTouchEnd", mouse);

    const SmartPtr<Button> ok = FindResidentOkButton();
    if (ok && (GetLuaField(PressDismissesKey) || ok->GetParent()->IsInside(mouse.x, mouse.y)))
        ok->FireOnClick();
    return false;
}

/// The button of the message that the script names in "residentMessageId"; null unless it can be clicked.
Button* Minigame::FindResidentOkButton() const
{
    utf8string messageName;
    const GameNode* message = GetLuaTable().Read("residentMessageId", messageName) ? FindChild(messageName) : nullptr;
    Button* ok = message && message->GetLuaField("hasButton") ? message->FindChild<Button>("ok") : nullptr;
    return ok && ok->IsEnabled() ? ok : nullptr;
}
