#pragma once

#include "engine/core/SmartPtr.h"
#include "engine/core/text/utf8string.h"

#include <memory>
#include <vector>

class Actor;
class IngredientButton;
class Level;
class Object;
class Table;
class WorkTask;

/// What is going on in a level, as far as the hints care. It is made anew for every frame, and holds what it lists.
struct HintSurvey
{
    using Names = std::vector<QV::utf8string>;

    explicit HintSurvey(Level& level);
    ~HintSurvey();

    /// Whether work at the object runs or is pending: by that worker, or with null by anyone.
    bool IsWorkedAt(const Object* object, const Actor* worker = nullptr) const;

    std::vector<QV::SmartPtr<Object>> objects;
    std::vector<QV::SmartPtr<Table>> tables;
    /// The ingredients that are being prepared, and those available that have a "." suffix such as ".ready".
    std::vector<QV::SmartPtr<IngredientButton>> preparedIngredients;
    /// The main customers and ordering objects that do not refuse order hints.
    std::vector<QV::SmartPtr<Object>> orderCandidates;
    std::vector<std::shared_ptr<WorkTask>> workTasks;

    Names trayProducts;
    /// The products, or starts of products, that the trays' placeholders announce.
    Names queuedProducts;
    /// The single ingredients of those, and of the work tasks.
    Names ingredientsInProgress;

    /// The hero has work at a table with guests.
    bool heroBusy = false;
    /// Her queued work will fill her tray.
    bool trayAboutToBeFull = false;

private:
    void SortObject(const QV::SmartPtr<Object>& object);
    void ListWork(const Level& level);
    void ListTrays(const Level& level);
};
