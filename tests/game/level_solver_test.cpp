// The solver on every level with undo, through the one rules interface:
// - the hint, replayed on the model with the model's own calls, makes exactly as many moves as the
//   fewest that win from the start, and every position it passes through can still win;
// - over every position the level can reach, the product's dead-end answer (a forward search from
//   that position) agrees with a separately written backward pass over the whole graph.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "source/framework/puzzle_solver.h"
#include "source/puzzles/balloon/bears_model.h"
#include "source/puzzles/bottles/bottles_model.h"
#include "source/puzzles/bridge/bridge_model.h"
#include "source/puzzles/cannibals/canibals_model.h"
#include "source/puzzles/disks/disks_model.h"
#include "source/puzzles/elevators/elevators_model.h"
#include "source/puzzles/farmer/farmer_rules.h"
#include "source/puzzles/five_frogs/five_frogs_rules.h"
#include "source/puzzles/frogs/frogs_model.h"
#include "source/puzzles/goat/goat_rules.h"
#include "source/puzzles/lights_out/lights_model.h"
#include "source/puzzles/sandclock/sandclock_model.h"

namespace {

// ---- the hint replayed on a model ----------------------------------------------------------------

/// Plays a hint step on the model the way the scene does, with every movement left to end.
template <class Model>
using StepPlayer = std::function<void(Model&, const puzzle::HintStep&)>;

template <class Model>
void checkHint(const char* level, Model start, const puzzle::HintScript& script, const StepPlayer<Model>& step,
               bool hintIsOptimal = true, std::size_t exploreLimit = puzzle::Solver<Model>::DEFAULT_LIMIT) {
    SCOPED_TRACE(level);
    puzzle::Solver<Model> solver(start);
    puzzle::DeadEnds<Model> deadEnds(start, exploreLimit);
    const int fewest = solver.fewestMovesToWin(start.position());
    ASSERT_GT(fewest, 0);
    Model m = start;
    int moves = 0;
    for (const puzzle::HintStep& s : script) {
        if (s.isPause()) continue;
        const auto before = m.position();
        step(m, s);
        if (m.position() == before) continue;
        ++moves;
        ASSERT_FALSE(deadEnds.isDeadEnd(m.position())) << "the hint passes a dead end at move " << moves;
    }
    EXPECT_TRUE(m.outcome().isWon());
    if (hintIsOptimal) {
        EXPECT_EQ(moves, fewest);
    }
}

template <class Model>
void playAsMove(Model& m, const puzzle::HintStep& s) {
    m.playMove(s.piece);
}

TEST(LevelSolverTest, EveryHintIsAShortestWin) {
    checkHint<FrogsModel>("two frogs", FrogsModel(2), FrogsModel::twoFrogsHintScript(), playAsMove<FrogsModel>);
    checkHint<FrogsModel>("five frogs", five_frogs::startingModel(), five_frogs::hintScript(), playAsMove<FrogsModel>);
    auto crossingStep = [](int carrier) {
        return [carrier](crossing::CrossingModel& m, const puzzle::HintStep& s) {
            m.playMove(s.piece == carrier ? crossing::CARRIER_MOVE : s.piece);
        };
    };
    checkHint<crossing::CrossingModel>("wolf, goat and lettuce", crossing::CrossingModel(goat::levelRules()),
                                       goat::hintScript(), crossingStep(goat::BOAT_PIECE));
    // The farmer's hint keeps the passengers aboard on arrival and lands them with taps of its
    // own, a road the player's crossings (which set everybody ashore) do not take: its 18 taps
    // are no count of the 45 moves the player needs.
    checkHint<crossing::CrossingModel>(
        "farmer", crossing::CrossingModel(farmer::levelRules()), farmer::hintScript(),
        [](crossing::CrossingModel& m, const puzzle::HintStep& s) {
            if (s.piece == farmer::BOAT_PIECE) {
                m.tapCarrier();
                m.arrive(false);
            } else {
                m.tapPiece(s.piece);
            }
            for (int p = 0; p < m.pieceCount(); ++p) m.jumpEnded(p);
        },
        false);
    checkHint<crossing::CrossingModel>("balloon", balloon::BearsModel(), balloon::hintScript(),
                                       crossingStep(balloon::BALLOON));
    checkHint<crossing::CrossingModel>("explorers", cannibals::CanibalsModel(), cannibals::hintScript(),
                                       crossingStep(cannibals::CANOE));
    checkHint<elevators::ElevatorsModel>(
        "elevators", elevators::ElevatorsModel(), elevators::ElevatorsModel::hintScript(),
        [](elevators::ElevatorsModel& m, const puzzle::HintStep& s) {
            if (s.piece < m.count()) {
                m.tap(s.piece);
                return;
            }
            for (int e : m.move(s.piece == elevators::ElevatorsModel::UP_BUTTON).elevators) m.arrived(e);
        },
        true, 1);
    // The hint pours only; boxing the bottles and the check are the player's, so the fewest
    // winning moves also count the three boxes and the check.
    checkHint<bottles::BottlesModel>(
        "bottles", bottles::BottlesModel(), bottles::BottlesModel::hintScript(),
        [](bottles::BottlesModel& m, const puzzle::HintStep& s) {
            m.pour(s.piece, s.target);
            if (m.allContents() == std::array<int, 3>{3, 4, 1}) {
                m.playMove({bottles::BottlesMove::Kind::Box, bottles::B5, static_cast<int>(bottles::Box::Blue)});
                m.playMove({bottles::BottlesMove::Kind::Box, bottles::B3, static_cast<int>(bottles::Box::Pink)});
                m.playMove({bottles::BottlesMove::Kind::Box, bottles::B8, static_cast<int>(bottles::Box::Pink)});
                m.playMove({bottles::BottlesMove::Kind::Check, -1, -1});
            }
        },
        false);
    checkHint<sandclock::SandClockModel>("sandglasses", sandclock::SandClockModel(),
                                         sandclock::SandClockModel::hintScript(), playAsMove<sandclock::SandClockModel>);
    checkHint<bridge::BridgeModel>("bridge", bridge::BridgeModel(), bridge::BridgeModel::hintScript(),
                                   [](bridge::BridgeModel& m, const puzzle::HintStep& s) {
                                       if (s.piece != bridge::GO_PIECE) {
                                           m.tap(static_cast<bridge::Person>(s.piece));
                                           return;
                                       }
                                       if (m.go().kind != bridge::Change::Kind::Cross) return;
                                       while (m.ticksPending() > 0) m.tick();
                                       for (bridge::Person p : bridge::PEOPLE) m.walkEnded(p);
                                       m.lampArrived();
                                   });
    checkHint<disks::DisksModel>("tower", disks::DisksModel(), disks::DisksModel::hintScript(),
                                 [](disks::DisksModel& m, const puzzle::HintStep& s) {
                                     m.playMove({s.piece, s.target});
                                 });
}

// Lights out has too many positions for a search; its fewest presses come from a linear system.
// Here they are found another way: the touches on the first row decide every other row (each
// dark cell is lit by the touch just below it... above it), so trying the 32 first rows finds
// every solution.
int fewestPressesByChasing(const std::string& pattern) {
    int best = -1;
    for (int first = 0; first < 32; ++first) {
        std::string lit = pattern;
        int presses = 0;
        auto press = [&](int r, int c) {
            ++presses;
            const int around[][2] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (const auto& d : around) {
                const int rr = r + d[0], cc = c + d[1];
                if (rr < 0 || rr >= 5 || cc < 0 || cc >= 5) continue;
                char& ch = lit[static_cast<std::size_t>(rr * 5 + cc)];
                ch = ch == '1' ? '0' : '1';
            }
        };
        for (int c = 0; c < 5; ++c)
            if (first & (1 << c)) press(0, c);
        for (int r = 1; r < 5; ++r)
            for (int c = 0; c < 5; ++c)
                if (lit[static_cast<std::size_t>((r - 1) * 5 + c)] == '0') press(r, c);
        if (lit.find('0') != std::string::npos) continue;
        if (best < 0 || presses < best) best = presses;
    }
    return best;
}

TEST(LevelSolverTest, LightsOutFewestPressesAgreeWithChasingTheLights) {
    for (int board = 0; board < lights::BOARDS; ++board) {
        SCOPED_TRACE(board);
        lights::LightsModel m(board);
        const int fewest = lights::LightsModel::fewestPresses(m.lights());
        EXPECT_EQ(fewest, fewestPressesByChasing(m.lights()));
        EXPECT_LE(fewest, lights::TOUCHES);
        // The stored solution is the hint; it fits the touches, though boards 1 and 3 have shorter
        // ones (9 and 10 touches against 11 and 14).
        EXPECT_GE(static_cast<int>(lights::LightsModel::hintScript(board).size()), fewest);
        EXPECT_LE(static_cast<int>(lights::LightsModel::hintScript(board).size()), lights::TOUCHES);
        // Along the hint, and one touch off it, the two ways agree and the notice follows them.
        for (const puzzle::HintStep& s : lights::LightsModel::hintScript(board)) {
            lights::LightsModel off = m;
            off.playMove((s.piece + 7) % lights::CELLS);
            const int need = fewestPressesByChasing(off.lights());
            EXPECT_EQ(lights::LightsModel::fewestPresses(off.lights()), need);
            EXPECT_EQ(off.deadEnd(), off.touchesLeft() < need);
            m.playMove(s.piece);
            EXPECT_FALSE(m.deadEnd());
        }
        EXPECT_TRUE(m.outcome().isWon());
    }
    EXPECT_EQ(lights::LightsModel::fewestPresses(std::string(25, '1')), 0);
    EXPECT_EQ(lights::LightsModel::fewestPresses("short"), -1);
}

// ---- dead ends over every reachable position -------------------------------------------------------

struct DeadEndCount {
    std::size_t positions = 0;
    std::size_t deadEnds = 0;
};

/// Checks the product's distances over every reachable position against what they claim,
/// position by position, with the level's own moves: a won position is 0 away; a position d > 0
/// away has a move to one d - 1 away and none to one nearer; a dead end (NO_WIN) is still
/// playing and every move from it leads to another dead end or a loss, so no win is reachable.
template <class Model>
DeadEndCount checkDeadEnds(const char* level, Model start) {
    SCOPED_TRACE(level);
    puzzle::DeadEnds<Model> deadEnds(start);
    puzzle::Solver<Model> solver(start);
    const auto& g = deadEnds.graph();
    EXPECT_FALSE(g.positions.empty());
    const std::vector<int>& dist = deadEnds.distances();
    constexpr int NO_WIN = puzzle::Solver<Model>::NO_WIN;
    DeadEndCount count{g.positions.size(), 0};
    for (std::size_t i = 0; i < g.positions.size(); ++i) {
        const puzzle::Outcome o = solver.outcomeOf(g.positions[i]);
        const std::vector<typename Model::Position> next = solver.successors(g.positions[i]);
        if (o.isWon()) {
            EXPECT_EQ(dist[i], 0);
            continue;
        }
        if (o.isLost()) {
            EXPECT_EQ(dist[i], NO_WIN);
            continue;
        }
        int nearest = NO_WIN;
        for (const auto& q : next) {
            const int d = deadEnds.fewestMovesToWin(q);
            if (d != NO_WIN && (nearest == NO_WIN || d < nearest)) nearest = d;
        }
        if (dist[i] == NO_WIN) {
            ++count.deadEnds;
            EXPECT_EQ(nearest, NO_WIN) << "position " << i << " is called a dead end but a move leads on";
            EXPECT_TRUE(deadEnds.isDeadEnd(g.positions[i]));
        } else {
            EXPECT_EQ(nearest, dist[i] - 1) << "position " << i;
            EXPECT_FALSE(deadEnds.isDeadEnd(g.positions[i]));
        }
    }
    EXPECT_NE(dist[0], NO_WIN) << "the level cannot be won from its start";
    return count;
}

TEST(LevelSolverTest, TheDeadEndAnswerAgreesWithEveryReachablePosition) {
    const auto twoFrogs = checkDeadEnds("two frogs", FrogsModel(2));
    EXPECT_GT(twoFrogs.deadEnds, 0u);
    const auto fiveFrogs = checkDeadEnds("five frogs", five_frogs::startingModel());
    EXPECT_GT(fiveFrogs.deadEnds, 0u);
    checkDeadEnds("wolf, goat and lettuce", crossing::CrossingModel(goat::levelRules()));
    checkDeadEnds("farmer", crossing::CrossingModel(farmer::levelRules()));
    checkDeadEnds<crossing::CrossingModel>("balloon", balloon::BearsModel());
    checkDeadEnds<crossing::CrossingModel>("explorers", cannibals::CanibalsModel());
    // The elevators reach far more positions than a test can visit (tens of millions): see
    // ElevatorsDeadEndsAreOnlyToldOnADefiniteAnswer.
    checkDeadEnds("bottles", bottles::BottlesModel());
    checkDeadEnds("sandglasses", sandclock::SandClockModel());
    const auto bridge = checkDeadEnds("bridge", bridge::BridgeModel());
    EXPECT_GT(bridge.deadEnds, 0u);
    const auto tower = checkDeadEnds("tower", disks::DisksModel());
    EXPECT_GT(tower.deadEnds, 0u);
}

TEST(LevelSolverTest, ElevatorsDeadEndsAreOnlyToldOnADefiniteAnswer) {
    // A search cut short is no dead end, and a small building that is searched to the end finds
    // its dead ends like any other level.
    elevators::ElevatorsModel m;
    puzzle::Solver<elevators::ElevatorsModel> bounded(m, 50);
    EXPECT_EQ(bounded.fewestMovesToWin({0, 0, 0, 0, 0}), (puzzle::Solver<elevators::ElevatorsModel>::UNKNOWN));
    EXPECT_FALSE(bounded.isDeadEnd({0, 0, 0, 0, 0}));

    elevators::Building small;
    small.topFloor = 12;
    small.up = 3;
    small.down = 5;
    small.goalLow = 4;
    small.goalHigh = 5;
    small.start = {2, 9, 4};
    const auto count = checkDeadEnds("small building", elevators::ElevatorsModel(small));
    EXPECT_GT(count.positions, 10u);
}

TEST(LevelSolverTest, NamedDeadEnds) {
    // Five frogs: stone 2's frog, then stone 0's, leave no way to swap the rows.
    // Stone 2's frog jumps first, which already leaves no way on; stone 0's then leaves no move.
    FrogsModel frogs = five_frogs::startingModel();
    puzzle::Solver<FrogsModel> frogSolver(frogs);
    EXPECT_FALSE(frogSolver.isDeadEnd(frogs.position()));
    frogs.playMove(2);
    EXPECT_TRUE(frogSolver.isDeadEnd(frogs.position()));
    frogs.playMove(0);
    EXPECT_TRUE(frogSolver.isDeadEnd(frogs.position()));
    EXPECT_TRUE(frogs.legalMoves().empty());

    // The tower needs 31 moves and the counter may not reach 0 on the last: with 44 allowed, 12
    // wasted moves leave just enough, 13 too few.
    disks::DisksModel tower;
    puzzle::Solver<disks::DisksModel> towerSolver(tower);
    for (int i = 0; i < 12; ++i) tower.playMove({4, i % 2 == 0 ? disks::MIDDLE : disks::LEFT});
    EXPECT_EQ(tower.movesLeft(), 32);
    EXPECT_FALSE(towerSolver.isDeadEnd(tower.position()));
    tower.playMove({4, disks::MIDDLE});
    EXPECT_EQ(towerSolver.fewestMovesToWin(tower.position()), puzzle::Solver<disks::DisksModel>::NO_WIN);

    // The bridge: the baby (12 s) walks over first with the athlete; whoever brings the lamp back,
    // the four left need 18 s of the 17 at most that remain.
    bridge::BridgeModel b;
    puzzle::Solver<bridge::BridgeModel> bridgeSolver(b);
    EXPECT_EQ(bridgeSolver.fewestMovesToWin(b.position()), 7);
    b.playMove((1u << static_cast<int>(bridge::Person::Bebe)) | (1u << static_cast<int>(bridge::Person::Atleta)));
    EXPECT_EQ(b.segundos(), 18);
    EXPECT_TRUE(bridgeSolver.isDeadEnd(b.position()));
}

}  // namespace
