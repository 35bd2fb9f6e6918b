#pragma once

#include "source/cm/world/Station.h"

#include <memory>

/// A station that owns a queue, made from the "queueDesc" of its description. Leaving characters stay where they are.
class QueueStation : public Station
{
public:
    QueueStation();

    static void RegisterLuaClass(QV::LuaState* state);
    void Setup(const QV::LuaVar& description) override;

    /// Null when the description gave none.
    Queue* GetQueue() const override { return queue.get(); }
    /// Builds the queue's lines.
    virtual void OnLevelInitialized();

private:
    std::shared_ptr<Queue> queue;
};
