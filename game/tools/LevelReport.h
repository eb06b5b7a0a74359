#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "game/tools/LevelAnalysis.h"
#include "game/tools/LevelFacts.h"
#include "game/tools/LevelRules.h"
#include "game/tools/WorkerPool.h"

namespace douse {

class Engine;

struct ReportOptions {
    std::string scene;           // one level (a catalogue scene or a scene file); empty: the whole catalogue
    int tries = AnalysisSettings::kDefaultTries;  // random plays per level
    std::string exceptionsPath;  // the levels allowed to break rules for now; empty: none
};

// `douse --level-report`: measures every level of the catalogue (or one), prints a block per
// level in catalogue order and a summary, and checks the rules. Exit code 0 when every level
// keeps them or is excused by the exceptions file (and the file lists nothing that is no
// longer broken), 1 otherwise, 2 when the exceptions file cannot be used. The measurements
// run as jobs, spread over worker processes; how long it took goes to `timing`.
int levelReport(Engine& engine, const ReportOptions& options, const WorkerSetup& workers, std::ostream& out,
                std::ostream& timing);

// A worker's side: measures the part of a level a job names and answers with the facts.
std::string levelReportJob(Engine& engine, const std::string& job);

// How one level stands against the rules and the exceptions file.
struct LevelVerdict {
    std::vector<RuleBreak> broken;
    std::vector<Rule> excused;      // broken, and listed for the level
    std::vector<Rule> unexcused;    // broken, not listed
    std::vector<Rule> stale;        // listed, but no longer broken

    bool ok() const { return unexcused.empty() && stale.empty(); }
    static LevelVerdict of(const LevelFacts& facts, const RuleExceptions* exceptions);
};

// The text of one level's block and of the summary of many.
std::string formatLevel(const LevelFacts& facts, const LevelVerdict& verdict);
std::string formatSummary(const std::vector<LevelFacts>& levels, const std::vector<LevelVerdict>& verdicts,
                          const RuleExceptions* exceptions);

}  // namespace douse
