/*
 * Holds the untemplated half of the event bus: the slot table, the bounds check in front of it and
 * the comparison of handler types. The header's templates fetch a slot through slotAt, then call
 * checkSignature before casting it to its typed form, so that cast is valid only once the check
 * has passed. The constructor sizes the table, and Dispose leaves it with no entries.
 */
#include "game/core/MessageManager.h"

#include <cxxabi.h>

#include <cstdlib>

namespace douse {
namespace {

// "void (int)" rather than the mangled "FviE".
std::string readableType(const std::type_index& type) {
    int status = 0;
    char* text = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && text ? text : type.name();
    // The demangled text is allocated with malloc, so it must go back through free; on failure the
    // pointer is null, which free accepts.
    std::free(text);
    return out;
}

}  // namespace

const char* eventName(Event event) {
    switch (event) {
        case Event::STARS_UPDATE: return "STARS_UPDATE";
        case Event::COIN_UPDATE: return "COIN_UPDATE";
        case Event::HINT_UPDATE: return "HINT_UPDATE";
        case Event::MAN_CHANGE: return "MAN_CHANGE";
        case Event::NEW_LEVEL_PASSED: return "NEW_LEVEL_PASSED";
        case Event::MAN_PROMOTE_COIN_UNLOCK: return "MAN_PROMOTE_COIN_UNLOCK";
        case Event::MAX: return "MAX";
    }
    return "Event(?)";
}

MessageManager& MessageManager::instance() {
    static MessageManager bus;
    return bus;
}

MessageManager::MessageManager() { _msgMap.resize(static_cast<size_t>(Event::MAX)); }

void MessageManager::Dispose() { _msgMap.clear(); }

size_t MessageManager::handlerCount(Event signal) {
    std::unique_ptr<SlotBase>& slot = slotAt(signal);
    return slot ? slot->size() : 0;
}

std::unique_ptr<MessageManager::SlotBase>& MessageManager::slotAt(Event signal) {
    const auto index = static_cast<int32_t>(signal);
    // The sign is tested first because casting -1 to size_t would give a huge number. After
    // Dispose the size is 0, so even event 0 throws.
    if (index < 0 || static_cast<size_t>(index) >= _msgMap.size())
        throw std::out_of_range("MessageManager: event " + std::to_string(index) + " is outside the table of " +
                                std::to_string(_msgMap.size()) + " events");
    return _msgMap[static_cast<size_t>(index)];
}

void MessageManager::checkSignature(Event signal, const SlotBase& slot, const std::type_info& wanted,
                                    const char* operation) {
    if (slot.signature == std::type_index(wanted)) return;
    throw InvalidCastError(std::string("MessageManager: ") + operation + " " + eventName(signal) + " as " +
                           readableType(wanted) + ", but its handlers are " + readableType(slot.signature));
}

}  // namespace douse
