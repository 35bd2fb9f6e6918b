#include "source/game/tray/BonusManager.h"

#include "engine/core/Numeric.h"
#include "engine/core/Services.h"
#include "engine/core/iGameWindow.h"
#include "engine/core/text/Format.h"
#include "engine/scene/Modifiers.h"
#include "engine/script/LuaClass.h"
#include "source/cm/effects/BonusFloater.h"
#include "source/cm/effects/FloaterLayer.h"
#include "source/cm/effects/FloaterSequence.h"
#include "source/cm/tasks/kinds/WorkTask.h"
#include "source/game/furniture/Table.h"
#include "source/game/level/MorLevel.h"
#include "source/game/profile/GameStatistics.h"

#include <algorithm>

namespace
{
constexpr int FirstBonusLevel = 2;
constexpr int StoreBonusMs = 900;

QV::LuaVar GetLevelValue(const QV::utf8string& key)
{
    return QV::GetLuaGlobal("levelDesc").GetField("values").GetField(key);
}

int GetLenientLevelValue(const char* key)
{
    return QV::Truncate(GetLevelValue(key).AsNumber());
}

Object* GetWorkObject(const Task& task)
{
    const auto* work = dynamic_cast<const WorkTask*>(&task);
    return work ? work->GetWorkObject() : nullptr;
}

bool IsHero(const QV::SmartPtr<Character>& worker)
{
    return worker && worker == GetCurrentLevelHero();
}

bool IsCleanerHelper(const QV::SmartPtr<Character>& worker)
{
    return worker && !IsHero(worker) && worker == MorLevel::GetCurrentCleaner();
}

/// Writes the score into the shared description, as the scripts expect.
FloaterSequence* ShowBonus(const QV::LuaVar& description, const QV::utf8string& scoreKey)
{
    MorLevel* level = GetCurrentMorLevel();
    if (!level || !description.IsTable())
        return nullptr;

    description.SetField("bonusScore", GetLevelValue(scoreKey).ToInt());
    return level->CreateBonusFloater(description);
}

void MoveToScreenCenter(FloaterSequence& sequence)
{
    const QV::GameNode* layer = sequence.GetParent();
    const QV::iGameWindow* window = QV::GetServices().window;
    if (!layer || !layer->GetParent() || !window)
        return;

    const QV::GameNode& frame = *layer->GetParent();
    const QV::PointF topLeft = frame.ToNodeLocal(0, 0) + layer->GetLocation();
    const QV::PointF bottomRight =
        frame.ToNodeLocal(window->GetUnitWidth(), window->GetUnitHeight()) + layer->GetLocation();
    const QV::PointF center = topLeft + bottomRight / 2;

    sequence.SetAnchorType(QV::Anchor::Center);
    sequence.SetLocation(center.x, center.y);
}

void CenterText(const FloaterSequence& sequence)
{
    auto* floater = FindNamedDescendant<BonusFloater>(&sequence, {}, true);
    if (const auto* label = FindNamedDescendant<QV::Label>(floater, {}, true))
        floater->SetX(-label->GetWidth() / 2);
}
} // namespace

BonusManager::BonusManager()
{
    SetLuaClass("BonusManager");
}

void BonusManager::RegisterLuaClass(QV::LuaState* state)
{
    QV::LuaClass<BonusManager, QV::LuaObject>(state, "BonusManager");
}

void BonusManager::OnWorkTaskAdded(Task* task)
{
    const QV::SmartPtr<Character> worker = task ? task->GetActorAs<Character>() : nullptr;
    const bool byHero = IsHero(worker);
    if (!byHero && !IsCleanerHelper(worker))
        return;

    const auto* table = dynamic_cast<const Table*>(GetWorkObject(*task));
    if (!table || table->GetPlateState() != PlateState::Dirty)
    {
        if (byHero && !cleanerComboActive)
            comboCount = 0;
        return;
    }

    comboWindow = GetLenientLevelValue(byHero ? "cleanBonusHeroTime" : "cleanBonusCleanerTime");
    cleanTime = table->CalcCleanDuration(*worker);
    if (byHero)
        heroComboActive = heroCleanPending = true;
    else
        cleanerComboActive = true;

    if (comboElapsed < GetComboLimit())
    {
        ++comboCount;
    }
    else if (!byHero)
    {
        comboCount = 0;
        comboMultiplier = 1;
    }
}

void BonusManager::OnWorkTaskRemoved(Task* task)
{
    if (!task || !(heroCleanPending || IsCleanerHelper(task->GetActorAs<Character>())))
        return;

    heroCleanPending = false;
    if (comboCount < FirstBonusLevel)
        return;
    ++comboMultiplier;

    const QV::LuaVar description = QV::GetLuaGlobal("floaters").GetField("cleanTip");
    if (const Object* table = GetWorkObject(*task))
    {
        description.SetField("x", table->GetX());
        description.SetField("y", table->GetY());
    }
    ShowBonus(description, "cleanBonus" + QV::IntToString(GetBonusLevel()));
}

int BonusManager::GetBonusLevel() const
{
    const int highest = GetLenientLevelValue("maxCleanBonus");
    if (comboCount <= highest)
        return comboCount;
    return GetLevelValue("restartComboOnMax").AsBool() ? FirstBonusLevel : highest;
}

void BonusManager::Update(int ms)
{
    if (heroComboActive || cleanerComboActive)
        comboElapsed += ms;

    if (comboElapsed > GetComboLimit())
    {
        comboElapsed = 0;
        comboCount = 0;
        comboMultiplier = 1;
        heroComboActive = cleanerComboActive = false;
    }

    storeBonusRemaining = std::max(storeBonusRemaining - ms, 0);
}

void BonusManager::AwardStoreBonuses()
{
    QV::ModifierPtr last = GetLevelAnimationRoot();
    const auto award = [&](const char* tipKey, const char* bonusKey) {
        storeBonusRemaining += StoreBonusMs;
        last = last->Add(QV::ModifierFunction::Create(GetCurrentLevel(), [=] { ShowStoreBonus(tipKey, bonusKey); }))
                   ->Add(QV::ModifierDelay::Create(StoreBonusMs));
    };

    if (GameStatistics::CheckCleanTablesBonus())
        award("cleanAllTableBonusTip", "cleanStoreBonus");
    if (GameStatistics::CheckFullStockBonus())
        award("fullStockBonusTip", "fullStockedStoreBonus");
}

void BonusManager::ShowStoreBonus(const QV::utf8string& tipKey, const QV::utf8string& bonusKey)
{
    if (FloaterSequence* sequence = ShowBonus(QV::GetLuaGlobal("floaters").GetField(tipKey), bonusKey))
    {
        MoveToScreenCenter(*sequence);
        CenterText(*sequence);
    }
}
