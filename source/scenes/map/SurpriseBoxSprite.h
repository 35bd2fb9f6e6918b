#pragma once

#include "engine/ui/controls/Button.h"

struct ShiftStatistics;

/// A present on the map that belongs to one day. It is "closed" until that day is completed, then "available", and
/// "spent" once its dialog says so. A click opens the dialog that the description names for the state, with the box in
/// its field "fromSurpriseBox". The state is kept in the profile.
class SurpriseBoxSprite : public QV::Button
{
public:
    enum class State
    {
        Closed,
        Available,
        Spent,
    };

    SurpriseBoxSprite();

    static void RegisterLuaClass(QV::LuaState* state);

    void Setup(const QV::LuaVar& description) override;

    /// Takes the state from the profile, and starts to take clicks. Each call sets the question mark bobbing once more.
    void Activate();
    /// Makes a closed box available when the shift is its own, and completed.
    void OnShiftProgress(int episode, int shift, const ShiftStatistics& record);

    QV::utf8string GetStateName() const;
    /// An unknown name keeps the state. Saves the players file either way.
    void SetState(const QV::utf8string& stateName);

private:
    static constexpr const char* DefaultImage = "surprisebox:map_scene";

    void AddQuestionMark();
    void StartBobbing();
    void UpdateImage();
    void OnClick();

    State boxState = State::Closed;
    int episodeId = 1;
    int indexId = 1;

    QV::utf8string closeImage = DefaultImage;
    QV::utf8string openImage = DefaultImage;
    QV::utf8string dialogClosed;
    QV::utf8string dialogAvailable;
    QV::utf8string dialogSpent;

    /// Null before the first activation.
    QV::SmartPtr<QV::Sprite> questionMark;
};
