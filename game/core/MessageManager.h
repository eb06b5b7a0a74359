#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <type_traits>
#include <vector>

#include "game/core/Event.h"
#include "game/core/Handler.h"
#include "game/core/HandlerList.h"

namespace douse {

// A publish or subscribe whose argument types (or result type) are not those of the event's
// handlers. Nothing was called or changed.
class InvalidCastError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The process-wide event bus. Each event has one slot: empty, or an ordered list of handlers
// that share one signature (taken from the first handler subscribed). Publishing calls them
// in subscription order, synchronously. Main thread only.
//
//   MessageManager::instance().Subscribe(Event::COIN_UPDATE, this, &Coins::onCoinUpdate);
//   MessageManager::instance().Publish(Event::STARS_UPDATE, sectionIndex);   // int
//
// Argument types must match exactly (after dropping const and references): publishing an
// int event with a long, or a std::string event with a string literal, is an InvalidCastError.
// An event outside 0..5 is a std::out_of_range. An exception from a handler stops the
// handlers after it and reaches the publisher.
class MessageManager {
public:
    static constexpr int kMaxArguments = 5;

    // The bus, made on first use.
    static MessageManager& instance();

    // A separate bus with every slot empty (tests; the game uses instance()).
    MessageManager();

    template <class Signature>
    void Subscribe(Event signal, const Handler<Signature>& listener) {
        std::unique_ptr<SlotBase>& slot = slotAt(signal);
        if (!listener) return;
        if (!slot) slot = std::make_unique<Slot<Signature>>();
        checkSignature(signal, *slot, typeid(Signature), "Subscribe");
        static_cast<Slot<Signature>&>(*slot).list.add(listener);
    }
    template <class Object, class Method>
        requires std::is_member_function_pointer_v<Method>
    void Subscribe(Event signal, Object* object, Method method) {
        Subscribe(signal, handler(object, method));
    }

    // Removes every occurrence of listener; a slot left without handlers becomes empty.
    template <class Signature>
    void Unsubscribe(Event signal, const Handler<Signature>& listener) {
        std::unique_ptr<SlotBase>& slot = slotAt(signal);
        if (!listener || !slot) return;
        checkSignature(signal, *slot, typeid(Signature), "Unsubscribe");
        auto& list = static_cast<Slot<Signature>&>(*slot).list;
        list.remove(listener);
        if (list.empty()) slot.reset();
    }
    template <class Object, class Method>
        requires std::is_member_function_pointer_v<Method>
    void Unsubscribe(Event signal, Object* object, Method method) {
        Unsubscribe(signal, handler(object, method));
    }

    // Calls every handler of the event with the arguments (0 to 5).
    template <class... Args>
    void Publish(Event signal, const Args&... args) {
        PublishRet<void>(signal, args...);
    }

    // As Publish, returning the last handler's result; R{} when the event has no handlers.
    template <class R, class... Args>
    R PublishRet(Event signal, const Args&... args) {
        static_assert(sizeof...(Args) <= kMaxArguments, "events carry at most 5 arguments");
        using Signature = R(std::decay_t<Args>...);
        std::unique_ptr<SlotBase>& slot = slotAt(signal);
        if (!slot) {
            if constexpr (std::is_void_v<R>) return;
            else return R{};
        }
        checkSignature(signal, *slot, typeid(Signature), "Publish");
        // The list is copied before the first call, so handlers may unsubscribe as they run.
        return static_cast<Slot<Signature>&>(*slot).list.invoke(args...);
    }

    // Removes every slot: the bus is finished, and every later call is an out_of_range.
    void Dispose();

    // Handlers subscribed to the event (0 for an empty slot).
    size_t handlerCount(Event signal);

private:
    struct SlotBase {
        explicit SlotBase(const std::type_info& s) : signature(s) {}
        virtual ~SlotBase() = default;
        virtual size_t size() const = 0;
        std::type_index signature;
    };
    template <class Signature>
    struct Slot final : SlotBase {
        Slot() : SlotBase(typeid(Signature)) {}
        size_t size() const override { return list.size(); }
        HandlerList<Signature> list;
    };

    std::unique_ptr<SlotBase>& slotAt(Event signal);
    static void checkSignature(Event signal, const SlotBase& slot, const std::type_info& wanted, const char* operation);

    std::vector<std::unique_ptr<SlotBase>> _msgMap;
};

}  // namespace douse
