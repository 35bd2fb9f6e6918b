#pragma once

#include "engine/core/WeakPtr.h"
#include "engine/script/LuaVar.h"

namespace QV
{
class Dialog;
class GameNode;
class Label;
} // namespace QV

class MorScene;

/// The popup that fills the window with one earned trophy, and the letter that the player may write on it. The letter
/// lasts as long as the popup. The global "trophy_detail" has each trophy's texts; missing nodes are skipped.
class TrophyDetail
{
public:
    /// The scene owns this object.
    explicit TrophyDetail(MorScene& scene) : scene(scene) {}

    bool IsOpen() const { return !popup.IsExpired(); }
    /// Zooms out of the trophy's place in the room, and then hides the room but for its background.
    void Open(int index);
    /// Also drops an open letter input, and shows the room again.
    void Close();
    /// Keeps the popup over the window wherever the level lies.
    void Layout();
    /// The label with the game's web address; null while the popup is closed.
    QV::Label* GetLink() const;

private:
    void Fill(QV::Dialog& dialog);
    void ZoomOutOfTrophy(QV::Dialog& dialog);
    void SetRoomObjectsVisible(bool visible);
    QV::LuaVar GetSetup(const char* key) const;

    // The letter
    QV::Label* GetLetter() const;
    void ResetLetter();
    void UpdateLetterButton();
    void OpenLetterInput();
    void AcceptLetter();
    void CloseLetterInput();
    void Connect(const QV::Dialog& dialog, const char* buttonName, void (TrophyDetail::*action)());

    MorScene& scene;
    /// Counted from 1.
    int number = 1;
    QV::WeakPtr<QV::Dialog> popup;
    QV::WeakPtr<QV::Dialog> letterInput;
};
