#pragma once

#ifdef __SANITIZE_ADDRESS__

#include <cstddef>

extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, size_t),
                                                         void (*onFree)(const volatile void*));

namespace QV::Testing
{

inline thread_local int allocationCount = 0;

/// How often this thread allocates during the action. It needs AddressSanitizer's hooks.
template <class Action>
int CountAllocations(const Action& action)
{
    static const int installed = __sanitizer_install_malloc_and_free_hooks(
        [](const volatile void*, size_t) { ++allocationCount; }, [](const volatile void*) {});

    const int before = allocationCount;
    action();
    return installed ? allocationCount - before : -1;
}

} // namespace QV::Testing

#endif
