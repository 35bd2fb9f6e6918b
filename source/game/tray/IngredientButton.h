#pragma once

#include "source/cm/world/Object.h"

#include <array>

/// The states of an ingredient button, in the order in which its timer goes through them.
enum class IngredientState
{
    Inactive, ///< Hidden, until a script says otherwise.
    Prepare,
    Available, ///< The only one in which it can be clicked.
    Decay,
};

/// The names that scripts use, in the order of the values.
inline constexpr std::array<const char*, 4> IngredientStateNames = {"inactive", "prepare", "available", "decay"};

/// The object from which the hero takes an ingredient. It is prepared and decays on a timer, which stands still while
/// it is worked at or its ingredient is being assembled; it restocks on another; and its look follows its stock and the
/// mouse. What taking an ingredient means is up to the scripts.
class IngredientButton : public Object
{
public:
    struct Throw
    {
        /// In the target's frame.
        QV::PointF point;
        /// The copy flies as its child. Null is the button's parent.
        QV::GameNode* target = nullptr;
        /// From the point to the button.
        bool reverse = false;
        /// The step that the flight waits for. Empty starts it at once.
        std::shared_ptr<QV::Modifier> after;
        /// May be empty.
        QV::utf8string landingSound = "food_on_tray:sound";
    };

    IngredientButton();

    static void RegisterLuaClass(QV::LuaState* state);
    void Setup(const QV::LuaVar& description) override;
    void Tick(int ms) override;
    void Render(QV::Graphics& graphics) override;
    void RenderSprite(QV::Graphics& graphics) override;
    bool IsClickable() const override;
    void UpdateAppearance() override;
    /// Also names the ingredient after the choice's image.
    void SetProductChoice(int choice) override;
    /// False makes it inactive, and true returns it to the state before its last change.
    void SetUsedInGameplay(bool value) override;

    IngredientState GetIngredientState() const { return state; }
    /// The state's hook is told `byTimer`. Sounds play only for a real change.
    void SetIngredientState(IngredientState newState, bool byTimer, bool playSounds);
    /// Measures the present state; while the button is available, its duration is the delay of the decay.
    const Timer& GetTimer() const { return timer; }
    /// The script's "ingredientName".
    QV::utf8string GetIngredientName() const;
    /// Whether there is one to take.
    bool CheckStock() const { return !UsesStock() || GetStock() > 0; }

    // Flights (IngredientButtonThrow.cpp)
    /// Flies a copy of its picture on an arc. Gives {mod = the last step, ing = the copy}; nil without a parent.
    QV::LuaVar ThrowCopy(const Throw& flight);
    /// Adds a step that raises the displayed stock, and returns it. `after` may be empty.
    std::shared_ptr<QV::Modifier> AnimateIncDisplayStock(int count, const std::shared_ptr<QV::Modifier>& after);

    /// The scale at which it is drawn while pressed.
    float mouseDownScale = 0.9f;
    /// The frame follows the highlight state, the displayed stock, or both.
    bool matchMouseFrame = false;
    bool matchStockFrame = false;
    /// Hidden means neither drawn nor clickable.
    bool hideWhenStockEmpty = false;
    bool hideWhenWorkedOn = false;
    bool hideStockIndicatorWhenEmpty = false;

protected:
    void ApplyAnimation(const Animation& clip, AnimationCandidateList& list) override;

private:
    bool IsStockEmpty() const { return GetDisplayStock() <= 0 && UsesStock(); }
    bool IsHidden() const;

    void StartTimer(int durationMs, bool running);
    void EnterInactive(bool byTimer);
    void EnterPrepare(bool byTimer, bool playSounds);
    void EnterAvailable(bool byTimer, bool playSounds);
    void EnterDecay(bool byTimer, bool playSounds);
    bool StartLoopSound(const char* key);
    void PlayStateSound(const char* key, float volume = 1, float pitch = 1);

    bool IsIngredientOnTray() const;
    void TickState(int ms);
    void TickRestock(int ms);

    QV::SmartPtr<SpriteExt> CreateThrownCopy(bool keepFlips) const;

    IngredientState state = IngredientState::Available;
    IngredientState previousState = IngredientState::Available;
    Timer timer;
    Timer restockTimer{0, 0, false};
    /// At the last tick, an ingredient from this button was part of an assembly.
    bool heldOnTray = false;
};
