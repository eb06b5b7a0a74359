/*
 * Measures how forgiving a level is by playing edited copies of its solution and counting which
 * ones still win. measureLevelPart resolves the level, then LevelBench opens it, notes its pieces,
 * time limits and solution, and replays the plays it is handed. The measure functions build those
 * plays by removing, shifting, swapping or adding steps, and write their counts into the same
 * LevelFacts the bench fills. open() has to succeed before anything is measured, because the
 * functions rely on a solution with at least one step.
 */
#include "game/tools/LevelAnalysis.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Files.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/flow/LevelManager.h"
#include "game/hints/HintIndex.h"
#include "game/play/TimeLimit.h"
#include "game/tools/LevelCheck.h"
#include "game/tools/LevelRunner.h"
#include "game/tools/LevelUses.h"
#include "game/tools/PlayFeeder.h"
#include "game/tools/RandomPlay.h"

namespace douse {
namespace {

namespace fs = std::filesystem;
using S = AnalysisSettings;

// The English title of a section, as the section list shows it.
std::string englishTitle(const std::string& section) {
    // Lines have the form key|title, so the match includes the bar: section "Ice" does not pick up
    // a line for "IceCave". Without a matching line, or without the text itself, the section's own
    // name is returned.
    std::istringstream lines(Resources::loadText("Localization/Text/English").value_or(""));
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(section + "|", 0) == 0) return line.substr(section.size() + 1);
    return section;
}

// Keeps the order of the objects, so a gesture's piece number also indexes the name list.
std::vector<std::string> namesOf(const std::vector<GameObject*>& objects) {
    std::vector<std::string> names;
    for (GameObject* obj : objects) names.push_back(obj->name());
    return names;
}

// The object a script's press lands on: the piece it drags.
GameObject* pressedObject(const Gesture& g) {
    // Uses the camera and colliders of the scene loaded at the moment, so it must be called before
    // another scene replaces the solution's level.
    Camera* camera = Camera::main();
    if (g.events.empty() || !camera) return nullptr;
    Vec2 world = camera->screenToWorldPoint(Screen::referenceToScreen(g.events.front().point));
    Collider2D* hit = Physics2D::overlapPoint(world);
    return hit ? hit->gameObject() : nullptr;
}

// Largest k (up to S::kMaxShift) such that shifts of 1..k frames all win.
template <class Wins>
int reach(Wins wins) {
    // Stops at the first loss, so a win further out does not count. With wins at 1 and 2, a loss
    // at 3 and a win at 4, the result is 2; a loss at 1 gives 0.
    for (int k = 1; k <= S::kMaxShift; ++k)
        if (!wins(k)) return k - 1;
    return S::kMaxShift;
}

// One level, loaded once, with its solution, played again and again from its load.
class LevelBench {
public:
    // Holds the facts by reference, so they must outlive the bench.
    LevelBench(Engine& engine, LevelTarget target, LevelFacts& facts)
        : engine_(engine), target_(std::move(target)), runner_(engine), facts_(facts) {}
    // Gives the engine its normal scene source back on every way out, including after a failed
    // open().
    ~LevelBench() { target_.uninstall(engine_); }

    // Loads the level and its solution; false (with the facts' problem set) when it cannot.
    bool open() {
        // Checked before install, so a missing file never becomes the engine's scene source.
        if (target_.isFile && !fs::is_regular_file(target_.file)) return fail("no such scene file " + target_.file.string());
        target_.install(engine_);
        if (!engine_.scenes().loadSceneNow(target_.scene)) return fail("the scene could not be loaded");
        facts_.tappable = namesOf(sceneClickableObjects());
        std::vector<GameObject*> movable = sceneMovableObjects();
        facts_.movable = namesOf(movable);
        facts_.generators = static_cast<int>(sceneBalloonGenerators().size());
        // The order matters: tappable objects, generators, movable pieces. measureRandom hands
        // these counts to randomPlay.
        pieces_ = {static_cast<int>(facts_.tappable.size()), facts_.generators, static_cast<int>(facts_.movable.size())};
        // A level without a TimeLimit leaves the three times at the values LevelFacts starts with.
        if (auto* limit = GameObject::findObjectOfType<TimeLimit>()) {
            facts_.time3 = limit->Time3;
            facts_.time2 = limit->Time2;
            facts_.time1 = limit->Time1;
        }
        LevelSolutionFiles files = LevelSolutionFiles::load(target_.sectionName, target_.scene, target_.contentDir);
        // A script is preferred over a recording because a recording may lack the drags that the
        // level needs.
        if (files.script) {
            solution_ = LevelPlay::fromScript(*files.script);
            for (Gesture& g : solution_.gestures)
                if (g.kind == Gesture::Kind::Events)
                    if (GameObject* pressed = pressedObject(g)) {
                        // A script's drag is raw events, so the pressed object is looked up here,
                        // while the freshly loaded scene still has its pieces in place. The name
                        // serves describe(); the piece number lets measureDecisions replace the
                        // step with a drag of the same piece.
                        g.path = pressed->name();
                        auto it = std::find(movable.begin(), movable.end(), pressed);
                        if (it != movable.end()) g.piece = static_cast<int>(it - movable.begin());
                    }
            facts_.solutionSource = files.scriptPath;
        } else if (files.recording) {
            solution_ = LevelPlay::fromRecording(files.recording->hints);
            facts_.solutionSource = files.recordingPath;
        } else {
            // A script that failed to parse is reported first; the recording's error is used when
            // there was no script error.
            return fail(!files.scriptError.empty() ? files.scriptError : files.recordingError);
        }
        // measureDecisions takes the first gesture without checking, so an empty solution must end
        // here.
        if (solution_.gestures.empty()) return fail("its solution has no steps");
        return true;
    }

    // Installs the target again before each run, which resets the level indexes and the time scale
    // that an earlier play may have left changed.
    LevelRunResult play(const LevelPlay& p, bool strict = false) {
        target_.install(engine_);
        PlayFeeder feeder(p, strict);
        LevelRunResult r = runner_.runInput(target_.scene, feeder, p.lastInputSeconds());
        facts_.simulatedSeconds = runner_.simulatedSeconds();
        return r;
    }
    // Counts any win, whatever its stars and even if the run reports a problem; measureSolution is
    // the stricter test.
    bool wins(const LevelPlay& p) { return play(p).won; }

    const LevelPlay& solution() const { return solution_; }
    const LevelPieces& pieces() const { return pieces_; }

    // An index outside the name list is shown as a number, such as "#7", instead of reading past
    // the end.
    std::string describe(const Gesture& g) const {
        auto name = [](const std::vector<std::string>& names, int i) {
            return i >= 0 && i < static_cast<int>(names.size()) ? names[i] : "#" + std::to_string(i);
        };
        switch (g.kind) {
            case Gesture::Kind::Tap: return "tap " + name(facts_.tappable, g.piece);
            case Gesture::Kind::Drag: return "drag " + name(facts_.movable, g.piece);
            case Gesture::Kind::Events: return g.path.empty() ? "drag" : "drag " + g.path;
            default: return g.describe();
        }
    }

private:
    bool fail(const std::string& why) {
        facts_.problem = why;
        return false;
    }

    Engine& engine_;
    LevelTarget target_;
    LevelRunner runner_;
    LevelFacts& facts_;
    LevelPlay solution_;
    LevelPieces pieces_;
};

// All taps share one frame and differ only in list order: for three objects the pieces are 0, 1,
// 2, or 2, 1, 0 in reverse.
LevelPlay tapEverything(int count, bool reverse) {
    LevelPlay p;
    for (int i = 0; i < count; ++i) {
        Gesture g;
        g.piece = reverse ? count - 1 - i : i;
        g.frame = S::kTapAllStart;
        p.gestures.push_back(g);
    }
    return p;
}

Gesture tapAt(int piece, int frame) {
    Gesture g;
    g.piece = piece;
    // A decoy placed 10 frames before a first step at frame 4 would land on -6, so it is moved to
    // frame 0.
    g.frame = std::max(0, frame);
    return g;
}

// The only strict play. Stars and fuse time are noted even when the run reports a problem, but
// solutionWon also needs the problem to be empty.
void measureSolution(LevelBench& bench, LevelFacts& f) {
    const LevelPlay& solution = bench.solution();
    f.taps = solution.tapCount();
    f.drags = solution.dragCount();
    LevelRunResult r = bench.play(solution, true);
    f.solutionWon = r.won && r.problem.empty();
    f.solutionStars = r.won ? r.stars : 0;
    f.solutionFuse = r.timeUsed;
    if (!f.solutionWon) f.problem = "its solution does not win here: " + describeRun(r) + (r.problem.empty() ? "" : " (" + r.problem + ")");
}

// Scores each edit by whether it loses, so the counts mean something only for a solution that wins
// as it stands. Steps found not needed here are left out of the where, order and when counts
// below.
void measureDecisions(LevelBench& bench, LevelFacts& f) {
    const LevelPlay& solution = bench.solution();
    size_t n = solution.gestures.size();
    std::vector<bool> needed(n);
    for (size_t i = 0; i < n; ++i) {
        needed[i] = !bench.wins(solution.without(i));
        f.necessary += needed[i];
    }
    std::set<int> tapped;
    for (const Gesture& g : solution.gestures)
        if (g.kind == Gesture::Kind::Tap) tapped.insert(g.piece);
    int before = solution.gestures.front().frame - S::kDecoyLead;
    // Adding 0.5 rounds to the nearest frame: a last input at 2.5 s is frame 150, so the late
    // decoy comes at frame 160.
    int after = static_cast<int>(solution.lastInputSeconds() * 60.0f + 0.5f) + S::kDecoyLead;
    for (int d = 0; d < static_cast<int>(f.tappable.size()); ++d) {
        if (tapped.count(d)) continue;
        // One loss is enough to call a decoy harmful, so the late tap is not played when the early
        // one already loses.
        bool harmful = !bench.wins(solution.with(tapAt(d, before))) || !bench.wins(solution.with(tapAt(d, after)));
        (harmful ? f.harmfulDecoys : f.harmlessDecoys).push_back(f.tappable[d]);
    }
    // If no extra tap does harm, the player need not choose between objects, and the count is 0
    // however many steps are needed.
    f.whichDecisions = f.harmfulDecoys.empty() ? 0 : f.necessary;
    // A drag decides where its piece goes when leaving it at an end or halfway loses.
    for (size_t i = 0; i < n; ++i) {
        const Gesture& g = solution.gestures[i];
        bool drag = g.kind == Gesture::Kind::Drag || (g.kind == Gesture::Kind::Events && g.piece >= 0);
        if (!needed[i] || !drag) continue;
        // Tries the same piece at the same moment, left at the start, the middle and the end of
        // its way. The break counts a step once, even if several places lose.
        for (float along : {0.0f, 0.5f, 1.0f}) {
            Gesture elsewhere;
            elsewhere.kind = Gesture::Kind::Drag;
            elsewhere.piece = g.piece;
            elsewhere.along = along;
            elsewhere.frame = g.frame;
            if (!bench.wins(solution.without(i).with(elsewhere))) {
                ++f.whereDecisions;
                break;
            }
        }
    }
    // Only neighbours that are both needed are swapped. Writing i + 1 < n avoids subtracting from
    // an unsigned size.
    for (size_t i = 0; i + 1 < n; ++i)
        if (needed[i] && needed[i + 1] && !bench.wins(solution.swapped(i, i + 1))) ++f.orderDecisions;
    for (size_t i = 0; i < n; ++i) {
        if (!needed[i]) continue;
        // Tries 30 frames each way before 60, and the first loss settles the step, so it adds at
        // most one.
        for (int shift : {-S::kDecisionShift, S::kDecisionShift, -2 * S::kDecisionShift, 2 * S::kDecisionShift})
            if (!bench.wins(solution.shiftedOne(i, shift))) {
                ++f.whenDecisions;
                break;
            }
    }
    f.decisionsMeasured = true;
}

void measureBase(LevelBench& bench, LevelFacts& f) {
    measureSolution(bench, f);
    // Without a winning solution the remaining facts keep their initial values, as there is
    // nothing to compare with.
    if (!f.solutionWon) return;
    int count = static_cast<int>(f.tappable.size());
    f.tapAllWins = count > 0 && bench.wins(tapEverything(count, false));
    f.tapAllReverseWins = count > 0 && bench.wins(tapEverything(count, true));
    const LevelPlay& solution = bench.solution();
    size_t first = solution.firstTap();
    // Hesitating after the first tap only matters if another step follows; a one-step solution
    // gives 0 + 1 < 1 and is not measured.
    f.slowMeasured = first + 1 < solution.gestures.size();
    if (f.slowMeasured) {
        LevelRunResult r = bench.play(solution.delayedAfter(first, S::kHesitation));
        f.slowStars = r.won ? r.stars : 0;
    }
}

void measureTogether(LevelBench& bench, LevelFacts& f) {
    const LevelPlay& s = bench.solution();
    TimingWindow w{"all together"};
    // Moves all steps by the same amount, so their spacing stays. Each side costs up to 15 plays,
    // one per frame.
    w.early = reach([&](int k) { return bench.wins(s.shifted(-k)); });
    w.late = reach([&](int k) { return bench.wins(s.shifted(k)); });
    f.together = w;
}

void measureAlone(LevelBench& bench, LevelFacts& f, int first, int count) {
    const LevelPlay& s = bench.solution();
    // With first 2, count 3 and four steps, end is 4 and steps 2 and 3 are measured. A count of 0
    // runs to the last step.
    size_t end = count > 0 ? std::min(s.gestures.size(), static_cast<size_t>(first + count)) : s.gestures.size();
    for (size_t i = static_cast<size_t>(std::max(first, 0)); i < end; ++i) {
        TimingWindow w{bench.describe(s.gestures[i])};
        w.early = reach([&](int k) { return bench.wins(s.shiftedOne(i, -k)); });
        w.late = reach([&](int k) { return bench.wins(s.shiftedOne(i, k)); });
        f.alone.push_back(w);
    }
    f.aloneMeasured = true;
}

void measureRandom(LevelBench& bench, LevelFacts& f, int firstTry, int tryCount) {
    // A last input at 2.5 s gives 150 + 120 = 270 frames; one at 0.5 s gives 150, raised to 180.
    // The window depends on the solution and not on the range of tries, so split runs draw from
    // the same one.
    int window = std::max(S::kMinRandomWindow,
                          static_cast<int>(bench.solution().lastInputSeconds() * 60.0f) + S::kRandomWindowPastSolution);
    // Unlike in measureAlone, a count of 0 means no tries at all.
    for (int t = firstTry; t < firstTry + tryCount; ++t) {
        LevelRunResult r = bench.play(randomPlay(bench.pieces(), f.scene, t, window));
        ++f.randomTries;
        if (r.won) {
            ++f.randomWins;
            if (r.stars == 3) ++f.randomThreeStarWins;
        }
    }
}

}  // namespace

LevelFacts measureLevelPart(Engine& engine, const std::string& sceneOrFile, LevelFacts::Part part, int first,
                            int count) {
    LevelTarget target = LevelTarget::of(sceneOrFile);
    LevelFacts f;
    f.part = part;
    f.scene = target.scene;
    f.section = target.sectionName;
    // These facts need no loaded scene, so Base reports them even when open() fails afterwards.
    if (part == LevelFacts::Part::Base) {
        f.sectionTitle = englishTitle(target.sectionName);
        if (target.listed()) {
            f.levelNumber = target.levelIndex + 1;
            f.sectionLevels = LevelManager::getSection(target.sectionIndex).levelCount();
        }
        auto text = target.isFile ? Files::readAllText(target.file) : Resources::loadText("Scenes/" + target.scene);
        f.uses = levelUses(text.value_or(""));
    }
    LevelBench bench(engine, target, f);
    // The facts return with their problem set, and the bench's destructor still uninstalls the
    // target.
    if (!bench.open()) return f;
    switch (part) {
        case LevelFacts::Part::Base: measureBase(bench, f); break;
        case LevelFacts::Part::Decisions: measureDecisions(bench, f); break;
        case LevelFacts::Part::Together: measureTogether(bench, f); break;
        case LevelFacts::Part::Alone: measureAlone(bench, f, first, count); break;
        case LevelFacts::Part::Random: measureRandom(bench, f, first, count); break;
    }
    return f;
}

}  // namespace douse
