/*
 * Turns recorder events into log lines and parses a whole log back into takes. read feeds every
 * line to one Reader, which looks for a mark and adds to the newest take, so line order carries
 * meaning: a level line opens a take, steps join it, and a balloon line completes the step before
 * it. A damaged line becomes a problem entry and reading goes on. Writers and Reader share the
 * mark constants, so a changed mark no longer matches older logs.
 */
#include "game/hints/HintLog.h"

#include <charconv>
#include <cmath>

namespace douse::hintlog {
namespace {

constexpr std::string_view kStepMark = "zph:hint:";
constexpr std::string_view kLevelMark = "hint recorder: level ";
constexpr std::string_view kBalloonMark = "hint recorder: balloon of generator ";
// Far beyond any level: a larger number is a damaged line, not a step.
constexpr int32_t kMaxIndex = 100000;
// A step the recording would refuse is a damaged line too.
constexpr float kMaxTime = static_cast<float>(HintBeanList::kMaxTime);

// A float as its shortest decimal form: 4.25 -> "4.25", 1 -> "1".
std::string floatText(float value) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc{} ? std::string(buf, end) : std::to_string(value);
}

// Only the tail is cut. A log with Windows line ends leaves a '\r' after the last number, and the
// parsers below would refuse it because they insist on using up the whole text.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// The whole of text as an integer in [lo, hi].
bool parseInt(std::string_view text, int32_t lo, int32_t hi, int32_t& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    // Checking p == end refuses trailing characters: "12x" parses as 12 but stops before the x.
    // out may already have been written when this returns false, so callers use it only on
    // success.
    return ec == std::errc{} && p == end && out >= lo && out <= hi;
}

bool parseTime(std::string_view text, float& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    // from_chars also reads "inf" and "nan", hence the finite test beside the range.
    return ec == std::errc{} && p == end && std::isfinite(out) && out >= 0 && out <= kMaxTime;
}

class Reader {
public:
    Reading reading;

    void line(std::string_view text, int number) {
        text = trimmed(text);
        // Passing on only the text after the mark drops whatever prefix the log put in front of
        // it.
        if (size_t at = text.find(kStepMark); at != std::string_view::npos) step(text.substr(at + kStepMark.size()), number);
        else if (size_t at = text.find(kLevelMark); at != std::string_view::npos) level(text.substr(at + kLevelMark.size()), number);
        else if (size_t at = text.find(kBalloonMark); at != std::string_view::npos) balloon(text.substr(at + kBalloonMark.size()), number);
    }

private:
    void problem(int number, const std::string& what) {
        reading.problems.push_back("line " + std::to_string(number) + ": " + what);
    }

    void level(std::string_view name, int number) {
        if (name.empty()) return problem(number, "a level line without a level");
        // The take is opened before any step is known, so it may stay empty; lastTake passes over
        // such takes.
        reading.takes.push_back({std::string(name), number, number, {}});
    }

    void step(std::string_view rest, int number) {
        size_t colon = rest.find(':');
        HintBean bean;
        // "3:4.25" splits at the first colon into index 3 and time 4.25. An index of -1 is let
        // through as a balloon step, while -2 is refused.
        if (colon == std::string_view::npos || !parseInt(rest.substr(0, colon), -1, kMaxIndex, bean.index) ||
            !parseTime(rest.substr(colon + 1), bean.time))
            return problem(number, "not a step (\"" + std::string(kStepMark) + "INDEX:TIME\"): " + std::string(rest));
        // For a step with index -1 this means the generator is still unknown; balloon fills it in,
        // and read reports the steps where it never did.
        bean.indexBalloonGen = -1;
        if (reading.takes.empty()) reading.takes.push_back({"", number, number, {}});
        Take& take = reading.takes.back();
        take.recording.hints.push_back(bean);
        take.lastLine = number;
    }

    void balloon(std::string_view rest, int number) {
        int32_t generator = 0;
        if (!parseInt(rest, 0, kMaxIndex, generator)) return problem(number, "not a generator number: " + std::string(rest));
        HintBean* last = reading.takes.empty() || reading.takes.back().recording.hints.empty()
                             ? nullptr
                             : &reading.takes.back().recording.hints.back();
        // A balloon number fits only a step that has index -1 and no generator yet, so a second
        // balloon line in a row is reported instead of overwriting the first.
        if (!last || last->index != -1 || last->indexBalloonGen != -1)
            return problem(number, "a balloon line that follows no step on a balloon");
        last->indexBalloonGen = generator;
        reading.takes.back().lastLine = number;
    }
};

}  // namespace

std::string stepLine(int32_t index, float time) {
    return std::string(kStepMark) + std::to_string(index) + ":" + floatText(time);
}

std::string levelLine(const std::string& scene) { return std::string(kLevelMark) + scene; }

std::string balloonLine(int32_t generator) { return std::string(kBalloonMark) + std::to_string(generator); }

Reading read(std::string_view log) {
    Reader reader;
    int number = 0;
    // A closing newline leaves the log empty and ends the loop, and a last line without one leaves
    // by the break, so "a\nb" and "a\nb\n" both count two lines.
    while (!log.empty()) {
        size_t end = log.find('\n');
        reader.line(log.substr(0, end), ++number);
        if (end == std::string_view::npos) break;
        log.remove_prefix(end + 1);
    }
    // A balloon step whose generator line is missing cannot be played back.
    for (const Take& take : reader.reading.takes)
        for (size_t i = 0; i < take.recording.hints.size(); ++i)
            if (take.recording.hints[i].index == -1 && take.recording.hints[i].indexBalloonGen == -1)
                reader.reading.problems.push_back("take of " + (take.level.empty() ? std::string("an unnamed level") : take.level) +
                                                  " from line " + std::to_string(take.firstLine) + ": step " +
                                                  std::to_string(i) + " names no object");
    // The result is a member of the local Reader, so without the move it would be copied.
    return std::move(reader.reading);
}

const Take* lastTake(const Reading& reading, const std::string& level) {
    // Searching from the back gives the newest take when a level was recorded several times. The
    // pointer leads into reading.takes and holds only while that vector lives unchanged.
    for (auto it = reading.takes.rbegin(); it != reading.takes.rend(); ++it)
        if ((level.empty() || it->level == level) && !it->recording.hints.empty()) return &*it;
    return nullptr;
}

}  // namespace douse::hintlog
