// Challenges about the hero's walking.

#include "engine/scene/Modifiers.h"
#include "engine/script/LuaState.h"
#include "engine/ui/effects/ParticleEffect.h"
#include "source/cm/effects/EffectLibrary.h"
#include "source/cm/tasks/kinds/WalkToTask.h"
#include "source/cm/world/Character.h"
#include "source/game/challenges/ChallengeBar.h"
#include "source/game/challenges/kinds/KindHelpers.h"
#include "source/game/level/MorLevel.h"

using namespace QV;

namespace
{

constexpr const char* WalkAnimation = "walk";

bool IsHeroWalking()
{
    const Character* hero = GetCurrentLevelHero();
    const auto isWalk = [](const TaskPtr& task) { return dynamic_cast<WalkToTask*>(task.get()) != nullptr; };
    return hero && std::ranges::any_of(hero->GetTasks(), isWalk);
}

/// 0 when the scripts give no scale.
float ToMeters(float pixels)
{
    const float pixelsPerMeter = GetLuaGlobal("pixelsPerMeter").ToFloat();
    return pixelsPerMeter > 0 ? pixels / pixelsPerMeter : 0;
}

/// Walking tires the hero and standing rests her. Once quite tired she is slow until she is quite rested.
class TiredHeroWalkingChallenge : public Challenge
{
public:
    TiredHeroWalkingChallenge() : Challenge(EarnStarsWithGauge) {}

private:
    static constexpr int GaugeSteps = 10'000;
    static constexpr int BlinkPhaseMs = 100;
    static constexpr const char* TiredLook = "tired";

    struct Condition
    {
        /// Of the tiredness, which runs from 0 to 1, in a second.
        float gain = 1;
        float loss = 1;
        int walkSpeed = 300;
    };

    void Setup(const LuaVar& entry) override
    {
        Challenge::Setup(entry);
        goal = GaugeSteps;
        entry.Read("inc", whenRested.gain);
        entry.Read("drop", whenRested.loss);
        entry.Read("incTired", whenTired.gain);
        entry.Read("dropTired", whenTired.loss);
        entry.Read("walkSpeed", whenTired.walkSpeed);
        entry.Read("showFloater", showFloater);

        const SmartPtr<Character> hero = GetCurrentLevelHero();
        if (!hero)
            return;
        whenRested.walkSpeed = hero->CalcValueI("walkSpeed", 0);
        if (entry.Get("startTired", false))
        {
            tiredness = 1;
            SetTired(*hero, true);
        }
    }

    bool ShowsEventProgress() const override { return false; }

    void Update(int ms) override
    {
        const SmartPtr<Character> hero = GetCurrentLevelHero();
        if (!hero)
            return;

        const bool walking = IsHeroWalking();
        const float rate = walking ? GetCondition().gain : -GetCondition().loss;
        tiredness = std::clamp(tiredness + static_cast<float>(ms) * rate / MsPerSecond, 0.0f, 1.0f);

        if (!tired && walking && tiredness >= 1)
        {
            SetTired(*hero, true);
            hero->PlayAnimationDesc(WalkAnimation, Animation::Endless);
            if (showFloater)
                ShowTextAt(hero.Get(), "TIRED_HERO");
        }
        else if (tired && !walking && tiredness <= 0)
        {
            SetTired(*hero, false);
            hero->PlayCurrentAnimation();
        }
        SetProgress(Truncate(static_cast<float>(goal) * tiredness));
    }

    const Condition& GetCondition() const { return tired ? whenTired : whenRested; }

    void SetTired(Character& hero, bool value)
    {
        tired = value;
        hero.GetLuaField("walkSpeed") = GetCondition().walkSpeed;
        if (tired)
            hero.SetAppearance(TiredLook, TiredLook);
        else
            hero.RemoveAppearance(TiredLook);
        if (ChallengeBar* bar = GetCurrentChallengeBar())
            bar->SetWarning(tired, BlinkPhaseMs);
    }

    Condition whenRested;
    Condition whenTired;
    float tiredness = 0;
    bool tired = false;
    bool showFloater = false;
};

/// The goal is in meters, and everybody's walks count.
class TravelDistanceChallenge : public Challenge
{
public:
    TravelDistanceChallenge() : Challenge({.showsEventProgress = false}) {}

private:
    void OnHeroWalk(float distance, const utf8string&) override
    {
        walked += distance;
        SetProgress(Truncate(ToMeters(walked)));
    }

    float walked = 0;
};

/// The bar shows the meters that are left to the hero, or to the character named "actor".
class DontTravelDistanceChallenge : public Challenge
{
public:
    DontTravelDistanceChallenge() : Challenge({.showsEventProgress = false, .atShiftEnd = ShiftEnd::Won}) {}

private:
    void Setup(const LuaVar& entry) override
    {
        Challenge::Setup(entry);
        progress = goal;
        entry.Read("actor", actor);
    }

    void OnHeroWalk(float distance, const utf8string& walker) override
    {
        if (walker != actor)
            return;

        walked += distance;
        // Not through SetProgress, which would take a full bar for a reached goal.
        progress = Truncate(static_cast<float>(goal) - ToMeters(walked));
        if (progress <= 0)
            Fail();
    }

    utf8string actor;
    float walked = 0;
};

/// The hero walks at "walkSpeed", and leaves a trail of sparkles.
class HeroWalkSpeedChallenge : public Challenge
{
public:
    HeroWalkSpeedChallenge() : Challenge({.showsProgress = false, .threeStarsWin = true}) {}

private:
    static constexpr float MarkSpacing = 140;
    static constexpr float MarkScale = 1.7f;
    static constexpr float MarkSpeed = 1.4f;
    static constexpr int MarkLifeMs = 10'000;

    void Setup(const LuaVar& entry) override
    {
        Challenge::Setup(entry);
        entry.Read("walkSpeed", walkSpeed);
    }

    void Update(int) override
    {
        // A story sets speeds of its own.
        if (Character* hero = GetCurrentLevelHero(); hero && !GetCurrentLevel()->IsInStory())
            hero->GetLuaField("walkSpeed") = walkSpeed;
    }

    void OnHeroWalk(float distance, const utf8string&) override
    {
        sinceLastMark += distance;
        if (sinceLastMark <= MarkSpacing)
            return;

        sinceLastMark = PositiveFmod(sinceLastMark, MarkSpacing);
        if (const Character* hero = GetCurrentLevelHero())
            LeaveMark(hero->GetLocation());
    }

    static void LeaveMark(PointF position)
    {
        const auto effect = MakeSmart<ParticleEffect>(GetEffectLibrary(), "click_fix");
        effect->SetScale(MarkScale);
        effect->SetSpeedMultiplier(MarkSpeed);
        effect->Start();

        const auto mark = MakeSmart<SpriteExt>(position.x, position.y);
        GetCurrentLevel()->AddObject(mark);
        mark->AddChild(effect.Get());
        GetLevelAnimationRoot()->Add(ModifierDelay::Create(MarkLifeMs))->Add(ModifierObsolete::Create(mark));
    }

    int walkSpeed = 600;
    float sinceLastMark = 0;
};

/// The bar counts the goal's seconds down while the hero stands.
class DontStandStill : public Challenge
{
public:
    DontStandStill() : Challenge({.countGoal = false, .atShiftEnd = ShiftEnd::Won}) {}

private:
    static constexpr int FailDelayMs = 100;

    void Update(int) override
    {
        if (!IsWon() && IsHeroWalking())
            lastWalkTime = GetShiftTime();
        RefreshProgress();
    }

    void UpdateProgress() override
    {
        if (IsWon() || HasFailed())
            return;

        // Only whole seconds count, so it is lost as the last one begins. Goals are tuned to that.
        progress = Truncate(static_cast<float>(goal) - GetSecondsSince(lastWalkTime));
        if (progress <= 0)
            Fail(FailDelayMs);
    }

    float lastWalkTime = 0;
};

/// The hero stays put for the goal's seconds, and after some of them shows her boredom.
class DontDoAnythingForSecondsChallenge : public Challenge
{
    void Setup(const LuaVar& entry) override
    {
        Challenge::Setup(entry);
        boredAfterSeconds = goal;
        if (const LuaVar seconds = entry.GetField("secondsBeforeSpecialAnimation"); !seconds.IsNil())
        {
            boredAfterSeconds = seconds.ToInt();
            entry.Read("specialAnimation", boredAnimation);
        }
    }

    void OnHeroWalk(float, const utf8string& walker) override
    {
        if (!walker.empty())
            return;
        lastWalkTime = GetShiftTime();
        UpdateProgress();
    }

    void Update(int) override
    {
        if (Character* hero = GetCurrentLevelHero(); hero && GetClampedProgress() >= boredAfterSeconds)
        {
            const utf8string& playing = hero->currentAnimation.name;
            if (playing != boredAnimation && playing != WalkAnimation)
                hero->PlayAnimationDesc(boredAnimation, 1);
        }
        RefreshProgress();
    }

    void UpdateProgress() override
    {
        if (!IsWon())
            progress = Truncate(GetSecondsSince(lastWalkTime));
    }

    float lastWalkTime = 0;
    int boredAfterSeconds = 0;
    utf8string boredAnimation = "idle";
};

} // namespace

void RegisterMovementChallenges(ObjectFactory& factory)
{
    factory.Register<TiredHeroWalkingChallenge>("TiredHeroWalkingChallenge");
    factory.Register<TravelDistanceChallenge>("TravelDistanceChallenge");
    factory.Register<DontTravelDistanceChallenge>("DontTravelDistanceChallenge");
    factory.Register<HeroWalkSpeedChallenge>("HeroWalkSpeedChallenge");
    factory.Register<DontStandStill>("DontStandStill");
    factory.Register<DontDoAnythingForSecondsChallenge>("DontDoAnythingForSecondsChallenge");
}
