// The desktop's keys and wheel through the running game: the wheel scrolls the Logic selector
// and the Elixir map as a drag would (and not through a popup), digits, Backspace and Enter
// work the number-series keypad as taps do, and Enter or Space press a popup's confirming
// button rather than anything behind it.
#include <string>

#include "engine/touch.h"
#include "platform/keys.h"
#include "source/app/logic_sql_helper.h"
#include "source/app/variables.h"
#include "source/framework/layer_block.h"
#include "source/framework/layer_gastar_pista.h"
#include "source/framework/sliding_layer.h"
#include "source/menus/levels.h"
#include "source/puzzles/quiz/series/series_scene.h"
#include "tests/game/elixir_map_fixture.h"

namespace {

using engine::KeyCode;
using gametest::TablaNiveles;

const engine::Color3B kPressed(230, 230, 230);
const engine::Color3B kUp(255, 255, 255);

class KeyboardAndWheelTest : public gametest::ElixirMapTest {
protected:
    void sql(const std::string& s) { ASSERT_EQ(gametest::runSql(game.workingDb(), s), SQLITE_OK) << s; }
    SeriesScene* serie(const std::string& texto, const std::string& solucion) {
        TablaNiveles t;
        t.filas = 3;
        escribirTabla(t);
        sql("UPDATE niveles SET locked=0");
        sql("UPDATE niveles SET textonivel='" + texto + "', solucion='" + solucion + "' WHERE idnivel=1");
        Levelsv2* m = abrir();
        if (!m) return nullptr;
        rt->wait(0.5);
        tap(m->getCelda(1));
        rt->wait(0.6);
        return dynamic_cast<SeriesScene*>(running()->getChildren().front());
    }
    engine::TouchDispatcher& td() { return engine::Director::getInstance()->getTouchDispatcher(); }
};

TEST_F(KeyboardAndWheelTest, TypedDigitsLightTheirKeysAndEnterConfirms) {
    launch();
    SeriesScene* s = serie("250, 500, 750, 1000, ?", "1250");
    ASSERT_NE(s, nullptr);
    // A key held down lights its button as a finger would, and types on release.
    td().keyEvent(engine::digitKey(1), false);
    rt->frames(1);
    EXPECT_EQ(s->getTecla(1)->getColor(), kPressed);
    EXPECT_EQ(s->getTecleado(), "");
    td().keyEvent(engine::digitKey(1), true);
    rt->frames(1);
    EXPECT_EQ(s->getTecla(1)->getColor(), kUp);
    EXPECT_EQ(s->getTecleado(), "1");
    for (KeyCode k : {engine::digitKey(2), engine::digitKey(9), KeyCode::Backspace, engine::digitKey(5),
                      engine::digitKey(0)})
        rt->key(k);
    EXPECT_EQ(s->getLabelRespuesta()->getString(), "1250");
    EXPECT_EQ(efectos(SeriesScene::SOUND_DELETE), 1);
    EXPECT_FALSE(s->estaResuelto());
    rt->key(KeyCode::Enter);
    EXPECT_TRUE(s->estaResuelto());
    EXPECT_NE(s->getDoctor(), nullptr);
    // Keys the keypad has no button for type nothing.
    rt->key(KeyCode::Space);
    rt->key(KeyCode::Undo);
    EXPECT_EQ(s->getTecleado(), "1250");
}

TEST_F(KeyboardAndWheelTest, EnterOnAPopupPressesItsConfirmingButtonNotTheKeypadBehind) {
    launch();
    SeriesScene* s = serie("3, 6, 9, ?", "12");
    ASSERT_NE(s, nullptr);
    const int hints = LogicSQLHelper::getInstance()->getHintsUsuario();
    ASSERT_GT(hints, 0);
    tap(s->getBotonHint());
    auto* pregunta = dynamic_cast<LayerGastarPista*>(running()->getChildByTag(LayerGastarPista::TAG_GASTAR_PISTA));
    ASSERT_NE(pregunta, nullptr);
    rt->key(engine::digitKey(7));  // the keypad lies under the question: nothing is typed
    EXPECT_EQ(s->getTecleado(), "");
    rt->key(KeyCode::Space);
    rt->wait(0.5);
    EXPECT_EQ(LogicSQLHelper::getInstance()->getHintsUsuario(), hints - 1);
    EXPECT_EQ(s->getTecleado(), "12");
    EXPECT_FALSE(s->estaResuelto());  // Enter went to the question, not to the keypad's OK
    rt->key(KeyCode::Enter);
    EXPECT_TRUE(s->estaResuelto());
}

TEST_F(KeyboardAndWheelTest, TheWheelScrollsTheMapWithinItsRangeAndNotThroughABlocker) {
    launch();
    TablaNiveles t;
    t.filas = 150;
    escribirTabla(t);
    Levelsv2* m = abrir();
    ASSERT_NE(m, nullptr);
    rt->wait(0.5);
    engine::ScrollView* v = m->getScrollView();
    const engine::Rect box = v->getWorldBoundingBox();
    const engine::Vec2 centre(box.midX(), box.midY());
    v->setContentOffset({v->getContentOffset().x, 0.5f * (v->minContainerOffset().y + v->maxContainerOffset().y)});
    const float antes = v->getContentOffset().y;
    // Turning away shows what lies above (as a finger dragging down), towards the player below.
    rt->wheel(centre, 0.f, 1.f);
    EXPECT_FLOAT_EQ(v->getContentOffset().y, antes - platform::kWheelPointsPerNotch);
    rt->wheel(centre, 0.f, -2.f);
    EXPECT_FLOAT_EQ(v->getContentOffset().y, antes + platform::kWheelPointsPerNotch);
    for (int i = 0; i < 200; ++i) rt->wheel(centre, 0.f, -1.f);
    EXPECT_FLOAT_EQ(v->getContentOffset().y, v->maxContainerOffset().y);
    // Outside the view, or under a layer that keeps input from the map, the wheel moves nothing.
    rt->wheel(engine::Vec2(2.f, 2.f), 0.f, 3.f);
    EXPECT_FLOAT_EQ(v->getContentOffset().y, v->maxContainerOffset().y);
    LayerBlock* block = LayerBlock::create();
    running()->addChild(block, 100);
    rt->frames(1);
    rt->wheel(centre, 0.f, 3.f);
    EXPECT_FLOAT_EQ(v->getContentOffset().y, v->maxContainerOffset().y);
    block->removeFromParentAndCleanup(true);
    rt->wheel(centre, 0.f, 3.f);
    EXPECT_LT(v->getContentOffset().y, v->maxContainerOffset().y);
}

TEST_F(KeyboardAndWheelTest, TheWheelScrollsTheLogicSelectorBetweenItsLimits) {
    launch();
    engine::Scene* scene = Levels::createScene();
    ASSERT_NE(scene, nullptr);
    engine::Director::getInstance()->replaceScene(scene);
    rt->frames(2);
    Levels* l = nullptr;
    for (engine::Node* c : running()->getChildren())
        if ((l = dynamic_cast<Levels*>(c))) break;
    ASSERT_NE(l, nullptr);
    SlidingLayer* capa = l->getCapaDeslizante();
    ASSERT_LT(capa->lowerLimit(), capa->upperLimit());  // fourteen puzzles do not fit one screen
    const engine::Rect r = capa->getVisibleRect();
    const engine::Vec2 centre = l->convertToWorldSpace(engine::Vec2(r.midX(), r.midY()));
    capa->setPositionY(capa->upperLimit());  // the last puzzles shown
    rt->wheel(centre, 0.f, 1.f);  // away from the player: the list moves down, the first puzzles come
    EXPECT_FLOAT_EQ(capa->getPositionY(), capa->upperLimit() - platform::kWheelPointsPerNotch);
    for (int i = 0; i < 100; ++i) rt->wheel(centre, 0.f, 1.f);
    EXPECT_FLOAT_EQ(capa->getPositionY(), capa->lowerLimit());
    rt->frames(20);  // no bounce or coasting follows
    EXPECT_FLOAT_EQ(capa->getPositionY(), capa->lowerLimit());
    rt->wheel(centre, 0.f, -0.5f);  // a touchpad's half notch
    EXPECT_FLOAT_EQ(capa->getPositionY(), capa->lowerLimit() + 0.5f * platform::kWheelPointsPerNotch);
    for (int i = 0; i < 100; ++i) rt->wheel(centre, 0.f, -1.f);
    EXPECT_FLOAT_EQ(capa->getPositionY(), capa->upperLimit());
}

}  // namespace
