#include "engine/core/text/ToStringable.h"

#include "engine/core/text/Format.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

namespace QV
{

utf8string GetClassName(const std::type_info& type)
{
    constexpr std::string_view engineNamespace = "QV::";

    const std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           std::free);
    const std::string_view name = demangled ? demangled.get() : type.name();
    return name.substr(name.starts_with(engineNamespace) ? engineNamespace.size() : 0);
}

utf8string GetObjectTag(const void* object)
{
    return "0x" + FormatHex(static_cast<int>(reinterpret_cast<std::intptr_t>(object) >> 2), 8);
}

utf8string ToStringable::ToString() const
{
    return GetClassName(this) + " " + GetObjectTag(this);
}

} // namespace QV
