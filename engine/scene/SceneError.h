#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

namespace douse {

// Where in a scene or template file something went wrong. Empty parts are left out of the
// message, so the same type serves for file-level, object-level and field-level problems.
struct SceneLocation {
    std::string file{};     // as shown to the developer, e.g. "content/Scenes/fall_3.json"
    std::string object{};   // names from the scene root joined by "/"
    std::string component{};  // registered type name
    std::string field{};

    SceneLocation withComponent(std::string name) const;
    SceneLocation withField(std::string name) const;
    // file: object "a/b": component "T": field "f"
    std::string describe() const;
};

// A scene or template file that cannot be built. The message names the file, the object path
// and the field, e.g.
//   content/Scenes/fall_3.json: object "sprites/box1": component "Rigidbody2D": field "mass": expected a number
class SceneError : public std::runtime_error {
public:
    SceneError(SceneLocation where, std::string_view problem);

    const SceneLocation& where() const { return where_; }
    const std::string& problem() const { return problem_; }

private:
    SceneLocation where_;
    std::string problem_;
};

}  // namespace douse
