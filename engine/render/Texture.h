#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace douse {

// An image living in the drawing backend. Created by the backend from RGBA pixels; sprites,
// texts and particles point at it. id is the backend's handle (0: none).
struct Texture {
    uint32_t id = 0;
    int width = 0;
    int height = 0;
    std::string name;  // resource path or a description, for the recording backend and logs
    uint64_t version = 0;  // rises each time its pixels are replaced: what it shows has changed
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace douse
