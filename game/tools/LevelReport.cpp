/*
 * Measures one level or the whole catalogue, judges each level against the rules and prints the
 * findings. levelReport cuts each level into jobs, which run in worker processes or, failing that,
 * one after another in this process. A job travels as a line of text that levelReportJob parses
 * and answers with facts as JSON. The answers are merged per level, and the level is judged and
 * printed once its last job is in. The summary over the catalogue comes at the end, when the facts
 * and verdicts are complete.
 */
#include "game/tools/LevelReport.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <ostream>
#include <set>
#include <sstream>

#include "engine/platform/Files.h"
#include "game/flow/LevelManager.h"
#include "game/tools/LevelCheck.h"

namespace douse {
namespace {

using Part = LevelFacts::Part;
// A level's measurements in jobs of a few dozen runs each, so that one level alone (a
// designer's check) keeps a dozen cores busy too.
constexpr int kTriesPerJob = 10;
constexpr int kStepsTimedAlone = 3;  // one job a step for the first three, one for the rest

// These names go into the job text, and partNamed reads them back through this same function, so
// both directions stay in step.
const char* partName(Part p) {
    switch (p) {
        case Part::Base: return "base";
        case Part::Decisions: return "decisions";
        case Part::Together: return "together";
        case Part::Alone: return "alone";
        case Part::Random: return "random";
    }
    return "base";
}

// Tries the parts listed here one by one. A new part has to join the list, or levelReportJob
// refuses its jobs as malformed.
std::optional<Part> partNamed(const std::string& name) {
    for (Part p : {Part::Base, Part::Decisions, Part::Together, Part::Alone, Part::Random})
        if (name == partName(p)) return p;
    return std::nullopt;
}

// The level index is not part of the text sent to a worker; levelReport gets it back from its own
// job list by the job's number.
struct Job {
    size_t level = 0;
    Part part = Part::Base;
    int first = 0, count = 0;  // the tries, or the steps timed alone
    std::string sceneOrFile;

    // "<part> <first> <count> <scene or file>": the scene goes last, a path may hold spaces.
    std::string text() const {
        // For example "random 10 10 x_1" for tries 10 to 19 of scene x_1.
        return std::string(partName(part)) + " " + std::to_string(first) + " " + std::to_string(count) + " " +
               sceneOrFile;
    }
};

// With 25 tries a level gets 10 jobs: three for the single parts, four for the steps timed alone
// (0, 1, 2 and the rest from 3), and three random ones of 10, 10 and 5 tries. With 0 tries there
// are no random jobs.
std::vector<Job> jobsFor(const std::vector<std::string>& levels, int tries) {
    std::vector<Job> jobs;
    for (size_t i = 0; i < levels.size(); ++i) {
        for (Part p : {Part::Base, Part::Decisions, Part::Together}) jobs.push_back({i, p, 0, 0, levels[i]});
        for (int step = 0; step <= kStepsTimedAlone; ++step)
            jobs.push_back({i, Part::Alone, step, step < kStepsTimedAlone ? 1 : 0, levels[i]});
        for (int first = 0; first < tries; first += kTriesPerJob)
            jobs.push_back({i, Part::Random, first, std::min(kTriesPerJob, tries - first), levels[i]});
    }
    return jobs;
}

LevelFacts measure(Engine& engine, const Job& job) {
    return measureLevelPart(engine, job.sceneOrFile, job.part, job.first, job.count);
}

// Stands in for a part that gave no facts, so that the level's count of open parts still reaches
// zero and the reason shows up as its problem. The scene name is worked out from the job, because
// the exceptions are looked up by it.
LevelFacts failedPart(const Job& job, const std::string& why) {
    LevelFacts f;
    f.part = job.part;
    f.scene = LevelTarget::of(job.sceneOrFile).scene;
    f.problem = "measuring its " + std::string(partName(job.part)) + " part failed: " + why;
    return f;
}

std::string fixed1(float v) {
    char t[32];
    std::snprintf(t, sizeof t, "%.1f", v);
    return t;
}

// A whole of 0 gives "0 %" instead of a division by zero. 1 of 8 is 12.5 and rounds to "13 %".
std::string percent(int part, int whole) {
    return std::to_string(whole ? static_cast<int>(std::lround(100.0 * part / whole)) : 0) + " %";
}

std::string joined(const std::vector<std::string>& items, const char* empty = "none") {
    if (items.empty()) return empty;
    std::string s;
    for (auto& i : items) s += (s.empty() ? "" : ", ") + i;
    return s;
}

// 3 early and 12 late give "-3..+12".
std::string signedFrames(int early, int late) {
    return "-" + std::to_string(early) + "..+" + std::to_string(late);
}

std::vector<std::string> catalogueScenes() {
    std::vector<std::string> scenes;
    for (int s = 0; s < LevelManager::getSectionCount(); ++s) {
        const Section& section = LevelManager::getSection(s);
        for (int l = 0; l < section.levelCount(); ++l) scenes.push_back(LevelManager::levelSceneName(section, l));
    }
    return scenes;
}

// A section's and its levels' shape: what they are made of and how they are solved. Two
// levels of one section with the same shape are likely the same puzzle with moved pieces.
std::string shapeOf(const LevelFacts& f) {
    // This text is both the key that groups look-alikes and what the summary prints for them. The
    // names in uses count in their order, so the same mechanisms listed differently make another
    // shape.
    return joined(f.uses) + "; " + std::to_string(f.tappable.size()) + " tappable, " + std::to_string(f.taps) +
           " taps, " + std::to_string(f.drags) + " drags";
}

}  // namespace

// Sorts each broken rule into excused or unexcused. Without exceptions nothing is excused and
// nothing can be stale.
LevelVerdict LevelVerdict::of(const LevelFacts& facts, const RuleExceptions* exceptions) {
    LevelVerdict v;
    v.broken = brokenRules(facts);
    std::set<Rule> broken;
    for (auto& b : v.broken) {
        broken.insert(b.rule);
        (exceptions && exceptions->excuses(facts.scene, b.rule) ? v.excused : v.unexcused).push_back(b.rule);
    }
    // An exception for a rule the level does not break is stale. If the file excuses two rules for
    // a scene and the level breaks only one, that one is excused and the other is reported.
    if (exceptions)
        if (auto it = exceptions->rules.find(facts.scene); it != exceptions->rules.end())
            for (Rule r : it->second)
                if (!broken.count(r)) v.stale.push_back(r);
    return v;
}

// Prints only what was measured: the play figures need a won solution, while the problem and the
// verdict do not depend on one. The text ends with a line break, so levels can be written one
// after another.
std::string formatLevel(const LevelFacts& f, const LevelVerdict& v) {
    std::ostringstream o;
    o << f.scene << ": " << f.sectionTitle << " (" << f.section << "), ";
    if (f.levelNumber) o << "level " << f.levelNumber << " of " << f.sectionLevels << "\n";
    else o << "not in the catalogue (the depth rules apply)\n";
    o << "  uses: " << joined(f.uses) << "\n";
    o << "  pieces: " << f.tappable.size() << " tappable (" << joined(f.tappable) << ")";
    if (!f.movable.empty()) o << ", " << f.movable.size() << " movable (" << joined(f.movable) << ")";
    if (f.generators) o << ", " << f.generators << " balloon generator" << (f.generators == 1 ? "" : "s");
    o << "\n";
    // The line is left open here, because a won solution goes on in it with stars and fuse time.
    // Without a win the last branch below just ends it.
    if (!f.solutionSource.empty())
        o << "  solution: " << f.taps << " tap" << (f.taps == 1 ? "" : "s") << ", " << f.drags << " drag"
          << (f.drags == 1 ? "" : "s") << " (" << f.solutionSource << ")";
    if (f.solutionWon)
        o << "; won, " << f.solutionStars << " stars, " << fixed1(f.solutionFuse) << " s of fuse; three stars up to "
          << fixed1(f.time3) << " s (" << fixed1(f.time3 - f.solutionFuse) << " s to spare)\n";
    else if (!f.solutionSource.empty())
        o << "\n";
    if (!f.problem.empty()) o << "  problem: " << f.problem << "\n";
    // The figures below describe play around a working solution, so they are left out when it did
    // not win.
    if (f.solutionWon) {
        o << "  random play: " << f.randomWins << " of " << f.randomTries << " won (" << percent(f.randomWins, f.randomTries)
          << ")";
        if (f.randomWins) o << ", " << f.randomThreeStarWins << " of them with 3 stars";
        o << "\n";
        // An unset result reads the same as false, "does not win".
        auto word = [](const std::optional<bool>& b) { return b.value_or(false) ? "WINS" : "does not win"; };
        o << "  tapping everything at once: " << word(f.tapAllWins) << " in tree order, " << word(f.tapAllReverseWins)
          << " in reverse\n";
        o << "  timing (frames each way, up to " << AnalysisSettings::kMaxShift << "):";
        if (f.together) o << " all together " << signedFrames(f.together->early, f.together->late);
        for (auto& w : f.alone) o << "; " << w.what << " " << signedFrames(w.early, w.late);
        o << "\n";
        // The hesitation is held in frames and divided by 60 for seconds.
        o << "  slow play (a " << fixed1(AnalysisSettings::kHesitation / 60.0f) << " s pause after the first tap): ";
        if (!f.slowMeasured) o << "nothing follows the first tap\n";
        else if (!f.slowStars || *f.slowStars == 0) o << "not won\n";
        else o << "won, " << *f.slowStars << " star" << (*f.slowStars == 1 ? "" : "s") << "\n";
        o << "  decisions: " << f.decisions() << " (which piece " << f.whichDecisions << ", where "
          << f.whereDecisions << ", order " << f.orderDecisions
          << ", moment " << f.whenDecisions << "; " << f.necessary << " of " << f.taps + f.drags
          << " steps needed); decoys that do harm: " << joined(f.harmfulDecoys)
          << "; harmless: " << joined(f.harmlessDecoys) << "\n";
    }
    // A stale exception is enough to lose the "keeps every rule" wording, even when nothing is
    // broken.
    if (v.broken.empty() && v.stale.empty()) o << "  verdict: keeps every rule\n";
    else if (v.ok()) o << "  verdict: breaks " << v.broken.size() << " rule" << (v.broken.size() == 1 ? "" : "s")
                       << ", excused by the exceptions file\n";
    else o << "  verdict: FAILS\n";
    for (auto& b : v.broken) {
        // The verdict puts a broken rule in just one of its two lists, so not being among the
        // excused means that it fails.
        bool excused = std::find(v.excused.begin(), v.excused.end(), b.rule) != v.excused.end();
        o << "    " << ruleName(b.rule) << (excused ? " (excused): " : " (FAILS): ") << b.why << "\n";
    }
    for (Rule r : v.stale)
        o << "    " << ruleName(r) << " (FAILS): the level keeps it now; remove it from the exceptions file\n";
    return o.str();
}

// levels and verdicts run in parallel: entry i of one belongs to entry i of the other, and both
// must have the same length.
std::string formatSummary(const std::vector<LevelFacts>& levels, const std::vector<LevelVerdict>& verdicts,
                          const RuleExceptions* exceptions) {
    std::ostringstream o;
    std::vector<std::string> sections;  // in catalogue order
    std::map<std::string, std::string> titles;
    std::map<std::string, int> perSection;
    std::map<std::string, std::map<std::string, int>> perUse;  // use -> section -> levels
    for (auto& f : levels) {
        // This test has to come before the ++ below, which creates the entry. It keeps the
        // sections in the order first met, where the maps would sort them by name.
        if (!perSection.count(f.section)) sections.push_back(f.section);
        titles[f.section] = f.sectionTitle;
        ++perSection[f.section];
        for (auto& u : f.uses) ++perUse[u][f.section];
    }
    o << "Summary: " << levels.size() << " level" << (levels.size() == 1 ? "" : "s") << " in " << sections.size()
      << " section" << (sections.size() == 1 ? "" : "s") << "\n";
    o << "  levels per section:";
    for (size_t i = 0; i < sections.size(); ++i)
        o << (i ? "," : "") << " " << titles[sections[i]] << " (" << sections[i] << ") " << perSection[sections[i]];
    o << "\n";

    // Levels per mechanism and section, one column a section.
    o << "  levels per mechanism and prop, by section:\n";
    // One buffer serves all table cells; snprintf cuts off what does not fit in it.
    char cell[64];
    std::snprintf(cell, sizeof cell, "    %-18s", "");
    o << cell;
    for (auto& s : sections) {
        // The precision cuts a section name to nine characters, so that a long one does not push
        // the columns apart.
        std::snprintf(cell, sizeof cell, " %9.9s", s.c_str());
        o << cell;
    }
    o << "  total\n";
    for (auto& [use, bySection] : perUse) {
        std::snprintf(cell, sizeof cell, "    %-18s", use.c_str());
        o << cell;
        int total = 0;
        // Goes through all sections and not just those in bySection, so that each number lands
        // under its heading. A section without the mechanism shows a dot.
        for (auto& s : sections) {
            int n = bySection.count(s) ? bySection.at(s) : 0;
            total += n;
            std::snprintf(cell, sizeof cell, " %9s", n ? std::to_string(n).c_str() : ".");
            o << cell;
        }
        o << "  " << total << "\n";
    }

    // The weakest puzzles: won most often at random, then the fewest decisions.
    std::vector<const LevelFacts*> ranked;
    for (auto& f : levels)
        if (f.solutionWon) ranked.push_back(&f);
    std::stable_sort(ranked.begin(), ranked.end(), [](const LevelFacts* a, const LevelFacts* b) {
        // Compares the win rates by cross-multiplying, without division or rounding: 3 of 10
        // against 5 of 20 is 60 against 50, so the first ranks as weaker. Equal rates are settled
        // by the fewer decisions, and the stable sort leaves full ties in catalogue order.
        if (a->randomWins * b->randomTries != b->randomWins * a->randomTries)
            return a->randomWins * b->randomTries > b->randomWins * a->randomTries;
        return a->decisions() < b->decisions();
    });
    o << "  weakest puzzles (random wins, decisions):";
    // At most twelve are listed; the min also covers a shorter ranking.
    for (size_t i = 0; i < std::min<size_t>(ranked.size(), 12); ++i)
        o << (i ? "," : "") << " " << ranked[i]->scene << " " << percent(ranked[i]->randomWins, ranked[i]->randomTries)
          << " " << ranked[i]->decisions();
    o << "\n";

    // Look-alikes: the same pieces solved the same way within one section.
    std::map<std::pair<std::string, std::string>, std::vector<std::string>> shapes;
    // Levels with number 0 are left out, having no place in a section to be compared within.
    for (auto& f : levels)
        if (f.levelNumber) shapes[{f.section, shapeOf(f)}].push_back(f.scene);
    std::vector<std::string> alike;
    // The key pairs section and shape, so equal shapes in different sections stay apart. Only the
    // shape is printed.
    for (auto& [key, scenes] : shapes)
        if (scenes.size() > 1) alike.push_back(joined(scenes) + " (" + key.second + ")");
    o << "  look-alikes within a section: " << (alike.empty() ? "none" : "") << "\n";
    for (auto& a : alike) o << "    " << a << "\n";

    // Which levels break which rule.
    o << "  rules broken:\n";
    // Each rule gets its row even when no level breaks it, with a count of 0 and no names. Excused
    // breaks are listed here as well.
    for (Rule r : allRules()) {
        std::vector<std::string> scenes;
        for (size_t i = 0; i < levels.size(); ++i)
            for (auto& b : verdicts[i].broken)
                if (b.rule == r) scenes.push_back(levels[i].scene);
        std::snprintf(cell, sizeof cell, "    %-12s %3zu", ruleName(r), scenes.size());
        o << cell << (scenes.empty() ? "" : ": " + joined(scenes)) << "\n";
    }
    // Each verdict falls into one group, so the three counts add up to the number of levels. One
    // that fails counts as failing even if some of its breaks are excused.
    int keep = 0, excused = 0, failing = 0;
    for (auto& v : verdicts) {
        if (!v.ok()) ++failing;
        else if (v.broken.empty()) ++keep;
        else ++excused;
    }
    o << "  " << keep << " keep every rule, " << excused << " break rules the exceptions file excuses"
      << (exceptions ? " (" + exceptions->file + ")" : "") << ", " << failing << " fail\n";
    return o.str();
}

// The worker's side of a job. A malformed text is answered with facts too, carrying the reason as
// their problem, so the caller has just one format to read.
std::string levelReportJob(Engine& engine, const std::string& text) {
    std::istringstream in(text);
    std::string part;
    Job job;
    in >> part >> job.first >> job.count;
    // Skips the blank after the count and takes the rest of the line, spaces in a path included.
    // If a number before it did not parse, the stream has failed and the scene stays empty.
    std::getline(in >> std::ws, job.sceneOrFile);
    auto p = partNamed(part);
    // Reading a single line to its end sets eof, so a text with a further line is refused. "random
    // x 10 x_1" is refused as well: x is no number, which leaves the scene empty.
    if (!p || !in.eof() || job.sceneOrFile.empty() || job.first < 0 || job.count < 0)
        return failedPart(job, "a malformed job \"" + text + "\"").toJson();
    job.part = *p;
    return measure(engine, job).toJson();
}

// Returns 0 when the report is fine, 1 when a level fails or the exceptions name an unknown scene,
// and 2 when the exceptions cannot be read or parsed, in which case nothing is measured.
int levelReport(Engine& engine, const ReportOptions& options, const WorkerSetup& workers, std::ostream& out,
                std::ostream& timing) {
    auto began = std::chrono::steady_clock::now();
    std::optional<RuleExceptions> exceptions;
    if (!options.exceptionsPath.empty()) {
        auto text = Files::readAllText(options.exceptionsPath);
        std::string error;
        if (!text) error = "cannot read the exceptions file \"" + options.exceptionsPath + "\"";
        else exceptions = RuleExceptions::parse(*text, options.exceptionsPath, error);
        if (!exceptions) {
            out << "douse: " << error << "\n";
            return 2;
        }
    }
    // A scene on its own is taken as given, with no look at the catalogue here, so it may also be
    // a scene file.
    std::vector<std::string> levels = options.scene.empty() ? catalogueScenes() : std::vector<std::string>{options.scene};
    bool failed = false;
    // Only a run over the whole catalogue can tell that an excepted scene does not exist. The run
    // goes on after such a find, but its exit code is already 1.
    if (exceptions && options.scene.empty()) {
        std::set<std::string> known(levels.begin(), levels.end());
        for (auto& scene : exceptions->order)
            if (!known.count(scene)) {
                out << exceptions->file << ": " << scene << " is not a level of the catalogue\n";
                failed = true;
            }
    }

    std::vector<Job> jobs = jobsFor(levels, std::max(options.tries, 0));
    std::vector<LevelFacts> facts(levels.size());
    std::vector<LevelVerdict> verdicts(levels.size());
    // Jobs still open per level. It must be counted in full before the first result is settled, or
    // a level would be judged with parts missing.
    std::vector<int> partsLeft(levels.size(), 0);
    for (auto& j : jobs) ++partsLeft[j.level];
    double simulated = 0;
    // Must run once for each job, with that job's number. It merges before it counts down, so the
    // last part to arrive is in the facts when the level is judged and printed, whatever part that
    // is.
    auto settle = [&](size_t i, LevelFacts part) {
        const Job& job = jobs[i];
        simulated += part.simulatedSeconds;
        facts[job.level].merge(part);
        if (--partsLeft[job.level] > 0) return;
        verdicts[job.level] = LevelVerdict::of(facts[job.level], exceptions ? &*exceptions : nullptr);
        out << formatLevel(facts[job.level], verdicts[job.level]);
        // Shows a finished level at once while others are still being measured.
        out.flush();
    };
    std::vector<std::string> texts;
    for (auto& j : jobs) texts.push_back(j.text());
    // Stays false with one worker or when runInWorkers declines, and the jobs then run in this
    // process. That fallback relies on no result having been handed over before a false return,
    // since settling a job twice would merge it twice.
    bool spread = workers.workers > 1 && runInWorkers(texts, workers, [&](size_t i, const JobResult& r) {
                      std::string error;
                      // A job that did not finish has its reason in r.text; one that finished with
                      // unreadable facts gets the parse error instead. Both still settle, as a
                      // failed part.
                      std::optional<LevelFacts> part = r.finished ? LevelFacts::fromJson(r.text, error) : std::nullopt;
                      settle(i, part ? *part : failedPart(jobs[i], r.finished ? "a garbled answer: " + error : r.text));
                  });
    if (!spread)
        for (size_t i = 0; i < jobs.size(); ++i) settle(i, measure(engine, jobs[i]));

    // A single level has nothing to be compared with, so it gets no summary.
    if (options.scene.empty()) out << formatSummary(facts, verdicts, exceptions ? &*exceptions : nullptr);
    for (auto& v : verdicts) failed = failed || !v.ok();

    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    // No more processes can be busy than there are jobs, so 16 workers with 10 jobs count as 10.
    int processes = spread ? std::min<int>(workers.workers, static_cast<int>(jobs.size())) : 1;
    char line[200];
    std::snprintf(line, sizeof line, "reported %zu level%s in %.2f s with %d process%s: %.0f s of game time, %.0fx real time\n",
                  levels.size(), levels.size() == 1 ? "" : "s", seconds, processes, processes == 1 ? "" : "es",
                  simulated, seconds > 0 ? simulated / seconds : 0.0);
    // Goes to a stream of its own, which keeps the elapsed time out of the report text. 600 s of
    // game time measured in 20 s reads as 30x real time.
    timing << line;
    return failed ? 1 : 0;
}

}  // namespace douse
