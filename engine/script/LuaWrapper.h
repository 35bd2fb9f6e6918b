#pragma once

// Part of LuaVar.h: include that.

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

namespace QV
{

/// A native callable behind a Lua function. Reading the stack is done here, once; LuaWrapper adds the types.
///
/// Counting the object of a method as a parameter: a binding of two parameters that gets more values, the first a
/// table, receives the surplus packed into one array, so `node:setPos(1, 2)` is `node:setPos({1, 2})`. A binding of
/// three or more that gets too few values reads none of them, and a method is then rejected for want of its object.
class LuaWrapperBase
{
public:
    static constexpr int kMaxParameters = 8;

    enum class Outcome
    {
        Rejected,
        NoResult,
        Result
    };

    struct Invocation
    {
        LuaState* state;
        void* self;              ///< The object of a method, as FindSelf gave it.
        const LuaVar* arguments; ///< One for each parameter but the object.
        LuaVar result;
    };

    LuaWrapperBase(int parameterCount, bool isMethod) : parameterCount(parameterCount), isMethod(isMethod) {}
    virtual ~LuaWrapperBase();

    virtual Outcome Call(Invocation& invocation) = 0;

    /// The object as the class of the method; null when it is none.
    void* FindSelf(Interface* object);

    /// Takes the wrapper over: it is destroyed when Lua collects the function.
    static LuaVar MakeFunction(LuaState* state, LuaWrapperBase* wrapper);

    const int parameterCount;
    const bool isMethod;

private:
    virtual void* CastSelf(Interface* object) const = 0;

    // The last cast that succeeded.
    const void* castVirtualTable = nullptr;
    std::ptrdiff_t castOffset = 0;
};

namespace LuaDetail
{

template <class... Types>
struct TypeList
{
};

/// The parameters of a callable, a member function's object first.
template <class F>
struct Signature
{
    using Parameters = typename Signature<decltype(&F::operator())>::OwnParameters;
};
template <class R, class... A, bool NoExcept>
struct Signature<R (*)(A...) noexcept(NoExcept)>
{
    using Parameters = TypeList<A...>;
};
template <class R, class C, class... A, bool NoExcept>
struct Signature<R (C::*)(A...) noexcept(NoExcept)>
{
    using Parameters = TypeList<C&, A...>;
    using OwnParameters = TypeList<A...>;
};
template <class R, class C, class... A, bool NoExcept>
struct Signature<R (C::*)(A...) const noexcept(NoExcept)>
{
    using Parameters = TypeList<C&, A...>;
    using OwnParameters = TypeList<A...>;
};

template <class T>
concept NativeObject = std::is_polymorphic_v<T>;

/// Holds one converted argument for the length of a call.
template <class Parameter>
struct Argument
{
    using Value = std::remove_cvref_t<Parameter>;
    explicit Argument(const LuaVar& source) : value(FromLuaValue<Value>(source)) {}
    bool IsValid() const { return true; }
    Parameter&& Get() { return static_cast<Parameter&&>(value); }
    Value value;
};
template <>
struct Argument<const LuaVar&>
{
    bool IsValid() const { return true; }
    const LuaVar& Get() { return value; }
    const LuaVar& value;
};
template <NativeObject T>
requires(!std::is_constructible_v<T, const LuaVar&>) struct Argument<T&>
{
    explicit Argument(const LuaVar& source) : object(source.ToObject<T>()) {}
    bool IsValid() const { return object != nullptr; }
    T& Get() { return *object; }
    T* object;
};

template <class F, class Self, class... A>
decltype(auto) InvokeMethod(F& function, Self* self, A&&... arguments)
{
    if constexpr (std::is_member_function_pointer_v<F>)
        return (self->*function)(static_cast<A&&>(arguments)...);
    else if constexpr (requires { function(*self, static_cast<A&&>(arguments)...); })
        return function(*self, static_cast<A&&>(arguments)...);
    else
        return function(self, static_cast<A&&>(arguments)...);
}

} // namespace LuaDetail

/// Binds any callable. Self is the class of a method's object, or void for a free function.
template <class F, class Self, class... Parameters>
class LuaWrapper final : public LuaWrapperBase
{
public:
    static constexpr bool kIsMethod = !std::is_void_v<Self>;
    static_assert(sizeof...(Parameters) < kMaxParameters, "too many parameters: take a table");

    explicit LuaWrapper(const F& function)
        : LuaWrapperBase(static_cast<int>(sizeof...(Parameters)) + kIsMethod, kIsMethod), function(function)
    {
    }

    Outcome Call(Invocation& invocation) override
    {
        return Convert(invocation, std::index_sequence_for<Parameters...>());
    }

private:
    void* CastSelf(Interface* object) const override { return dynamic_cast<Self*>(object); }

    template <std::size_t... Index>
    Outcome Convert(Invocation& invocation, std::index_sequence<Index...>)
    {
        return Run(invocation, LuaDetail::Argument<Parameters>{invocation.arguments[Index]}...);
    }

    Outcome Run(Invocation& invocation, LuaDetail::Argument<Parameters>&&... arguments)
    {
        if (!(arguments.IsValid() && ...))
            return Outcome::Rejected;

        if constexpr (kIsMethod)
        {
            Self* self = static_cast<Self*>(invocation.self);
            if constexpr (std::is_void_v<decltype(LuaDetail::InvokeMethod(function, self, arguments.Get()...))>)
                LuaDetail::InvokeMethod(function, self, arguments.Get()...);
            else
                return Give(invocation, LuaDetail::InvokeMethod(function, self, arguments.Get()...));
        }
        else if constexpr (std::is_void_v<decltype(function(arguments.Get()...))>)
            function(arguments.Get()...);
        else
            return Give(invocation, function(arguments.Get()...));
        return Outcome::NoResult;
    }

    template <class Result>
    static Outcome Give(Invocation& invocation, const Result& result)
    {
        invocation.result = ToLuaValue(invocation.state, result);
        return Outcome::Result;
    }

    F function;
};

namespace LuaDetail
{

template <class F, class... Parameters>
LuaVar BindFunction(LuaState* state, const F& function, TypeList<Parameters...>)
{
    return LuaWrapperBase::MakeFunction(state, new LuaWrapper<F, void, Parameters...>(function));
}

template <class Self, class F, class Object, class... Parameters>
LuaVar BindMethod(LuaState* state, const F& function, TypeList<Object, Parameters...>)
{
    return LuaWrapperBase::MakeFunction(state, new LuaWrapper<F, Self, Parameters...>(function));
}

} // namespace LuaDetail

/// A Lua function that is rejected unless its first argument is a Self. `function` is a member function, or a callable
/// whose first parameter is the object, by reference or by pointer.
template <class Self, class F>
LuaVar MakeLuaMethod(LuaState* state, F function)
{
    return LuaDetail::BindMethod<Self>(state, function, typename LuaDetail::Signature<F>::Parameters());
}

} // namespace QV
