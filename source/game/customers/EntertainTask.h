#pragma once

#include "source/cm/tasks/kinds/WorkTask.h"

/// Work at a table, done from the table's place for entertaining. The entertaining itself is the table's work.
class EntertainTask : public WorkTask
{
public:
    EntertainTask();

    /// Empty when the work object is no table.
    Target GetWorkTarget() const override;
};
