#pragma once

#include "source/scenes/MorScene.h"
#include "source/scenes/trophies/TrophyDetail.h"
#include "source/scenes/trophies/TrophyPanel.h"

#include <vector>

class Object;

/// The trophy room of "script/rooms/trophyroom.lua", whose objects "trophy1" and so on show the profile's trophies.
/// Entering it awards those whose goals are reached, and celebrates those that are new. A click explains a trophy in
/// the panel, and opens an earned one in full. "back" closes that popup, or else leaves for the map.
///
/// The scene only ever hides its share buttons: the popup's script shows those that it wants.
class TrophyScene : public MorScene
{
public:
    /// Carries whether the game services could be reached.
    static constexpr int GameServicesMessage = 2049;

    TrophyScene();
    ~TrophyScene() override;

    static void RegisterLuaClass(QV::LuaState* state);

    void Layout() override;
    bool HandleCommand(const QV::utf8string& command, QV::BaseObject* sender) override;
    void OnMessage(const QV::Message& message) override;
    bool OnMouseMove(const QV::MouseMessageData& mouse) override;
    bool OnMouseLeftDown(const QV::MouseMessageData& mouse) override;
    bool OnMouseLeftUp(const QV::MouseMessageData& mouse) override;

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnDeactivated() override;

private:
    struct Exhibit
    {
        int index;
        QV::SmartPtr<Object> node;
    };

    void SetUpTrophies();
    void SetUpMarker();
    void ShowUnlockExplanation();
    /// The first visible one that contains the point, or null.
    const Exhibit* FindTrophyAt(const QV::PointF& point) const;
    void SelectTrophyAt(const QV::MouseMessageData& mouse);
    void PlaceMarkerOn(Object& trophy);
    void OpenTrophyDetail(int index);
    void GoBack();

    // Sharing and the game services
    void ConnectShareButtons();
    void HideShareButtons();
    void LayoutShareButtons(const QV::Sprite* back);
    void ShakeShareButtons();
    void ShareTrophy();
    void EnableGameServicesButton(bool enabled);

    /// Holds the room's turning "shine", on the selected trophy.
    const QV::SmartPtr<QV::Sprite> marker = QV::MakeSmart<QV::Sprite>();
    std::vector<Exhibit> trophies;
    TrophyPanel panel{*this};
    TrophyDetail detail{*this};
};
