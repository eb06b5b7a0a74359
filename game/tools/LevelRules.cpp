/*
 * Judges a level's measured facts against the rules and reads the text that lets named scenes
 * break named rules. One table pairs each rule with its written name, and the name lookups, the
 * rule list and the parser depend on it. Checking a level uses only the facts handed in, so it
 * needs no engine. Parsing builds a lookup by scene, which excuses() then queries, and also keeps
 * the order in which scenes were first listed.
 */
#include "game/tools/LevelRules.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "game/tools/LevelAnalysis.h"

namespace douse {
namespace {

struct NamedRule {
    Rule rule;
    const char* name;
};

// A rule without a row here prints as "?", cannot be named in an exceptions text and is absent
// from allRules(). The error message in parse() spells the names out by hand, so it has to change
// together with this table.
constexpr NamedRule kRuleNames[] = {
    {Rule::Solution, "solution"}, {Rule::RandomWins, "random-wins"}, {Rule::TapAll, "tap-all"},
    {Rule::Decisions, "decisions"}, {Rule::Timing, "timing"},        {Rule::Stars, "stars"},
};

std::string percent(float share) { return std::to_string(static_cast<int>(std::lround(share * 100.0f))) + " %"; }

// "tap lid -4 frames" for the first window that falls short.
std::string shortWindow(const LevelFacts& f) {
    // Gives an empty string when both sides reach kMaxShift. A window "tap lid" with early 4 and
    // late at the limit gives "tap lid wins only up to 4 frames early".
    auto shortOf = [](const TimingWindow& w) {
        std::string s;
        if (w.early < AnalysisSettings::kMaxShift) s = "wins only up to " + std::to_string(w.early) + " frames early";
        if (w.late < AnalysisSettings::kMaxShift)
            s += (s.empty() ? "wins only up to " : " and ") + std::to_string(w.late) + " frames late";
        return s.empty() ? s : w.what + " " + s;
    };
    // Returns at the first shortfall, the shift of all steps before the single ones, so a level
    // gets at most one Timing entry however many windows are short.
    if (f.together)
        if (std::string s = shortOf(*f.together); !s.empty()) return s;
    for (const TimingWindow& w : f.alone)
        if (std::string s = shortOf(w); !s.empty()) return s;
    return "";
}

}  // namespace

const char* ruleName(Rule rule) {
    for (auto& r : kRuleNames)
        if (r.rule == rule) return r.name;
    return "?";
}

std::optional<Rule> ruleNamed(std::string_view name) {
    for (auto& r : kRuleNames)
        if (name == r.name) return r.rule;
    return std::nullopt;
}

const std::vector<Rule>& allRules() {
    static const std::vector<Rule> rules = [] {
        std::vector<Rule> all;
        for (auto& r : kRuleNames) all.push_back(r.rule);
        return all;
    }();
    return rules;
}

std::vector<RuleBreak> brokenRules(const LevelFacts& f) {
    std::vector<RuleBreak> broken;
    if (!f.problem.empty() || !f.solutionWon) {
        broken.push_back({Rule::Solution, f.problem.empty() ? "its solution does not win" : f.problem});
        return broken;
    }
    if (LevelRules::depthApplies(f)) {
        // Strictly greater, so a rate equal to the limit passes.
        if (f.randomWinRate() > LevelRules::kMaxRandomWinRate)
            broken.push_back({Rule::RandomWins, percent(f.randomWinRate()) + " of random plays win, at most " +
                                                    percent(LevelRules::kMaxRandomWinRate) + " may"});
        // An order that was not measured counts as not winning. When both orders win, only tree
        // order is named.
        if (f.tapAllWins.value_or(false) || f.tapAllReverseWins.value_or(false))
            broken.push_back({Rule::TapAll, std::string("tapping everything at once wins in ") +
                                                (f.tapAllWins.value_or(false) ? "tree order" : "reverse order")});
        if (f.decisionsMeasured && f.decisions() < LevelRules::kMinDecisions)
            broken.push_back({Rule::Decisions, std::to_string(f.decisions()) + " decision" + (f.decisions() == 1 ? "" : "s") +
                                                   ", at least " + std::to_string(LevelRules::kMinDecisions) + " needed"});
    }
    if (std::string s = shortWindow(f); !s.empty()) broken.push_back({Rule::Timing, s});
    if (f.slowStars && *f.slowStars == 3) {
        char why[96];
        std::snprintf(why, sizeof why, "a slow play still earns 3 stars: three stars up to %.1f s of fuse, the solution takes %.1f s",
                      f.time3, f.solutionFuse);
        broken.push_back({Rule::Stars, why});
    }
    return broken;
}

std::optional<RuleExceptions> RuleExceptions::parse(const std::string& text, const std::string& fileName,
                                                    std::string& error) {
    RuleExceptions e;
    e.file = fileName;
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        std::istringstream words(line);
        std::string scene;
        if (!(words >> scene) || scene[0] == '#') continue;
        std::set<Rule> rules;
        for (std::string word; words >> word;) {
            // A remark may follow the rules: "Cave timing # narrow" lists timing alone.
            if (word[0] == '#') break;
            auto rule = ruleNamed(word);
            // One unknown name rejects the whole text, so no partly read exceptions are returned.
            if (!rule) {
                error = fileName + ": line " + std::to_string(number) + ": \"" + word +
                        "\" is not a rule (random-wins, tap-all, decisions, timing, stars, solution)";
                return std::nullopt;
            }
            rules.insert(*rule);
        }
        if (rules.empty()) {
            error = fileName + ": line " + std::to_string(number) + ": " + scene + " names no rule it breaks";
            return std::nullopt;
        }
        // Has to come before rules[scene] below creates the entry. A scene on two lines appears
        // once in order with its rules merged: "Cave timing" and "Cave stars" excuse both.
        if (!e.rules.count(scene)) e.order.push_back(scene);
        e.rules[scene].insert(rules.begin(), rules.end());
    }
    return e;
}

bool RuleExceptions::excuses(const std::string& scene, Rule rule) const {
    auto it = rules.find(scene);
    return it != rules.end() && it->second.count(rule);
}

}  // namespace douse
