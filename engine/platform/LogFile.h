#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace douse {

// Appends the warnings and errors of the run to a file (douse.log in the data folder). Once
// the file passes maxBytes it is renamed to "<file>.1", replacing the older one, and a new file
// is begun: a player's folder holds at most two logs, the newest lines always in the first.
class LogFile {
public:
    static constexpr uint64_t kDefaultMaxBytes = 1u << 20;

    explicit LogFile(std::filesystem::path path, uint64_t maxBytes = kDefaultMaxBytes);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

private:
    void write(const char* level, std::string_view line);
    void rotateIfFull();

    std::filesystem::path path_;
    uint64_t maxBytes_;
    std::mutex mutex_;  // log lines may come from any thread
    std::ofstream out_;
    uint64_t size_ = 0;
    int sink_ = 0;
};

}  // namespace douse
