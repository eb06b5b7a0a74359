#include "engine/platform/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "engine/platform/Log.h"

namespace douse {
namespace fs = std::filesystem;

namespace {

void logFailure(LogLevel level, std::string_view what, const fs::path& path, int err) {
    Log::write(level, std::string(what) + " " + path.string() + ": " + std::strerror(err));
}

// Writes text to a fresh file; with durable set the data is on disk before returning.
bool writeFile(const fs::path& path, std::string_view text, bool durable) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        logFailure(LogLevel::Error, "cannot open for writing", path, errno);
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    ok = std::fflush(file) == 0 && ok;
    int err = ok ? 0 : errno;
    if (ok && durable && ::fsync(fileno(file)) != 0) {
        ok = false;
        err = errno;
    }
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) logFailure(LogLevel::Error, "cannot write", path, err);
    return ok;
}

// Makes a rename inside dir durable: the directory entry itself must reach the disk.
void syncDirectory(const fs::path& dir) {
    const fs::path target = dir.empty() ? fs::path(".") : dir;
    int fd = ::open(target.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        logFailure(LogLevel::Warning, "cannot open directory to sync", target, errno);
        return;
    }
    if (::fsync(fd) != 0) logFailure(LogLevel::Warning, "cannot sync directory", target, errno);
    ::close(fd);
}

}  // namespace

std::optional<std::string> Files::readAllText(const fs::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        logFailure(LogLevel::Warning, "cannot read", path, errno);
        return std::nullopt;
    }
    std::string text;
    char buffer[16384];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
    const bool failed = std::ferror(file) != 0;
    const int err = errno;
    std::fclose(file);
    if (failed) {
        logFailure(LogLevel::Warning, "cannot read", path, err);
        return std::nullopt;
    }
    return text;
}

bool Files::writeAllText(const fs::path& path, std::string_view text) { return writeFile(path, text, false); }

bool Files::writeAtomically(const fs::path& path, std::string_view text) {
    fs::path temp = path;
    temp += ".tmp";
    if (!writeFile(temp, text, true)) {
        std::error_code ec;
        fs::remove(temp, ec);
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        logFailure(LogLevel::Error, "cannot replace", path, errno);
        std::error_code ec;
        fs::remove(temp, ec);
        return false;
    }
    syncDirectory(path.parent_path());
    return true;
}

bool Files::exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Files::remove(const fs::path& path) {
    std::error_code ec;
    const bool removed = fs::remove(path, ec);
    if (ec) Log::warning("cannot remove " + path.string() + ": " + ec.message());
    return removed;
}

bool Files::createDirectories(const fs::path& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    std::error_code statError;
    if (fs::is_directory(path, statError)) return true;
    Log::error("cannot create directory " + path.string() + (ec ? ": " + ec.message() : std::string()));
    return false;
}

}  // namespace douse
