#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

namespace douse {

// Where in a scene or template file something went wrong. Empty parts are left out of the
// message, so the same type serves for file-level, object-level and field-level problems.
// The file and component names are views: of the file being built and of its text, which
// outlive every location made while building it (a SceneError keeps only its message), so
// that a run-time template instance does not copy them for every object and component.
struct SceneLocation {
    std::string_view file{};       // as shown to the developer, e.g. "content/Scenes/fall_3.json"
    std::string object{};          // names from the scene root joined by "/"
    std::string_view component{};  // registered type name
    std::string field{};

    SceneLocation withComponent(std::string_view name) const;
    SceneLocation withField(std::string name) const;
    // file: object "a/b": component "T": field "f"
    std::string describe() const;
};

// A scene or template file that cannot be built. The message names the file, the object path
// and the field, e.g.
//   content/Scenes/fall_3.json: object "sprites/box1": component "Rigidbody2D": field "mass": expected a number
class SceneError : public std::runtime_error {
public:
    SceneError(const SceneLocation& where, std::string_view problem);

    const std::string& problem() const { return problem_; }

private:
    std::string problem_;
};

}  // namespace douse
