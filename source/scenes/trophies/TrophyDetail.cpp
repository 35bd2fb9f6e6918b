#include "source/scenes/trophies/TrophyDetail.h"

#include "engine/core/BindWeakly.h"
#include "engine/core/text/Format.h"
#include "engine/io/DataManager.h"
#include "engine/scene/Modifiers.h"
#include "engine/script/LuaState.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/text/InputLabel.h"
#include "source/cm/level/LevelLayer.h"
#include "source/game/level/MorLevel.h"
#include "source/game/level/WindowSize.h"
#include "source/scenes/MorScene.h"
#include "source/scenes/common/FindPart.h"

using namespace QV;

namespace
{

constexpr const char* DefaultWebAddress = "www.example.com/morsella";
constexpr const char* ZoomGroup = "trophyZoom";
constexpr const char* LetterFieldName = "letterTextInput";
constexpr int ZoomMs = 400;
constexpr int CornerCount = 4;
constexpr float TextSizeStep = 2;
constexpr float SmallestTextSize = 12;
/// How much larger than the letter its button is.
constexpr PointF LetterMargin{180, 100};

void FitMessageText(Label& label)
{
    const float limit = label.GetMaxHeight();
    while (limit > 0 && limit < label.GetHeight() && label.GetTextSize() > SmallestTextSize)
        label.SetTextSize(label.GetTextSize() - TextSizeStep);
}

void SetImage(const Dialog& dialog, const utf8string& spriteName, const utf8string& imageId)
{
    if (Sprite* sprite = dialog.FindChild<Sprite>(spriteName))
        sprite->SetImageById(imageId);
}

void CloseAndForget(WeakPtr<Dialog>& link)
{
    if (const SmartPtr<Dialog> dialog = std::exchange(link, nullptr).Lock())
        dialog->Close();
}

} // namespace

void TrophyDetail::Open(int index)
{
    const SmartPtr<MorLevel> level = scene.GetLevel();
    const SmartPtr<Dialog> dialog = level && !IsOpen() ? scene.CreateDialog("trophy_detail_popup") : nullptr;
    if (!dialog)
        return;

    number = index + 1;
    popup = dialog;
    Fill(*dialog);
    dialog->SetAutoCenter(false);
    dialog->SetAnchorType(Anchor::TopLeft);
    scene.AddDialog(dialog);

    // In the level it lies beneath the scene's own buttons, which stay usable.
    if (LevelLayer* layer = level->GetGuiLayer())
    {
        GameNode::BecomeChildOf(layer, dialog.Get(), true);
        layer->SetVisible(true);
    }
    scene.Layout();
    dialog->Layout();
    ZoomOutOfTrophy(*dialog);
}

void TrophyDetail::Fill(Dialog& dialog)
{
    ResetLetter();
    UpdateLetterButton();
    Connect(dialog, "touch_to_write", &TrophyDetail::OpenLetterInput);

    if (Label* header = dialog.FindChild<Label>("header"))
        header->Setup(GetSetup("headerSetup"));
    if (Label* message = dialog.FindChild<Label>("message"))
    {
        message->Setup(GetSetup("messageSetup"));
        FitMessageText(*message);
    }

    SetImage(dialog, "image", Format("trophy_%d:trophy_scene", number));
    for (int corner = 1; corner <= CornerCount; ++corner)
        SetImage(dialog, Format("corner%d", corner), Format("corner_%d:trophy_scene", number));

    if (Label* link = GetLink())
    {
        const utf8string address = GetLuaGlobal("morsellaNiceURL").ToString();
        link->SetText(address.empty() ? DefaultWebAddress : address);
    }
}

void TrophyDetail::ZoomOutOfTrophy(Dialog& dialog)
{
    const Sprite* trophy = scene.FindChild<Sprite>(Format("trophy%d", number));
    if (!trophy || dialog.GetWidth() <= 0 || dialog.GetHeight() <= 0)
        return;

    const PointF target = dialog.GetLocation();
    const float targetScale = dialog.GetScaleX();
    dialog.SetLocation(trophy->GetLeft(), trophy->GetTop());
    dialog.SetScale(PointF(trophy->GetWidth() / dialog.GetWidth(), trophy->GetHeight() / dialog.GetHeight()));
    dialog.SetAlpha(0);

    AnimTree::AddGroupToScene(scene, ZoomGroup)
        ->Add(ModifierAlpha::CreateTo(dialog, 1, 0))
        ->Also(CreateModifierLocationLine(dialog, target.x, target.y, ZoomMs, false, Easing::EaseInOvershoot))
        ->Also(ModifierScale::CreateTo(dialog, targetScale, ZoomMs, false, Easing::EaseInOvershoot))
        ->Add(ModifierFunction::Create(scene, [this] { SetRoomObjectsVisible(false); }));
}

void TrophyDetail::Close()
{
    AnimTree::CancelAllAnimations(ZoomGroup);
    CloseAndForget(letterInput);
    CloseAndForget(popup);
    SetRoomObjectsVisible(true);
}

void TrophyDetail::Layout()
{
    if (Dialog* input = letterInput.Get())
        input->SetLocation(GetWindowSize().x / 2, GetWindowSize().y / 6);

    MorLevel* level = scene.GetLevel();
    Dialog* dialog = popup.Get();
    if (!level || !dialog)
        return;

    // After a change of the window's size the level's turn would come too late.
    level->Layout();
    if (const float scale = level->GetScaleX(); scale != 0)
    {
        dialog->SetScale(1 / scale);
        dialog->SetLocation(-level->GetX() / scale, -level->GetY() / scale);
    }
}

Label* TrophyDetail::GetLink() const
{
    return FindPart<Label>(popup.Get(), "link");
}

void TrophyDetail::SetRoomObjectsVisible(bool visible)
{
    const LevelLayer* layer = scene.GetLevel() ? scene.GetLevel()->GetGameLayer() : nullptr;
    if (!layer)
        return;

    for (const SmartPtr<GameNode>& object : layer->GetChildren())
    {
        if (object->GetName() != "background")
            object->SetVisible(visible);
    }
}

LuaVar TrophyDetail::GetSetup(const char* key) const
{
    return GetLuaGlobal("trophy_detail").GetAt(number).GetField(key).EnsureTable();
}

Label* TrophyDetail::GetLetter() const
{
    return FindPart<Label>(popup.Get(), "letterText");
}

void TrophyDetail::ResetLetter()
{
    if (Label* letter = GetLetter())
        letter->Setup(GetSetup("textboxSetup"));
}

void TrophyDetail::UpdateLetterButton()
{
    Label* letter = GetLetter();
    auto* button = letter ? dynamic_cast<Button*>(letter->GetParent()) : nullptr;
    if (!button)
        return;

    // A trophy's description places the letter, and means its button.
    if (const PointF place = letter->GetLocation(); place != PointF())
    {
        letter->SetLocation(0, 0);
        button->SetLocation(place.x, place.y);
    }
    button->SetWidth(std::max(button->GetWidth(), letter->GetWidth() + LetterMargin.x));
    button->SetHeight(std::max(button->GetHeight(), letter->GetHeight() + LetterMargin.y));

    const utf8string invitation = LookUpText(GetSetup("textboxSetup").Get("textId", ""));
    button->SetSkipScreenshot(letter->GetText().empty() || letter->GetText() == invitation);
}

void TrophyDetail::OpenLetterInput()
{
    const SmartPtr<Label> letter = GetLetter();
    if (!letter || !letterInput.IsExpired())
        return;
    const SmartPtr<Dialog> dialog = scene.CreateDialog("trophy_detail_textinput");
    if (!dialog)
        return;

    letterInput = dialog;
    Connect(*dialog, "accept", &TrophyDetail::AcceptLetter);
    Connect(*dialog, "cancel", &TrophyDetail::CloseLetterInput);
    scene.AddDialog(dialog);
    if (InputLabel* field = dialog->FindChild<InputLabel>(LetterFieldName))
    {
        // All of it is selected, so that typing replaces it.
        field->SetText(letter->GetText());
        field->SetFocused(true);
        field->MoveCaret(field->GetText().Length(), true, false);
    }
    scene.Layout();
}

void TrophyDetail::AcceptLetter()
{
    const InputLabel* field = FindPart<InputLabel>(letterInput.Get(), LetterFieldName);
    if (Label* letter = GetLetter(); letter && field)
    {
        if (field->GetText().empty())
            ResetLetter();
        else
            letter->SetText(field->GetText());
    }
    CloseLetterInput();
}

void TrophyDetail::CloseLetterInput()
{
    UpdateLetterButton();
    CloseAndForget(letterInput);
}

void TrophyDetail::Connect(const Dialog& dialog, const char* buttonName, void (TrophyDetail::*action)())
{
    if (Button* button = dialog.FindChild<Button>(buttonName))
        button->GetOnClick() = BindWeakly(&scene, [this, action](MorScene*) { (this->*action)(); });
}
