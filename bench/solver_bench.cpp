// The solver on the levels' rules: the whole reachable graph with its distances to a win (what a
// scene builds at its first dead-end question), against the baseline of one forward search from
// the start (what the hint's length is checked against). The counters give the positions.
#include <benchmark/benchmark.h>

#include "source/framework/puzzle_solver.h"
#include "source/puzzles/bridge/bridge_model.h"
#include "source/puzzles/cannibals/canibals_model.h"
#include "source/puzzles/disks/disks_model.h"
#include "source/puzzles/elevators/elevators_model.h"
#include "source/puzzles/five_frogs/five_frogs_rules.h"

namespace {

template <class Model>
void exploreAll(benchmark::State& state, Model start) {
    std::size_t positions = 0;
    for (auto _ : state) {
        puzzle::DeadEnds<Model> deadEnds(start);
        positions = deadEnds.graph().positions.size();
        benchmark::DoNotOptimize(positions);
    }
    state.counters["positions"] = static_cast<double>(positions);
}

template <class Model>
void searchFromStart(benchmark::State& state, Model start) {
    int moves = 0;
    for (auto _ : state) {
        puzzle::Solver<Model> solver(start);
        moves = solver.fewestMovesToWin(start.position());
        benchmark::DoNotOptimize(moves);
    }
    state.counters["moves"] = moves;
}

void BM_Baseline_SearchTower(benchmark::State& s) { searchFromStart(s, disks::DisksModel()); }
void BM_ExploreTower(benchmark::State& s) { exploreAll(s, disks::DisksModel()); }
void BM_Baseline_SearchFiveFrogs(benchmark::State& s) { searchFromStart(s, five_frogs::startingModel()); }
void BM_ExploreFiveFrogs(benchmark::State& s) { exploreAll(s, five_frogs::startingModel()); }
void BM_ExploreExplorers(benchmark::State& s) { exploreAll<crossing::CrossingModel>(s, cannibals::CanibalsModel()); }
void BM_ExploreBridge(benchmark::State& s) { exploreAll(s, bridge::BridgeModel()); }
// Too many positions to explore: the bounded forward search a dead-end question falls back to.
void BM_Baseline_SearchElevators(benchmark::State& s) { searchFromStart(s, elevators::ElevatorsModel()); }

BENCHMARK(BM_Baseline_SearchTower)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExploreTower)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline_SearchFiveFrogs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExploreFiveFrogs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExploreExplorers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExploreBridge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline_SearchElevators)->Unit(benchmark::kMillisecond);

}  // namespace
