// The Logic puzzle base through a small puzzle of its own: three lamps to light from left to
// right. A lamp lit out of turn loses; the third in turn wins two stars. Lighting takes 0.3 s,
// during which the lamp holds its taps. The hint lights lamp 0, waits two ticks, then lights
// lamps 1 and 2, one step every 0.5 s.
//
// What is tested here is the base, once for every puzzle: the set-up, the one road of every tap,
// input held while a piece moves, the finish step with its settled gate, the hint runner (its
// pause steps, a stop and a restart within a second, Retry and leaving during a hint) and the
// one registry of the current puzzle.
#include <array>
#include <string>
#include <vector>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "source/app/language_manager.h"
#include "source/app/logic_sql_helper.h"
#include "source/app/variables.h"
#include "source/framework/layer_game_over.h"
#include "source/framework/layer_hint_ok.h"
#include "source/framework/layer_success.h"
#include "source/framework/logic_puzzle_scene.h"
#include "source/framework/puzzle_layout.h"
#include "source/framework/puzzle_piece.h"
#include "tests/game/game_test_support.h"
#include "tests/game/running_game.h"

namespace {

using puzzle::HintStep;
using puzzle::Outcome;

// ---- the puzzle's rules: no engine ------------------------------------------------------------

class LampsModel {
public:
    static constexpr int LAMPS = 3;

    /// Lights a lamp: refused when it is lit already or still lighting.
    bool light(int lamp) {
        if (lamp < 0 || lamp >= LAMPS || lit_[idx(lamp)]) return false;
        lit_[idx(lamp)] = true;
        moving_[idx(lamp)] = true;
        if (lamp == next_) ++next_;
        else wrong_ = true;
        return true;
    }
    void lightingEnded(int lamp) {
        if (lamp >= 0 && lamp < LAMPS) moving_[idx(lamp)] = false;
    }
    bool isMoving(int lamp) const { return lamp >= 0 && lamp < LAMPS && moving_[idx(lamp)]; }
    bool isLit(int lamp) const { return lamp >= 0 && lamp < LAMPS && lit_[idx(lamp)]; }
    bool atRest() const { return !moving_[0] && !moving_[1] && !moving_[2]; }
    Outcome outcome() const {
        if (wrong_) return Outcome::lost("GAMEOVER");
        return next_ == LAMPS ? Outcome::won(2) : Outcome::playing();
    }
    std::string lit() const {
        std::string s;
        for (bool b : lit_) s += b ? '*' : '.';
        return s;
    }
    static const puzzle::HintScript& hint() {
        static const puzzle::HintScript script = {HintStep::tap(0), HintStep::pause(2), HintStep::tap(1),
                                                  HintStep::tap(2)};
        return script;
    }

private:
    static std::size_t idx(int lamp) { return static_cast<std::size_t>(lamp); }
    std::array<bool, LAMPS> lit_{};
    std::array<bool, LAMPS> moving_{};
    int next_ = 0;
    bool wrong_ = false;
};

// ---- its pieces, layout and scene ------------------------------------------------------------

class Lamp : public PuzzlePiece {
public:
    static Lamp* create(const Boton::Binding& onTap, int lamp) {
        auto* l = new Lamp();
        if (!l->initPiece(lamp, onTap, "ui/levels/star_off.png")) {
            l->release();
            return nullptr;
        }
        l->autorelease();
        return l;
    }
    const char* typeName() const override { return "Lamp"; }
};

constexpr layout::DesignPoint kLamps[] = {{300.f, 300.f}, {480.f, 300.f}, {660.f, 300.f}};
constexpr float kLightingSeconds = 0.3f;

class LampsPuzzle : public LogicPuzzle<LampsPuzzle> {
public:
    static constexpr float STEP = 0.5f;
    const char* typeName() const override { return "LampsPuzzle"; }

    Lamp* lamp(int i) const { return i >= 0 && i < LampsModel::LAMPS ? lamps_[static_cast<std::size_t>(i)] : nullptr; }
    const LampsModel& model() const { return model_; }
    /// Every tap perform() was handed, in order ("0", "1", ...).
    const std::vector<int>& performed() const { return performed_; }
    int builds() const { return builds_; }
    int pasoHintNow() const { return pasoHint; }

    LampsPuzzle() = default;

protected:
    ~LampsPuzzle() override = default;

    const PuzzleInfo& puzzleInfo() const override {
        static const PuzzleInfo info{"sounds/fivefrogs/jungle.mp3", "", "HELP_TWO_FROGS", "SUCCESS_MESSAGE", true};
        return info;
    }
    void buildPuzzle() override {
        ++builds_;
        for (Lamp*& l : lamps_) {
            if (l) l->removeFromParent();
            l = nullptr;
        }
        model_ = LampsModel();
        for (int i = 0; i < LampsModel::LAMPS; ++i) {
            Lamp* l = Lamp::create(pieceTap(), i);
            if (!l) continue;
            l->setScale(2.f);
            l->setPosition(layout::at(kLamps[i]));
            addChild(l, 5);
            lamps_[static_cast<std::size_t>(i)] = l;
        }
    }
    Outcome outcome() const override { return model_.outcome(); }
    bool settled() const override { return model_.atRest(); }
    bool holdsInput(int lamp) const override { return model_.isMoving(lamp); }
    void perform(const HintStep& step) override {
        performed_.push_back(step.piece);
        Lamp* l = lamp(step.piece);
        if (!l || !model_.light(step.piece)) return;
        const int i = step.piece;
        l->runAction(engine::Sequence::create({engine::ScaleTo::create(kLightingSeconds, 2.5f),
                                               engine::CallFunc::create([this, i] {
                                                   model_.lightingEnded(i);
                                                   checkFinish();
                                               })}));
    }
    const puzzle::HintScript& hintScript() const override { return LampsModel::hint(); }
    float hintStepSeconds() const override { return STEP; }

private:
    LampsModel model_;
    std::array<Lamp*, LampsModel::LAMPS> lamps_{};
    std::vector<int> performed_;
    int builds_ = 0;
};

// ---- the tests ----------------------------------------------------------------------------------

constexpr int kLevel = 3;
// The toy puzzle's row, as the level table would give it: it plays level 3's records.
const LevelEntry kLampsLevel{kLevel, "LampsPuzzle", &LampsPuzzle::scene, LOGICA};

class LogicPuzzleTest : public gametest::RunningGameTest {
protected:
    void SetUp() override {
        gametest::RunningGameTest::SetUp();
        launchGame();
        Variables::CURRENT_SCENE = kLevel;
        Variables::LEVELS_NIVEL_CLICKADO = kLevel;
        store()->setNivelJugadoAlgunaVezLogica(kLevel);  // no help board on entry
        store()->addHintsUsuario(5);
    }
    void TearDown() override {
        Variables::CURRENT_SCENE = -1;
        Variables::LEVELS_NIVEL_CLICKADO = -1;
        gametest::RunningGameTest::TearDown();
    }
    static LogicSQLHelper* store() { return LogicSQLHelper::getInstance(); }
    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }

    /// Opens the puzzle and lets its entry finish.
    LampsPuzzle* open() {
        engine::Scene* s = LampsPuzzle::scene(kLampsLevel);
        EXPECT_NE(s, nullptr);
        if (!s) return nullptr;
        engine::Director::getInstance()->replaceScene(s);
        rt->frames(2);
        return LampsPuzzle::getInstance();
    }
    /// A hint granted now (paid from the counter).
    void hint(LampsPuzzle* p) { p->HintCallback(true); }
    LayerGameOver* gameOverPanel(LampsPuzzle* p) const {
        for (engine::Node* c : p->getChildren())
            if (auto* g = dynamic_cast<LayerGameOver*>(c)) return g;
        return nullptr;
    }
    static LayerSuccess* successPanel() {
        return dynamic_cast<LayerSuccess*>(running()->getChildByTag(LayerSuccess::TAG_SUCCESS));
    }
};

TEST_F(LogicPuzzleTest, SetUpIsTheSameForEveryPuzzle) {
    LampsPuzzle* p = open();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(BaseScene::getInstance(), p);
    EXPECT_EQ(PuzzleHooks::current(), p);
    EXPECT_EQ(p->getNombreEscena(), "LampsPuzzle");
    EXPECT_EQ(p->getTipoNivel(), LOGICA);
    EXPECT_EQ(engine::Audio::instance().currentMusicPath(), "sounds/fivefrogs/jungle.mp3");
    EXPECT_NE(p->getBotonRetry(), nullptr);
    EXPECT_FLOAT_EQ(engine::Director::getInstance()->getContentScaleFactor(), 960.f / win().width);
    EXPECT_EQ(p->builds(), 1);
    EXPECT_NEAR(worldOf(p->lamp(1)).x, layout::at(kLamps[1]).x, 0.01f);
}

TEST_F(LogicPuzzleTest, TapsGoThroughOneRoadAndAMovingPieceHoldsItsTaps) {
    LampsPuzzle* p = open();
    ASSERT_NE(p, nullptr);
    tap(p->lamp(0));
    EXPECT_EQ(p->model().lit(), "*..");
    tap(p->lamp(0));  // still lighting: dropped before the puzzle sees it
    tap(p->lamp(1));  // another lamp is not held
    EXPECT_EQ(p->performed(), (std::vector<int>{0, 1}));
    rt->wait(0.4);
    tap(p->lamp(0));  // lit and at rest: the puzzle sees it and refuses it
    EXPECT_EQ(p->performed(), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(p->model().lit(), "**.");
}

TEST_F(LogicPuzzleTest, TheFinishStepJudgesSettledPositionsOnce) {
    struct Row {
        const char* name;
        std::vector<int> taps;
        bool won;
        bool lost;
    };
    const Row rows[] = {
        {"in turn wins with the model's stars", {0, 1, 2}, true, false},
        {"out of turn loses with the model's text", {1}, false, true},
        {"in turn so far is still playing", {0, 1}, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        LampsPuzzle* p = open();
        ASSERT_NE(p, nullptr);
        for (int lamp : r.taps) {
            tap(p->lamp(lamp));
            rt->wait(0.4);
        }
        EXPECT_EQ(successPanel() != nullptr, r.won);
        EXPECT_EQ(gameOverPanel(p) != nullptr, r.lost);
        EXPECT_EQ(p->estaTerminado(), r.won || r.lost);
        if (r.won) {
            EXPECT_EQ(p->getEstrellas(), 2);
            EXPECT_EQ(store()->getNivelStarsLogica(kLevel), 2);
        }
        if (r.lost) {
            EXPECT_EQ(gameOverPanel(p)->getTexto(), LanguageManager::getInstance()->getStringForKey("GAMEOVER"));
        }
    }
}

TEST_F(LogicPuzzleTest, APositionStillMovingIsNotJudged) {
    LampsPuzzle* p = open();
    ASSERT_NE(p, nullptr);
    tap(p->lamp(1));  // out of turn, but still lighting
    p->checkFinish();
    EXPECT_FALSE(p->estaTerminado()) << "nothing is judged while a lamp moves";
    rt->wait(0.4);
    EXPECT_NE(gameOverPanel(p), nullptr);
}

TEST_F(LogicPuzzleTest, TheHintResetsAndPlaysItsStepsWithThePause) {
    LampsPuzzle* p = open();
    ASSERT_NE(p, nullptr);
    tap(p->lamp(0));
    rt->wait(0.4);
    hint(p);
    EXPECT_EQ(p->builds(), 2) << "the hint starts from the beginning";
    EXPECT_EQ(p->model().lit(), "...");
    EXPECT_TRUE(p->estaEnHint());
    EXPECT_NE(running()->getChildByTag(LayerHintOk::TAG_HINTOK), nullptr);
    // Ticks every 0.5 s: tap 0, two ticks of pause, tap 1, tap 2, then the end.
    const char* const after[] = {"*..", "*..", "*..", "**.", "***"};
    for (const char* expected : after) {
        rt->wait(LampsPuzzle::STEP);
        EXPECT_EQ(p->model().lit(), expected);
    }
    EXPECT_TRUE(p->hintScriptRunning()) << "the tick past the last step ends it";
    rt->wait(LampsPuzzle::STEP);
    EXPECT_FALSE(p->hintScriptRunning());
    EXPECT_NE(successPanel(), nullptr);
    EXPECT_EQ(p->performed(), (std::vector<int>{0, 0, 1, 2}));
}

TEST_F(LogicPuzzleTest, AHintAfterAGameOverEndsInASuccessThatCounts) {
    LampsPuzzle* p = open();
    ASSERT_NE(p, nullptr);
    tap(p->lamp(2));
    rt->wait(0.4);
    ASSERT_NE(gameOverPanel(p), nullptr);
    ASSERT_TRUE(p->estaTerminado());
    hint(p);  // what the panel's hint button leads to
    EXPECT_FALSE(p->estaTerminado());
    for (int i = 0; i < 6; ++i) rt->wait(LampsPuzzle::STEP);
    EXPECT_EQ(p->model().lit(), "***");
    EXPECT_NE(successPanel(), nullptr);
    EXPECT_TRUE(store()->getNivelSuperadoLogica(kLevel));
}

TEST_F(LogicPuzzleTest, AHintStoppedAndAskedAgainWithinASecondRunsOneScript) {
    LampsPuzzle* p = open();
    ASSERT_NE(p, nullptr);
    hint(p);
    rt->wait(LampsPuzzle::STEP);
    EXPECT_EQ(p->model().lit(), "*..");
    p->HintStop(nullptr);
    EXPECT_FALSE(p->hintScriptRunning());
    EXPECT_EQ(p->pasoHintNow(), BaseScene::PASO_HINT_CANCELADO);
    rt->wait(2.0);
    EXPECT_EQ(p->model().lit(), "*..") << "a stopped hint leaves the lamps where it put them";
    hint(p);
    rt->wait(0.3);
    p->HintStop(nullptr);
    hint(p);
    for (int i = 0; i < 8; ++i) rt->wait(LampsPuzzle::STEP);
    EXPECT_FALSE(p->hintScriptRunning());
    EXPECT_EQ(p->model().lit(), "***");
    EXPECT_EQ(p->performed(), (std::vector<int>{0, 0, 1, 2})) << "one script: each step once";
}

TEST_F(LogicPuzzleTest, RetryDuringAHintLeavesTheNewPuzzleAlone) {
    LampsPuzzle* old = open();
    ASSERT_NE(old, nullptr);
    hint(old);
    rt->wait(LampsPuzzle::STEP);
    old->Retry(nullptr);
    rt->frames(1);
    LampsPuzzle* fresh = LampsPuzzle::getInstance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old);
    rt->wait(2.0);  // the fade and what would have been four more steps
    ASSERT_EQ(LampsPuzzle::getInstance(), fresh) << "the old puzzle did not clear the new one";
    EXPECT_EQ(fresh->model().lit(), "...");
    EXPECT_TRUE(fresh->performed().empty());
    EXPECT_FALSE(fresh->estaEnHint());
    EXPECT_FALSE(fresh->hintScriptRunning());
}

TEST_F(LogicPuzzleTest, LeavingDuringAHintStopsItsScript) {
    LampsPuzzle* p = open();
    ASSERT_NE(p, nullptr);
    hint(p);
    rt->wait(LampsPuzzle::STEP);
    p->retain();  // kept to read after its scene has gone
    p->Back(nullptr);
    rt->frames(1);
    EXPECT_FALSE(p->hintScriptRunning()) << "the exit stops the timer at once";
    rt->wait(2.0);
    EXPECT_EQ(p->performed(), (std::vector<int>{0}));
    EXPECT_NE(running(), p->getParent()) << "the selector is showing";
    p->release();
}

TEST(LampsModelTest, TheHintScriptSolvesItFromTheStart) {
    LampsModel m;
    for (const HintStep& s : LampsModel::hint()) {
        if (s.isPause()) continue;
        ASSERT_TRUE(m.light(s.piece));
        m.lightingEnded(s.piece);
    }
    EXPECT_EQ(m.outcome(), Outcome::won(2));
}

}  // namespace
