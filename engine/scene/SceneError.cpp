/*
 * Builds the text of scene errors: a SceneLocation joins its non-empty parts into a prefix, and
 * SceneError puts the problem after it.
 */
#include "engine/scene/SceneError.h"

namespace douse {

SceneLocation SceneLocation::withComponent(std::string_view name) const {
    SceneLocation out = *this;
    out.component = name;
    // The old field belonged to another component or to the object itself.
    out.field.clear();
    return out;
}

SceneLocation SceneLocation::withField(std::string name) const {
    SceneLocation out = *this;
    out.field = std::move(name);
    return out;
}

std::string SceneLocation::describe() const {
    std::string out(file);
    auto part = [&out](std::string_view kind, std::string_view value) {
        if (value.empty()) return;
        // With no file the text starts at the first part, without a leading colon.
        if (!out.empty()) out += ": ";
        out.append(kind).append(" \"").append(value).append("\"");
    };
    part("object", object);
    part("component", component);
    part("field", field);
    return out;
}

namespace {

std::string message(const SceneLocation& where, std::string_view problem) {
    std::string out = where.describe();
    if (!out.empty()) out += ": ";
    out += problem;
    return out;
}

}  // namespace

// what() carries the location and the problem; problem() gives the problem alone.
SceneError::SceneError(const SceneLocation& where, std::string_view problem)
    : std::runtime_error(message(where, problem)), problem_(problem) {}

}  // namespace douse
