#pragma once

#include <memory>

namespace QV
{
/// A resource's hold on its loaded object. After Release the object lives on for as long as a user holds it, and
/// the next load takes it back instead of making a second one.
template <class T>
class Reclaimable
{
public:
    /// Holds the object again; false when it is gone.
    bool Reclaim()
    {
        held = watched.lock();
        return held != nullptr;
    }

    void Hold(std::shared_ptr<T> object)
    {
        watched = object;
        held = std::move(object);
    }

    void Release() { held.reset(); }
    std::shared_ptr<T> Get() const { return watched.lock(); }
    bool IsAlive() const { return !watched.expired(); }

private:
    std::shared_ptr<T> held;
    std::weak_ptr<T> watched;
};
} // namespace QV
