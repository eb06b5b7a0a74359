/*
 * Takes the last recorded take of a level out of a log and writes it as JSON. The log is read
 * whole and parsed, parse problems are reported without ending the run, and the chosen take is
 * checked before it is written. The JSON goes to out or to a file, while all remarks go to
 * messages, so the two never mix. Each early exit returns 1.
 */
#include "game/tools/HintFromLog.h"

#include <ostream>

#include "engine/platform/Files.h"
#include "game/hints/HintLog.h"

namespace douse {
namespace {

// One of the two indices is enough to name an object; a step fails only when both are -1. A
// recording without steps passes.
bool namesEveryObject(const HintBeanList& recording) {
    for (const HintBean& step : recording.hints)
        if (step.index == -1 && step.indexBalloonGen == -1) return false;
    return true;
}

int takesOf(const hintlog::Reading& reading, const std::string& level) {
    int n = 0;
    // The condition adds 1 or 0, so takes of other levels and takes without taps are not counted.
    for (const hintlog::Take& take : reading.takes) n += take.level == level && !take.recording.hints.empty();
    return n;
}

}  // namespace

int hintFromLog(const std::string& logPath, const std::string& scene, const std::string& outPath, std::ostream& out,
                std::ostream& messages) {
    auto text = Files::readAllText(logPath);
    if (!text) {
        messages << "douse: cannot read the log \"" << logPath << "\"\n";
        return 1;
    }
    const hintlog::Reading reading = hintlog::read(*text);
    for (const std::string& problem : reading.problems) messages << logPath << ": " << problem << "\n";
    const hintlog::Take* take = hintlog::lastTake(reading, scene);
    if (!take) {
        messages << "douse: " << logPath << " holds no recorded taps" << (scene.empty() ? "" : " of " + scene)
                 << " (switch the test mode on in the settings, then play the level)\n";
        return 1;
    }
    const std::string level = take->level.empty() ? "an unnamed level" : take->level;
    messages << "took lines " << take->firstLine << "-" << take->lastLine << " of " << logPath << ": " << level << ", "
             << take->recording.hints.size() << " tap" << (take->recording.hints.size() == 1 ? "" : "s");
    // Counts by the level of the chosen take, not by scene, which may be empty.
    if (int takes = takesOf(reading, take->level); takes > 1) messages << " (the last of " << takes << " takes)";
    messages << "\n";
    // Checked before any output, so a rejected take leaves an existing file at outPath untouched.
    if (!namesEveryObject(take->recording)) {
        messages << "douse: that take has a step that names no object; nothing written\n";
        return 1;
    }
    const std::string json = take->recording.toJson() + "\n";
    if (outPath.empty()) out << json;
    else if (!Files::writeAllText(outPath, json)) {
        messages << "douse: cannot write \"" << outPath << "\"\n";
        return 1;
    }
    out.flush();
    // An unnamed level has nothing to pass to the command, so the hint is left out.
    if (!take->level.empty()) messages << "check it with: douse --check-level " << take->level << "\n";
    return 0;
}

}  // namespace douse
