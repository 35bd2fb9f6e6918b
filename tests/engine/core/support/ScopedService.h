#pragma once

#include "engine/core/Services.h"

#include <type_traits>
#include <utility>

namespace QV::Testing
{

/// Enters a component in the services record for a scope: `ScopedService entry{&Services::messageSender, &sender};`
template <class T>
class ScopedService
{
public:
    ScopedService(T* Services::*member, std::type_identity_t<T>* component)
        : slot(GetServices().*member), previous(std::exchange(slot, component))
    {
    }

    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;
    ~ScopedService() { slot = previous; }

private:
    T*& slot;
    T* previous;
};

} // namespace QV::Testing
