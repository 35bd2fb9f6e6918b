#pragma once

#include "engine/scene/modifiers/ModifierInstant.h"

#include <functional>
#include <optional>

namespace QV
{

/// Calls a native function once, when it is reached.
///
/// The client is kept alive during the call, and a step whose client has died does not call at all, even outside the
/// animation tree. So the function may capture the client as a plain pointer; anything else it must hold weakly.
class ModifierFunction : public ModifierInstant
{
public:
    explicit ModifierFunction(std::function<void()> function) : function(std::move(function)) {}

    static ModifierPtr Create(NodeArg client, std::function<void()> function);
    static ModifierPtr CreateWithoutClient(std::function<void()> function);

    /// Calls a member of the node, or a function that takes it first, with copies of the arguments:
    ///     ModifierFunction::CreateBound(button, &Button::SetEnabled, false)
    template <std::derived_from<GameNode> T, class Callable, class... Arguments>
    static ModifierPtr CreateBound(T* node, Callable callable, Arguments... arguments)
    {
        return Create(node, [=] {
            if (node)
                std::invoke(callable, node, arguments...);
        });
    }

    template <class T, class Callable, class... Arguments>
    static ModifierPtr CreateBound(const SmartPtr<T>& node, Callable callable, Arguments... arguments)
    {
        return CreateBound(node.Get(), callable, arguments...);
    }

protected:
    void Act() override;

private:
    std::function<void()> function;
    /// The client that it was created with, which the function may point to whatever the client becomes later.
    std::optional<WeakPtr<GameNode>> captured;
};

} // namespace QV
