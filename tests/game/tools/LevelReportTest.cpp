/*
 * Tests how a level is judged, from measured facts to the printed report. The unit tests start
 * from a LevelFacts that breaks no rule, change a few fields, and follow it through brokenRules,
 * the exceptions file and LevelVerdict to the formatted text. Another test sends partial facts
 * through JSON and merges them, as happens when separate processes measure one level. The last two
 * run the report command itself, on a copied level and on a two-level catalogue, and check its
 * output and exit codes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/tools/LevelReport.h"
#include "game/tools/LevelRules.h"
#include "game/tools/LevelUses.h"
#include "tests/game/tools/ToolTestSupport.h"

namespace douse::test {
namespace {

// A level that keeps every rule: a fifth level whose solution wins three stars, rarely won at
// random, with a decoy that harms, timing to spare and a slow play that costs a star.
LevelFacts goodLevel() {
    LevelFacts f;
    f.scene = "fall_5";
    f.section = "fall";
    f.sectionTitle = "Free Fall";
    f.levelNumber = 5;
    f.sectionLevels = 8;
    f.tappable = {"lid", "glass", "shelf"};
    // Several values below sit exactly on the passing side of a limit, so that a case can cross it
    // with a small change. Altering them shifts what the table in DepthTimingAndStars proves.
    f.solutionWon = true;
    f.solutionStars = 3;
    f.randomTries = 60;
    // 6 wins in 60 tries is 10 % and still passes; the table raises it to 7, about 11.7 %, and
    // expects random-wins to break.
    f.randomWins = 6;
    f.tapAllWins = false;
    f.tapAllReverseWins = false;
    // A window holds a label, then the frames the taps may come early, then the frames they may
    // come late. A single tap with 14 frames on one side already breaks the timing rule.
    f.together = TimingWindow{"all together", 15, 15};
    f.alone = {{"tap lid", 15, 15}, {"tap glass", 15, 15}};
    f.aloneMeasured = true;
    // The slow play must win fewer stars than the best: 2 keeps the stars rule, 3 breaks it, and
    // 0, a lost run, keeps it too.
    f.slowMeasured = true;
    f.slowStars = 2;
    f.decisionsMeasured = true;
    f.necessary = 2;
    f.whichDecisions = 2;
    return f;
}

// Gives the broken rules as the names used in the exceptions file, in the order brokenRules
// returns them, which the comparison of whole vectors makes significant.
std::vector<std::string> brokenNames(const LevelFacts& f) {
    std::vector<std::string> names;
    for (auto& b : brokenRules(f)) names.push_back(ruleName(b.rule));
    return names;
}

TEST(LevelRulesTest, DepthTimingAndStars) {
    using Names = std::vector<std::string>;
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture anything; each gets
        // the facts to alter by reference.
        void (*change)(LevelFacts&);
        Names broken;
    } cases[] = {
        {"a good level", [](LevelFacts&) {}, {}},
        {"7 of 60 random wins", [](LevelFacts& f) { f.randomWins = 7; }, {"random-wins"}},
        {"tapping everything in reverse wins", [](LevelFacts& f) { f.tapAllReverseWins = true; }, {"tap-all"}},
        {"one decision", [](LevelFacts& f) { f.whichDecisions = 1; }, {"decisions"}},
        {"an easy second level: the depth rules wait",
         [](LevelFacts& f) {
             // The next three values would break random-wins, tap-all and decisions on a fifth
             // level; on the second level none of them may be reported.
             f.levelNumber = 2;
             f.randomWins = 60;
             f.tapAllWins = true;
             f.whichDecisions = 0;
         },
         {}},
        {"a draft outside the catalogue keeps the depth rules",
         [](LevelFacts& f) {
             // 0 stands for a level outside the catalogue. It must not count as an early level
             // merely because it is a smaller number than 2.
             f.levelNumber = 0;
             f.whichDecisions = 0;
         },
         {"decisions"}},
        {"all together only 3 frames late", [](LevelFacts& f) { f.together->late = 3; }, {"timing"}},
        {"one tap only 14 frames early", [](LevelFacts& f) { f.alone[1].early = 14; }, {"timing"}},
        {"a slow play earns 3 stars", [](LevelFacts& f) { f.slowStars = 3; }, {"stars"}},
        {"a slow play loses", [](LevelFacts& f) { f.slowStars = 0; }, {}},
        {"nothing follows the first tap",
         [](LevelFacts& f) {
             // Without a measured slow play there is no star count to judge, and the missing value
             // must not be taken as a broken rule.
             f.slowMeasured = false;
             f.slowStars.reset();
         },
         {}},
        {"a solution that does not win is all there is to say",
         [](LevelFacts& f) {
             // The 60 random wins set below would break random-wins as well, yet the expected list
             // holds just "solution": judging the rest is pointless when the solution itself
             // fails.
             f.solutionWon = false;
             f.problem = "its solution does not win here";
             f.randomWins = 60;
         },
         {"solution"}},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps one change from leaking into the next.
        LevelFacts f = goodLevel();
        c.change(f);
        EXPECT_EQ(brokenNames(f), c.broken) << c.what;
    }
    LevelFacts late = goodLevel();
    // alone[1] is the "tap glass" window, so the sentence checked below has to pick the offending
    // tap by its label and give its 4 frames.
    late.alone[1].early = 4;
    ASSERT_EQ(brokenRules(late).size(), 1u);
    EXPECT_EQ(brokenRules(late)[0].why, "tap glass wins only up to 4 frames early");
}

TEST(RuleExceptionsTest, ReadsScenesAndTheirRules) {
    std::string error;
    // The text mixes a comment line, an empty line, a double space, a comment behind the rules and
    // a scene listed twice. The rules of both fall_3 lines add up, and order keeps the scene once,
    // at its first place.
    auto e = RuleExceptions::parse("# today's failures\n\nfall_3  random-wins tap-all\nfall_4 timing # soon\nfall_3 stars\n",
                                   "x.txt", error);
    ASSERT_TRUE(e) << error;
    EXPECT_EQ(e->order, (std::vector<std::string>{"fall_3", "fall_4"}));
    EXPECT_TRUE(e->excuses("fall_3", Rule::TapAll));
    EXPECT_TRUE(e->excuses("fall_3", Rule::Stars));
    EXPECT_FALSE(e->excuses("fall_3", Rule::Timing));
    EXPECT_TRUE(e->excuses("fall_4", Rule::Timing));
    EXPECT_FALSE(e->excuses("fall_5", Rule::Timing));
    struct Bad {
        const char* text;
        const char* says;
    } bad[] = {
        {"fall_3 random-wins\nfall_4 slowness\n", "x.txt: line 2: \"slowness\" is not a rule"},
        {"fall_3\n", "x.txt: line 1: fall_3 names no rule"},
    };
    for (const Bad& b : bad) {
        EXPECT_FALSE(RuleExceptions::parse(b.text, "x.txt", error)) << b.text;
        EXPECT_EQ(error.rfind(b.says, 0), 0u) << error;
    }
}

// The file only shrinks: a listed rule the level now keeps fails the report until it is taken out.
TEST(LevelVerdictTest, ExcusedUnexcusedAndStale) {
    std::string error;
    // The two listed rules are chosen to end differently: the facts below break random-wins (30 of
    // 60) but keep timing. Stars is broken and not listed, so each of the three lists gets one
    // rule.
    auto e = RuleExceptions::parse("fall_5 random-wins timing\n", "x.txt", error);
    ASSERT_TRUE(e) << error;
    LevelFacts f = goodLevel();
    f.randomWins = 30;
    f.slowStars = 3;
    LevelVerdict v = LevelVerdict::of(f, &*e);
    EXPECT_EQ(v.excused, (std::vector<Rule>{Rule::RandomWins}));
    EXPECT_EQ(v.unexcused, (std::vector<Rule>{Rule::Stars}));
    EXPECT_EQ(v.stale, (std::vector<Rule>{Rule::Timing}));
    EXPECT_FALSE(v.ok());
    std::string text = formatLevel(f, v);
    for (const char* part : {"fall_5: Free Fall (fall), level 5 of 8", "random play: 30 of 60 won (50 %)",
                             "verdict: FAILS", "random-wins (excused): 50 % of random plays win",
                             "stars (FAILS): a slow play still earns 3 stars",
                             "timing (FAILS): the level keeps it now; remove it from the exceptions file"})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    EXPECT_TRUE(LevelVerdict::of(goodLevel(), nullptr).ok());
    // Without an exceptions file nothing is excused, so both random-wins and stars count against
    // the level.
    EXPECT_TRUE(LevelVerdict::of(f, nullptr).unexcused.size() == 2);
}

// Parts are measured in separate processes and merged: random tries add up, each other part
// brings its own members, a problem found anywhere stays.
TEST(LevelFactsTest, PartsTravelAsJsonAndMerge) {
    // The base part starts as a complete level and then loses what the other parts are to bring,
    // so values found after the merge must have come from them.
    LevelFacts base = goodLevel();
    base.part = LevelFacts::Part::Base;
    base.randomTries = base.randomWins = 0;
    base.together.reset();
    base.alone.clear();
    base.uses = {"glass", "water"};
    // A planted value: the merge must take decoys from the decisions part alone, so this text may
    // not appear in the result.
    base.harmfulDecoys = {"not the base part's to say"};
    base.whichDecisions = 0;
    base.simulatedSeconds = 10;
    LevelFacts together;
    together.part = LevelFacts::Part::Together;
    together.together = TimingWindow{"all together", 3, 15};
    together.simulatedSeconds = 5;
    LevelFacts decisions;
    decisions.part = LevelFacts::Part::Decisions;
    decisions.decisionsMeasured = true;
    decisions.whichDecisions = 2;
    decisions.harmfulDecoys = {"shelf"};
    LevelFacts alone0, alone1;
    alone0.part = alone1.part = LevelFacts::Part::Alone;
    alone0.aloneMeasured = alone1.aloneMeasured = true;
    alone0.alone = {{"tap lid", 15, 15}};
    alone1.alone = {{"tap glass", 4, 15}};
    LevelFacts random1, random2;
    random1.part = random2.part = LevelFacts::Part::Random;
    // Two parts of 15 tries with 2 and 1 wins must merge to 30 tries and 3 wins; a merge that
    // overwrote instead of adding would leave 15 and 1.
    random1.randomTries = random2.randomTries = 15;
    random1.randomWins = 2;
    random2.randomWins = 1;
    random2.randomThreeStarWins = 1;
    // Set on the part merged last, whose predecessors carry no problem, to show that a late
    // failure still reaches the merged facts.
    random2.problem = "measuring its random part failed: the worker process was killed by signal 11";

    LevelFacts merged;
    for (const LevelFacts& part : {base, decisions, together, alone0, alone1, random1, random2}) {
        std::string error;
        // Each part makes the trip through JSON before it is merged, so a member lost in writing
        // or reading shows up in the checks below.
        auto back = LevelFacts::fromJson(part.toJson(), error);
        ASSERT_TRUE(back) << error;
        merged.merge(*back);
    }
    EXPECT_EQ(merged.scene, "fall_5");
    EXPECT_EQ(merged.uses, base.uses);
    EXPECT_EQ(merged.harmfulDecoys, decisions.harmfulDecoys);
    EXPECT_EQ(merged.decisions(), 2);
    ASSERT_EQ(merged.alone.size(), 2u);
    EXPECT_EQ(merged.alone[1].what, "tap glass");
    ASSERT_TRUE(merged.together);
    EXPECT_EQ(merged.together->early, 3);
    EXPECT_EQ(merged.randomTries, 30);
    EXPECT_EQ(merged.randomWins, 3);
    EXPECT_EQ(merged.randomThreeStarWins, 1);
    EXPECT_EQ(merged.slowStars, 2);
    // 10 seconds from the base part and 5 from the together part; the others leave theirs at the
    // default.
    EXPECT_DOUBLE_EQ(merged.simulatedSeconds, 15);
    EXPECT_EQ(merged.problem, random2.problem);
    std::string error;
    // Valid JSON, but an array where an object is needed, so it must be refused.
    EXPECT_FALSE(LevelFacts::fromJson("[1, 2]", error));
}

TEST(LevelUsesTest, TemplatesComponentsAndTagsByTheirDocumentedNames) {
    // Eight objects give seven uses, as the Man template adds none. The rain sits one level
    // deeper, inside the cloud, so children have to be searched too. The expected names are in
    // alphabetical order, not in scene order.
    std::string scene = R"({"objects": [{"name": "sprites", "children": [
        {"template": "Play/Mechanisms/SeesawLeftDown", "name": "s"},
        {"template": "Play/Props/PortalOrange", "name": "p"},
        {"template": "Play/Man", "name": "Man"},
        {"name": "cloud", "children": [{"name": "rain", "tag": "rain", "components": [{"type": "ParticleSystem"}]}]},
        {"name": "spikes", "tag": "thorn", "components": [{"type": "BoxCollider2D"}]},
        {"name": "lift", "components": [{"type": "Move"}, {"type": "Rigidbody2D"}]},
        {"name": "lever", "tag": "clickable", "components": [{"type": "MoverSwitch"}]},
        {"name": "block", "tag": "clickable_movable", "components": [{"type": "MoveTrail"}]}]}]})";
    EXPECT_EQ(levelUses(scene), (std::vector<std::string>{"drag track", "mover switch", "moving platform", "portal",
                                                          "rain", "seesaw", "thorns"}));
    // Text that cannot be parsed gives an empty list, not an exception.
    EXPECT_TRUE(levelUses("not json").empty());
}

// The command: one level's block and its exit code, against an exceptions file that excuses
// some of what it breaks, not all, and lists a rule it keeps; then one that excuses it all.
TEST(LevelReportRunTest, OneLevelAgainstTheRulesAndTheExceptionsFile) {
    namespace fs = std::filesystem;
    TempDir dir("report-run");
    // A level that breaks the depth rules for sure: the first catapult level, one tap, copied
    // outside the catalogue (where every rule applies) with its recording beside it.
    fs::path built(DOUSE_BUILT_CONTENT), content = dir.path() / "content";
    fs::create_directories(content / "Scenes");
    // The copy is called zz_1, so its recording must move to the folder zz and take the new name
    // as well, or it would not be found as the level's solution.
    fs::create_directories(content / "Hints/Release/zz");
    fs::copy_file(built / "Scenes/catapult_1.json", content / "Scenes/zz_1.json");
    fs::copy_file(built / "Hints/Release/catapult/catapult_1.json", content / "Hints/Release/zz/zz_1.json");
    // The command stays the same for the three runs below; what changes between them is the
    // content of e.txt.
    std::string level = "--level-report --scene '" + (content / "Scenes/zz_1.json").string() + "' --tries 6 --exceptions '" +
                        (dir / "e.txt").string() + "'";
    // Timing is listed although this level keeps it, with the full 15 frames on both sides. That
    // stale entry makes the report fail even though the other broken rules are excused.
    writeFile(dir / "e.txt", "zz_1 random-wins tap-all decisions timing\n");
    CommandResult partly = runDouse(level, "2>/dev/null");
    EXPECT_EQ(partly.exitCode, 1) << partly.out;
    for (const char* part : {"zz_1: zz (zz), not in the catalogue (the depth rules apply)", "pieces: 1 tappable (plank)",
                             "solution: 1 tap, 0 drags", "random play: ", " of 6 won", "tapping everything at once: ",
                             "timing (frames each way, up to 15): all together -15..+15", "slow play (a 1.5 s pause",
                             "decisions: ", "verdict: FAILS", "tap-all (excused)", "decisions (excused)",
                             "timing (FAILS): the level keeps it now"})
        EXPECT_NE(partly.out.find(part), std::string::npos) << part << "\n" << partly.out;

    // Taking out the stale timing entry is the whole difference from the run before, and it turns
    // exit code 1 into 0.
    writeFile(dir / "e.txt", "zz_1 random-wins tap-all decisions\n");
    CommandResult excused = runDouse(level, "2>/dev/null");
    EXPECT_EQ(excused.exitCode, 0) << excused.out;
    EXPECT_NE(excused.out.find("excused by the exceptions file"), std::string::npos) << excused.out;

    // The bad line names a different scene from the one reported and is still an error. Exit code
    // 2 sets an unusable exceptions file apart from a level that fails, which gives 1.
    writeFile(dir / "e.txt", "Section_1_6 sloppy\n");
    CommandResult bad = runDouse(level, "2>/dev/null");
    EXPECT_EQ(bad.exitCode, 2) << bad.out;
    EXPECT_NE(bad.out.find("line 1: \"sloppy\" is not a rule"), std::string::npos) << bad.out;
}

// The whole catalogue (here two levels): a block a level in catalogue order, then the summary,
// the same in one process as spread over several; the time it took goes to standard error.
TEST(LevelReportRunTest, TheCatalogueInOrderWithASummaryWhateverTheProcesses) {
    TempDir dir("report-catalogue");
    // Level 7 is listed before level 1, so a report sorted by name or number would fail:
    // Section_1_7 has to appear as level 1 of 2.
    auto content = contentWithSections(dir, "{\"unlockStarCount\": 0, \"name\": \"Section_1\", \"sceneName\": [7, 1]}\n");
    std::string args = "--resources '" + content.string() + "' --level-report --tries 3";
    CommandResult serial = runDouse(args + " --jobs 1", "2>/dev/null");
    size_t seven = serial.out.find("Section_1_7: Garden (Section_1), level 1 of 2");
    size_t one = serial.out.find("Section_1_1: Garden (Section_1), level 2 of 2");
    size_t summary = serial.out.find("Summary: 2 levels in 1 section");
    // npos is the largest size_t, so a missing second heading makes the comparison with summary
    // fail, and a missing summary makes the searches from that position below find nothing.
    ASSERT_NE(seven, std::string::npos) << serial.out;
    EXPECT_LT(seven, one);
    EXPECT_LT(one, summary);
    for (const char* part : {"levels per section: Garden (Section_1) 2", "drag track", "weakest puzzles",
                             "look-alikes within a section: none", "rules broken:"})
        EXPECT_NE(serial.out.find(part, summary), std::string::npos) << part << "\n" << serial.out;
    CommandResult spread = runDouse(args + " --jobs 4", "2>'" + (dir / "timing.txt").string() + "'");
    // Whole outputs are compared, which works because the timing line, different from run to run,
    // is sent to a file of its own. The exit code is compared with the serial run and not with a
    // fixed value, so these levels need not keep the rules.
    EXPECT_EQ(spread.out, serial.out);
    EXPECT_EQ(spread.exitCode, serial.exitCode);
    std::string timing = readFile(dir / "timing.txt");
    EXPECT_NE(timing.find("reported 2 levels in "), std::string::npos) << timing;
    EXPECT_NE(timing.find(" s of game time, "), std::string::npos) << timing;
}

}  // namespace
}  // namespace douse::test
