/*
 * Turns the command line into LaunchOptions, and LaunchOptions back into arguments for a worker
 * process. Parsing goes through the arguments once and checks each value as it is read; rules that
 * tie several flags together wait until the end, so flags may come in any order. The first problem
 * stops the parse with a message in error. What workerArguments() writes has to stay readable by
 * parseLaunchOptions().
 */
#include "game/app/LaunchOptions.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "engine/sdk/HttpClient.h"

namespace douse {
namespace {

// The whole text must be the number: "", " 5", "+5" and "12x" all fail, as does a value too large
// for 64 bits.
bool parseInt64(const std::string& text, int64_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}

bool parseDouble(const std::string& text, double& out) {
    // On empty text strtod stops where it began, which is also the end of the text, so the test
    // below would accept it.
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // Refuses trailing characters, but strtod also reads "nan" and "inf", so the caller has to
    // check the range.
    return end == text.c_str() + text.size();
}

constexpr double kMaxClock = 1e11;  // past the year 5000: nothing of ours means anything later

// Splits at the first 'x': "1080x1920" gives 1080 and 1920, while "1080x1920x2" fails because
// "1920x2" is not a number. w and h are written only when both sides pass.
bool parseScreen(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    int64_t a = 0, b = 0;
    if (!parseInt64(text.substr(0, x), a) || !parseInt64(text.substr(x + 1), b)) return false;
    // Checked while still 64 bits wide, so the casts below cannot lose anything.
    if (a < 16 || b < 16 || a > 16384 || b > 16384) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

}  // namespace

// Written by hand beside the parser: a new flag needs a line here and a branch in
// parseLaunchOptions(). --worker is accepted there but not listed, since workerArguments() adds it
// for child processes.
std::string launchUsage() {
    return "usage: douse [options]\n"
           "  --headless                 run without a window at a fixed 1/60 s step, as fast as possible\n"
           "  --data-dir DIR             saves, logs, analytics and caches (headless default: a temporary folder)\n"
           "  --resources DIR            game content (default: the content beside the binary)\n"
           "  --script FILE              input events by frame, one JSON object per line\n"
           "  --frames N                 stop after N frames\n"
           "  --clock EPOCH_SECONDS      start the local epoch clock at this value\n"
           "  --language NAME            device language (English, ChineseSimplified, ...)\n"
           "  --screen WxH               screen size in pixels (default 1080x1920)\n"
           "  --network none|wifi|cellular  network reachability (default wifi)\n"
           "  --platform NAME            running platform (default Android)\n"
           "  --remote-config URL        http(s) link the remote configuration is fetched from\n"
           "                             (\"\": the local file remote_config.json in the data folder)\n"
           "  --ad NAME=VALUE            our ad network (repeatable): fill (0..1), latency, seed,\n"
           "                             close-delay, video-length, auto-close (seconds),\n"
           "                             reward-after-close (0/1)\n"
           "  --dump-state FILE          write the final state as JSON\n"
           "  --screenshot FRAME:FILE.png  save a screenshot after that frame (repeatable)\n"
           "  --scene NAME|FILE.json     start in this scene (a path: a scene file being edited)\n"
           "  --validate-levels          replay every level's solution recording headlessly and report\n"
           "  --render-previews DIR      draw every level's preview and each section's picture into\n"
           "                             DIR/LevelImg/<section>/<n>.png and DIR/SectionImg/<section>.png\n"
           "  --check-level SCENE_OR_FILE  check one level (a catalogue scene name or a scene file)\n"
           "  --record-hint              with --scene and --script: write the recording of the\n"
           "                             script's taps ({\"hints\": [...]}) to --out FILE or stdout\n"
           "  --hint-from-log LOG        the hint recorder's lines in a game log (test mode on) to a\n"
           "                             recording: the last take of --scene (or of any level),\n"
           "                             written to --out FILE or stdout\n"
           "  --out FILE                 where --record-hint and --hint-from-log write\n"
           "  --play-solution            with --scene LEVEL: play the level's shipped solution (its\n"
           "                             solution script, else its recording's taps) as input,\n"
           "                             headless or in the window; progress on standard output\n"
           "  --replay FILE              play a recorded run again (the window records every run in\n"
           "                             <data dir>/replays/), headless or in the window\n"
           "  --frame-stats              at exit, print the frames run, drawn and left idle, and the\n"
           "                             processor time used (the process's, the main thread's) as\n"
           "                             a share of one core, and the share of the screen drawn\n"
           "  --window-drawing MODE      auto (default, or $DOUSE_WINDOW_DRAWING): on the graphics card,\n"
           "                             unless its driver draws on the processor; gpu: always on the\n"
           "                             card; software: by the processor, only where a frame changed\n"
           "  --level-report             measure every level (or --scene LEVEL): what it uses, its solution,\n"
           "                             random play, tapping everything, timing tolerance, stars,\n"
           "                             decisions; exit code 1 when a level breaks the depth, timing or\n"
           "                             star rules and is not excused by --exceptions FILE\n"
           "  --tries N                  random plays per level for --level-report (default 60)\n"
           "  --exceptions FILE          levels that may break rules for now: a scene and its rules a line\n"
           "  --jobs N                   processes for --validate-levels and --level-report\n"
           "                             (default: one per core; 1 runs every level in this process)\n"
           "  --help                     this text\n";
}

// Returns nullopt at the first argument it cannot accept, with the reason in error; on success
// error is left alone. A repeated flag overwrites its earlier value, except that --screenshot adds
// to a list and --ad applies one setting at a time.
std::optional<LaunchOptions> parseLaunchOptions(int argc, const char* const* argv, std::string& error) {
    LaunchOptions o;
    // Starts at 1 because argv[0] is the program's name.
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        // Takes the next argument as the flag's value and moves i past it, so the loop does not
        // read it as a flag. The argument is taken as it stands, even if it is empty or begins
        // with dashes; flags that cannot use an empty value test for that themselves.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = flag + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        // Holds values that are checked or converted before they are stored; it starts empty for
        // each flag.
        std::string v;
        // A whole number within [lo, hi] as the flag's value.
        auto count = [&](const char* what, int64_t lo, int64_t hi, int& out) {
            int64_t n = 0;
            if (!value(v)) return false;
            if (!parseInt64(v, n) || n < lo || n > hi) {
                error = flag + " expects a number of " + what + " from " + std::to_string(lo) + " to " +
                        std::to_string(hi) + ", got \"" + v + "\"";
                return false;
            }
            // The callers' upper limits, 256 and 100000, fit an int; a new caller has to keep hi
            // within that range too.
            out = static_cast<int>(n);
            return true;
        };
        if (flag == "--headless") {
            o.headless = true;
        } else if (flag == "--validate-levels") {
            o.validateLevels = true;
            o.headless = true;  // a check, never a window
        } else if (flag == "--render-previews") {
            if (!value(o.renderPreviewsDir)) return std::nullopt;
            // An empty folder has to be refused here, because value() only fails when there is no
            // further argument.
            if (o.renderPreviewsDir.empty()) {
                error = "--render-previews needs a folder";
                return std::nullopt;
            }
            o.headless = true;
        } else if (flag == "--check-level") {
            // Names the level in the same argument, so it does not need --scene.
            if (!value(o.checkLevel)) return std::nullopt;
            o.headless = true;
        } else if (flag == "--record-hint") {
            // Only notes the request; the scene and script it depends on may come later and are
            // checked after the loop.
            o.recordHint = true;
            o.headless = true;
        } else if (flag == "--hint-from-log") {
            if (!value(o.hintFromLog)) return std::nullopt;
            if (o.hintFromLog.empty()) {
                error = "--hint-from-log needs a log file";
                return std::nullopt;
            }
        } else if (flag == "--play-solution") {
            // Does not set headless, as playing a solution also works in the window.
            o.playSolution = true;
        } else if (flag == "--replay") {
            if (!value(o.replayPath)) return std::nullopt;
        } else if (flag == "--frame-stats") {
            o.frameStats = true;
        } else if (flag == "--window-drawing") {
            if (!value(o.windowDrawing)) return std::nullopt;
            // The option is already overwritten at this point, which does no harm: a failed parse
            // returns nullopt and drops o.
            if (o.windowDrawing != "auto" && o.windowDrawing != "gpu" && o.windowDrawing != "software") {
                error = "--window-drawing is auto, gpu or software, not \"" + o.windowDrawing + "\"";
                return std::nullopt;
            }
        } else if (flag == "--jobs") {
            int n = 0;
            // Zero is refused, as at least one process has to do the work.
            if (!count("processes", 1, 256, n)) return std::nullopt;
            o.jobs = n;
        } else if (flag == "--level-report") {
            o.levelReport = true;
            o.headless = true;
        } else if (flag == "--tries") {
            // Zero is accepted here, and means a report without random plays.
            if (!count("random plays", 0, 100000, o.tries)) return std::nullopt;
        } else if (flag == "--exceptions") {
            if (!value(o.exceptionsPath)) return std::nullopt;
        } else if (flag == "--worker") {
            // Marks a child process started with the arguments from workerArguments(). It sets
            // headless by itself, although that list also begins with --headless.
            o.worker = true;
            o.headless = true;
        } else if (flag == "--out") {
            if (!value(o.outPath)) return std::nullopt;
        } else if (flag == "--help" || flag == "-h") {
            // Only sets a flag and reads on, so a mistake in a later argument still fails the
            // parse. Printing the text is left to the caller.
            o.help = true;
        } else if (flag == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (flag == "--resources") {
            if (!value(o.resourcesDir)) return std::nullopt;
        } else if (flag == "--script") {
            if (!value(o.scriptPath)) return std::nullopt;
        } else if (flag == "--dump-state") {
            if (!value(o.dumpStatePath)) return std::nullopt;
        } else if (flag == "--language") {
            if (!value(o.language)) return std::nullopt;
        } else if (flag == "--platform") {
            if (!value(o.platform)) return std::nullopt;
            if (o.platform.empty()) {
                error = "--platform needs a name";
                return std::nullopt;
            }
        } else if (flag == "--scene") {
            if (!value(o.startScene)) return std::nullopt;
        } else if (flag == "--frames") {
            int64_t n = 0;
            if (!value(v)) return std::nullopt;
            // Kept at 64 bits, so there is no upper limit beyond what parseInt64() can hold. Zero
            // frames is a valid request.
            if (!parseInt64(v, n) || n < 0) {
                error = "--frames expects a whole number of frames, got \"" + v + "\"";
                return std::nullopt;
            }
            o.frames = n;
        } else if (flag == "--clock") {
            double t = 0;
            if (!value(v)) return std::nullopt;
            // Written as a negated range on purpose: every comparison with NaN is false, so "nan"
            // is refused here, whereas t < 0 || t > kMaxClock would let it through. The upper
            // bound also stops "inf".
            if (!parseDouble(v, t) || !(t >= 0 && t <= kMaxClock)) {
                error = "--clock expects epoch seconds (0 to 1e11), got \"" + v + "\"";
                return std::nullopt;
            }
            o.clock = t;
        } else if (flag == "--screen") {
            if (!value(v)) return std::nullopt;
            if (!parseScreen(v, o.screenWidth, o.screenHeight)) {
                error = "--screen expects WIDTHxHEIGHT in pixels, got \"" + v + "\"";
                return std::nullopt;
            }
            // Tells a size that was asked for from the default, which the numbers alone cannot do
            // when someone passes 1080x1920.
            o.screenGiven = true;
        } else if (flag == "--network") {
            if (!value(v)) return std::nullopt;
            if (v != "none" && v != "wifi" && v != "cellular") {
                error = "--network expects none, wifi or cellular, got \"" + v + "\"";
                return std::nullopt;
            }
            o.network = v;
        } else if (flag == "--remote-config") {
            if (!value(v)) return std::nullopt;
            std::string problem;
            // An empty value skips the link check because it has a meaning of its own: use the
            // local file, as the help text says.
            if (!v.empty() && !HttpClient::isSupportedUrl(v, &problem)) {
                error = "--remote-config expects an http:// or https:// link, got \"" + v + "\": " + problem;
                return std::nullopt;
            }
            o.remoteConfigUrl = v;
        } else if (flag == "--ad") {
            if (!value(v)) return std::nullopt;
            // Splits at the first '=', so "fill=0.5" gives "fill" and "0.5", and any later '='
            // stays in the value.
            auto eq = v.find('=');
            std::string adError;
            // Without an '=' apply() is not called and adError stays empty; the message then
            // leaves out the reason.
            if (eq == std::string::npos || !AdNetworkSettings::apply(v.substr(0, eq), v.substr(eq + 1), o.ads, adError)) {
                error = "--ad expects NAME=VALUE" + (adError.empty() ? std::string() : ": " + adError) + ", got \"" + v + "\"";
                return std::nullopt;
            }
        } else if (flag == "--screenshot") {
            if (!value(v)) return std::nullopt;
            // Splits at the first colon, so the path may hold more of them: "120:out/a.png" is
            // frame 120 and "out/a.png". "120:" is refused, as no path follows.
            auto colon = v.find(':');
            int64_t frame = 0;
            if (colon == std::string::npos || !parseInt64(v.substr(0, colon), frame) || frame < 0 ||
                colon + 1 >= v.size()) {
                error = "--screenshot expects FRAME:FILE.png, got \"" + v + "\"";
                return std::nullopt;
            }
            // Kept in the order given; HeadlessDriver sorts its own copy by frame.
            o.screenshots.push_back({frame, v.substr(colon + 1)});
        } else {
            error = "unknown option \"" + flag + "\"";
            return std::nullopt;
        }
    }
    // From here on the rules concern several flags at once, so they can only be judged after the
    // last argument. An empty string counts as not given.
    if (o.recordHint && (o.startScene.empty() || o.scriptPath.empty())) {
        error = "--record-hint needs --scene SCENE and --script FILE";
        return std::nullopt;
    }
    if (o.playSolution && o.startScene.empty()) {
        error = "--play-solution needs --scene LEVEL";
        return std::nullopt;
    }
    // A recording brings its own scene and input, so a second source of either would conflict with
    // it. The test does not depend on which flag came first.
    if (!o.replayPath.empty() && (!o.scriptPath.empty() || !o.startScene.empty() || o.playSolution ||
                                  !o.hintFromLog.empty())) {
        error = "--replay plays the recording's own input and scene: no --script, --scene, --play-solution or --hint-from-log";
        return std::nullopt;
    }
    // Refused rather than ignored, so that nobody waits for output that no other mode writes
    // there.
    if (!o.outPath.empty() && !o.recordHint && o.hintFromLog.empty()) {
        error = "--out is for --record-hint and --hint-from-log";
        return std::nullopt;
    }
    return o;
}

// Builds the arguments for a child process that does part of the job named by toolFlag. It hands
// on the content folder, language, screen, platform, network and clock, so that the child runs
// under the same conditions. Other options, such as --data-dir, --tries or --exceptions, are not
// included; a caller whose worker needs one has to add it.
std::vector<std::string> workerArguments(const LaunchOptions& o, const std::string& toolFlag) {
    std::vector<std::string> args = {"--headless", toolFlag, "--worker"};
    auto add = [&](const char* flag, const std::string& value) {
        args.push_back(flag);
        args.push_back(value);
    };
    // Empty means not given, so the worker falls back on its own default.
    if (!o.resourcesDir.empty()) add("--resources", o.resourcesDir);
    if (!o.language.empty()) add("--language", o.language);
    // Rebuilds the WIDTHxHEIGHT form that parseScreen() reads. It is passed even for the default
    // size, so screenGiven is set in each worker.
    add("--screen", std::to_string(o.screenWidth) + "x" + std::to_string(o.screenHeight));
    // Needs no test for empty text, because the parser refuses an empty platform.
    add("--platform", o.platform);
    add("--network", o.network);
    if (o.clock) {
        char text[64];
        // Fixed notation with six decimals: 1700000000.5 becomes "1700000000.500000", and anything
        // finer than a microsecond is rounded. The largest clock the parser accepts, 1e11, takes
        // 19 characters, well within the buffer.
        std::snprintf(text, sizeof text, "%.6f", *o.clock);
        add("--clock", text);
    }
    return args;
}

}  // namespace douse
