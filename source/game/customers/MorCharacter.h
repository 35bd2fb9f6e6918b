#pragma once

#include "source/cm/world/Character.h"

class Chair;

/// The game's kind of character: it has a gender, idles to suit its mood, and can sit at a table.
///
/// A seated character is a child of its chair, and its picture is split at the table's edge. It draws only its lowest
/// band itself; a clone, the top part, hangs under the table and draws the rest in front of it. Every change of looks
/// reaches both. Deep searches of the level find the top part too, under the name with "TopPart" appended.
class MorCharacter : public Character
{
public:
    MorCharacter();
    /// The copy names the same chair, but has no top part.
    MorCharacter(const MorCharacter& other);
    ~MorCharacter() override;

    static void RegisterLuaClass(QV::LuaState* state);
    /// A copy of the same class. Every derived class overrides it.
    virtual QV::SmartPtr<MorCharacter> Clone() const;

    void Tick(int ms) override;
    void Render(QV::Graphics& graphics) override;
    /// The top part goes with it.
    void SetObsolete(bool value) override;

    /// Ignores null.
    virtual void SitAtChair(Chair* newChair, bool playSound);
    /// Goes back into the game layer. Chair::StandUp calls it, and then puts the character beside the chair.
    virtual void LeaveChair();
    /// A seated character stands up before it walks.
    void OnWalkStart() override;
    /// Null while it stands; the top part also when the chair wants no split.
    Chair* GetChair() const { return chair.Get(); }
    MorCharacter* GetTopPart() const { return topPart.Get(); }

    const QV::utf8string& GetGender() const { return GetAppearance("gender"); }
    void SetGender(const QV::utf8string& gender) { SetAppearance("gender", gender); }
    /// When the default clip has no name and the last word of its looks is a mood, it plays "idle_<mood>" instead.
    void PlayDefaultAnimationWithMood();

    // These reach the top part too.
    void SetFrame(int index) override;
    bool SetAppearance(const QV::utf8string& id, const QV::utf8string& value, int worth = KeepWorth) override;
    void RemoveAppearance(const QV::utf8string& id) override;
    void PlayAnimation(const Animation& clip) override;
    void SetDirection(int newDirection) override;
    void SetFloor(float value) override;
    void SetWorldFloor(float value) override;

    /// False while the clip, or a word of its looks, is marked "noShadow" in the level's "animationDescs".
    bool IsShadowShown() const override;
    void CalcSpriteShadow() override;
    void UpdateShadowPosition() override;

    /// While false, a new floor goes only to the top part.
    bool recalcLocalFloor = true;

private:
    QV::PointF FindSitOffset(const Chair& seat) const;
    void SplitAtTable(Chair& seat);
    void DropTopPart();
    void ClipTopPart();
    float GetTableClipHeight() const;
    void UpdateShadowVisibility();
    void ApplyWalkSoundVolume();

    QV::SmartPtr<MorCharacter> topPart;
    QV::WeakPtr<Chair> chair;
};
