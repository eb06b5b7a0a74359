#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace douse {

// Standard base64 (RFC 4648, with padding): how a recording carries the data files, byte for byte.
std::string base64Encode(std::string_view bytes);
// nullopt for text that is not base64.
std::optional<std::string> base64Decode(std::string_view text);

}  // namespace douse
