#pragma once
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace douse::test {

// A fresh directory under the system temp dir, removed with everything in it afterwards.
class TempDir {
public:
    explicit TempDir(const std::string& tag) {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("douse-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// A file's whole text; "" when it cannot be read (what a failed run left behind, for a message).
inline std::string readFile(const std::filesystem::path& path) { return Files::readAllText(path).value_or(""); }

// Collects log lines while alive.
class LogCapture {
public:
    LogCapture() {
        id_ = Log::addSink([this](LogLevel level, std::string_view message) {
            std::lock_guard lock(mutex_);
            lines_.emplace_back(level, std::string(message));
        });
    }
    ~LogCapture() { Log::removeSink(id_); }

    int count(LogLevel level) const {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (auto& [l, m] : lines_) n += l == level;
        return n;
    }
    bool has(LogLevel level, const std::string& fragment) const { return countOf(level, fragment) > 0; }
    int countOf(LogLevel level, const std::string& fragment) const {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (auto& [l, m] : lines_) n += l == level && m.find(fragment) != std::string::npos;
        return n;
    }
    // The warnings and errors as the game's log file holds them: "[error] ..." a line.
    std::string fileText() const {
        std::lock_guard lock(mutex_);
        std::string out;
        for (auto& [l, m] : lines_)
            if (l != LogLevel::Info) out += std::string("[") + Log::levelName(l) + "] " + m + "\n";
        return out;
    }

private:
    int id_;
    mutable std::mutex mutex_;
    std::vector<std::pair<LogLevel, std::string>> lines_;
};

}  // namespace douse::test
