/*
 * Sends each line to stderr, if the echo settings allow, and then to the installed sinks. The
 * settings, the sinks and their ids share one mutex, held only to read or change them.
 */
#include "engine/platform/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace douse {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
    bool quiet = false;
    bool echo = true;
};

LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

std::string Log::printable(std::string_view text) {
    std::string shown(text);
    // The cast makes bytes from 0x80 up count as large, not negative, so UTF-8 letters pass
    // unchanged while a newline becomes '?'.
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < ' ' || c == 0x7f) c = '?';
    return shown;
}

const char* Log::levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::write(LogLevel level, std::string_view message) {
    std::vector<std::pair<int, Sink>> sinks;
    bool quiet, echo;
    {
        std::lock_guard lock(state().mutex);
        // The sinks are copied here and called after the lock is released, so one that calls
        // addSink or removeSink does not block on a mutex its own thread still holds; a change it
        // makes shows from the next line.
        sinks = state().sinks;
        quiet = state().quiet;
        echo = state().echo;
    }
    if (echo && (!quiet || level != LogLevel::Info))
        std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(message.size()), message.data());
    for (auto& [id, sink] : sinks) sink(level, message);
}

void Log::info(std::string_view message) { write(LogLevel::Info, message); }
void Log::warning(std::string_view message) { write(LogLevel::Warning, message); }
void Log::error(std::string_view message) { write(LogLevel::Error, message); }

int Log::addSink(Sink sink) {
    std::lock_guard lock(state().mutex);
    int id = state().nextId++;
    state().sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::removeSink(int id) {
    std::lock_guard lock(state().mutex);
    std::erase_if(state().sinks, [id](auto& s) { return s.first == id; });
}

void Log::setQuiet(bool quiet) {
    std::lock_guard lock(state().mutex);
    state().quiet = quiet;
}

void Log::setEchoToStderr(bool echo) {
    std::lock_guard lock(state().mutex);
    state().echo = echo;
}

}  // namespace douse
