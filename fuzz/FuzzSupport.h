#pragma once
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/platform/Log.h"

// Helpers shared by the fuzz targets. Each target is one reader of outside data driven by
// libFuzzer: LLVMFuzzerTestOneInput gets one input and must survive it without a crash, a
// sanitizer report, a leak or an exit.
namespace douse::fuzz {

inline std::string_view asText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Bad input is logged by design; millions of lines on stderr would drown libFuzzer's own.
inline void silenceLog() {
    static const bool done = [] {
        Log::setEchoToStderr(false);
        return true;
    }();
    (void)done;
}

// The text before the first separator line and the text after it (empty when there is none):
// one input carrying two files.
inline std::pair<std::string_view, std::string_view> splitAt(std::string_view text, std::string_view separator) {
    size_t at = text.find(separator);
    if (at == std::string_view::npos) return {text, {}};
    return {text.substr(0, at), text.substr(at + separator.size())};
}

// A folder of this process for files a reader needs on disk, in memory when /dev/shm exists.
inline const std::filesystem::path& scratchDirectory() {
    static const std::filesystem::path dir = [] {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                                                   : std::filesystem::temp_directory_path();
        std::filesystem::path made = base / ("douse-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(made, ec);
        return made;
    }();
    return dir;
}

// Empties a folder, keeping the folder itself.
inline void clearDirectory(const std::filesystem::path& dir) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) std::filesystem::remove_all(entry.path(), ec);
}

// The game's content as built beside the binaries (templates, art, texts).
inline std::filesystem::path builtContent() { return DOUSE_BUILT_CONTENT; }

}  // namespace douse::fuzz
