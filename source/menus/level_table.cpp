/*
 * Ties each level number to a scene name, a factory function and a kind, and looks the rows up by
 * number or by name. The lookups return pointers into the one table that rows() holds. Callers
 * build a scene by handing a row to its own factory, so the scene knows which level it plays.
 */
#include "source/menus/level_table.h"

#include "source/puzzles/balloon/volcan_scene.h"
#include "source/puzzles/bottles/botellas_scene.h"
#include "source/puzzles/bridge/bridge_scene.h"
#include "source/puzzles/cannibals/canibals_scene.h"
#include "source/puzzles/disks/disks_scene.h"
#include "source/puzzles/elevators/elevators_scene.h"
#include "source/puzzles/farmer/hard_bridge_scene.h"
#include "source/puzzles/five_frogs/five_frogs.h"
#include "source/puzzles/frogs/two_frogs.h"
#include "source/puzzles/goat/goat_lettuce_wolf.h"
#include "source/puzzles/lights_out/lights_out.h"
#include "source/puzzles/quiz/quiz_scene.h"
#include "source/puzzles/sacks/sacks_scene.h"
#include "source/puzzles/sandclock/sand_clock_scene.h"
#include "source/puzzles/scales/balanzas_scene.h"

namespace level_table {

namespace {

// Puzzle must offer a static NAME and a static scene function that accepts the row; a class
// without them fails to compile here.
template <class Puzzle>
LevelEntry logic(int number) {
    return {number, Puzzle::NAME, &Puzzle::scene, LOGICA};
}

// The quiz kinds share this factory, so the row's number is what tells them apart.
engine::Scene* quizScene(const LevelEntry& level) { return QuizScene::scene(level.number); }

LevelEntry quiz(int number) { return {number, QuizScene::nombreQuiz(number), &quizScene, ELIXIR}; }

}  // namespace

const std::vector<LevelEntry>& rows() {
    // Built on the first call and constant afterwards, so row pointers stay valid while the
    // program runs.
    static const std::vector<LevelEntry> table = {
        logic<TwoFrogs>(1),
        logic<GoatLettuceWolf>(2),
        logic<VolcanScene>(3),
        logic<CanibalsScene>(4),
        logic<ElevatorsScene>(5),
        logic<BotellasScene>(6),
        logic<FiveFrogs>(7),
        logic<SandClockScene>(8),
        logic<BridgeScene>(9),
        logic<DisksScene>(10),
        logic<HardBridgeScene>(11),
        logic<SacksScene>(12),
        logic<BalanzasScene>(13),
        logic<LightsOut>(14),
        quiz(QuizScene::ESCENA_SERIES),
        quiz(QuizScene::ESCENA_PSICO),
        quiz(QuizScene::ESCENA_FRUTAS),
    };
    return table;
}

const LevelEntry* byNumber(int number) {
    for (const LevelEntry& row : rows())
        if (row.number == number) return &row;
    return nullptr;
}

const LevelEntry* logicLevel(int number) {
    const LevelEntry* row = byNumber(number);
    // A quiz number such as 15 does have a row, but its kind is ELIXIR, so the answer is null.
    return row && row->kind == LOGICA ? row : nullptr;
}

const LevelEntry* byName(const std::string& name) {
    for (const LevelEntry& row : rows())
        if (name == row.sceneName) return &row;
    return nullptr;
}

}  // namespace level_table
