/*
 * Writes a run to a text file while it is played: version, launch options and start files first,
 * then one JSON line per event, and a closing line from finish or from the crash handler. start
 * writes the header and installs the handler; after that beginFrame has to come before a frame's
 * events, because each event is stamped with the frame set last. A signal handler is given no
 * object, so the descriptor, frame and message it needs are globals, which serve one recorder at a
 * time.
 */
#include "game/app/RunRecorder.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/platform/AppInfo.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/render/Screen.h"
#include "game/app/Base64.h"

namespace douse {
namespace fs = std::filesystem;

namespace {

constexpr double kMaxReferencePixel = 1e5;  // what a script may hold

// ---- the crash handler: only async-signal-safe calls (write, sigaction, raise)

std::atomic<int64_t> crashFrame{0};
// -1 means there is no recording to add to; the handler then writes only to stderr.
int crashFd = -1;
// Filled when the handler is installed, because building a string inside a signal handler could
// allocate memory, which is not allowed there.
char crashMessage[1024];
size_t crashMessageLength = 0;
constexpr int kCrashSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
// Entry i belongs to kCrashSignals[i]; saving and restoring both rely on this order.
struct sigaction previousActions[std::size(kCrashSignals)];

// Stands in for the library's number formatting inside the signal handler. Digits come out last
// first and are then reversed: 42 is collected as "24" and written as "42". Returns the length and
// adds no terminating zero.
size_t decimal(int64_t value, char* out) {
    char digits[24];
    size_t n = 0;
    const bool negative = value < 0;
    // Negating in unsigned arithmetic also works for the smallest int64_t, whose positive value
    // does not fit in the signed type.
    uint64_t v = negative ? uint64_t(0) - uint64_t(value) : uint64_t(value);
    do digits[n++] = char('0' + v % 10); while ((v /= 10) != 0);
    size_t at = 0;
    if (negative) out[at++] = '-';
    while (n) out[at++] = digits[--n];
    return at;
}

// ::write may take only part of the text, so the loop goes on with the rest. It gives up on an
// error, since a signal handler has nowhere to report one.
void writeAll(int fd, const char* text, size_t length) {
    while (length > 0) {
        ssize_t n = ::write(fd, text, length);
        if (n <= 0) return;
        text += n;
        length -= static_cast<size_t>(n);
    }
}

void onCrash(int signal) {
    // 64 bytes are enough: the prefix has 23 characters, the number at most 20, and the newline
    // one.
    char line[64] = "# crashed before frame ";
    size_t at = std::strlen(line);
    // Frames count from 0, so a crash in frame 2310 is written as 2311, and a replay of 2311
    // frames runs 0 to 2310 and reaches the crash.
    at += decimal(crashFrame.load() + 1, line + at);
    line[at++] = '\n';
    if (crashFd >= 0) writeAll(crashFd, line, at);
    writeAll(STDERR_FILENO, crashMessage, crashMessageLength);
    // The earlier handlers go back before the raise, or the signal would come here again. It stays
    // blocked until this function returns, then reaches the earlier handler or ends the process
    // with its original cause.
    for (size_t i = 0; i < std::size(kCrashSignals); ++i) ::sigaction(kCrashSignals[i], &previousActions[i], nullptr);
    ::raise(signal);
}

void installCrashHandler(int fd, const fs::path& path) {
    // Descriptor and message are set before the handlers go in, so a crash right after finds both
    // ready.
    crashFd = fd;
    std::string message = "douse: the game crashed. Please send " + path.string() +
                          " with your bug report: `douse --replay " + path.string() + "` plays the run up to the crash.\n";
    // A very long path cuts the message short. The copy has no terminating zero, so it must be
    // used with its length.
    crashMessageLength = std::min(message.size(), sizeof crashMessage);
    std::memcpy(crashMessage, message.data(), crashMessageLength);
    struct sigaction action {};
    action.sa_handler = onCrash;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < std::size(kCrashSignals); ++i) ::sigaction(kCrashSignals[i], &action, &previousActions[i]);
}

// Restores the handlers before it clears the descriptor, so a crash in between can still write its
// line.
void removeCrashHandler() {
    for (size_t i = 0; i < std::size(kCrashSignals); ++i) ::sigaction(kCrashSignals[i], &previousActions[i], nullptr);
    crashFd = -1;
}

// ---- text

// The float's shortest decimal form when it reads back exactly, else the exact decimal value.
std::string floatText(float value) {
    char buffer[48];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    // Reads the text as a double and then narrows it, since that double rounding can land on a
    // neighbouring float. The wider form used then converts back exactly.
    if (static_cast<float>(std::strtod(std::string(buffer, end).c_str(), nullptr)) != value)
        end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value)).ptr;
    return std::string(buffer, end);
}

std::string doubleText(double value) {
    char buffer[48];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string pointText(Vec2 p) { return "[" + floatText(p.x) + ", " + floatText(p.y) + "]"; }

// Fixed-width fields from year to second make name order equal time order, and UTC keeps a time
// zone or daylight saving change from upsetting it.
std::string utcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &utc);
    return buffer;
}

// Recordings sorted oldest first (their names start with the time they began).
std::vector<fs::path> recordings(const fs::path& folder) {
    std::vector<fs::path> found;
    std::error_code ec;
    // A folder that cannot be opened gives an empty list instead of an exception.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // start deletes files from this list, so other files in the folder must not match.
        if (name.starts_with("run-") && name.ends_with(".txt")) found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

// Recording::parse accepts only these names, so dropping one makes recordings that carry it
// unreadable.
const std::vector<std::string>& RunRecorder::startFiles() {
    static const std::vector<std::string> files = {"prefs.json",         "prefs.json.bak",
                                                   "remote_config.json", "remote_config.cache.json",
                                                   "data/remote.data",   "data/banner_remote.data"};
    return files;
}

Vec2 RunRecorder::referencePoint(Vec2 screen) {
    const Vec2 r = Screen::screenToReference(screen);
    // A script holds points within 1e5 pixels; only a pointer far outside the window is moved.
    return {std::clamp<float>(r.x, -kMaxReferencePixel, kMaxReferencePixel),
            std::clamp<float>(r.y, -kMaxReferencePixel, kMaxReferencePixel)};
}

std::unique_ptr<RunRecorder> RunRecorder::start(const fs::path& dataDirectory, const std::vector<std::string>& launchOptions) {
    const fs::path folder = dataDirectory / kFolder;
    if (!Files::createDirectories(folder)) {
        Log::warning("this run is not recorded: cannot make " + folder.string());
        return nullptr;
    }
    std::vector<fs::path> old = recordings(folder);
    // Leaves room for the new recording: with 7 old ones, i + 4 < 7 removes the first 3 and keeps
    // 4. Adding on the left avoids old.size() - 4, which would wrap around for a shorter list.
    for (size_t i = 0; i + (kRecordingsKept - 1) < old.size(); ++i) Files::remove(old[i]);

    std::error_code ec;
    // The process id keeps two runs begun in the same second apart. The absolute path lets the
    // crash message name the file whatever the current folder is.
    const fs::path path = fs::absolute(folder / ("run-" + utcStamp() + "-" + std::to_string(::getpid()) + ".txt"), ec);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::warning("this run is not recorded: cannot write " + path.string());
        return nullptr;
    }
    std::unique_ptr<RunRecorder> recorder(new RunRecorder(path, fd));
    recorder->write("# A recorded run of douse. Play it again with: douse --replay " + path.filename().string() +
                    " (add --headless to play it without a window).");
    recorder->write("# version " + AppInfo::version());
    // dump() without an indent stays on one line and escapes line breaks, as the line-by-line
    // reader needs.
    recorder->write("# options " + nlohmann::json(launchOptions).dump());
    // The files are read now, so start has to be called before the run changes them. Missing ones
    // are left out, and base64 keeps any bytes on one line.
    for (const std::string& name : startFiles())
        if (auto text = Files::exists(dataDirectory / name) ? Files::readAllText(dataDirectory / name) : std::nullopt)
            recorder->write("# file " + name + " " + base64Encode(*text));
    installCrashHandler(fd, path);
    return recorder;
}

RunRecorder::RunRecorder(fs::path path, int fd)
    : path_(std::move(path)), fd_(fd), width_(Screen::outputWidth()), height_(Screen::outputHeight()) {}

// The handler must let go of the descriptor before it is closed, or a later crash could write into
// another file that was given the same number. The check leaves a newer recorder's handler alone.
RunRecorder::~RunRecorder() {
    if (crashFd == fd_) removeCrashHandler();
    if (fd_ >= 0) ::close(fd_);
}

// Line and newline go out in one call with no buffer in the process, so what was written outlives
// a crash.
void RunRecorder::write(const std::string& line) {
    const std::string text = line + "\n";
    writeAll(fd_, text.data(), text.size());
}

// The action is the inside of a JSON object without braces: "key": "back" at frame 120 becomes
// {"frame": 120, "key": "back"}.
void RunRecorder::event(const std::string& action) {
    write("{\"frame\": " + std::to_string(frame_) + ", " + action + "}");
}

void RunRecorder::beginFrame(int64_t frame) {
    frame_ = frame;
    crashFrame = frame;
}

Vec2 RunRecorder::input(Input::Feed feed, Vec2 screen) {
    using F = Input::Feed;
    // A resize comes before the input that followed it, which the new size turned into pixels.
    this->screen(Screen::outputWidth(), Screen::outputHeight());
    const char* action = feed == F::Down ? "press" : feed == F::Up ? "release" : held_ ? "move" : nullptr;
    if (feed == F::Down) held_ = true;
    if (feed == F::Up) held_ = false;
    // Comes before action is used, because a back key while the pointer is held has picked "move"
    // above.
    if (feed == F::Back) {
        event("\"key\": \"back\"");
        return screen;
    }
    // A move with no button held is not recorded, so its point goes back unchanged.
    if (!action) return screen;
    // The game sees what the replay will feed: the recorded point turned back into pixels.
    const Vec2 recorded = referencePoint(screen);
    event("\"" + std::string(action) + "\": " + pointText(recorded));
    return Screen::referenceToScreen(recorded);
}

void RunRecorder::background(double seconds) { event("\"background\": " + doubleText(seconds)); }
void RunRecorder::clock(double seconds) { event("\"clock\": " + doubleText(seconds)); }
void RunRecorder::screen(int width, int height) {
    // The size starts as the one at launch, which the options already carry, and input calls this
    // for every feed, so only a real change is written.
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    event("\"screen\": [" + std::to_string(width) + ", " + std::to_string(height) + "]");
}

void RunRecorder::finish(int64_t frames) {
    if (finished_) return;
    finished_ = true;
    write("# end after " + std::to_string(frames) + " frames");
}

}  // namespace douse
