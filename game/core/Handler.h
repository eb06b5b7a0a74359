#pragma once
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>

namespace douse {

// A callable with an identity, so that a handler can be removed again by making a new one.
// Two handlers are the same when they name the same method of the same object (however many
// times the handler was made), or the same free function, or are copies of one callable
// handler. The signature names the argument types as values: a method taking
// `const std::string&` makes a Handler<void(std::string)>.
//
//   Handler<void(int)> h = handler(this, &LevelManager::onStarUpdate);
//   Handler<void()> tick = Handler<void()>::callable([] { ... });   // keep `tick` to remove it
template <class Signature>
class Handler;

template <class R, class... Args>
class Handler<R(Args...)> {
    static_assert((std::is_same_v<Args, std::decay_t<Args>> && ...),
                  "handler signatures name their arguments as plain value types");

public:
    using Signature = R(Args...);

    // The missing handler: subscribing or removing it does nothing.
    Handler() = default;
    Handler(std::nullptr_t) {}

    // A method of an object. `object` may be a class derived from the method's own class.
    template <class Object, class Method>
        requires std::is_member_function_pointer_v<Method>
    Handler(Object* object, Method method) {
        using Class = typename MemberOf<Method>::Class;
        if (object && method) target_ = std::make_shared<MemberTarget<Class, Method>>(object, method);
    }

    // A free function; the function's address is its identity.
    template <class FR, class... P>
        requires(std::is_same_v<FR, R> && sizeof...(P) == sizeof...(Args) &&
                 (std::is_same_v<std::decay_t<P>, Args> && ...))
    Handler(FR (*function)(P...)) {
        if (function) target_ = std::make_shared<FunctionTarget<FR (*)(P...)>>(function);
    }

    // Any callable (a lambda, a bound call). Every call of this makes a new identity; copies of
    // the result share it, so keep one to remove the handler later.
    template <class F>
    static Handler callable(F&& fn) {
        Handler h;
        h.target_ = std::make_shared<CallableTarget<std::decay_t<F>>>(std::forward<F>(fn));
        return h;
    }

    explicit operator bool() const { return target_ != nullptr; }

    R operator()(const Args&... args) const { return target_->call(args...); }

    bool operator==(const Handler& other) const {
        if (!target_ || !other.target_) return target_ == other.target_;
        return target_ == other.target_ || target_->same(*other.target_);
    }

private:
    template <class M>
    struct MemberOf;
    template <class C, class MR, class... P>
    struct MemberOf<MR (C::*)(P...)> { using Class = C; };
    template <class C, class MR, class... P>
    struct MemberOf<MR (C::*)(P...) const> { using Class = const C; };
    template <class C, class MR, class... P>
    struct MemberOf<MR (C::*)(P...) noexcept> { using Class = C; };
    template <class C, class MR, class... P>
    struct MemberOf<MR (C::*)(P...) const noexcept> { using Class = const C; };

    struct Target {
        virtual ~Target() = default;
        virtual R call(const Args&... args) const = 0;
        virtual bool same(const Target& other) const = 0;
    };

    template <class Class, class Method>
    struct MemberTarget final : Target {
        MemberTarget(Class* o, Method m) : object(o), method(m) {}
        R call(const Args&... args) const override {
            if constexpr (std::is_void_v<R>) (object->*method)(args...);
            else return (object->*method)(args...);
        }
        bool same(const Target& other) const override {
            auto* o = dynamic_cast<const MemberTarget*>(&other);
            return o && o->object == object && o->method == method;
        }
        Class* object;  // as the method's own class, so a derived pointer compares equal
        Method method;
    };

    template <class FunctionPointer>
    struct FunctionTarget final : Target {
        explicit FunctionTarget(FunctionPointer f) : function(f) {}
        R call(const Args&... args) const override { return function(args...); }
        bool same(const Target& other) const override {
            auto* o = dynamic_cast<const FunctionTarget*>(&other);
            return o && o->function == function;
        }
        FunctionPointer function;
    };

    template <class F>
    struct CallableTarget final : Target {
        explicit CallableTarget(F f) : fn(std::move(f)) {}
        R call(const Args&... args) const override { return fn(args...); }
        bool same(const Target& other) const override { return this == &other; }
        F fn;
    };

    std::shared_ptr<const Target> target_;
};

namespace handler_detail {
template <class M>
struct MethodSignature;
template <class C, class R, class... P>
struct MethodSignature<R (C::*)(P...)> { using type = R(std::decay_t<P>...); };
template <class C, class R, class... P>
struct MethodSignature<R (C::*)(P...) const> { using type = R(std::decay_t<P>...); };
template <class C, class R, class... P>
struct MethodSignature<R (C::*)(P...) noexcept> { using type = R(std::decay_t<P>...); };
template <class C, class R, class... P>
struct MethodSignature<R (C::*)(P...) const noexcept> { using type = R(std::decay_t<P>...); };
}  // namespace handler_detail

// handler(object, &Class::method): the signature follows from the method.
template <class Object, class Method>
    requires std::is_member_function_pointer_v<Method>
auto handler(Object* object, Method method) {
    return Handler<typename handler_detail::MethodSignature<Method>::type>(object, method);
}

template <class R, class... Args>
auto handler(R (*function)(Args...)) {
    return Handler<R(std::decay_t<Args>...)>(function);
}

}  // namespace douse
