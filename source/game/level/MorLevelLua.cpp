#include "source/game/level/MorLevel.h"

#include "engine/script/LuaClass.h"
#include "source/cm/effects/FloaterSequence.h"
#include "source/cm/tasks/View.h"
#include "source/cm/world/Area.h"
#include "source/game/customers/CustomerGroup.h"
#include "source/game/furniture/Counter.h"
#include "source/game/furniture/Table.h"
#include "source/game/hints/Focus9Slice.h"
#include "source/game/objects/StationaryCharacter.h"
#include "source/game/profile/MorPlayer.h"
#include "source/game/tray/Tray.h"

using namespace QV;

namespace
{

using Binding = LuaClass<MorLevel, Level>;

constexpr PointF DefaultViewPosition{1213, 768};

/// Keeps a table that is there, because scripts may hold on to it.
LuaVar StoreViewPosition(const MorLevel& level, PointF position)
{
    LuaTableRef slot = level.GetLuaField("viewPos");
    const LuaVar table = slot.IsTable() ? slot.Value() : slot.AssignNewTable();
    table["x"] = position.x;
    table["y"] = position.y;
    return table;
}

LuaVar GetViewPosition(MorLevel& level)
{
    const LuaVar stored = level.GetLuaField("viewPos");
    return stored.IsTable() ? stored : StoreViewPosition(level, DefaultViewPosition);
}

/// Also beyond the play area.
void SetViewPosition(MorLevel& level, float x, float y)
{
    StoreViewPosition(level, {x, y});
    if (View* view = level.GetView())
    {
        const bool wasClamped = std::exchange(view->clampToLevel, false);
        view->CenterOn(x, y);
        view->clampToLevel = wasClamped;
    }
}

Area* GetRoom(MorLevel& level, int index)
{
    return index >= 0 && index < std::ssize(level.GetAreas()) ? level.GetAreas()[index].Get() : nullptr;
}

void TickMouse(Object* mouse, int ms)
{
    if (MorLevel* level = GetCurrentMorLevel(); level && mouse)
        level->MouseTick(*mouse, ms);
}

void BindShift(Binding& binding)
{
    binding.Property("autoStartShift", &MorLevel::autoStartShift)
        .Property("hasEventBar", &MorLevel::hasEventBar)
        .Property("endLevelDelay", &MorLevel::endLevelDelay)
        .Setter("inputAlwaysEnabled", &MorLevel::inputAlwaysEnabled)
        .Setter("playEndLevelSound", &MorLevel::playEndLevelSound)
        .Getter("inputEnabled", &MorLevel::IsNotPaused)
        .Getter("isShiftClosed", &MorLevel::IsShiftClosed)
        .Getter("hasShiftFinished", &MorLevel::HasShiftFinished)
        .Getter("shiftstateShiftFinishing", [](MorLevel& self) { return self.GetPhase() == LevelPhase::LevelDone; })
        .Getter("shiftstateShiftFinished", [](MorLevel& self) { return self.GetPhase() == LevelPhase::NextLevel; })
        .Method("startGame", &MorLevel::StartGame)
        .Method("shiftStart", &MorLevel::ShiftStart)
        .Method("onShiftStartBegin", &MorLevel::OnShiftStartBegin)
        .Method("onShiftStartEnd", &MorLevel::OnShiftStartEnd)
        .Method("OnShiftStartEnd", &MorLevel::OnShiftStartEnd)
        .Method("onShiftClose", &MorLevel::DefaultOnShiftClose)
        .Method("finishShiftCheck", &MorLevel::FinishShiftCheck)
        .Method("finishShift", &MorLevel::FinishShift)
        .Method("shiftPendingFinish", &MorLevel::ShiftPendingFinish)
        .Method("onShiftFinishEnd", &MorLevel::OnShiftFinishEnd);

    // Hooks that only scripts call
    for (const char* hook : {"onInitialized", "onProductsDelivered", "OnTutorialAccepted"})
        binding.Method(hook, [](MorLevel&) {});
}

void BindScore(Binding& binding)
{
    binding.Getter("score", &MorLevel::GetScore)
        .Getter("star1Score", [](MorLevel& self) { return self.GetStarScore(1); })
        .Getter("star2Score", [](MorLevel& self) { return self.GetStarScore(2); })
        .Getter("star3Score", [](MorLevel& self) { return self.GetStarScore(3); })
        .Method("createFloater", &MorLevel::CreateFloater)
        .Method("onCashRegisterStart", &MorLevel::OnCashRegisterStart)
        .Method("onCashRegisterEnd",
                [](MorLevel& self, Object*, const LuaVar& /*groups*/, int combo) { self.OnCashRegisterEnd(combo); })
        .Method("isMetadifficultyActivated", [](MorLevel&) { return true; })
        .Method("calcValueWithMetadifficultyLevel", &MorLevel::CalcValueWithMetadifficultyLevel)
        .Method("getMetadifficultyTableForComplexityClass", [](MorLevel& self, const LuaVar&, int complexityClass) {
            return self.GetMetadifficultyTableForComplexityClass(complexityClass);
        });
}

void BindRoom(Binding& binding)
{
    binding.Property("cleaner", &MorLevel::GetCleaner, &MorLevel::SetCleaner)
        .Property("entertainer", &MorLevel::GetEntertainer, &MorLevel::SetEntertainer)
        .Getter("customerGroups", &MorLevel::GetCustomerGroups)
        .Getter("tables", [](MorLevel& self) { return self.CollectInGameLayer<Table>(false); })
        .Getter("counters", [](MorLevel& self) { return self.CollectInGameLayer<Counter>(false); })
        .Getter("viewPosition", &GetViewPosition)
        .Method("getViewPosition", &GetViewPosition)
        .Method("setViewPosition", &SetViewPosition)
        .Method("maxGroupSizeForHandler", &MorLevel::GetMaxGroupSizeForHandler)
        .Method("getAllTablesEmpty", &MorLevel::GetAllTablesEmpty)
        .Method("getRoom", &GetRoom)
        .Method("getTray", [](MorLevel& self, Object* holder) { return self.FindTrayFor(holder); })
        .Method("addTray", [](MorLevel& self, Object*, bool shown, int slots) { return self.AddTray(shown, slots); })
        .Function("mouseTick", &TickMouse);
}

void BindProducts(Binding& binding)
{
    binding.Getter("possibleProducts", [](MorLevel& self) { return self.GetPossibleProducts().GetNames(); })
        .Method("addPossibleProduct", &MorLevel::AddPossibleProduct)
        .Method("isValidProduct", &MorLevel::IsValidProduct)
        .Method("isValidProductStart", &MorLevel::IsValidProductStart)
        .Method("isValidProductOrStart", &MorLevel::IsValidProductOrStart)
        .Method("getProductIconId", &MorLevel::GetProductIconId);
}

void BindDisplay(Binding& binding)
{
    binding.Property("hasSkipStory", &MorLevel::hasSkipStory)
        .Setter("showGuiBarsAfterShiftFinish", &MorLevel::showGuiBarsAfterShiftFinish)
        .Getter("isGuiAtSide", &MorLevel::isGuiAtSide)
        // A property, whatever its name suggests.
        .Getter("getFocusLayer", &MorLevel::GetFocusLayer)
        .Method("showClickToContinue", &MorLevel::ShowClickToContinue)
        .Method("hideClickToContinue", &MorLevel::HideClickToContinue)
        .Method("showClickToContinueMinigame", &MorLevel::ShowClickToContinueMinigame)
        .Method("hideClickToContinueMinigame", &MorLevel::HideClickToContinueMinigame)
        .Method("showSkip", &MorLevel::ShowSkip)
        .Method("hideSkip", &MorLevel::HideSkip)
        .Method("showSkipFromTask", &MorLevel::ShowSkipFromTask)
        .Method("hideSkipFromTask", &MorLevel::HideSkipFromTask)
        .Method("setSkipButtonMinigame", &MorLevel::SetSkipButtonMinigame)
        .Method("showSkipButtonMinigame", &MorLevel::ShowSkipButtonMinigame)
        .Method("hideSkipButtonMinigame", &MorLevel::HideSkipButtonMinigame);
}

} // namespace

void MorLevel::RegisterLuaClass(LuaState* state)
{
    Binding binding(state, "MorLevel");
    BindShift(binding);
    BindScore(binding);
    BindRoom(binding);
    BindProducts(binding);
    BindDisplay(binding);

    binding.Setter("maximumScore", [](MorLevel& self, int maximum) { self.starScores.maximum = maximum; })
        .Method("OnTutorialComplete",
                [](MorLevel&) {
                    if (MorPlayer* player = GetCurrentMorPlayer())
                        player->tutorialCompleted = true;
                })
        .Method("OnTutorialRefused", [](MorLevel&) {
            if (Player* player = GetCurrentPlayer())
                player->SetNeverShowHint(MouseTipId);
        });
}
