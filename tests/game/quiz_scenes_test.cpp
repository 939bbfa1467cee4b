// The three quiz scenes through the running game: opened from the real Elixir map on a level
// table written for each test (or the built one), answered with real taps, through the prize
// wheel to the map that pays; the wrong answers, the countdown's reward steps, replays, hints,
// the answer panel's edges and the rows a careless table may hold.
#include <cstdlib>
#include <ostream>
#include <string>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/random.h"
#include "source/app/ad_helper.h"
#include "source/app/language_manager.h"
#include "source/app/logic_sql_helper.h"
#include "source/app/variables.h"
#include "source/framework/layer_block.h"
#include "source/framework/layer_game_over.h"
#include "source/framework/layer_gastar_pista.h"
#include "source/framework/layer_success.h"
#include "source/menus/layer_ganar_item.h"
#include "source/menus/levels.h"
#include "source/puzzles/quiz/frutas/frutas_scene.h"
#include "source/puzzles/quiz/psico/psico_scene.h"
#include "source/puzzles/quiz/series/series_scene.h"
#include "tests/game/elixir_map_fixture.h"

namespace {

using gametest::TablaNiveles;

class QuizScenesTest : public gametest::ElixirMapTest {
protected:
    static LogicSQLHelper* store() { return LogicSQLHelper::getInstance(); }
    /// Writes a table of 9 rows (kinds 1 2 3 1 2 3 ...), then each row's quiz columns.
    void tablaQuiz() {
        TablaNiveles t;
        t.filas = 9;
        escribirTabla(t);
        sql("UPDATE niveles SET locked=0");
        sql("UPDATE niveles SET textonivel='3, 6, 9, ?', solucion='12' WHERE idnivel=1");
        sql("UPDATE niveles SET textonivel='1', solucion='17', pattern='13:15:17:21' WHERE idnivel=2");
        sql("UPDATE niveles SET textonivel='1', solucion='3' WHERE idnivel=3");
    }
    void sql(const std::string& s) { ASSERT_EQ(gametest::runSql(game.workingDb(), s), SQLITE_OK) << s; }
    /// Taps a cell of the real map and lets the cross-fade end; returns the scene's layer.
    template <class T>
    T* desdeElMapa(int id) {
        Levelsv2* m = abrir();
        EXPECT_NE(m, nullptr);
        if (!m) return nullptr;
        rt->wait(0.5);
        tap(m->getCelda(id));
        rt->wait(0.6);
        return dynamic_cast<T*>(running()->getChildren().front());
    }
    /// Opens a kind's scene on a level id directly (for the edges of one scene).
    template <class T>
    T* abrirQuiz(int escena, int id) {
        Variables::LEVELS_ELIXIR_CLICKADO = id;
        Variables::CURRENT_SCENE = escena;
        engine::Director::getInstance()->replaceScene(QuizScene::scene(escena));
        rt->frames(2);
        return dynamic_cast<T*>(running()->getChildren().front());
    }
    static LayerGanarItem* wheel() {
        return dynamic_cast<LayerGanarItem*>(running()->getChildByTag(LayerGanarItem::TAG));
    }
    static LayerSuccess* success() {
        return dynamic_cast<LayerSuccess*>(running()->getChildByTag(LayerSuccess::TAG_SUCCESS));
    }
    static bool gameOverShown(engine::Node* scene) { return hijosDeClase(scene, "LayerGameOver") == 1; }
    void teclear(SeriesScene* s, const std::string& digits) {
        for (char c : digits) tap(s->getTecla(c - '0'));
    }
    /// Brakes the wheel and lets it pay; returns the elixirs it decided.
    int ruedaHastaElFinal() {
        engine::Rand48::game().forceNext({0.6});
        rt->wait(0.5);
        tap(engine::Vec2(0.5f * win().width, 0.1f * win().height));
        rt->wait(8.0);
        return store()->getAnimacionDesbloqueoPendienteEstrellas();
    }
    /// Pays the hint question's OK.
    void pagarPista(BaseScene* s) {
        tap(s->getBotonHint());
        auto* q = dynamic_cast<LayerGastarPista*>(running()->getChildByTag(LayerGastarPista::TAG_GASTAR_PISTA));
        ASSERT_NE(q, nullptr);
        tap(q->getOkButton());
    }
};

// A quiz's hints are paid every time: its question must not promise the Logic levels' free replay.
TEST_F(QuizScenesTest, TheHintQuestionOfAQuizSaysNothingOfAFreeReplay) {
    auto text = [](const char* key) { return LanguageManager::getInstance()->getStringForKey(key); };
    const struct {
        const char* kind;
        int id;
    } cases[] = {{"series", 1}, {"fruits", 2}, {"psico", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        launch();
        BaseScene* s = c.id == 1   ? static_cast<BaseScene*>(desdeElMapa<SeriesScene>(c.id))
                       : c.id == 2 ? static_cast<BaseScene*>(desdeElMapa<FrutasScene>(c.id))
                                   : static_cast<BaseScene*>(desdeElMapa<PsicoScene>(c.id));
        ASSERT_NE(s, nullptr);
        tap(s->getBotonHint());
        auto* q = dynamic_cast<LayerGastarPista*>(running()->getChildByTag(LayerGastarPista::TAG_GASTAR_PISTA));
        ASSERT_NE(q, nullptr);
        ASSERT_NE(q->getLabel(), nullptr);
        EXPECT_EQ(q->getLabel()->getString(), text(LayerGastarPista::TEXT_KEY_QUIZ));
        EXPECT_EQ(q->getLabel()->getString().find("Logic"), std::string::npos) << q->getLabel()->getString();
        rt.reset();
        gametest::resetGameState();
    }
    // A Logic level keeps the sentence about watching it again.
    launch();
    LogicSQLHelper::getInstance()->setNivelJugadoAlgunaVezLogica(1);
    Variables::LEVELS_NIVEL_CLICKADO = 1;
    Levels::GoToScene(1);
    rt->wait(0.8);
    auto* logic = dynamic_cast<BaseScene*>(running()->getChildren().front());
    ASSERT_NE(logic, nullptr);
    tap(logic->getBotonHint());
    auto* q = dynamic_cast<LayerGastarPista*>(running()->getChildByTag(LayerGastarPista::TAG_GASTAR_PISTA));
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->getLabel()->getString(), text(LayerGastarPista::TEXT_KEY));
    EXPECT_NE(q->getLabel()->getString().find("Logic"), std::string::npos);
    Variables::LEVELS_NIVEL_CLICKADO = -1;
}

// ---- number series ------------------------------------------------------------------------------------

TEST_F(QuizScenesTest, SeriesFirstWinGoesThroughTheWheelAndTheMapPays) {
    launch();
    store()->getElixiresGanados();  // the built database's working copy is in place
    const int antes = elixires();
    auto* s = desdeElMapa<SeriesScene>(1);  // the built level 1: "2, 4, 6, 8, ?"
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getLabelSerie()->getString(), "2, 4, 6, 8, ?");
    EXPECT_EQ(db("SELECT intentos FROM niveles WHERE idnivel=1"), "1");
    EXPECT_EQ(s->getEstrellas(), 3);
    EXPECT_TRUE(s->cuentaAtrasEnMarcha());
    teclear(s, "10");
    EXPECT_EQ(s->getLabelRespuesta()->getString(), "10");
    tap(s->getBotonOk());
    EXPECT_TRUE(s->estaResuelto());
    EXPECT_NE(s->getDoctor(), nullptr);
    EXPECT_FALSE(s->cuentaAtrasEnMarcha());
    teclear(s, "5");  // ignored once solved
    EXPECT_EQ(s->getTecleado(), "10");
    rt->wait(1.9);
    EXPECT_EQ(wheel(), nullptr);  // the doctor has 2 s
    rt->wait(0.2);
    ASSERT_NE(wheel(), nullptr);
    EXPECT_EQ(wheel()->getSectores(), 3);
    EXPECT_EQ(store()->getAnimacionDesbloqueoPendienteIdNivel(), 1);
    const int won = ruedaHastaElFinal();
    ASSERT_NE(success(), nullptr);
    EXPECT_EQ(s->getEstrellas(), won);
    tap(success()->getForwardButton());
    rt->wait(6.0);
    EXPECT_NE(mapaDe(running()), nullptr);
    EXPECT_EQ(elixires(), antes + won);
    EXPECT_EQ(db("SELECT superado || ',' || estrellas FROM niveles WHERE idnivel=1"), "1," + std::to_string(won));
    EXPECT_FALSE(store()->getAnimacionDesbloqueoPendiente());
}

TEST_F(QuizScenesTest, SeriesTypingOkAndWrongAnswers) {
    launch();
    tablaQuiz();
    auto* s = desdeElMapa<SeriesScene>(1);
    ASSERT_NE(s, nullptr);
    AdHelper::getInstance()->setIntersitialCached(true);  // an interstitial is ready to show
    const int shows = bridge().count("showIntersitial");
    // OK on an empty box only flashes it.
    tap(s->getBotonOk());
    EXPECT_FALSE(s->estaResuelto());
    EXPECT_EQ(efectos(SeriesScene::SOUND_BAD), 0);
    // A sixth digit is ignored; delete takes the last one; delete on empty does nothing.
    teclear(s, "123456");
    EXPECT_EQ(s->getTecleado(), "12345");
    tap(s->getBotonBorrar());
    EXPECT_EQ(s->getTecleado(), "1234");
    for (int i = 0; i < 6; ++i) tap(s->getBotonBorrar());
    EXPECT_EQ(s->getTecleado(), "");
    EXPECT_EQ(s->getLabelRespuesta()->getString(), " ");
    // A wrong answer: the buzz, a third of the time, an interstitial; the typed text stays.
    teclear(s, "11");
    const float antes = s->getReloj().restante();
    tap(s->getBotonOk());
    EXPECT_EQ(efectos(SeriesScene::SOUND_BAD), 1);
    EXPECT_NEAR(s->getReloj().restante(), antes - 50.f / 3.f, 0.01f);
    EXPECT_EQ(bridge().count("showIntersitial"), shows + 1);
    EXPECT_EQ(s->getTecleado(), "11");
    EXPECT_FALSE(s->estaResuelto());
    // Leading zeros do not matter: "0012" answers 12.
    for (int i = 0; i < 2; ++i) tap(s->getBotonBorrar());
    teclear(s, "0012");
    tap(s->getBotonOk());
    EXPECT_TRUE(s->estaResuelto());
}

TEST_F(QuizScenesTest, TheCountdownTakesTheRewardTo2At25sAnd1At0s) {
    launch();
    tablaQuiz();
    auto* s = desdeElMapa<SeriesScene>(1);
    ASSERT_NE(s, nullptr);
    engine::Node* x2 = s->getRecompensa()->getChildByTag(QuizScene::TAG_X2);
    ASSERT_NE(x2, nullptr);
    EXPECT_EQ(x2->getOpacity(), 0);
    rt->wait(24.0);
    EXPECT_EQ(s->getEstrellas(), 3);
    rt->wait(2.0);
    EXPECT_EQ(s->getEstrellas(), 2);
    rt->wait(2.0);
    EXPECT_EQ(x2->getOpacity(), 255);  // the x2 sign has come in
    rt->wait(21.0);
    EXPECT_EQ(s->getEstrellas(), 2);
    rt->wait(2.0);
    EXPECT_EQ(s->getEstrellas(), 1);
    EXPECT_FALSE(s->cuentaAtrasEnMarcha());
    // Three wrong answers use the time up at once; the count follows at the next ticks.
    auto* otra = abrirQuiz<SeriesScene>(QuizScene::ESCENA_SERIES, 4);
    ASSERT_NE(otra, nullptr);
    sql("UPDATE niveles SET intentos=0 WHERE idnivel=4");
    otra = abrirQuiz<SeriesScene>(QuizScene::ESCENA_SERIES, 4);
    ASSERT_NE(otra, nullptr);
    teclear(otra, "9");
    for (int i = 0; i < 3; ++i) tap(otra->getBotonOk());
    EXPECT_EQ(otra->getEstrellas(), 3);
    rt->wait(1.05);
    EXPECT_EQ(otra->getEstrellas(), 1);  // both steps in the one tick
}

TEST_F(QuizScenesTest, LaterVisitsAndPassedLevels) {
    launch();
    tablaQuiz();
    // A second visit of an unsolved series: one icon, no ring, no countdown, a reward of 1.
    sql("UPDATE niveles SET intentos=1 WHERE idnivel=1");
    auto* s = desdeElMapa<SeriesScene>(1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getEstrellas(), 1);
    EXPECT_NE(s->getRecompensa(), nullptr);
    EXPECT_EQ(s->getAnillo(), nullptr);
    EXPECT_FALSE(s->cuentaAtrasEnMarcha());
    // A passed level replayed: no display, and a right answer goes straight to the success panel.
    sql("UPDATE niveles SET superado=1, estrellas=2, intentos=3 WHERE idnivel=1");
    s = abrirQuiz<SeriesScene>(QuizScene::ESCENA_SERIES, 1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getRecompensa(), nullptr);
    EXPECT_EQ(s->getEstrellas(), 2);
    teclear(s, "12");
    tap(s->getBotonOk());
    rt->wait(2.1);
    EXPECT_EQ(wheel(), nullptr);
    EXPECT_NE(success(), nullptr);
    EXPECT_FALSE(store()->getAnimacionDesbloqueoPendiente());
    // The same for a passed picture test and fruit level.
    sql("UPDATE niveles SET superado=1, estrellas=1, intentos=2 WHERE idnivel IN (2,3)");
    auto* p = abrirQuiz<PsicoScene>(QuizScene::ESCENA_PSICO, 3);
    ASSERT_NE(p, nullptr);
    tap(p->getBotonResolver());
    rt->wait(0.6);
    tap(p->getBotonRespuesta(3));
    rt->wait(0.3);
    EXPECT_EQ(wheel(), nullptr);
    EXPECT_NE(success(), nullptr);
    // superado = 2 counts as passed for series and pictures but not for fruit levels.
    sql("UPDATE niveles SET superado=2, intentos=0 WHERE idnivel=2");
    auto* f = abrirQuiz<FrutasScene>(QuizScene::ESCENA_FRUTAS, 2);
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->getSuperadoAntes());
}

TEST_F(QuizScenesTest, TheRewardSignsLieOverTheRing) {
    // Near the screen's left edge the x3 sign moves in over the ring: the ring must not hide it.
    launch();
    tablaQuiz();
    auto signOverRing = [](QuizScene* q) {
        ASSERT_NE(q, nullptr);
        ASSERT_NE(q->getRecompensa(), nullptr);
        engine::Node* sign = q->getRecompensa()->getChildByTag(QuizScene::TAG_X3);
        engine::Node* ring = q->getAnillo();
        ASSERT_NE(sign, nullptr);
        ASSERT_NE(ring, nullptr);
        // Siblings, the sign with the higher z: it is drawn after the ring, over it.
        EXPECT_EQ(ring->getParent(), sign->getParent());
        EXPECT_GT(sign->getLocalZOrder(), ring->getLocalZOrder());
    };
    signOverRing(abrirQuiz<FrutasScene>(QuizScene::ESCENA_FRUTAS, 2));
    signOverRing(abrirQuiz<PsicoScene>(QuizScene::ESCENA_PSICO, 3));
}

TEST_F(QuizScenesTest, SeriesHintWritesTheAnswerAndGivesTheButtonsBack) {
    launch();
    tablaQuiz();
    auto* s = desdeElMapa<SeriesScene>(1);
    ASSERT_NE(s, nullptr);
    const engine::Vec2 back = s->getBotonBack()->getPosition();
    const int hints = store()->getHintsUsuario();
    ASSERT_GT(hints, 0);
    pagarPista(s);
    EXPECT_EQ(store()->getHintsUsuario(), hints - 1);
    EXPECT_EQ(s->getTecleado(), "12");
    EXPECT_EQ(s->getBotonBack()->getPosition(), back);
    EXPECT_FALSE(s->estaEnHint());
    tap(s->getBotonOk());
    EXPECT_TRUE(s->estaResuelto());
}

// A missing row (an id with no level) shows the placeholder and can win nothing.
TEST_F(QuizScenesTest, NoRowWinsNothing) {
    launch();
    tablaQuiz();
    auto* s = abrirQuiz<SeriesScene>(QuizScene::ESCENA_SERIES, 999);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getLabelSerie()->getString(), SeriesScene::PLACEHOLDER);
    EXPECT_EQ(s->getRecompensa(), nullptr);
    teclear(s, "0");
    tap(s->getBotonOk());
    rt->wait(2.5);
    EXPECT_FALSE(s->estaResuelto());
    EXPECT_EQ(wheel(), nullptr);
    EXPECT_FALSE(store()->getAnimacionDesbloqueoPendiente());
    auto* p = abrirQuiz<PsicoScene>(QuizScene::ESCENA_PSICO, 999);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getBotonResolver(), nullptr);
    EXPECT_EQ(p->getEstrellas(), 3);
    auto* f = abrirQuiz<FrutasScene>(QuizScene::ESCENA_FRUTAS, 999);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->getBotonResolver(), nullptr);
    EXPECT_EQ(f->getRecompensa(), nullptr);
}

// NULL in every column a quiz reads: each scene loads, reading "" and 0.
TEST_F(QuizScenesTest, NullColumnsReadAsEmptyAndZero) {
    launch();
    SQLiteHelper::closeDB();
    std::remove(game.workingDb().c_str());
    sql("CREATE TABLE niveles (idnivel INTEGER PRIMARY KEY, tiponivel INTEGER, superado INTEGER, locked INTEGER, "
        "estrellas INTEGER, textonivel TEXT, solucion TEXT, intentos INTEGER, pattern TEXT);"
        "INSERT INTO niveles (idnivel, tiponivel) VALUES (1, 1), (2, 2), (3, 3);");
    auto* s = abrirQuiz<SeriesScene>(QuizScene::ESCENA_SERIES, 1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getLabelSerie()->getString(), "");
    EXPECT_EQ(s->getSolucion(), 0);
    auto* p = abrirQuiz<PsicoScene>(QuizScene::ESCENA_PSICO, 3);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getCorrecta(), 0);
    auto* f = abrirQuiz<FrutasScene>(QuizScene::ESCENA_FRUTAS, 2);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->getRespuestas().textos.size(), 4u);
    EXPECT_EQ(f->getCorrecta(), 0);
}

// ---- picture test and fruit equations ---------------------------------------------------------------

TEST_F(QuizScenesTest, PictureTestFirstWinAndTheMapPays) {
    launch();
    tablaQuiz();
    const int antes = elixires();
    auto* p = desdeElMapa<PsicoScene>(3);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(db("SELECT intentos FROM niveles WHERE idnivel=3"), "2");  // counted in init and at entry
    EXPECT_NE(p->getImagenPrueba(), nullptr);
    EXPECT_NE(p->getArana(), nullptr);
    tap(p->getBotonResolver());
    rt->wait(0.6);
    ASSERT_NE(p->getBotonRespuesta(3), nullptr);
    EXPECT_FLOAT_EQ(p->getPanel()->getPositionY(), 0.f);
    tap(p->getBotonRespuesta(3));
    tap(p->getBotonRespuesta(1));  // a second pick is ignored
    rt->wait(0.3);
    ASSERT_NE(wheel(), nullptr);
    EXPECT_FALSE(gameOverShown(p));
    EXPECT_EQ(hijosDeClase(p, "LayerBlock"), 1);
    const int won = ruedaHastaElFinal();
    ASSERT_NE(success(), nullptr);
    tap(success()->getForwardButton());
    rt->wait(6.0);
    EXPECT_EQ(elixires(), antes + won);
    EXPECT_EQ(db("SELECT superado FROM niveles WHERE idnivel=3"), "1");
}

TEST_F(QuizScenesTest, WrongPicksEndInGameOver) {
    launch();
    tablaQuiz();
    struct Caso {
        int id, escena, pick;
    } casos[] = {{3, QuizScene::ESCENA_PSICO, 2}, {2, QuizScene::ESCENA_FRUTAS, 1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.id);
        auto* q = c.id == 3 ? static_cast<QuizPanelScene*>(desdeElMapa<PsicoScene>(c.id))
                            : static_cast<QuizPanelScene*>(desdeElMapa<FrutasScene>(c.id));
        ASSERT_NE(q, nullptr);
        tap(q->getBotonResolver());
        rt->wait(0.6);
        tap(q->getBotonRespuesta(c.pick));
        rt->wait(0.3);
        EXPECT_TRUE(gameOverShown(q));
        EXPECT_EQ(wheel(), nullptr);
        EXPECT_FALSE(store()->getAnimacionDesbloqueoPendiente());
        // Retry builds the level again at once, puzzle and all.
        q->Retry(nullptr);
        rt->frames(2);
        auto* otra = dynamic_cast<QuizPanelScene*>(running()->getChildren().front());
        ASSERT_NE(otra, nullptr);
        EXPECT_NE(otra, q);
        EXPECT_NE(otra->getBotonResolver(), nullptr);
        EXPECT_FALSE(otra->estaRespondido());
    }
}

TEST_F(QuizScenesTest, FruitAnswersComeFromThePattern) {
    launch();
    tablaQuiz();
    struct Caso {
        const char* pattern;
        const char* solucion;
        int correcta;
        const char* textos[4];
    } casos[] = {
        {"A:B:C:D", "C", 3, {"A", "B", "C", "D"}},
        {"A:B:C:D", "c", 0, {"A", "B", "C", "D"}},
        {"7:9:7:12", "7", 3, {"7", "9", "7", "12"}},   // the later one wins
        {"4::6:8", "", 2, {"4", "", "6", "8"}},        // an empty part is a blank answer
        {"A:B:C", "C", 3, {"A", "B", "C", ""}},        // a short pattern: blank buttons, never right
        {"", "", 0, {"", "", "", ""}},
        {"1:2:3:4:5", "5", 0, {"1", "2", "3", "4"}},   // further parts are ignored
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pattern);
        sql(std::string("UPDATE niveles SET pattern='") + c.pattern + "', solucion='" + c.solucion + "' WHERE idnivel=2");
        auto* f = abrirQuiz<FrutasScene>(QuizScene::ESCENA_FRUTAS, 2);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->getCorrecta(), c.correcta);
        tap(f->getBotonResolver());
        rt->wait(0.6);
        for (int i = 1; i <= 4; ++i) {
            ASSERT_NE(f->getBotonRespuesta(i), nullptr);
            auto* label = dynamic_cast<engine::Label*>(f->getBotonRespuesta(i)->getChildByTag(FrutasScene::TAG_LABEL));
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->getString(), c.textos[i - 1]);
        }
    }
}

TEST_F(QuizScenesTest, TheHintLeavesTheRightAnswerAndTheButtonsComeBack) {
    launch();
    tablaQuiz();
    struct Caso {
        int id, escena;
        const char* solucion;
        int quedan;
    } casos[] = {{3, QuizScene::ESCENA_PSICO, "3", 1}, {2, QuizScene::ESCENA_FRUTAS, "17", 1},
                 {3, QuizScene::ESCENA_PSICO, "7", 4}, {2, QuizScene::ESCENA_FRUTAS, "99", 4}};
    store()->addHintsUsuario(4);
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.id) + " " + c.solucion);
        sql(std::string("UPDATE niveles SET solucion='") + c.solucion + "' WHERE idnivel=" + std::to_string(c.id));
        auto* q = c.id == 3 ? static_cast<QuizPanelScene*>(abrirQuiz<PsicoScene>(c.escena, c.id))
                            : static_cast<QuizPanelScene*>(abrirQuiz<FrutasScene>(c.escena, c.id));
        ASSERT_NE(q, nullptr);
        const engine::Vec2 back = q->getBotonBack()->getPosition();
        tap(q->getBotonResolver());  // the panel open: the hint closes it first
        rt->wait(0.6);
        pagarPista(q);
        EXPECT_NE(q->getBotonBack()->getPosition(), back);
        rt->wait(0.55);
        if (c.quedan == 1 && c.id == 2) {
            // the fruit texts go at once, the wood fades
            EXPECT_FALSE(q->getBotonRespuesta(1)->getChildByTag(FrutasScene::TAG_LABEL)->isVisible());
        }
        rt->wait(0.6);
        int quedan = 0;
        for (int i = 1; i <= 4; ++i) quedan += q->getBotonRespuesta(i) != nullptr;
        EXPECT_EQ(quedan, c.quedan);
        EXPECT_EQ(q->getBotonBack()->getPosition(), back);
        EXPECT_FALSE(q->estaEnHint());
        if (c.quedan == 1) {
            tap(q->getBotonRespuesta(q->getCorrecta()));
            rt->wait(0.3);
            EXPECT_NE(wheel(), nullptr);
        }
    }
}

TEST_F(QuizScenesTest, TheAnswerPanelsEdges) {
    launch();
    tablaQuiz();
    auto* p = abrirQuiz<PsicoScene>(QuizScene::ESCENA_PSICO, 3);
    ASSERT_NE(p, nullptr);
    // Opening twice replaces the first panel.
    p->showButtons(nullptr);
    engine::ColorLayer* primero = p->getPanel();
    p->showButtons(nullptr);
    EXPECT_NE(p->getPanel(), primero);
    EXPECT_EQ(hijosDeClase(p, "ColorLayer"), 1);
    rt->wait(0.6);
    // Taps on a closing panel do nothing; a second close does nothing.
    tap(p->getBotonCerrar());
    EXPECT_TRUE(p->estaCerrando());
    tap(p->getBotonRespuesta(3));
    p->closeButtons(nullptr);
    rt->wait(1.2);
    EXPECT_FALSE(p->estaRespondido());
    EXPECT_LT(p->getPanel()->getPositionY(), 0.f);
    EXPECT_NEAR(p->getBotonResolver()->getPositionY(), 0.25f * win().height, 0.5f);
    // Back during the answer panel leaves for the map.
    tap(p->getBotonResolver());
    rt->wait(0.6);
    tap(p->getBotonBack());
    rt->wait(0.6);
    EXPECT_NE(mapaDe(running()), nullptr);
}

TEST_F(QuizScenesTest, BackDuringTheWheelBrakesItAndTheResultStillArrives) {
    launch();
    tablaQuiz();
    const int antes = elixires();
    auto* f = desdeElMapa<FrutasScene>(2);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->getEstrellas(), 3);
    tap(f->getBotonResolver());
    rt->wait(0.6);
    tap(f->getBotonRespuesta(f->getCorrecta()));
    rt->wait(0.3);
    ASSERT_NE(wheel(), nullptr);
    EXPECT_EQ(store()->getAnimacionDesbloqueoPendienteEstrellas(), 3);  // the count until the wheel decides
    engine::Rand48::game().forceNext({0.6});
    rt->wait(0.5);
    tap(f->getBotonBack());  // the wheel takes the tap: it brakes, nothing leaves
    rt->wait(0.6);
    EXPECT_EQ(running()->getChildren().front(), f);
    rt->wait(8.0);
    ASSERT_NE(success(), nullptr);
    const int won = store()->getAnimacionDesbloqueoPendienteEstrellas();
    tap(success()->getForwardButton());
    rt->wait(6.0);
    EXPECT_EQ(elixires(), antes + won);
}

// The fruit zoom: the panel grows to the width and back; a tap while it moves is ignored.
TEST_F(QuizScenesTest, FruitZoom) {
    launch();
    tablaQuiz();
    auto* f = abrirQuiz<FrutasScene>(QuizScene::ESCENA_FRUTAS, 2);
    ASSERT_NE(f, nullptr);
    ASSERT_NE(f->getBotonZoom(), nullptr);
    tap(f->getBotonZoom());
    f->zoom(nullptr);  // ignored while zooming
    rt->wait(0.4);
    EXPECT_TRUE(f->estaZoom());
    EXPECT_NEAR(f->getPanelPuzzle()->getScaleX() * f->getPanelPuzzle()->getContentSize().width, win().width, 1.f);
    tap(f->getBotonZoom());
    rt->wait(0.4);
    EXPECT_FALSE(f->estaZoom());
    EXPECT_FLOAT_EQ(f->getPanelPuzzle()->getScaleX(), 1.f);
}

// ---- the panels at every window shape --------------------------------------------------------------

struct Shape {
    int width, height;
};
void PrintTo(const Shape& s, std::ostream* os) { *os << s.width << "x" << s.height; }

class QuizShapesTest : public QuizScenesTest, public ::testing::WithParamInterface<Shape> {
protected:
    /// The shot folder: $QUANDRIX_QUIZ_SHOTS when set, else the test's own.
    std::string shot(const std::string& name) {
        const char* keep = std::getenv("QUANDRIX_QUIZ_SHOTS");
        const std::string dir = keep && *keep ? keep : game.root;
        engine::Files::createDirectories(dir);
        const Shape& s = GetParam();
        return dir + "/quiz-" + std::to_string(s.width) + "x" + std::to_string(s.height) + "-" + name + ".png";
    }
    /// The open answer panel's parts (answers and close button): on screen, clear of the puzzle
    /// picture and of the scene's own buttons; the answers wholly below the picture.
    void expectPanelClear(QuizPanelScene* q, const engine::Rect& picture, const char* what) {
        ASSERT_NE(q->getPanel(), nullptr);
        int shown = 0;
        for (engine::Node* c : q->getPanel()->getChildren()) {
            ++shown;
            const engine::Rect r = c->getWorldBoundingBox();
            EXPECT_FALSE(r.intersectsRect(picture)) << what << ": a panel button at y " << r.minY() << ".." << r.maxY()
                                                    << " over the picture from " << picture.minY();
            EXPECT_TRUE(gametest::insideWindow(c)) << what;
            for (engine::Node* b : {static_cast<engine::Node*>(q->getBotonBack()), static_cast<engine::Node*>(q->getBotonHint()),
                                    static_cast<engine::Node*>(q->getBotonHelp()), static_cast<engine::Node*>(q->getBotonCompartir())})
                if (b) {
                    EXPECT_FALSE(r.intersectsRect(b->getWorldBoundingBox())) << what << ": under a scene button";
                }
        }
        EXPECT_EQ(shown, 5) << what;
        for (int n = 1; n <= 4; ++n)
            if (Boton* b = q->getBotonRespuesta(n)) {
                EXPECT_LE(b->getWorldBoundingBox().maxY(), picture.minY() + 0.5f) << what;
            }
    }
    /// The reward display's signs are on screen, visible or waiting to show.
    static void expectSignsOnScreen(QuizScene* q, const char* what) {
        ASSERT_NE(q->getRecompensa(), nullptr) << what;
        int signs = 0;
        for (int tag : {QuizScene::TAG_X2, QuizScene::TAG_X3})
            if (engine::Node* s = q->getRecompensa()->getChildByTag(tag)) {
                ++signs;
                EXPECT_TRUE(gametest::insideWindow(s)) << what << ": sign " << tag << " starts at x "
                                                       << s->getWorldBoundingBox().minX();
            }
        EXPECT_EQ(signs, 2) << what;
    }
};

TEST_P(QuizShapesTest, TheAnswersStayBelowThePictureAndTheSignsOnScreen) {
    launch(GetParam().width, GetParam().height);
    tablaQuiz();
    auto* p = abrirQuiz<PsicoScene>(QuizScene::ESCENA_PSICO, 3);
    ASSERT_NE(p, nullptr);
    rt->wait(0.6);
    expectSignsOnScreen(p, "picture test");
    EXPECT_TRUE(rt->screenshot(shot("psico-1-start")));
    tap(p->getBotonResolver());
    rt->wait(0.6);
    ASSERT_NE(p->getImagenPrueba(), nullptr);
    expectPanelClear(p, p->getImagenPrueba()->getWorldBoundingBox(), "picture test");
    EXPECT_TRUE(rt->screenshot(shot("psico-2-answers")));

    auto* f = abrirQuiz<FrutasScene>(QuizScene::ESCENA_FRUTAS, 2);
    ASSERT_NE(f, nullptr);
    rt->wait(0.6);
    expectSignsOnScreen(f, "fruit equations");
    EXPECT_TRUE(rt->screenshot(shot("frutas-1-start")));
    // The rocking solve button stays below the puzzle's panel.
    EXPECT_LE(f->getBotonResolver()->getWorldBoundingBox().maxY(), f->getPanelPuzzle()->getWorldBoundingBox().minY());
    tap(f->getBotonResolver());
    rt->wait(0.6);
    ASSERT_NE(f->getImagenPrueba(), nullptr);
    expectPanelClear(f, f->getImagenPrueba()->getWorldBoundingBox(), "fruit equations");
    EXPECT_TRUE(rt->screenshot(shot("frutas-2-answers")));
}

TEST_P(QuizShapesTest, TheKeypadKeysStandApartUnderTheBoardAndTheSignsClearOfTheButtons) {
    launch(GetParam().width, GetParam().height);
    tablaQuiz();
    auto* s = abrirQuiz<SeriesScene>(QuizScene::ESCENA_SERIES, 1);
    ASSERT_NE(s, nullptr);
    rt->wait(0.6);
    EXPECT_TRUE(rt->screenshot(shot("series-start")));
    // A finger's slip from one key must not reach the next: a few points between every two.
    constexpr float kGap = 4.f;
    for (int a = 0; a <= 9; ++a)
        for (int b = a + 1; b <= 9; ++b) {
            engine::Rect ra = s->getTecla(a)->getWorldBoundingBox();
            ra.origin.x -= kGap;
            ra.origin.y -= kGap;
            ra.size.width += 2 * kGap;
            ra.size.height += 2 * kGap;
            EXPECT_FALSE(ra.intersectsRect(s->getTecla(b)->getWorldBoundingBox())) << "keys " << a << " and " << b;
        }
    ASSERT_NE(s->getImagen(), nullptr);
    const float board = s->getImagen()->getWorldBoundingBox().minY();
    for (int d = 1; d <= 5; ++d) EXPECT_LE(s->getTecla(d)->getWorldBoundingBox().maxY(), board) << "key " << d;
    // The reward signs are read at a glance: no scene button covers them.
    for (int tag : {QuizScene::TAG_X2, QuizScene::TAG_X3}) {
        engine::Node* sign = s->getRecompensa()->getChildByTag(tag);
        ASSERT_NE(sign, nullptr);
        for (Boton* b : {s->getBotonBack(), s->getBotonHelp(), s->getBotonHint()})
            EXPECT_FALSE(sign->getWorldBoundingBox().intersectsRect(b->getWorldBoundingBox())) << "sign " << tag;
    }
    EXPECT_EQ(s->getBotonCompartir(), nullptr) << "nothing to share with on the desktop";
}

const Shape kShapes[] = {{960, 640}, {1136, 640}, {1024, 768}, {1280, 720}, {2340, 1080}};
INSTANTIATE_TEST_SUITE_P(Shapes, QuizShapesTest, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& p) {
                             return "w" + std::to_string(p.param.width) + "x" + std::to_string(p.param.height);
                         });

}  // namespace
