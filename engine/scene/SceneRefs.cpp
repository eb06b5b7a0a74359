/*
 * Collects ids and references while files are being built, then connects them in one pass.
 * Requests keep a pointer to their scope, so clear() drops both together.
 */
#include "engine/scene/SceneRefs.h"

namespace douse {

// A deque leaves its elements in place as it grows at the end, so the pointers held by waiting
// requests stay valid.
SceneRefs::Scope& SceneRefs::newScope() { return scopes_.emplace_back(); }

void SceneRefs::define(Scope& scope, const std::string& id, GameObject* object, const SceneLocation& where) {
    if (!scope.emplace(id, object).second) throw SceneError(where, "duplicate id \"" + id + "\"");
}

void SceneRefs::request(Scope& scope, Ids ids, Assign assign, SceneLocation where) {
    pending_.push_back({&scope, std::move(ids), std::move(assign), std::move(where)});
}

void SceneRefs::resolve() {
    // Look everything up first: a bad file must not leave half its references assigned.
    std::vector<std::vector<GameObject*>> found;
    found.reserve(pending_.size());
    for (const Pending& p : pending_) {
        auto& objects = found.emplace_back();
        for (const auto& id : p.ids) {
            if (!id) {
                // A null reference keeps its place: ids "a", null give two entries, the object and
                // nullptr.
                objects.push_back(nullptr);
                continue;
            }
            auto it = p.scope->find(*id);
            if (it == p.scope->end()) throw SceneError(p.where, "unknown id \"" + *id + "\"");
            objects.push_back(it->second);
        }
    }
    // Emptied before any assignment runs, so a request made by one waits for the next resolve.
    auto pending = std::move(pending_);
    pending_.clear();
    for (size_t i = 0; i < pending.size(); ++i) pending[i].assign(std::move(found[i]));
}

}  // namespace douse
