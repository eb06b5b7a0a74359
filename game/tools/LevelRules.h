#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/tools/LevelFacts.h"

namespace douse {

// What a level must be to ship, as the level report checks it.
enum class Rule {
    Solution,    // its solution wins (the report measures nothing else otherwise)
    RandomWins,  // depth: at most kMaxRandomWinRate of random plays win
    TapAll,      // depth: tapping every piece at once wins in neither tree order
    Decisions,   // depth: at least kMinDecisions decisions
    Timing,      // fair timing: the solution wins with all its steps, or any one, up to 15 frames early or late
    Stars,       // stars: a slow play (a hesitation after the first tap) earns fewer than three
};

struct LevelRules {
    static constexpr float kMaxRandomWinRate = 0.10f;
    static constexpr int kMinDecisions = 2;
    // The first levels of a section may teach one idea with a single tap: no depth rules.
    static constexpr int kTeachingLevels = 2;

    static bool depthApplies(const LevelFacts& f) { return f.levelNumber == 0 || f.levelNumber > kTeachingLevels; }
};

const char* ruleName(Rule rule);
std::optional<Rule> ruleNamed(std::string_view name);
const std::vector<Rule>& allRules();

struct RuleBreak {
    Rule rule;
    std::string why;  // "20 % of random plays win (at most 10 %)"
};

// The rules a measured level breaks, in the order of Rule.
std::vector<RuleBreak> brokenRules(const LevelFacts& f);

// The plain file of levels that may break rules for now: one scene a line, then the names of
// the rules it breaks; blank lines and lines starting with "#" are skipped.
struct RuleExceptions {
    std::string file;
    std::map<std::string, std::set<Rule>> rules;
    std::vector<std::string> order;  // scenes as listed

    static std::optional<RuleExceptions> parse(const std::string& text, const std::string& fileName, std::string& error);
    bool excuses(const std::string& scene, Rule rule) const;
};

}  // namespace douse
