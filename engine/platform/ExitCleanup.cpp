/*
 * Keeps cleanup actions in the order they were added, each under its own id, so one can be
 * withdrawn before runAll.
 */
#include "engine/platform/ExitCleanup.h"

#include <utility>
#include <vector>

namespace douse {
namespace {

struct Actions {
    std::vector<std::pair<int, std::function<void()>>> list;
    int nextId = 1;
};

Actions& actions() {
    static Actions a;
    return a;
}

}  // namespace

int ExitCleanup::add(std::function<void()> action) {
    const int id = actions().nextId++;
    actions().list.emplace_back(id, std::move(action));
    return id;
}

void ExitCleanup::remove(int id) {
    std::erase_if(actions().list, [id](const auto& entry) { return entry.first == id; });
}

void ExitCleanup::runAll() {
    // The actions run from a list of their own, so one that calls add or remove cannot disturb the
    // loop.
    auto list = std::move(actions().list);
    actions().list.clear();
    for (auto it = list.rbegin(); it != list.rend(); ++it) it->second();
}

}  // namespace douse
