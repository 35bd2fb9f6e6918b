#include "source/game/hints/SupplySurvey.h"

#include "source/cm/tasks/kinds/WorkTask.h"
#include "source/cm/world/Character.h"
#include "source/game/hints/HintSurvey.h"
#include "source/game/level/MorLevel.h"
#include "source/game/tray/IngredientButton.h"
#include "source/game/tray/Tray.h"
#include "source/game/tray/TrayQueue.h"

namespace
{

bool IsPrepared(const IngredientButton& button)
{
    const IngredientState state = button.GetIngredientState();
    return state == IngredientState::Prepare ||
           (state == IngredientState::Available && button.GetIngredientName().Contains("."));
}

} // namespace

SupplySurvey::SupplySurvey(const Level& level, const HintSurvey& survey)
{
    ListIngredients(survey);
    ListTrays(level, survey.heroBusy);
}

SupplySurvey::~SupplySurvey() = default;

void SupplySurvey::ListIngredients(const HintSurvey& survey)
{
    for (const QV::SmartPtr<Object>& object : survey.objects)
    {
        if (const auto button = QV::DynamicCast<IngredientButton>(object); button && IsPrepared(*button))
            preparedIngredients.push_back(button);
    }
    for (const std::shared_ptr<WorkTask>& work : survey.workTasks)
    {
        const QV::SmartPtr<Object> object = work->GetWorkObject();
        if (const QV::LuaVar ingredient = object ? object->CallHook("getIngredientNameForHints") : QV::LuaVar())
            ingredientsInProgress.push_back(ingredient.ToString());
    }
}

void SupplySurvey::ListTrays(const Level& level, bool heroBusy)
{
    const auto* restaurant = dynamic_cast<const MorLevel*>(&level);
    if (!restaurant)
        return;

    const QV::SmartPtr<Tray> heroTray = heroBusy ? nullptr : restaurant->FindTrayFor(level.GetHero());
    if (const TrayQueue* queue = heroTray ? heroTray->FindTrayQueue(level.GetHero()) : nullptr)
        trayAboutToBeFull = queue->WillTrayBeFull();

    for (const QV::SmartPtr<Tray>& tray : restaurant->GetTrays())
    {
        for (const Tray::Product& product : tray->GetProducts())
            trayProducts.push_back(product->GetName());
        for (const auto& queue : tray->GetQueues())
        {
            for (const auto& placeholder : queue->GetPlaceholderIcons())
            {
                if (!placeholder->GetName().empty())
                    queuedProducts.push_back(placeholder->GetName());
            }
        }
    }
    for (const QV::utf8string& product : queuedProducts)
    {
        for (const QV::utf8string& part : product.Split("#"))
            ingredientsInProgress.push_back("#" + part);
    }
}
