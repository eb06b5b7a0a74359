#pragma once
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/SceneError.h"

namespace douse {

class GameObject;

// The object ids of a file being built and the references waiting for them. Each file (the
// scene and every template instance in it) has its own scope, so ids are local to the file
// they are written in. References are resolved once everything is built, which lets a field
// point at an object further down the file.
class SceneRefs {
public:
    using Scope = std::map<std::string, GameObject*, std::less<>>;
    // One entry per referenced object; nullopt for a null reference.
    using Ids = std::vector<std::optional<std::string>>;
    using Assign = std::function<void(std::vector<GameObject*>)>;

    // A fresh, empty scope; it lives as long as this table.
    Scope& newScope();
    // Throws SceneError for an id already used in the scope.
    void define(Scope& scope, const std::string& id, GameObject* object, const SceneLocation& where);
    void request(Scope& scope, Ids ids, Assign assign, SceneLocation where);

    // Runs every waiting assignment in the order asked, so a later override wins over the
    // template's own value. Throws SceneError naming an unknown id.
    void resolve();
    int pendingCount() const { return static_cast<int>(pending_.size()); }
    // Drops every scope and waiting reference.
    void clear() {
        pending_.clear();
        scopes_.clear();
    }

private:
    struct Pending {
        Scope* scope;
        Ids ids;
        Assign assign;
        SceneLocation where;
    };
    std::deque<Scope> scopes_;
    std::vector<Pending> pending_;
};

}  // namespace douse
