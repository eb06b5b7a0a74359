#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace douse {

enum class LogLevel { Info, Warning, Error };

// The game's log: info, warning and error lines. Lines go to stderr (errors and warnings
// always, info unless quiet) and to every installed sink, so tests can capture them.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void info(std::string_view message);
    static void warning(std::string_view message);
    static void error(std::string_view message);
    static void write(LogLevel level, std::string_view message);

    static int addSink(Sink sink);
    static void removeSink(int id);
    // Info lines are not echoed to stderr (headless runs and tests).
    static void setQuiet(bool quiet);
    // No line is echoed to stderr; sinks still get every line (fuzzing, where millions of bad
    // inputs are each logged).
    static void setEchoToStderr(bool echo);
    static const char* levelName(LogLevel level);
    // Outside text as a log line may quote it: control characters shown as '?', so a value
    // cannot break or forge a line.
    static std::string printable(std::string_view text);
};

}  // namespace douse
