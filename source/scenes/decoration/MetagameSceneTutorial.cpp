#include "source/scenes/decoration/MetagameScene.h"

#include "engine/ui/controls/Button.h"
#include "source/cm/level/CurrentLevel.h"
#include "source/cm/tasks/TaskSystem.h"
#include "source/dialogs/level/HintDialog.h"
#include "source/game/hints/HintHelpers.h"
#include "source/game/profile/MorPlayer.h"
#include "source/scenes/decoration/DecorationParts.h"
#include "source/utils/SwipeSpriteLight.h"

using namespace QV;

namespace
{

constexpr const char* IntroductionStory = "hint_2_2";
constexpr const char* IntroductionHint = "METAGAME_HINT_2_2";
constexpr const char* SlotHint = "METAGAME_HINT_2_3";
constexpr const char* ColorHint = "METAGAME_HINT_2_4";
constexpr const char* ConfirmHint = "METAGAME_HINT_2_5";

constexpr int WelcomeDiamonds = 1;

/// The strip is not clipped during the tutorial; instead the slots from this one on are hidden, but for the last few.
constexpr int FirstHiddenSlot = 6;
constexpr int UnhiddenLastSlots = 4;
constexpr RectF StripClip{-625, -307, 1250, 307};

void OfferHint(const char* hintId, const std::function<void()>& show)
{
    if (RunIfHintUnseen(hintId, show))
        MarkHintSeen(hintId);
}

} // namespace

void MetagameScene::StartTutorial()
{
    OfferHint(IntroductionHint, [this] {
        // Without its story nothing would unlock the room again.
        if (TaskSystem* tasks = GetCurrentTaskSystem(); tasks && tasks->CreateAnimation(IntroductionStory))
            SetControlsLocked(true);
    });
}

void MetagameScene::SetControlsLocked(bool locked)
{
    for (Button* button : {scrollLeftButton.Get(), scrollRightButton.Get(), backButton.Get(), screenshotButton.Get()})
    {
        if (button)
            button->SetInputActive(!locked);
    }
    if (SwipeSpriteLight* strip = slotStrip.Get())
    {
        // Only its own input: it hands the mouse to the slots itself.
        strip->SetSelfInputActive(!locked);
        strip->SetDragEnabled(!locked);
    }
}

void MetagameScene::OnEndStoryTaskStart(const utf8string& taskName)
{
    if (taskName == IntroductionStory)
    {
        OnIntroductionEnded();
    }
    else
    {
        RefreshSlots();
        MoveSlotPanel(eDirection::In);
    }
    SetBackButtonActive(true);
}

void MetagameScene::OnIntroductionEnded()
{
    if (MorPlayer* player = GetCurrentMorPlayer())
        player->AddMoney(MorPlayer::ChallengeTokens, WelcomeDiamonds);
    UpdateHud();

    OfferHint(SlotHint, [this] {
        for (int number = FirstHiddenSlot; number <= std::ssize(catalog.GetObjects()) - UnhiddenLastSlots; ++number)
            SetPartVisible(FindSlot(number), false);
        if (SwipeSpriteLight* strip = slotStrip.Get())
        {
            strip->RemoveClipShape();
            strip->SetSelfInputActive(true);
        }
        ShowHint(SlotHint);
    });
}

void MetagameScene::ShowColorHint()
{
    if (!hasShownSecondColor || !IsChoosing())
        return;
    // A choice that was closed under the colour hint leaves the last step of the tutorial to the next one.
    if (!RunIfHintUnseen(ColorHint, [this] { ShowRoomHint(ColorHint, colorSelector.Get()); }))
        return ShowConfirmHint();
    MarkHintSeen(ColorHint);
}

void MetagameScene::ShowConfirmHint()
{
    // Closing the choice closes the colour hint too, and this must not follow it.
    if (!IsChoosing())
        return;
    OfferHint(ConfirmHint, [this] {
        ShowRoomHint(ConfirmHint, nullptr);
        SetApplyButtonActive(true);
    });
}

void MetagameScene::ShowRoomHint(const utf8string& hintId, GameNode* target)
{
    const auto description = std::make_shared<HintDialogDescription>();
    description->LoadFromHintDesc(hintId);
    if (target)
        description->target = target;
    description->onClose = [weakScene = WeakPtr<MetagameScene>(this)](const utf8string& closedId) {
        if (const SmartPtr<MetagameScene> scene = weakScene.Lock())
            scene->OnHintClosed(closedId);
    };

    if (const SmartPtr<Dialog> dialog = ShowHintDialog(description))
        dialog->Layout();
}

void MetagameScene::OnHintClosed(const utf8string& hintId)
{
    if (hintId == ColorHint)
    {
        ShowConfirmHint();
    }
    else if (hintId == ConfirmHint)
    {
        SetControlsLocked(false);
        if (SwipeSpriteLight* strip = slotStrip.Get())
            strip->SetClipShape(StripClip);
    }
}

void MetagameScene::CloseHint()
{
    if (const SmartPtr<Dialog> hint = GetDialog(HintDialog::Name))
        hint->Close();
}
