// Times the fast searches against the plain (literal) ones, and the usual
// order against the shortest answers.
//
//   search_bench [solves] [markProblems]
//   search_bench marks N [seed] [one-kind]
//                             N random problems of 2..6 marks; one-kind: all
//                             marks on corners, or all on edges
//
// Prints, per kind of problem, the median, 90th and 99th percentile and worst time,
// the mean answer length, the generated turns, for problems the plain search
// can finish (depth bound 5) the speed ratio, and then the usual and the
// shortest answers on the same problems, side by side. Every problem run through both engines must
// give the same answer; a difference is reported and makes the exit code 1.

#include "solver/search.h"
#include "support/literal_search.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <time.h>

using namespace varnex;
using Clock = std::chrono::steady_clock;

namespace {

// Shared by all the benches: a failed check adds one and the run goes on, so one wrong answer
// doesn't hide later ones. It is never reset, and main reads it once at the end for the closing
// line and the exit code.
int failures = 0;

// The clock is steady, so a change of the system time can't make an interval negative or end a
// deadline early.
double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// CPU time of this thread: the machine is shared, so wall times overstate.
double cpuMs()
{
    timespec ts{};
    // Counts the calling thread only; work that a search handed to another thread would show in
    // the wall time but not here.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Wall and CPU time of one call.
struct Timer {
    // The member initialisers run on construction, so creating a Timer starts it and assigning a
    // new Timer() to an old one restarts it.
    Clock::time_point wall = Clock::now();
    double cpu = cpuMs();
};

// One timed run. The result is the search's return value: the number of turns when positive, 0 for
// no answer, or SearchCancelled, which must be told apart before a result is used as a length.
struct Sample {
    double ms;       // CPU
    uint64_t nodes;
    int result;
    double wall = 0;
};
// Reads both clocks when called, so call it directly after the search; a replay or a comparison
// placed before it would be timed too. The node count has to be fetched before the next search
// starts.
Sample sample(const Timer &t, uint64_t nodes, int result) { return {cpuMs() - t.cpu, nodes, result, msSince(t.wall)}; }

// Takes the vector by value because it sorts it; the caller's samples keep their problem order, so
// index i still means the same problem in the paired vectors.
void report(const char *name, std::vector<Sample> s)
{
    // With no samples the percentile lookups and back() would read outside the vector, and the
    // mean would divide by zero. A kind that got no problems prints no line.
    if (s.empty())
        return;
    // Wall times are sorted on their own, so the worst wall time and the worst CPU time on a line
    // may come from different problems.
    std::vector<double> wall;
    for (const Sample &x : s)
        wall.push_back(x.wall);
    std::sort(wall.begin(), wall.end());
    std::sort(s.begin(), s.end(), [](const Sample &a, const Sample &b) { return a.ms < b.ms; });
    int found = 0, none = 0, cancelled = 0, turns = 0;
    uint64_t nodes = 0, maxNodes = 0;
    for (const Sample &x : s) {
        // SearchCancelled is excluded by name, so a cancelled run can't enter the found count or
        // the sum of turns, whatever its value.
        found += x.result > 0 && x.result != SearchCancelled;
        turns += x.result > 0 && x.result != SearchCancelled ? x.result : 0;
        none += x.result == 0;
        cancelled += x.result == SearchCancelled;
        nodes += x.nodes;
        maxNodes = std::max(maxNodes, x.nodes);
    }
    // Percentiles are plain indexes into the sorted samples: 1000 samples give 500, 900 and 990,
    // while 20 give 10, 18 and 19. Up to 100 samples, p99 is therefore the same as the worst
    // value. The mean answer length covers found answers only.
    std::printf("%-38s n=%4zu  CPU median %8.3f p90 %8.3f p99 %8.3f worst %9.3f ms (wall median %8.3f worst %9.3f)"
                "  | found %d (answer mean %.2f turns), none %d, cancelled %d  | generated mean %llu max %llu\n",
                name, s.size(), s[s.size() / 2].ms, s[s.size() * 9 / 10].ms, s[s.size() * 99 / 100].ms, s.back().ms,
                wall[wall.size() / 2],
                wall.back(), found, found ? double(turns) / found : 0.0, none, cancelled,
                (unsigned long long)(nodes / s.size()), (unsigned long long)maxNodes);
}

TurnTriple randomTurn(std::mt19937 &rng)
{
    std::uniform_int_distribution<int> axis(1, 3), layer(-1, 1), flag(0, 1);
    // The three draws stand in separate declarators, which fixes their order; as arguments of a
    // single call their order would be open, and a seed could give other problems with another
    // compiler.
    const int a = axis(rng), l = layer(rng), f = flag(rng);
    // Maps the flag 0 or 1 to direction -1 or 1, so a direction of 0 never arises.
    return TurnTriple{int16_t(a), int16_t(l), int16_t(f ? 1 : -1)};
}

FaceletTable shuffled(std::mt19937 &rng, int turns)
{
    // Starts from home, and 0 turns returns home itself. Random turns may cancel each other, so
    // the number of turns is only an upper limit on how far away the result is.
    FaceletTable t = literal::homeFacelets();
    for (int i = 0; i < turns; ++i)
        literal::turnFacelets(t, randomTurn(rng));
    return t;
}

bool samePath(const SolutionPathTable &a, const SolutionPathTable &b, int n)
{
    // With no turns there is nothing to compare, and the upper limit keeps the comparison inside
    // the tables. Equal counts are not tested here: callers compare the two results first and come
    // here only when they match.
    if (n < 1 || n > MarkDepthMax)
        return true;
    // Turns are stored from index 1, so n = 3 compares entries 1, 2 and 3 and leaves entry 0 out.
    return std::equal(a.begin() + 1, a.begin() + 1 + n, b.begin() + 1);
}

// The kind of a facelet's cubie: 1 centre, 2 edge, 3 corner.
int kindOf(int facelet)
{
    const Facelet &f = literal::homeFacelets()[facelet];
    // A centre lies off the middle on one axis, an edge on two and a corner on three: (1,0,0)
    // gives 1, (1,1,0) gives 2 and (1,1,1) gives 3.
    return (f.x != 0) + (f.y != 0) + (f.z != 0);
}

// Draws facelets and throws away unsuitable ones until there are enough, so the number of random
// draws varies. The count must not exceed the number of facelets, or the loop would not end.
std::vector<int> randomMarks(std::mt19937 &rng, int count, bool sameKind)
{
    std::uniform_int_distribution<int> facelet(1, FaceletCount);
    std::vector<int> marks;
    while (int(marks.size()) < count) {
        const int f = facelet(rng);
        if (std::find(marks.begin(), marks.end(), f) != marks.end())
            continue;
        // Only the second mark is held to sameKind, since the first two form the pair to be moved
        // or exchanged; later marks may be of any kind. Turns never change a cubie's kind, so with
        // sameKind false the first mark can't reach the second one's place, which gives problems
        // without an answer.
        if (marks.size() == 1 && (kindOf(f) == kindOf(marks[0])) != sameKind)
            continue;
        marks.push_back(f);
    }
    return marks;
}

// `count` distinct facelets of corners (kind 3) or of edges (kind 2).
std::vector<int> marksOfKind(std::mt19937 &rng, int count, int kind)
{
    std::uniform_int_distribution<int> facelet(1, FaceletCount);
    std::vector<int> marks;
    // Ends only if the cube has enough facelets of that kind. The bench asks for at most 6, and
    // corners and edges have 24 each.
    while (int(marks.size()) < count) {
        const int f = facelet(rng);
        if (kindOf(f) == kind && std::find(marks.begin(), marks.end(), f) == marks.end())
            marks.push_back(f);
    }
    return marks;
}

// Cancels after `limitMs` so that a search of many marks cannot run for ever
// (counted as "cancelled").
CancelProbe deadline(double limitMs)
{
    // The time runs from the creation of the probe, not from the first time it is asked, so each
    // search needs a fresh one. It measures wall time, so on a busy machine a search may be
    // cancelled after less CPU time than the limit. The lambda holds copies and can outlive this
    // call.
    const auto t0 = Clock::now();
    return [t0, limitMs] { return msSince(t0) > limitMs; };
}

void solveBench(int count)
{
    // The fixed seed makes each run time the same problems, so figures from two builds can be
    // compared.
    std::mt19937 rng(20240601);
    std::uniform_int_distribution<int> length(1, 35);
    std::vector<Sample> fast;
    for (int i = 0; i < count; ++i) {
        const FaceletTable target = shuffled(rng, length(rng));
        SolutionPathTable path{};
        const Timer t0;
        const int r = solve1(literal::homeFacelets(), target, SolveDepthMax, path);
        fast.push_back(sample(t0, lastSearchStats().nodes, r));
        // No answer is not a failure here: a target made with up to 35 turns may lie beyond the
        // bound. A found answer is replayed from home with the literal turns, the same ones that
        // made the target, and must reach it exactly.
        if (r > 0 && r != SearchCancelled) {
            FaceletTable check = literal::homeFacelets();
            for (int k = 1; k <= r; ++k)
                literal::turnFacelets(check, path[k]);
            if (check != target) {
                std::printf("  WRONG answer for solve %d\n", i);
                ++failures;
            }
        }
    }
    report("Solve, bound 7, 1..35 turns", fast);

    // Workers' branches: one axis and layer, and one turn.
    std::vector<Sample> branch9, branch18;
    // A tenth of the problems; with a count below 10 both lists stay empty and their lines are not
    // printed.
    for (int i = 0; i < count / 10; ++i) {
        const FaceletTable target = shuffled(rng, length(rng));
        SolutionPathTable path{};
        Timer t0;
        // Axis and layer step together: i = 0, 1, 2 gives (1, -1), (2, 0), (3, 1). The -1 in the
        // last field leaves the direction open, while the second search below also fixes it
        // through i % 2. Results are timed but not judged, as one branch may hold no answer when
        // another does.
        int r = solve1(literal::homeFacelets(), target, SolveDepthMax, path, FirstTurn{1 + i % 3, i % 3 - 1, -1});
        branch9.push_back(sample(t0, lastSearchStats().nodes, r));
        t0 = Timer();
        r = solve1(literal::homeFacelets(), target, SolveDepthMax, path, FirstTurn{1 + i % 3, i % 3 - 1, i % 2});
        branch18.push_back(sample(t0, lastSearchStats().nodes, r));
    }
    report("Solve, bound 7, 9-way branch", branch9);
    report("Solve, bound 7, 18-way branch", branch18);
}

// Runs both engines on the same targets at bound 5. Lengths go up to 8, so targets beyond the
// bound can occur and agreement on "no answer" is tested as well.
void solveVersusPlain(int count)
{
    std::mt19937 rng(77);
    std::uniform_int_distribution<int> length(1, 8);
    std::vector<Sample> fast, plain;
    for (int i = 0; i < count; ++i) {
        const FaceletTable target = shuffled(rng, length(rng));
        SolutionPathTable a{}, b{};
        Timer t0;
        const int ra = solve1(literal::homeFacelets(), target, 5, a);
        fast.push_back(sample(t0, lastSearchStats().nodes, ra));
        uint64_t nodes = 0;
        t0 = Timer();
        const int rb = literal::solve(literal::homeFacelets(), target, 5, b, FirstTurn::any(), {}, &nodes);
        plain.push_back(sample(t0, nodes, rb));
        // The turns must match one by one, not just in number. A fast search that returned another
        // answer of equal length would count as a failure, so a change to its search order shows
        // up here.
        if (ra != rb || !samePath(a, b, ra)) {
            std::printf("  DIFFERENT answers for solve %d: %d / %d\n", i, ra, rb);
            ++failures;
        }
    }
    report("Solve, bound 5: fast", fast);
    report("Solve, bound 5: plain", plain);
    double tf = 0, tp = 0;
    for (size_t i = 0; i < fast.size(); ++i) {
        tf += fast[i].ms;
        tp += plain[i].ms;
    }
    // The lower limit on the divisor avoids a division by zero when the fast times are too small
    // to measure. For example, 2 ms against 300 ms prints a ratio of 150.
    std::printf("%-34s total fast %.1f ms, plain %.1f ms, ratio %.0f x\n", "Solve, bound 5: speed", tf, tp,
                tp / std::max(tf, 1e-6));
}

// Only times the mark searches; the answers are not checked here but in markVersusPlain and
// randomMarkBench. The generator runs on from one kind to the next, so changing the list or the
// counts changes the problems of the kinds after it.
void markBench(int count)
{
    std::mt19937 rng(4242);
    std::uniform_int_distribution<int> length(10, 35);
    struct Kind {
        const char *name;
        MarkMode mode;
        int marks;
        bool sameKind;
    };
    const Kind kinds[] = {
        {"Move, 2 marks", MarkMode::Move, 2, true},
        {"Exchange, 2 marks", MarkMode::Exchange, 2, true},
        {"Move, 2 marks, other kinds", MarkMode::Move, 2, false},
        {"Exchange, 2 marks, other kinds", MarkMode::Exchange, 2, false},
        {"Move, 3 marks", MarkMode::Move, 3, true},
        {"Exchange, 3 marks", MarkMode::Exchange, 3, true},
        {"Move, 4 marks", MarkMode::Move, 4, true},
        {"Exchange, 4 marks", MarkMode::Exchange, 4, true},
        {"Move, 6 marks", MarkMode::Move, 6, true},
        {"Exchange, 6 marks", MarkMode::Exchange, 6, true},
        {"Move, 10 marks", MarkMode::Move, 10, true},
        {"Exchange, 10 marks", MarkMode::Exchange, 10, true},
    };
    for (const Kind &k : kinds) {
        std::vector<Sample> s;
        // More marks get fewer problems: a count of 300 gives 300 problems with 2 marks, 60 with 3
        // or 4, and 20 with 6 or 10. The larger kinds get at least one problem even for a small
        // count.
        const int n = k.marks > 4 ? std::max(1, count / 15) : k.marks > 2 ? std::max(1, count / 5) : count;
        for (int i = 0; i < n; ++i) {
            const FaceletTable state = shuffled(rng, length(rng));
            const MarkTable table = literal::markProblem(state, randomMarks(rng, k.marks, k.sameKind));
            SolutionPathTable path{};
            const Timer t0;
            const int r = MEsolve1(k.mode, table, k.marks, MarkDepthMax, path, FirstTurn::any(), deadline(2000));
            s.push_back(sample(t0, lastSearchStats().nodes, r));
        }
        // The temporary string lives until the end of the whole statement, so the pointer stays
        // valid while report runs.
        report((std::string(k.name) + ", bound 11").c_str(), s);
    }
}

void markVersusPlain(int count)
{
    std::mt19937 rng(99);
    std::uniform_int_distribution<int> length(0, 10), marks(2, 4);
    std::vector<Sample> fast, plain;
    for (int i = 0; i < count; ++i) {
        const FaceletTable state = shuffled(rng, length(rng));
        const int n = marks(rng);
        // Problems 0, 4, 8 and so on pair marks of different kinds, and the others pair marks of
        // one kind. A length of 0 is possible too, so a problem may start from the home state.
        const MarkTable table = literal::markProblem(state, randomMarks(rng, n, i % 4 != 0));
        const MarkMode mode = i % 2 ? MarkMode::Move : MarkMode::Exchange;
        SolutionPathTable a{}, b{};
        Timer t0;
        const int ra = MEsolve1(mode, table, n, 5, a);
        fast.push_back(sample(t0, lastSearchStats().nodes, ra));
        uint64_t nodes = 0;
        t0 = Timer();
        const int rb = literal::markSolve(mode, table, n, 5, b, FirstTurn::any(), {}, &nodes);
        plain.push_back(sample(t0, nodes, rb));
        if (ra != rb || !samePath(a, b, ra)) {
            std::printf("  DIFFERENT answers for mark problem %d: %d / %d\n", i, ra, rb);
            ++failures;
        }
    }
    report("Marks 2..4, bound 5: fast", fast);
    report("Marks 2..4, bound 5: plain", plain);
    double tf = 0, tp = 0;
    for (size_t i = 0; i < fast.size(); ++i) {
        tf += fast[i].ms;
        tp += plain[i].ms;
    }
    std::printf("%-34s total fast %.1f ms, plain %.1f ms, ratio %.0f x\n", "Marks, bound 5: speed", tf, tp,
                tp / std::max(tf, 1e-6));
}

// The usual order and the shortest answers on the same problems, one line
// each; a shortest answer is checked against the usual one (never longer).
void shortestBench(int solves, int markProblems)
{
    // Whether an answer exists must not depend on the order of the search, so 0 against 4 fails in
    // either direction. Lengths are compared only if both searches found an answer: usual 7 with
    // shortest 5 passes, usual 5 with shortest 7 fails.
    auto check = [](int usual, int shortest, const char *what, int i) {
        const bool bothFound = usual > 0 && usual != SearchCancelled && shortest > 0 && shortest != SearchCancelled;
        if ((usual == 0) != (shortest == 0) || (bothFound && shortest > usual)) {
            std::printf("  SHORTEST answer %d against usual %d for %s %d\n", shortest, usual, what, i);
            ++failures;
        }
    };
    struct SolveKind {
        const char *name;
        int minTurns, maxTurns;
    };
    const SolveKind solveKinds[] = {{"Solve, 1..7 turns away", 1, 7}, {"Solve, 1..35 turns", 1, 35}};
    for (const SolveKind &k : solveKinds) {
        // Both searches get the same target within one pass, so the two report lines differ by the
        // search alone.
        std::mt19937 rng(31);
        std::uniform_int_distribution<int> length(k.minTurns, k.maxTurns);
        std::vector<Sample> usual, shortest;
        for (int i = 0; i < solves; ++i) {
            const FaceletTable target = shuffled(rng, length(rng));
            SolutionPathTable a{}, b{};
            Timer t0;
            const int ra = solve1(literal::homeFacelets(), target, SolveDepthMax, a);
            usual.push_back(sample(t0, lastSearchStats().nodes, ra));
            t0 = Timer();
            const int rb = shortestSolve1(literal::homeFacelets(), target, SolveDepthMax, b);
            shortest.push_back(sample(t0, lastSearchStats().nodes, rb));
            check(ra, rb, "solve", i);
        }
        report((std::string(k.name) + ", bound 7: usual").c_str(), usual);
        report((std::string(k.name) + ", bound 7: shortest").c_str(), shortest);
    }

    struct MarkKind {
        const char *name;
        MarkMode mode;
        int marks;
    };
    const MarkKind markKinds[] = {
        {"Move, 2 marks", MarkMode::Move, 2},         {"Exchange, 2 marks", MarkMode::Exchange, 2},
        {"Move, 3 marks", MarkMode::Move, 3},         {"Exchange, 3 marks", MarkMode::Exchange, 3},
        {"Move, 4 marks", MarkMode::Move, 4},         {"Exchange, 4 marks", MarkMode::Exchange, 4},
    };
    std::vector<Sample> allUsual, allShortest;
    for (const MarkKind &k : markKinds) {
        // Seeded anew for each kind, and the draws don't depend on the mode. Move and Exchange
        // with the same number of marks therefore run on the same states and marks, and their
        // lines can be compared directly.
        std::mt19937 rng(4343);
        std::uniform_int_distribution<int> length(10, 35);
        std::vector<Sample> usual, shortest;
        for (int i = 0; i < markProblems; ++i) {
            const FaceletTable state = shuffled(rng, length(rng));
            const MarkTable table = literal::markProblem(state, randomMarks(rng, k.marks, true));
            SolutionPathTable a{}, b{};
            Timer t0;
            const int ra = MEsolve1(k.mode, table, k.marks, MarkDepthMax, a, FirstTurn::any(), deadline(2000));
            usual.push_back(sample(t0, lastSearchStats().nodes, ra));
            t0 = Timer();
            // Gets its own deadline, so time spent by the usual search is not taken from the
            // shortest one.
            const int rb = shortestMEsolve1(k.mode, table, k.marks, MarkDepthMax, b, deadline(2000));
            shortest.push_back(sample(t0, lastSearchStats().nodes, rb));
            check(ra, rb, k.name, i);
        }
        report((std::string(k.name) + ", bound 11: usual").c_str(), usual);
        report((std::string(k.name) + ", bound 11: shortest").c_str(), shortest);
        allUsual.insert(allUsual.end(), usual.begin(), usual.end());
        allShortest.insert(allShortest.end(), shortest.begin(), shortest.end());
    }
    report("Move and Exchange, 2..4 marks: usual", allUsual);
    report("Move and Exchange, 2..4 marks: shortest", allShortest);
}

// Random mark problems: 2..6 marks (all of one kind of cubie if asked),
// Move or Exchange, usual and shortest,
// bound 11, each capped at 2 s. Prints the spread per kind (Move, Exchange,
// each in the usual and the shortest mode), per mark count and the slowest
// problems; every answer is replayed and must meet its goal, and the
// shortest answer must be no longer than the usual one.
void randomMarkBench(int count, unsigned seed, bool oneKind)
{
    // The seed and the order of the draws below define the problems. An extra draw, or switching
    // one-kind on, changes the problems that follow, so a printed problem number is only
    // meaningful with the same seed, setting and code.
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> length(0, 35), markCount(2, 6), coin(0, 1);
    struct Slow {
        double ms;
        int index;
        // Holds "usual" or "shortest", not Move or Exchange. Only string literals are stored here,
        // so the pointers stay valid.
        const char *mode;
        int marks;
        int result;
    };
    std::vector<Slow> slow;
    // Indexed [shortest][marks] with the mark count itself, hence 7 places for counts up to 6.
    std::vector<Sample> byMarks[2][7];
    std::vector<Sample> byKind[2][2];   // [Exchange][shortest]
    for (int i = 0; i < count; ++i) {
        const FaceletTable state = shuffled(rng, length(rng));
        const int n = markCount(rng);
        // With one-kind, the coin picks kind 2 (edges) or 3 (corners) for all marks; otherwise it
        // decides whether the first two marks share a kind.
        const std::vector<int> marks = oneKind ? marksOfKind(rng, n, 2 + coin(rng)) : randomMarks(rng, n, coin(rng) != 0);
        const MarkMode mode = coin(rng) ? MarkMode::Move : MarkMode::Exchange;
        const MarkTable table = literal::markProblem(state, marks);
        int results[2] = {};
        for (int shortest = 0; shortest < 2; ++shortest) {
            SolutionPathTable path{};
            const Timer t0;
            const int r = shortest ? shortestMEsolve1(mode, table, n, MarkDepthMax, path, deadline(2000))
                                   : MEsolve1(mode, table, n, MarkDepthMax, path, FirstTurn::any(), deadline(2000));
            // Taken before the replay, so checking the answer adds nothing to the measured time.
            const Sample s = sample(t0, lastSearchStats().nodes, r);
            byMarks[shortest][n].push_back(s);
            byKind[mode == MarkMode::Exchange][shortest].push_back(s);
            slow.push_back({s.ms, i, shortest ? "shortest" : "usual", n, r});
            results[shortest] = r;
            if (r > 0 && r != SearchCancelled) {
                // Replays the answer on the facelets and tests the goal.
                FaceletTable now = state;
                for (int k = 1; k <= r; ++k)
                    literal::turnFacelets(now, path[k]);
                // Position and facing together name one sticker place; two facelets of the same
                // corner share x, y and z and differ only in dir.
                auto at = [](const Facelet &f) { return std::array<int, 4>{f.x, f.y, f.z, f.dir}; };
                // The table index says which facelet it is and the entry says where it is now.
                // Move requires that the first marked facelet ends where the second one was in the
                // starting state; Exchange also requires the reverse.
                bool ok = at(now[marks[0]]) == at(state[marks[1]]);
                if (mode == MarkMode::Exchange)
                    ok = ok && at(now[marks[1]]) == at(state[marks[0]]);
                // Each further mark asks for a colour, not for a certain facelet: whichever
                // facelet now sits in the mark's starting place must come from the same home face
                // as the mark. Another facelet of that face is accepted. The loop stops at the
                // first mark that fails.
                for (int k = 2; k < n && ok; ++k) {
                    bool filled = false;
                    for (int f = 1; f <= FaceletCount; ++f)
                        if (at(now[f]) == at(state[marks[k]]))
                            filled = literal::homeFacelets()[f].dir == literal::homeFacelets()[marks[k]].dir;
                    ok = filled;
                }
                if (!ok) {
                    std::printf("  WRONG answer for random mark problem %d (%s)\n", i, shortest ? "shortest" : "usual");
                    ++failures;
                }
            }
        }
        const bool bothFound = results[0] > 0 && results[0] != SearchCancelled && results[1] > 0
                            && results[1] != SearchCancelled;
        // Applies the rule of shortestBench to this pair: both searches must agree on whether
        // there is an answer, and of two found answers the shortest may not be longer.
        if ((results[0] == 0) != (results[1] == 0) || (bothFound && results[1] > results[0])) {
            std::printf("  SHORTEST answer %d against usual %d for random mark problem %d\n", results[1], results[0], i);
            ++failures;
        }
    }
    for (int exchange = 0; exchange < 2; ++exchange)
        for (int shortest = 0; shortest < 2; ++shortest) {
            const std::string name = std::string("Random ") + (exchange ? "Exchange" : "Move") + ", 2..6 marks, "
                                   + (shortest ? "shortest" : "usual");
            report(name.c_str(), byKind[exchange][shortest]);
        }
    std::vector<Sample> all;
    for (int shortest = 0; shortest < 2; ++shortest)
        for (int n = 2; n <= 6; ++n) {
            const std::string name = std::string("Random, ") + std::to_string(n) + " marks, "
                                   + (shortest ? "shortest" : "usual");
            report(name.c_str(), byMarks[shortest][n]);
            // Collects the usual and the shortest runs together, so the last summary counts every
            // problem twice.
            all.insert(all.end(), byMarks[shortest][n].begin(), byMarks[shortest][n].end());
        }
    report("Random 2..6 marks, all", all);
    // Both runs of a problem are in this list, so the same problem number may appear twice among
    // the five slowest.
    std::sort(slow.begin(), slow.end(), [](const Slow &a, const Slow &b) { return a.ms > b.ms; });
    for (size_t k = 0; k < slow.size() && k < 5; ++k)
        std::printf("  slowest %zu: problem %d, %d marks, %s, result %d, CPU %.3f ms\n", k + 1, slow[k].index,
                    slow[k].marks, slow[k].mode, slow[k].result, slow[k].ms);
}

} // namespace

int main(int argc, char **argv)
{
    // The arguments are read by position: "one-kind" counts only as the fourth, so a seed must
    // stand before it, as in "marks 200 7 one-kind".
    if (argc > 2 && std::string(argv[1]) == "marks") {
        randomMarkBench(std::atoi(argv[2]), argc > 3 ? unsigned(std::atol(argv[3])) : 2718u,
                        argc > 4 && std::string(argv[4]) == "one-kind");
        std::printf("%s\n", failures ? "DIFFERENCES FOUND" : "all answers checked");
        return failures ? 1 : 0;
    }
    const int solves = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int markProblems = argc > 2 ? std::atoi(argv[2]) : 300;
    solveBench(solves);
    // The plain search is slow, so it gets a small share: the defaults of 1000 and 300 give 20
    // solves and 30 mark problems. At least one of each is run, so the engines are compared even
    // in a very short run.
    solveVersusPlain(std::max(1, solves / 50));
    markBench(markProblems);
    markVersusPlain(std::max(1, markProblems / 10));
    shortestBench(solves, markProblems);
    std::printf("%s\n", failures ? "DIFFERENCES FOUND" : "all compared answers equal");
    return failures ? 1 : 0;
}
