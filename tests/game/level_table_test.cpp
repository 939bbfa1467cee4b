// The level table through the running game: every row builds its own scene, which knows the level
// it plays (its number, name and kind) and builds the same row again on Retry; a scene keeps the
// records of its own level whatever the navigation variable says; `--scene` opens the rows by
// their names.
#include <string>

#include "platform/scene_names.h"
#include "source/app/logic_sql_helper.h"
#include "source/app/sqlite_helper.h"
#include "source/app/variables.h"
#include "source/framework/base_scene.h"
#include "source/menus/level_table.h"
#include "source/menus/levels.h"
#include "tests/game/running_game.h"

namespace {

using gametest::running;
using gametest::store;

BaseScene* shownPuzzle() {
    engine::Scene* s = running();
    if (!s || s->getChildren().empty()) return nullptr;
    return dynamic_cast<BaseScene*>(s->getChildren().front());
}

// A row of the level database of a quiz kind's scene number, for the quiz scene to play.
int quizRowOf(int escena) {
    const int tipo = escena == 15 ? 1 : escena == 17 ? 2 : 3;
    int id = 0;
    SQLiteHelper::execute("SELECT min(idnivel) AS v FROM niveles WHERE tiponivel=" + std::to_string(tipo),
                          [&](const SQLRow& row) {
                              id = row.integer("v");
                              return 0;
                          });
    return id;
}

class LevelTableTest : public gametest::RunningGameTest {
protected:
    /// Builds a row's scene and shows it, its entry over.
    BaseScene* show(const LevelEntry& row) {
        if (row.kind == ELIXIR) Variables::LEVELS_ELIXIR_CLICKADO = quizRowOf(row.number);
        engine::Scene* s = row.create(row);
        EXPECT_NE(s, nullptr);
        if (!s) return nullptr;
        engine::Director::getInstance()->replaceScene(s);
        rt->frames(2);
        return shownPuzzle();
    }
};

TEST_F(LevelTableTest, EveryRowBuildsItsOwnSceneWhichKnowsItsLevel) {
    launchGame();
    ASSERT_EQ(level_table::rows().size(), 17u);
    int expected = 1;
    for (const LevelEntry& row : level_table::rows()) {
        SCOPED_TRACE(row.sceneName);
        EXPECT_EQ(row.number, expected++) << "the Logic levels by number, then the quiz kinds";
        EXPECT_EQ(row.kind, row.number <= 14 ? LOGICA : ELIXIR);
        EXPECT_EQ(level_table::byName(row.sceneName), &row);
        EXPECT_EQ(level_table::byNumber(row.number), &row);
        store()->setNivelJugadoAlgunaVezLogica(row.number);  // no help board over it
        BaseScene* puzzle = show(row);
        ASSERT_NE(puzzle, nullptr);
        EXPECT_EQ(puzzle->getLevelNumber(), row.number);
        EXPECT_EQ(puzzle->getNombreEscena(), row.sceneName);
        EXPECT_EQ(puzzle->getTipoNivel(), row.kind);
        if (row.kind == LOGICA) {
            EXPECT_STREQ(puzzle->typeName(), row.sceneName) << "the row names the scene's own class";
            EXPECT_STREQ(Levels::nombreEscena(row.number), row.sceneName);
            // Retry builds the same row again.
            puzzle->Retry(nullptr);
            rt->wait(0.6);
            BaseScene* again = shownPuzzle();
            ASSERT_NE(again, nullptr);
            EXPECT_NE(again, puzzle);
            EXPECT_EQ(again->getLevelNumber(), row.number);
            EXPECT_EQ(again->getNombreEscena(), row.sceneName);
        }
    }
    EXPECT_EQ(level_table::logicLevel(15), nullptr) << "a quiz kind is no Logic level";
    EXPECT_EQ(level_table::byNumber(0), nullptr);
    EXPECT_EQ(level_table::byNumber(18), nullptr);
    EXPECT_EQ(level_table::byName("Levels"), nullptr);
}

TEST_F(LevelTableTest, ASceneKeepsTheRecordsOfItsOwnLevelWhateverTheNavigationVariableSays) {
    launchGame();
    // Left over from a quiz played before: the navigation variable names another scene.
    Variables::CURRENT_SCENE = 17;
    store()->setNivelJugadoAlgunaVezLogica(2);
    store()->addHintsUsuario(1 - store()->getHintsUsuario());
    BaseScene* puzzle = show(*level_table::logicLevel(2));
    ASSERT_NE(puzzle, nullptr);
    EXPECT_EQ(store()->getIntentos(2, LOGICA), 1) << "the visit counts for level 2";
    EXPECT_EQ(store()->getIntentos(17, LOGICA), 0);
    puzzle->HintCallback(true);
    EXPECT_TRUE(store()->userOwnsHint(2)) << "the hint is bought for level 2";
    EXPECT_FALSE(store()->userOwnsHint(17));
    EXPECT_EQ(store()->getHintsUsuario(), 0);
}

TEST_F(LevelTableTest, TheSceneOptionOpensTheLogicRowsByName) {
    launchGame();
    for (int n = 1; n <= 14; ++n) {
        const LevelEntry* row = level_table::logicLevel(n);
        ASSERT_NE(row, nullptr);
        SCOPED_TRACE(row->sceneName);
        store()->setNivelJugadoAlgunaVezLogica(n);
        std::string error;
        ASSERT_TRUE(platform::openNamedScene(row->sceneName, error)) << error;
        rt->frames(2);
        BaseScene* puzzle = shownPuzzle();
        ASSERT_NE(puzzle, nullptr);
        EXPECT_EQ(puzzle->getLevelNumber(), n);
        EXPECT_EQ(Variables::CURRENT_SCENE, n) << "set as the selector's road sets it";
        EXPECT_EQ(Variables::LEVELS_NIVEL_CLICKADO, n);
    }
}

}  // namespace
