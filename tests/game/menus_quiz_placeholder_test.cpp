// The stand-in quiz scene through the running game: its row and visit, the right answer that
// goes through the prize wheel on a first win, and the wrong answer that ends the attempt.
#include <string>

#include "engine/director.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "source/app/logic_sql_helper.h"
#include "source/app/tags.h"
#include "source/app/variables.h"
#include "source/framework/layer_game_over.h"
#include "source/framework/layer_gastar_pista.h"
#include "source/framework/layer_help.h"
#include "source/framework/layer_success.h"
#include "source/menus/layer_ganar_item.h"
#include "source/menus/quiz_placeholder.h"
#include "tests/game/game_test_support.h"
#include "tests/game/running_game.h"

namespace {

// The solved-level test below writes this id as a literal 7 in its UPDATE, so the two have to
// change together.
constexpr int kLevel = 7;

// Each test launches the game, opens one quiz scene on kLevel and answers by tapping its buttons.
// The outcome is then read from three places: the panels on screen, the pending unlock in the
// store and the level's row in the database file.
class QuizPlaceholderTest : public gametest::RunningGameTest {
protected:
    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }
    static LogicSQLHelper* store() { return LogicSQLHelper::getInstance(); }
    std::string db() const { return game.data + "/mundiales.pngs.sqlite"; }
    std::string row(const char* columns) const {
        return gametest::querySql(db(), std::string("SELECT ") + columns + " FROM niveles WHERE idnivel=" +
                                            std::to_string(kLevel));
    }

    /// Opens the quiz scene `escena` on kLevel and lets the first-visit help come and go.
    void openQuiz(int escena) {
        // The level and scene number are globals and are set before the scene is built. The visit
        // counted on the row of kLevel in the first-win test depends on this.
        Variables::LEVELS_ELIXIR_CLICKADO = kLevel;
        Variables::CURRENT_SCENE = escena;
        engine::Scene* s = QuizPlaceholder::scene(escena);
        // ASSERT macros return from the function they stand in, which is why this helper returns
        // void and hands its result over in `quiz`.
        ASSERT_NE(s, nullptr);
        engine::Director::getInstance()->replaceScene(s);
        rt->frames(2);
        quiz = dynamic_cast<QuizPlaceholder*>(BaseScene::getInstance());
        ASSERT_NE(quiz, nullptr);
    }
    // Null when no scene runs or no wheel hangs on it, so the tests use one lookup to check both
    // that it opened and that it closed.
    static LayerGanarItem* wheel() {
        engine::Scene* s = running();
        return s ? dynamic_cast<LayerGanarItem*>(s->getChildByTag(LayerGanarItem::TAG)) : nullptr;
    }
    static LayerSuccess* success() {
        engine::Scene* s = running();
        return s ? dynamic_cast<LayerSuccess*>(s->getChildByTag(LayerSuccess::TAG_SUCCESS)) : nullptr;
    }
    // This panel is searched by type among the quiz's own children, unlike the wheel and the
    // success panel, which are found by tag on the running scene. It needs openQuiz() to have set
    // `quiz`.
    LayerGameOver* gameOverPanel() const {
        for (engine::Node* c : quiz->getChildren())
            if (auto* panel = dynamic_cast<LayerGameOver*>(c)) return panel;
        return nullptr;
    }

    // Borrowed from the running scene, not owned here.
    QuizPlaceholder* quiz = nullptr;
};

TEST_F(QuizPlaceholderTest, SceneNumbersNameTheThreeQuizKinds) {
    launchGame();
    // 14 and 18 are the neighbours just outside the range; their empty name also means that no
    // scene may be built for them.
    const struct {
        int escena;
        const char* name;
    } cases[] = {{15, "SeriesScene"}, {16, "PsicoScene"}, {17, "FrutasScene"}, {14, ""}, {18, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.escena);
        EXPECT_STREQ(QuizPlaceholder::nombreQuiz(c.escena), c.name);
        engine::Scene* s = QuizPlaceholder::scene(c.escena);
        EXPECT_EQ(s != nullptr, c.name[0] != '\0');
    }
}

TEST_F(QuizPlaceholderTest, FirstRightAnswerGoesThroughTheWheelToTheSuccessPanel) {
    launchGame();
    openQuiz(17);
    EXPECT_EQ(quiz->getNombreEscena(), "FrutasScene");
    EXPECT_EQ(row("intentos"), "1");  // the visit is counted on the row
    EXPECT_FALSE(quiz->getSuperadoAntes());

    // The unlock is marked as pending as soon as the right answer is tapped, before the wheel has
    // given any stars.
    tap(quiz->getBotonAcertar());
    EXPECT_TRUE(store()->getAnimacionDesbloqueoPendiente());
    EXPECT_EQ(store()->getAnimacionDesbloqueoPendienteIdNivel(), kLevel);
    ASSERT_NE(wheel(), nullptr);
    EXPECT_EQ(wheel()->getSectores(), QuizPlaceholder::REWARD);
    EXPECT_EQ(success(), nullptr);

    tap(quiz->getBotonAcertar());  // a second answer changes nothing
    // Queued before the braking tap, so that a number drawn for the spin is the same on each run.
    engine::Rand48::game().forceNext({0.6});
    rt->wait(0.5);
    tap(engine::Vec2(0.5f * win().width, 0.1f * win().height));  // brake
    // Long enough for the braking and for the pauses between the wheel stopping and the success
    // panel opening.
    rt->wait(8.0);
    EXPECT_EQ(wheel(), nullptr);
    ASSERT_NE(success(), nullptr);
    // The stars are read back instead of being fixed here: the store and the scene must agree on a
    // number from 1 to 3.
    const int won = store()->getAnimacionDesbloqueoPendienteEstrellas();
    EXPECT_GE(won, 1);
    EXPECT_LE(won, 3);
    EXPECT_EQ(quiz->getEstrellas(), won);
    EXPECT_TRUE(store()->getAnimacionDesbloqueoPendiente());
    // The row is written by the map when it pays, not by the quiz.
    EXPECT_EQ(row("superado"), "0");
}

TEST_F(QuizPlaceholderTest, RightAnswerOnASolvedLevelSucceedsWithoutTheWheel) {
    launchGame();
    store()->getElixiresGanados();  // the working copy exists once the store is used
    // Written before the visit, so the quiz opens on a level that is already solved.
    ASSERT_EQ(gametest::runSql(db(), "UPDATE niveles SET superado=1, estrellas=2 WHERE idnivel=7"), 0);
    openQuiz(15);
    EXPECT_TRUE(quiz->getSuperadoAntes());
    tap(quiz->getBotonAcertar());
    EXPECT_EQ(wheel(), nullptr);
    EXPECT_NE(success(), nullptr);
    EXPECT_FALSE(store()->getAnimacionDesbloqueoPendiente());
}

TEST_F(QuizPlaceholderTest, WrongAnswerEndsInTheGameOverPanel) {
    launchGame();
    openQuiz(16);
    tap(quiz->getBotonFallar());
    EXPECT_NE(gameOverPanel(), nullptr);
    // The attempt is over, so a right answer tapped after the wrong one must open neither panel
    // nor leave an unlock pending.
    tap(quiz->getBotonAcertar());
    EXPECT_EQ(wheel(), nullptr);
    EXPECT_EQ(success(), nullptr);
    EXPECT_FALSE(store()->getAnimacionDesbloqueoPendiente());
}

TEST_F(QuizPlaceholderTest, HintPointsAtTheRightAnswerAndGivesTheButtonsBack) {
    launchGame();
    openQuiz(15);
    rt->wait(1.0);  // the first-visit help, if any, has opened by now
    if (running()->getChildByTag(tags::TAG_HELP)) LayerHelp::ocultar();
    rt->wait(0.5);
    const int hints = store()->getHintsUsuario();
    // With no hint in stock there would be nothing to spend, and the count below could not drop by
    // one.
    ASSERT_GT(hints, 0);
    const engine::Vec2 backAt = quiz->getBotonBack()->getPosition();

    tap(quiz->getBotonHint());
    auto* question = dynamic_cast<LayerGastarPista*>(running()->getChildByTag(LayerGastarPista::TAG_GASTAR_PISTA));
    ASSERT_NE(question, nullptr);
    tap(question->getOkButton());
    EXPECT_EQ(store()->getHintsUsuario(), hints - 1);
    EXPECT_NE(quiz->getBotonBack()->getPosition(), backAt);  // off screen while the hint shows
    rt->wait(QuizPlaceholder::HINT_SECONDS / 2);
    EXPECT_NE(quiz->getBotonAcertar()->getScale(), 1.f);     // the right answer pulses

    // Together with the half above this makes one and a half times HINT_SECONDS, so the hint has
    // ended and the buttons must be back exactly where they were.
    rt->wait(QuizPlaceholder::HINT_SECONDS);
    EXPECT_EQ(quiz->getBotonBack()->getPosition(), backAt);
    EXPECT_FLOAT_EQ(quiz->getBotonAcertar()->getScale(), 1.f);
    // The hint must not use up the answer: the level is still unsolved, so the right button opens
    // the wheel.
    tap(quiz->getBotonAcertar());
    EXPECT_NE(wheel(), nullptr);
}

}  // namespace
