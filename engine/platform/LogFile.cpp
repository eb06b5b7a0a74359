/*
 * Mirrors warnings and errors into a size-limited file through a Log sink. size_ keeps a running
 * count of bytes, so rotateIfFull need not ask the disk at each line.
 */
#include "engine/platform/LogFile.h"

#include <system_error>

#include "engine/platform/Log.h"

namespace douse {
namespace fs = std::filesystem;

LogFile::LogFile(fs::path path, uint64_t maxBytes) : path_(std::move(path)), maxBytes_(maxBytes) {
    std::error_code ec;
    const auto existing = fs::file_size(path_, ec);
    size_ = ec ? 0 : existing;
    rotateIfFull();
    // rotateIfFull has already opened a fresh file if the old one was full.
    if (!out_.is_open()) out_.open(path_, std::ios::app);
    sink_ = Log::addSink([this](LogLevel level, std::string_view line) {
        if (level != LogLevel::Info) write(Log::levelName(level), line);
    });
}

// The sink holds this, so it must go before the members do.
LogFile::~LogFile() { Log::removeSink(sink_); }

void LogFile::write(const char* level, std::string_view line) {
    std::lock_guard lock(mutex_);
    if (!out_) return;
    out_ << "[" << level << "] " << line << "\n";
    out_.flush();
    // The 4 is "[", "] " and the newline: level "error" with a 10-character line adds 5 + 10 + 4 =
    // 19.
    size_ += line.size() + std::char_traits<char>::length(level) + 4;
    rotateIfFull();
}

void LogFile::rotateIfFull() {
    if (size_ < maxBytes_) return;
    out_.close();
    std::error_code ec;
    fs::path old = path_;
    old += ".1";
    fs::rename(path_, old, ec);
    out_.open(path_, std::ios::trunc);
    size_ = 0;
}

}  // namespace douse
