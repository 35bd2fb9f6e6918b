#include "source/game/tray/TrayQueue.h"

#include "engine/core/Services.h"
#include "engine/io/resources/ResourceManager.h"
#include "source/cm/tasks/TaskSystem.h"
#include "source/cm/tasks/kinds/WorkTask.h"
#include "source/cm/world/NodeSound.h"
#include "source/game/level/MorLevel.h"
#include "source/game/tray/Tray.h"

#include <algorithm>

namespace
{
constexpr const char* LogicNameMethod = "getIngredientNameForLogic";
constexpr const char* IconNameMethod = "getIngredientNameForTrayIcon";
constexpr int MinMergeMs = 100;

// Scripts may end the level from inside any call, so every question looks for it anew. Without one nothing is a
// product.

const PossibleProducts& GetProducts()
{
    static const PossibleProducts none;
    const MorLevel* level = GetCurrentMorLevel();
    return level ? level->GetPossibleProducts() : none;
}

bool IsProduct(const QV::utf8string& name)
{
    return GetProducts().IsValid(name, false);
}

bool IsProductOrStart(const QV::utf8string& name)
{
    return GetProducts().IsValidOrStart(name, false);
}

bool HasIcon(const QV::utf8string& name)
{
    const MorLevel* level = GetCurrentMorLevel();
    const QV::ResourceManager* resources = QV::GetServices().resourceManager;
    return level && resources &&
           resources->HasResourceInSection(level->GetProductIconId(name), level->GetIconSection());
}

CompoundBalloon::Icon GetIcon(const QV::utf8string& name)
{
    const MorLevel* level = GetCurrentMorLevel();
    return level ? level->GetProductIconImage(name) : nullptr;
}

/// The running work first, then the pending.
std::vector<std::shared_ptr<WorkTask>> CollectWork()
{
    std::vector<std::shared_ptr<WorkTask>> work;
    const TaskSystem* system = GetCurrentTaskSystem();
    if (!system)
        return work;

    for (const TaskSystem::TaskList* list : {&system->GetRunningTasks(), &system->GetPendingTasks()})
    {
        for (const TaskPtr& task : *list)
        {
            if (auto workTask = std::dynamic_pointer_cast<WorkTask>(task))
                work.push_back(std::move(workTask));
        }
    }
    return work;
}

bool HasSource(const IngredientList& ingredients, const Object* source)
{
    return std::ranges::any_of(ingredients, [=](const IngredientEntry& entry) { return entry.source == source; });
}

/// Whether ingredients that the task does not continue are still worth something.
bool StandsAlone(const IngredientList& ingredients, const QV::utf8string& joinedName, WorkTask& task)
{
    return IsProductOrStart(joinedName) ||
           ingredients.back().source->CallHook("isValidProductForCommit", &task, joinedName).ToBool();
}

bool NeedsBalloon(const IngredientList& ingredients)
{
    const IngredientEntry& first = ingredients.front();
    return ingredients.size() > 1 ||
           (!IsProduct(first.name) && HasIcon(first.name) && !first.source->GetLuaTable().GetField("noCompound"));
}
} // namespace

QV::utf8string JoinIngredientNames(const IngredientList& ingredients)
{
    QV::utf8string joined;
    for (const IngredientEntry& ingredient : ingredients)
        joined += ingredient.name;
    return joined;
}

TrayQueue::TrayQueue(Tray& owner, Object* character) : owner(owner), character(character), shared(!character) {}

bool TrayQueue::HasIngredientFrom(const Object* source) const
{
    return HasSource(currentIngredients, source);
}

bool TrayQueue::TakesWorkOf(const Task& task) const
{
    const Actor* actor = task.GetActor();
    return actor && (shared || actor == character.Get());
}

std::vector<IngredientList> TrayQueue::CollectCandidates(const char* method) const
{
    std::vector<IngredientList> groups;
    IngredientList open = currentIngredients;

    for (const std::shared_ptr<WorkTask>& task : CollectWork())
    {
        const QV::SmartPtr<Object> source = TakesWorkOf(*task) ? task->GetWorkObject() : nullptr;
        const QV::utf8string name = source ? source->CallHook(method).ToString() : QV::utf8string();
        if (name.empty())
            continue;

        if (const QV::utf8string joined = JoinIngredientNames(open); !open.empty() && !IsProductOrStart(joined + name))
        {
            if (StandsAlone(open, joined, *task))
                groups.push_back(std::move(open));
            open.clear();
        }
        open.push_back({name, source});
    }

    if (!open.empty())
        groups.push_back(std::move(open));
    return groups;
}

bool TrayQueue::StartIngredient(int durationMs, const QV::PointF& point, BalloonTipType style, bool closeOnStart,
                                Object* source)
{
    autoCloseElapsed = 0;
    std::vector<IngredientList> groups = CollectCandidates(LogicNameMethod);
    if (groups.empty() || !HasSource(groups.front(), source))
        return false;

    // Nothing continues the committed ingredients, so the source begins another product.
    if (groups.front().size() == currentIngredients.size())
    {
        groups.erase(groups.begin());
        ClearCurrentIngredients();
    }

    Level* level = GetCurrentLevel();
    if (groups.empty() || !level)
        return false;
    const IngredientList& next = groups.front();
    if (!NeedsBalloon(next))
        return true;

    const bool opens = currentIngredients.empty() || !HasCompoundBalloon();
    if (opens)
        balloon.Open(*level, point, style);
    balloon.ResetSlots();
    if (next.size() <= currentIngredients.size())
        return false;

    const IngredientEntry& ingredient = next[currentIngredients.size()];
    const int duration = std::max(durationMs, MinMergeMs);
    if (opens)
        balloon.ShowFirstIngredient(GetIcon(ingredient.name), duration);
    else
        ShowMerge(ingredient.name, duration, closeOnStart);

    if (opens && next.size() == 1)
        PlaySample("balloon_pops_up:sound");
    return true;
}

void TrayQueue::ShowMerge(const QV::utf8string& ingredient, int durationMs, bool closeOnStart)
{
    const QV::utf8string soFar = JoinIngredientNames(currentIngredients);
    const QV::utf8string combination = soFar + ingredient;

    if (IsProduct(combination) || (closeOnStart && IsProductOrStart(combination)))
        balloon.MergeAndClose(GetIcon(soFar), GetIcon(ingredient), durationMs);
    else
        balloon.Merge(GetIcon(soFar), GetIcon(ingredient), GetIcon(combination), durationMs);
}

bool TrayQueue::CommitIngredient(const Object* source)
{
    const std::vector<IngredientList> groups = CollectCandidates(LogicNameMethod);
    if (groups.empty() || groups.front().size() <= currentIngredients.size())
        return false;

    if (HasSource(groups.front(), source))
    {
        currentIngredients.push_back(groups.front()[currentIngredients.size()]);
        EnsurePlaceholderIcons(1);
        ForgetFirstPlaceholder();
    }
    return true;
}

void TrayQueue::ClearCurrentIngredients()
{
    currentIngredients.clear();
    balloon.FadeOut();
    ForgetFirstPlaceholder();
}

void TrayQueue::CheckCompoundIngredients()
{
    if (currentIngredients.empty())
        return;

    const std::vector<IngredientList> groups = CollectCandidates(LogicNameMethod);
    const bool stuck = !groups.empty() && groups.front().size() == currentIngredients.size() &&
                       !IsProduct(JoinIngredientNames(currentIngredients));
    if (stuck && (groups.size() == 1 || !MayWaitFor(groups[1].front().name, groups.front().front().name)))
        ClearCurrentIngredients();
}

bool TrayQueue::MayWaitFor(const QV::utf8string& nextName, const QV::utf8string& firstName) const
{
    const bool repeatsItself = currentIngredients.size() == 1 && currentIngredients.front().name == nextName;
    if (repeatsItself && GetProducts().IsCompoundPrefix(nextName))
        return true;
    return !IsProductOrStart(nextName) && GetProducts().HasProductContaining(firstName, nextName);
}

void TrayQueue::CommitProduct(const QV::utf8string& name, const QV::PointF& point, const QV::LuaVar& description)
{
    if (const Tray::Product product = owner.MakeProduct(name, description))
        owner.ThrowProductOntoTray(product, point, !HasCompoundBalloon());
}

bool TrayQueue::IsValidNextIngredient(const QV::utf8string& name) const
{
    if (IsProductOrStart(name))
        return true;
    if (owner.IsFull())
        return false;

    const std::vector<IngredientList> groups = CollectCandidates(LogicNameMethod);
    return !groups.empty() && IsProductOrStart(JoinIngredientNames(groups.back()) + name);
}

bool TrayQueue::MakesValidProduct(const QV::utf8string& name) const
{
    return GetProducts().IsValid(JoinIngredientNames(currentIngredients) + name, true);
}

bool TrayQueue::MakesValidProductOrStart(const QV::utf8string& name) const
{
    return GetProducts().IsValidOrStart(JoinIngredientNames(currentIngredients) + name, true);
}

bool TrayQueue::WillTrayBeFull() const
{
    PrepareSourcesForIcons();
    const std::vector<IngredientList> groups = CollectCandidates(IconNameMethod);

    // Only the last group can still grow into a product.
    const auto coming = std::ranges::count_if(groups, [&](const IngredientList& group) {
        const QV::utf8string name = JoinIngredientNames(group);
        return &group == &groups.back() ? IsProductOrStart(name) : IsProduct(name);
    });
    return owner.GetProductCount() + coming >= owner.GetMaxSize();
}

QV::LuaVar TrayQueue::GetProductScreenPos(const QV::LuaVar& object) const
{
    if (const std::optional<QV::PointF> position = balloon.GetProductPosition())
        return {owner.GetLuaTable().GetState(), *position};
    return object.CallMethod("getProductCenter");
}

void TrayQueue::EnsurePlaceholderIcons(int count)
{
    while (std::ssize(placeholderIcons) < std::max(count, 1))
        placeholderIcons.push_back(owner.CreatePlaceholderIcon());
}

void TrayQueue::ForgetFirstPlaceholder()
{
    if (!placeholderIcons.empty())
        placeholderIcons.front()->SetName({});
}

void TrayQueue::PrepareSourcesForIcons()
{
    for (const std::shared_ptr<WorkTask>& task : CollectWork())
    {
        if (const QV::SmartPtr<Object> source = task->GetActor() ? task->GetWorkObject() : nullptr)
            source->CallHook("prepareGetIngredientForTrayLoop");
    }
}

void TrayQueue::Tick(int ms, QV::PointF& nextSlot)
{
    TickAutoClose(ms);
    if (const Level* level = GetCurrentLevel())
        balloon.LimitAlpha(level->GetSpeedFactor());
    ShowPlaceholders(nextSlot);
}

void TrayQueue::TickAutoClose(int ms)
{
    if (autoCloseElapsed >= autoCloseDuration)
        return;

    autoCloseElapsed += ms;
    if (autoCloseElapsed >= autoCloseDuration)
        ClearCurrentIngredients();
}

void TrayQueue::ShowPlaceholders(QV::PointF& nextSlot)
{
    std::vector<QV::utf8string> names;
    for (const IngredientList& group : CollectCandidates(IconNameMethod))
    {
        if (QV::utf8string name = JoinIngredientNames(group); HasIcon(name))
            names.push_back(std::move(name));
    }
    EnsurePlaceholderIcons(static_cast<int>(names.size()));

    const float lastSlotX = (Tray::GetSlotPosition(owner.GetMaxSize()) - Tray::GetSlotSpacing()).x;
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        QV::Sprite& placeholder = *placeholderIcons[i];
        placeholder.SetLocation(nextSlot.x, nextSlot.y);
        placeholder.SetVisible(nextSlot.x <= lastSlotX);
        if (QV::Sprite* picture = Tray::GetIcon(placeholder); picture && placeholder.GetName() != names[i])
            picture->SetImage(GetIcon(names[i]));
        placeholder.SetName(names[i]);
        nextSlot += Tray::GetSlotSpacing();
    }

    for (std::size_t i = names.size(); i < placeholderIcons.size(); ++i)
    {
        placeholderIcons[i]->SetVisible(false);
        placeholderIcons[i]->SetName({});
    }
}
