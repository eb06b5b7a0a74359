#pragma once
#include <filesystem>

namespace douse {

// A fresh folder under the system's temporary folder, removed with its contents when this
// goes, and by ExitCleanup when the process stops without unwinding.
class TemporaryDirectory {
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    // Empty when the folder could not be made.
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    int cleanup_ = 0;
};

}  // namespace douse
