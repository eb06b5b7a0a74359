/*
 * Reads, writes, replaces and removes whole files. Both forms of writeAtomically go through
 * replaceAtomically, which builds the new content in a neighbouring file and renames it only once
 * writeFile has synced it. A Report travels with that work and decides whether a failure is logged
 * or added to the caller's text.
 */
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "engine/platform/Log.h"

namespace douse {
namespace fs = std::filesystem;

namespace {

// Where failures go: the log, or (off the main thread) a text for the caller to report.
struct Report {
    // Not owned; null means the log.
    std::string* problems = nullptr;
    void failure(LogLevel level, std::string_view what, const fs::path& path, int err) const {
        // The reentrant form of strerror: the same words, safe on any thread.
        std::string line = std::string(what) + " " + path.string() + ": " + std::generic_category().message(err);
        if (!problems) {
            Log::write(level, line);
            return;
        }
        if (!problems->empty()) *problems += "\n";
        *problems += line;
    }
};

void logFailure(LogLevel level, std::string_view what, const fs::path& path, int err) {
    Report{}.failure(level, what, path, err);
}

// Writes text to a fresh file; with durable set the data is on disk before returning.
bool writeFile(const fs::path& path, std::string_view text, bool durable, const Report& report = {}) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        report.failure(LogLevel::Error, "cannot open for writing", path, errno);
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // fwrite may leave data in the stream's buffer, so a full disk can show up only here; fflush
    // must also come before fsync, which sees just what the kernel has been given.
    ok = std::fflush(file) == 0 && ok;
    int err = ok ? 0 : errno;
    if (ok && durable && ::fsync(fileno(file)) != 0) {
        ok = false;
        err = errno;
    }
    // The file is closed on failure too, but an earlier error keeps its own reason.
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) report.failure(LogLevel::Error, "cannot write", path, err);
    return ok;
}

// Makes a rename inside dir durable: the directory entry itself must reach the disk.
void syncDirectory(const fs::path& dir, const Report& report) {
    // A bare file name has an empty parent path, which stands for the current directory.
    const fs::path target = dir.empty() ? fs::path(".") : dir;
    int fd = ::open(target.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        report.failure(LogLevel::Warning, "cannot open directory to sync", target, errno);
        return;
    }
    if (::fsync(fd) != 0) report.failure(LogLevel::Warning, "cannot sync directory", target, errno);
    ::close(fd);
}

bool replaceAtomically(const fs::path& path, std::string_view text, const Report& report) {
    fs::path temp = path;
    // The temp file shares path's directory, because rename cannot move a file across file
    // systems: "a/b.json" is built as "a/b.json.tmp".
    temp += ".tmp";
    if (!writeFile(temp, text, true, report)) {
        std::error_code ec;
        fs::remove(temp, ec);
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        // errno is passed on before the cleanup below, whose own calls could change it.
        report.failure(LogLevel::Error, "cannot replace", path, errno);
        std::error_code ec;
        fs::remove(temp, ec);
        return false;
    }
    // By now the new content is in place, so a failed sync is only a warning and the result stays
    // true.
    syncDirectory(path.parent_path(), report);
    return true;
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
    // fclose may change errno, so the reason is kept first.
    const int err = errno;
    std::fclose(file);
    if (failed) {
        logFailure(LogLevel::Warning, "cannot read", path, err);
        return std::nullopt;
    }
    return text;
}

bool Files::writeAllText(const fs::path& path, std::string_view text) { return writeFile(path, text, false); }

bool Files::writeAtomically(const fs::path& path, std::string_view text) { return replaceAtomically(path, text, {}); }

bool Files::writeAtomically(const fs::path& path, std::string_view text, std::string& problems) {
    return replaceAtomically(path, text, Report{&problems});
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
    // The answer depends on what is there now, not on ec, so a directory that already existed
    // counts as success.
    if (fs::is_directory(path, statError)) return true;
    Log::error("cannot create directory " + path.string() + (ec ? ": " + ec.message() : std::string()));
    return false;
}

}  // namespace douse
