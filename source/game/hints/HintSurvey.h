#pragma once

#include "engine/core/SmartPtr.h"

#include <memory>
#include <vector>

class Actor;
class Level;
class Object;
class Table;
class WorkTask;

/// What is going on in a level, as far as the hints care. It is made anew for every frame, and holds what it lists.
struct HintSurvey
{
    explicit HintSurvey(Level& level);
    ~HintSurvey();

    /// Whether work at the object runs or is pending: by that worker, or with null by anyone.
    bool IsWorkedAt(const Object* object, const Actor* worker = nullptr) const;

    std::vector<QV::SmartPtr<Object>> objects;
    std::vector<QV::SmartPtr<Table>> tables;
    /// The main customers and ordering objects that do not refuse order hints.
    std::vector<QV::SmartPtr<Object>> orderCandidates;
    std::vector<std::shared_ptr<WorkTask>> workTasks;

    /// The hero has work at a table with guests.
    bool heroBusy = false;

private:
    void SortObject(const QV::SmartPtr<Object>& object);
    void ListWork(const Level& level);
};
