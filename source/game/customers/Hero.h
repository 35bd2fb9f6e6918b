#pragma once

#include "source/game/customers/MorCharacter.h"

/// The player's character. While her tray holds a product she uses the "tray" variants of her animations, except in a
/// story and after the shift.
class Hero : public MorCharacter
{
public:
    Hero();
    Hero(const Hero& other);

    static void RegisterLuaClass(QV::LuaState* state);
    QV::SmartPtr<MorCharacter> Clone() const override;
    void Tick(int ms) override;

protected:
    void CollectAnimationResources(const QV::utf8string& name, AnimationCandidateList& list) const override;

private:
    void UpdateCarrying();

    bool carrying = false;
};
