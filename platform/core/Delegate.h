#pragma once

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace plat {

template <class Signature>
class Delegate;

namespace detail {

template <class Method>
struct MemberFunctionTraits;

template <class R, class C, class... A>
struct MemberFunctionTraits<R (C::*)(A...)> {
    using Class = C;
};
template <class R, class C, class... A>
struct MemberFunctionTraits<R (C::*)(A...) const> {
    using Class = const C;
};
template <class R, class C, class... A>
struct MemberFunctionTraits<R (C::*)(A...) noexcept> {
    using Class = C;
};
template <class R, class C, class... A>
struct MemberFunctionTraits<R (C::*)(A...) const noexcept> {
    using Class = const C;
};

template <auto Method>
using MethodClass = typename MemberFunctionTraits<decltype(Method)>::Class;

// One distinct object per bound member function: its address identifies the function.
template <auto Method>
inline char methodTag = 0;

} // namespace detail

// A callback with identity, so that it can be found again for removal:
//   Delegate<void()>::Bind<&T::OnX>(target)  a member function on a target; equal to every delegate
//                                            binding the same member on the same target object;
//   Delegate<void()>(&Free), Bind<&Free>()   a free function; equal for the same function;
//   Delegate<void()>(lambda)                 a lambda or functor; equal only to copies of this delegate.
// The empty delegate is null: it converts to false, invoking it throws std::bad_function_call, and
// InvokeIfSet does nothing and returns R{}.
//
// Targets: an engine object (a Ref, or the object itself for types derived from Object) is held by a Ref,
// so a delegate bound to a destroyed component still reads as not null but calling it throws
// MissingReference, which the guards log. A std::shared_ptr target is kept alive by the delegate. Any other
// object passed by reference is not owned and must outlive the delegate.
template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    using FunctionPointer = R (*)(Args...);

    Delegate() noexcept = default;
    Delegate(std::nullptr_t) noexcept {}
    Delegate(FunctionPointer function) noexcept : function_(function) {}

    template <class F>
    requires(!std::same_as<std::remove_cvref_t<F>, Delegate> &&
             !std::same_as<std::decay_t<F>, FunctionPointer> &&
             !std::same_as<std::decay_t<F>, std::nullptr_t> &&
             std::is_invocable_r_v<R, std::decay_t<F>&, Args...>) Delegate(F&& functor)
        : invoker_(std::make_shared<FunctorInvoker<std::decay_t<F>>>(std::forward<F>(functor))) {}

    template <auto Method>
    [[nodiscard]] static Delegate Bind(const Ref<detail::MethodClass<Method>>& target) {
        using Target = detail::MethodClass<Method>;
        if (target.empty()) {
            throw MissingReference(TypeName<Target>(), MissingReference::Reason::Empty);
        }
        return Delegate(&detail::methodTag<Method>, IdentityOf(*target.shared()),
                        std::make_shared<MemberInvoker<Method, Ref<Target>>>(target));
    }

    template <auto Method>
    [[nodiscard]] static Delegate Bind(std::shared_ptr<detail::MethodClass<Method>> target) {
        using Target = detail::MethodClass<Method>;
        if (!target) {
            throw MissingReference(TypeName<Target>(), MissingReference::Reason::Empty);
        }
        const void* identity = IdentityOf(*target);
        return Delegate(&detail::methodTag<Method>, identity,
                        std::make_shared<MemberInvoker<Method, std::shared_ptr<Target>>>(std::move(target)));
    }

    template <auto Method>
    [[nodiscard]] static Delegate Bind(detail::MethodClass<Method>& target) {
        using Target = detail::MethodClass<Method>;
        if constexpr (std::derived_from<std::remove_const_t<Target>, Object>) {
            return Bind<Method>(RefOf(target));
        } else {
            return Delegate(&detail::methodTag<Method>, IdentityOf(target),
                            std::make_shared<MemberInvoker<Method, Target*>>(&target));
        }
    }

    template <FunctionPointer Function>
    [[nodiscard]] static Delegate Bind() noexcept {
        return Delegate(Function);
    }

    explicit operator bool() const noexcept { return function_ != nullptr || invoker_ != nullptr; }

    R operator()(Args... args) const {
        if (function_ != nullptr) {
            return function_(std::forward<Args>(args)...);
        }
        if (invoker_ == nullptr) {
            throw std::bad_function_call();
        }
        return invoker_->Invoke(std::forward<Args>(args)...);
    }

    // The null-safe call: nothing (and R{}) for an empty delegate.
    R InvokeIfSet(Args... args) const {
        if (!*this) {
            return R();
        }
        return (*this)(std::forward<Args>(args)...);
    }

    friend bool operator==(const Delegate& a, const Delegate& b) noexcept {
        if (a.method_ != nullptr || b.method_ != nullptr) {
            return a.method_ == b.method_ && a.target_ == b.target_;
        }
        return a.function_ == b.function_ && a.invoker_ == b.invoker_;
    }
    friend bool operator==(const Delegate& a, std::nullptr_t) noexcept { return !a; }

private:
    friend struct std::hash<Delegate>;

    struct Invoker {
        virtual ~Invoker() = default;
        virtual R Invoke(Args... args) const = 0;
    };

    template <class F>
    struct FunctorInvoker final : Invoker {
        template <class G>
        explicit FunctorInvoker(G&& f) : functor(std::forward<G>(f)) {}
        R Invoke(Args... args) const override { return std::invoke(functor, std::forward<Args>(args)...); }
        mutable F functor;
    };

    // Holder is a Ref, a shared_ptr or a plain pointer; all three dereference with *.
    template <auto Method, class Holder>
    struct MemberInvoker final : Invoker {
        explicit MemberInvoker(Holder h) : holder(std::move(h)) {}
        R Invoke(Args... args) const override {
            return std::invoke(Method, *holder, std::forward<Args>(args)...);
        }
        Holder holder;
    };

    // The address of the complete object, whichever base the target is seen through.
    template <class T>
    static const void* IdentityOf(T& target) noexcept {
        if constexpr (std::is_polymorphic_v<T>) {
            return dynamic_cast<const void*>(&target);
        } else {
            return static_cast<const void*>(&target);
        }
    }

    Delegate(const char* method, const void* target, std::shared_ptr<const Invoker> invoker) noexcept
        : method_(method), target_(target), invoker_(std::move(invoker)) {}

    const char* method_ = nullptr;
    const void* target_ = nullptr;
    FunctionPointer function_ = nullptr;
    std::shared_ptr<const Invoker> invoker_;
};

} // namespace plat

// Delegates that compare equal hash alike, so that they can key a hash map.
template <class R, class... Args>
struct std::hash<plat::Delegate<R(Args...)>> {
    std::size_t operator()(const plat::Delegate<R(Args...)>& delegate) const noexcept {
        const std::hash<const void*> address;
        if (delegate.method_ != nullptr) {
            return Combine(address(delegate.method_), address(delegate.target_));
        }
        using FunctionPointer = typename plat::Delegate<R(Args...)>::FunctionPointer;
        return Combine(std::hash<FunctionPointer>{}(delegate.function_), address(delegate.invoker_.get()));
    }

private:
    static std::size_t Combine(std::size_t first, std::size_t second) noexcept {
        return first ^ (second + 0x9e3779b97f4a7c15U + (first << 6U) + (first >> 2U));
    }
};
