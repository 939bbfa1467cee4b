// The Logic puzzle base through a small puzzle of its own: three lamps to light from left to
// right. A lamp lit out of turn loses; the third in turn wins two stars. Lighting takes 0.3 s,
// during which the lamp holds its taps. The hint lights lamp 0, waits two ticks, then lights
// lamps 1 and 2, one step every 0.5 s.
//
// What is tested here is the base, once for every puzzle: the set-up, the one road of every tap,
// input held while a piece moves, the finish step with its settled gate, the hint runner (its
// pause steps, a stop and a restart within a second, Retry and leaving during a hint) and the
// one registry of the current puzzle. The same puzzle also hands its hint over as a guide (the
// player lights the glowing lamp), as panels, and with a script that waits for slow lamps, and
// plays a tutorial on its first visit.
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
#include "source/framework/layer_help.h"
#include "source/framework/layer_hint.h"
#include "source/framework/layer_hint_ok.h"
#include "source/framework/layer_hint_steps.h"
#include "source/framework/layer_hint_with_button.h"
#include "source/framework/layer_info.h"
#include "source/framework/layer_tutorial.h"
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
        // Only lit_ needs checking, because a lamp counts as lit from the moment it starts
        // lighting. After 0, 1 and 2 in turn next_ is 3. Lighting lamp 1 first leaves next_ at 0
        // and sets wrong_, which stays set until the model is replaced.
        if (lamp < 0 || lamp >= LAMPS || lit_[idx(lamp)]) return false;
        lit_[idx(lamp)] = true;
        moving_[idx(lamp)] = true;
        if (lamp == next_) ++next_;
        else wrong_ = true;
        return true;
    }
    // Ends the movement only; the lamp stays lit. The scene must call it for every lamp that
    // light() accepted, or atRest() stays false and the game is never judged.
    void lightingEnded(int lamp) {
        if (lamp >= 0 && lamp < LAMPS) moving_[idx(lamp)] = false;
    }
    bool isMoving(int lamp) const { return lamp >= 0 && lamp < LAMPS && moving_[idx(lamp)]; }
    bool isLit(int lamp) const { return lamp >= 0 && lamp < LAMPS && lit_[idx(lamp)]; }
    bool atRest() const { return !moving_[0] && !moving_[1] && !moving_[2]; }
    // The mistake is looked at first, so a lamp out of turn loses even if all three end up lit.
    // The result is known as soon as a lamp is tapped; waiting for the movement is left to
    // settled() in the scene.
    Outcome outcome() const {
        if (wrong_) return Outcome::lost("GAMEOVER");
        return next_ == LAMPS ? Outcome::won(2) : Outcome::playing();
    }
    // One character per lamp from left to right, '*' for lit and '.' for dark: "*.." is lamp 0
    // alone. A lamp that is still lighting already shows as lit.
    std::string lit() const {
        std::string s;
        for (bool b : lit_) s += b ? '*' : '.';
        return s;
    }
    // One static script handed out by reference, so the reference that hintScript() passes on
    // stays valid.
    static const puzzle::HintScript& hint() {
        static const puzzle::HintScript script = {HintStep::tap(0), HintStep::pause(2), HintStep::tap(1),
                                                  HintStep::tap(2)};
        return script;
    }

private:
    // Converts only and does not check: the public methods test the range before they use it.
    static std::size_t idx(int lamp) { return static_cast<std::size_t>(lamp); }
    std::array<bool, LAMPS> lit_{};
    std::array<bool, LAMPS> moving_{};
    int next_ = 0;
    bool wrong_ = false;
};

// ---- its pieces, layout and scene ------------------------------------------------------------

class Lamp : public PuzzlePiece {
public:
    // A lamp that fails to set up gives back its only reference and the caller gets null. A good
    // one is autoreleased, so it must be added to a parent to stay alive. The lamp number given to
    // initPiece is what later arrives as the piece of a step.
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

/// How the puzzle hands its hint over and how slow its lamps are (the same for every instance
/// until changed; the fixture puts it back).
struct LampsConfig {
    // Read when a hint is granted, while the lighting time is read at each tap. Tests set both
    // before they open the puzzle so that a whole run uses the same values.
    puzzle::Hint hint;            // kind None: the plain script of LampsModel::hint()
    float lightingSeconds = 0.3f;
    bool tutorial = false;
};
LampsConfig& lampsConfig() {
    static LampsConfig c;
    return c;
}

// Supplies what LogicPuzzle asks for and keeps records for the tests. Taps and hint steps both
// arrive in perform(), which changes the model and starts the animation; the end of the animation
// frees the lamp and asks for the finish check.
class LampsPuzzle : public LogicPuzzle<LampsPuzzle> {
public:
    static constexpr float STEP = 0.5f;
    const char* typeName() const override { return "LampsPuzzle"; }

    // Null for a number outside 0 to 2, and also for a lamp that could not be created.
    Lamp* lamp(int i) const { return i >= 0 && i < LampsModel::LAMPS ? lamps_[static_cast<std::size_t>(i)] : nullptr; }
    const LampsModel& model() const { return model_; }
    /// Every tap perform() was handed, in order ("0", "1", ...).
    const std::vector<int>& performed() const { return performed_; }
    int builds() const { return builds_; }
    int pasoHintNow() const { return getPasoHint(); }

    LampsPuzzle() = default;

protected:
    ~LampsPuzzle() override = default;

    const PuzzleInfo& puzzleInfo() const override {
        static const PuzzleInfo info{"sounds/fivefrogs/jungle.mp3", "", "HELP_TWO_FROGS", "SUCCESS_MESSAGE", true};
        return info;
    }
    // Runs at the opening and again whenever a hint starts from the beginning, so it has to clear
    // the earlier lamps first. performed_ is left alone on purpose of the tests' lists, which span
    // the reset: a tap on lamp 0 followed by a full hint reads 0, 0, 1, 2.
    void buildPuzzle() override {
        ++builds_;
        for (Lamp*& l : lamps_) {
            if (l) l->removeFromParent();
            // Cleared before the new lamps are made, so a creation that fails leaves a null here
            // and not a pointer to the removed lamp.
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
    // While this is false the base judges nothing, so neither a win nor a loss appears before the
    // last lamp has finished lighting.
    bool settled() const override { return model_.atRest(); }
    // Holds only the lamp that is moving. The others keep answering, so a player can light the
    // next lamp without waiting.
    bool holdsInput(int lamp) const override { return model_.isMoving(lamp); }
    // The one place where a move is made, for the player's taps as well as the hint's steps.
    void perform(const HintStep& step) override {
        // Noted before the model decides, so refused moves are in the list too. A tap missing from
        // it was dropped by the base before it got here.
        performed_.push_back(step.piece);
        Lamp* l = lamp(step.piece);
        // Set on every call, since moveTaken() must speak of the latest move. It is false both
        // when there is no such lamp and when the model refuses.
        taken_ = l && model_.light(step.piece);
        if (!taken_) return;
        // The callback runs when the lamp has finished, and by then the step passed by reference
        // may be gone, so the number is copied.
        const int i = step.piece;
        // From the resting scale of 2 up to 2.5. In the callback the lamp is freed before
        // checkFinish(): the other way round settled() would still be false and the last lamp
        // would never bring the result.
        l->runAction(engine::Sequence::create({engine::ScaleTo::create(lampsConfig().lightingSeconds, 2.5f),
                                               engine::CallFunc::create([this, i] {
                                                   model_.lightingEnded(i);
                                                   checkFinish();
                                               })}));
    }
    const puzzle::HintScript& hintScript() const override { return LampsModel::hint(); }
    float hintStepSeconds() const override { return STEP; }
    // A configured hint replaces the plain one. With kind None the base's own version is called by
    // its full name, which avoids calling this override again.
    puzzle::Hint hint() const override {
        const puzzle::Hint& h = lampsConfig().hint;
        return h.kind == puzzle::Hint::Kind::None ? LogicPuzzleScene::hint() : h;
    }
    // Makes a running script wait: a step that falls due while a lamp is lighting is tried again
    // at a later tick and not lost.
    bool moving() const override { return !model_.atRest(); }
    // Lets a guide tell a refused tap from a real move, so tapping a lamp that is already lit
    // neither advances the guide nor ends it.
    bool moveTaken() const override { return taken_; }
    // Tags the rows 100, 101 and 102 so that the panels test can find each of them inside the
    // popup.
    engine::Node* drawHintPanel(int index) override {
        engine::Sprite* row = engine::Sprite::create("ui/levels/star_on.png");
        if (row) row->setTag(100 + index);
        return row;
    }
    // Returns a reference, so both lists are static and the switch only chooses between them. The
    // second step names piece 2, and the tutorial test expects the hand on that lamp.
    const std::vector<TutorialStep>& tutorialSteps() const override {
        static const std::vector<TutorialStep> none;
        static const std::vector<TutorialStep> steps = {{"HELP_DISKS", "first", "", -1},
                                                        {"HELP_ELEVATORS", "second", "ui/levels/star_on.png", 2}};
        return lampsConfig().tutorial ? steps : none;
    }

private:
    LampsModel model_;
    std::array<Lamp*, LampsModel::LAMPS> lamps_{};
    std::vector<int> performed_;
    bool taken_ = false;
    int builds_ = 0;
};

// ---- the tests ----------------------------------------------------------------------------------

constexpr int kLevel = 3;
// The toy puzzle's row, as the level table would give it: it plays level 3's records.
const LevelEntry kLampsLevel{kLevel, "LampsPuzzle", &LampsPuzzle::scene, LOGICA};

class LogicPuzzleTest : public gametest::RunningGameTest {
protected:
    // The game has to be running before the store is used. Marking the level as played keeps the
    // help board from covering the lamps, and the five hints are enough for the tests that ask
    // more than once.
    void SetUp() override {
        gametest::RunningGameTest::SetUp();
        launchGame();
        Variables::CURRENT_SCENE = kLevel;
        Variables::LEVELS_NIVEL_CLICKADO = kLevel;
        store()->setNivelJugadoAlgunaVezLogica(kLevel);  // no help board on entry
        store()->addHintsUsuario(5);
    }
    // The configuration is shared by the whole program, so it is put back after each test.
    // Otherwise a slow lamp or a guide would leak into the next one.
    void TearDown() override {
        lampsConfig() = LampsConfig();
        Variables::CURRENT_SCENE = -1;
        Variables::LEVELS_NIVEL_CLICKADO = -1;
        gametest::RunningGameTest::TearDown();
    }
    static LogicSQLHelper* store() { return LogicSQLHelper::getInstance(); }
    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }

    /// Opens the puzzle and lets its entry finish.
    LampsPuzzle* open() {
        // The replaced scene only runs after a frame, hence the two frames before the instance is
        // read. Calling it again in the same test swaps the earlier puzzle for a new one, so
        // pointers from before must not be used.
        engine::Scene* s = LampsPuzzle::scene(kLampsLevel);
        EXPECT_NE(s, nullptr);
        if (!s) return nullptr;
        engine::Director::getInstance()->replaceScene(s);
        rt->frames(2);
        return LampsPuzzle::getInstance();
    }
    /// A hint granted now (paid from the counter).
    void hint(LampsPuzzle* p) { p->HintCallback(true); }
    // The game over panel is a child of the puzzle, while the success panel hangs from the running
    // scene. It is found by its type, and null means that nothing has been lost.
    LayerGameOver* gameOverPanel(LampsPuzzle* p) const {
        for (engine::Node* c : p->getChildren())
            if (auto* g = dynamic_cast<LayerGameOver*>(c)) return g;
        return nullptr;
    }
    static LayerSuccess* successPanel() {
        return dynamic_cast<LayerSuccess*>(running()->getChildByTag(LayerSuccess::TAG_SUCCESS));
    }
    // Null both when nothing has that tag and when the node is of another type, so a test can use
    // the result for presence and absence alike.
    template <class Popup>
    static Popup* popup(int tag) {
        return dynamic_cast<Popup*>(running()->getChildByTag(tag));
    }
    static std::string infoText() {
        auto* info = popup<LayerInfo>(LayerInfo::TAG_INFO);
        return info ? info->getTexto() : std::string();
    }
    static std::string panelText() {
        auto* h = popup<LayerHintWithButton>(LayerHintWithButton::TAG_TUTORIAL);
        return h ? h->getTexto() : std::string();
    }
    static std::string text(const char* key) { return LanguageManager::getInstance()->getStringForKey(key, key); }
    // Both signs are needed. A lamp that is lighting also has an action running, but it stays
    // white; a glowing one is tinted as well.
    static bool glows(const Lamp* l) {
        return l && l->getNumberOfRunningActions() > 0 && l->getColor() != engine::Color3B(255, 255, 255);
    }
    /// A guide over the three lamps in turn, with a text before the last.
    static puzzle::Hint lampsGuide() {
        return puzzle::Hint::guide({{HintStep::tap(0), ""},
                                    {HintStep::tap(1), ""},
                                    puzzle::Hint::say("HELP_DISKS"),
                                    {HintStep::tap(2), ""}});
    }
};

// Checks what a puzzle gets from the base without code of its own: its place in both registries,
// its name and kind, the music from puzzleInfo(), a retry button and the scale of a 960-wide
// design.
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
    // Longer than the 0.3 s of lighting, so lamp 0 is at rest and its next tap is no longer held.
    // The model then refuses it, and it still appears in performed().
    rt->wait(0.4);
    tap(p->lamp(0));  // lit and at rest: the puzzle sees it and refuses it
    EXPECT_EQ(p->performed(), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(p->model().lit(), "**.");
}

// Plays each row in a newly opened puzzle. Lamps 0 and 1 in turn leave next_ at 2, which is
// neither won nor lost, so no panel may appear; the full row must also store its two stars.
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
    // The model already counts the game as lost at this point. Asking for the check by hand must
    // still do nothing, and the result comes from the lamp's own callback after 0.3 s.
    p->checkFinish();
    EXPECT_FALSE(p->estaTerminado()) << "nothing is judged while a lamp moves";
    rt->wait(0.4);
    EXPECT_NE(gameOverPanel(p), nullptr);
}

// The tap before the hint shows the reset: performed() keeps that first 0, while the board goes
// back to three dark lamps and builds() becomes 2.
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
    // Lamp 0 lights at 0.5 s, the pause takes the ticks at 1.0 and 1.5 s, lamp 1 lights at 2.0 s
    // and lamp 2 at 2.5 s. The runner ends at 3.0 s, after the win that comes at about 2.8 s.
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

// A granted hint has to clear the finished state as well as the board. If it did not, the replay
// would light all the lamps but its success would be neither shown nor recorded.
TEST_F(LogicPuzzleTest, AHintAfterAGameOverEndsInASuccessThatCounts) {
    LampsPuzzle* p = open();
    ASSERT_NE(p, nullptr);
    tap(p->lamp(2));
    rt->wait(0.4);
    ASSERT_NE(gameOverPanel(p), nullptr);
    ASSERT_TRUE(p->estaTerminado());
    hint(p);  // what the panel's hint button leads to
    EXPECT_FALSE(p->estaTerminado());
    // Six ticks make 3.0 s: five for the steps and the pause, and one more that ends the script
    // after the last lamp has finished.
    for (int i = 0; i < 6; ++i) rt->wait(LampsPuzzle::STEP);
    EXPECT_EQ(p->model().lit(), "***");
    EXPECT_NE(successPanel(), nullptr);
    EXPECT_TRUE(store()->getNivelSuperadoLogica(kLevel));
}

// Stops a hint after its first step, then starts, stops and starts again in less time than one
// step. A timer left over from an earlier run would play steps twice, which the list of performed
// moves would show.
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
    // Shorter than the 0.5 s step, so this second run is stopped before it has lit anything. In
    // the final list the first 0 is from the first run and 0, 1, 2 are from the third.
    rt->wait(0.3);
    p->HintStop(nullptr);
    hint(p);
    for (int i = 0; i < 8; ++i) rt->wait(LampsPuzzle::STEP);
    EXPECT_FALSE(p->hintScriptRunning());
    EXPECT_EQ(p->model().lit(), "***");
    EXPECT_EQ(p->performed(), (std::vector<int>{0, 0, 1, 2})) << "one script: each step once";
}

// Retry opens a new puzzle while the old one has a script running. The old one must neither play
// its steps on the new lamps nor, when it goes away, clear the registry that already names its
// successor.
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

// Reads the puzzle after its scene has gone, which only works because of the extra reference. The
// checks in between are EXPECTs, so a failure still reaches the release at the end.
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

TEST_F(LogicPuzzleTest, AScriptWaitsWhileAPieceMovesAndShowsItsTexts) {
    lampsConfig().lightingSeconds = 1.2f;  // longer than two ticks
    lampsConfig().hint = puzzle::Hint::script({{HintStep::tap(0), ""},
                                               {HintStep::tap(1), "HELP_DISKS"},
                                               puzzle::Hint::say("HELP_ELEVATORS"),
                                               {HintStep::tap(2), ""}});
    LampsPuzzle* p = open();
    ASSERT_NE(p, nullptr);
    hint(p);
    // The extra 0.05 s keeps every later look between two ticks. Lamp 0 starts at 0.5 s and moves
    // until 1.7 s, so the ticks at 1.0 and 1.5 s pass without a step and lamp 1 comes at 2.0 s.
    rt->wait(LampsPuzzle::STEP + 0.05f);
    EXPECT_EQ(p->model().lit(), "*..");
    rt->wait(2 * LampsPuzzle::STEP);
    EXPECT_EQ(p->model().lit(), "*..") << "lamp 0 still lighting: the next step waits, not used up";
    EXPECT_EQ(infoText(), "");
    rt->wait(2 * LampsPuzzle::STEP);
    EXPECT_EQ(p->model().lit(), "**.");
    EXPECT_EQ(infoText(), text("HELP_DISKS")) << "a step's text shows while it is the current one";
    rt->wait(1.2);  // lamp 1 lights until 3.2 s; the text step comes at 3.5 s
    EXPECT_EQ(infoText(), text("HELP_ELEVATORS")) << "the next step's text replaces it";
    // Lamp 2 starts at 4.0 s. Its step has no text, so the one before it has to be taken down and
    // not left standing.
    rt->wait(2 * LampsPuzzle::STEP);
    EXPECT_EQ(p->model().lit(), "***");
    EXPECT_EQ(infoText(), "");
    rt->wait(2.0);
    EXPECT_FALSE(p->hintScriptRunning());
    EXPECT_NE(successPanel(), nullptr);
    EXPECT_EQ(p->performed(), (std::vector<int>{0, 1, 2}));
}

// Follows the guide from the reset to the win. Taps on any other lamp are dropped before
// perform(), each accepted move passes the glow on, and a text step waits for its button instead
// of a lamp.
TEST_F(LogicPuzzleTest, AGuideMakesThePlayersNextPieceGlowAndPlaysOnlyItsMoves) {
    lampsConfig().hint = lampsGuide();
    LampsPuzzle* p = open();
    ASSERT_NE(p, nullptr);
    tap(p->lamp(0));
    rt->wait(0.4);
    hint(p);
    EXPECT_EQ(p->builds(), 2) << "the guide starts from the beginning";
    EXPECT_EQ(p->model().lit(), "...");
    ASSERT_NE(popup<LayerHintOk>(LayerHintOk::TAG_HINTOK), nullptr);
    EXPECT_FALSE(popup<LayerHintOk>(LayerHintOk::TAG_HINTOK)->isTouchBlocked()) << "the player plays";
    EXPECT_EQ(infoText(), text(puzzle::GUIDE_NOTICE)) << "the notice says to tap the glowing piece";
    EXPECT_EQ(p->getSpriteHint(), nullptr) << "a moment to see the start first";
    rt->wait(puzzle::Hint{}.firstStepSeconds + 0.05f);
    EXPECT_TRUE(glows(p->lamp(0)));
    EXPECT_EQ(p->guidedPiece(), 0);
    // The notice is put away and given time to go before the taps that follow.
    LayerInfo::ocultar();
    rt->wait(0.5);

    tap(p->lamp(2));  // off the guide: dropped
    EXPECT_EQ(p->performed(), (std::vector<int>{0})) << "only the tap before the hint";
    EXPECT_EQ(p->model().lit(), "...");
    // The glow moves at once when the move is taken, not when the lamp has finished lighting. Lamp
    // 0 must also get its white back, or the tint would stay on it for the rest of the game.
    tap(p->lamp(0));
    EXPECT_EQ(p->performed(), (std::vector<int>{0, 0}));
    EXPECT_FALSE(glows(p->lamp(0)));
    EXPECT_EQ(p->lamp(0)->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_TRUE(glows(p->lamp(1)));
    rt->wait(0.4);
    tap(p->lamp(1));
    EXPECT_EQ(p->getSpriteHint(), nullptr) << "a text step: nothing glows";
    EXPECT_EQ(panelText(), text("HELP_DISKS"));
    EXPECT_EQ(p->guidedPiece(), 2) << "the move after the text is the one awaited";
    // Only the button takes the guide past its text. The glow that was held back then appears on
    // lamp 2, the piece guidedPiece() already named.
    tap(popup<LayerHintWithButton>(LayerHintWithButton::TAG_TUTORIAL)->getSkipButton());
    EXPECT_EQ(panelText(), "");
    EXPECT_TRUE(glows(p->lamp(2)));
    rt->wait(0.4);
    tap(p->lamp(2));
    EXPECT_FALSE(p->estaEnHint()) << "past its last step the guide ends";
    EXPECT_EQ(popup<LayerHintOk>(LayerHintOk::TAG_HINTOK), nullptr);
    rt->wait(0.4);
    EXPECT_NE(successPanel(), nullptr);
    EXPECT_EQ(p->performed(), (std::vector<int>{0, 0, 1, 2}));
}

// With leavingWith() a move off the guide is played instead of dropped. It ends the guide, removes
// the glow and shows the given text, while a refused tap changes nothing.
TEST_F(LogicPuzzleTest, AGuideLeftPlaysTheMoveAndSaysSo) {
    lampsConfig().hint = lampsGuide().leavingWith("HELP_ELEVATORS");
    LampsPuzzle* p = open();
    ASSERT_NE(p, nullptr);
    hint(p);
    rt->wait(puzzle::Hint{}.firstStepSeconds + 0.05f);
    LayerInfo::ocultar();
    rt->wait(0.5);
    tap(p->lamp(0));
    rt->wait(0.4);
    tap(p->lamp(0));  // lit already: the level refuses it, so the guide does not judge it
    EXPECT_TRUE(p->estaEnHint());
    EXPECT_TRUE(glows(p->lamp(1)));
    tap(p->lamp(2));
    EXPECT_EQ(p->performed(), (std::vector<int>{0, 0, 2})) << "the move off the guide is played";
    EXPECT_FALSE(p->estaEnHint());
    EXPECT_EQ(p->getSpriteHint(), nullptr);
    EXPECT_FALSE(glows(p->lamp(1)));
    EXPECT_EQ(infoText(), text("HELP_ELEVATORS"));
    EXPECT_FLOAT_EQ(p->getBotonHint()->getPosition().x, 0.9f * win().width) << "the buttons are back";
}

// Stops once before the first glow and once during it. The delayed start of the stopped guide must
// not fire later, and the tap on lamp 1 must get through, which a guide waiting for lamp 0 would
// have dropped.
TEST_F(LogicPuzzleTest, AGuideStoppedAndAskedAgainStartsOverOnce) {
    lampsConfig().hint = lampsGuide();
    LampsPuzzle* p = open();
    ASSERT_NE(p, nullptr);
    hint(p);
    rt->wait(0.5);
    p->HintStop(nullptr);  // before the first glow
    rt->wait(1.0);
    EXPECT_EQ(p->getSpriteHint(), nullptr) << "a stopped guide shows nothing later";
    for (int i = 0; i < LampsModel::LAMPS; ++i) EXPECT_FALSE(glows(p->lamp(i))) << i;
    tap(p->lamp(1));
    EXPECT_EQ(p->performed(), (std::vector<int>{1})) << "every lamp answers again";
    // Asked straight after the tap on lamp 1, so the reset has a lit lamp to put out before the
    // guide starts again.
    hint(p);
    rt->wait(puzzle::Hint{}.firstStepSeconds + 0.05f);
    EXPECT_EQ(p->model().lit(), "...");
    EXPECT_TRUE(glows(p->lamp(0)));
    p->HintStop(nullptr);
    EXPECT_FALSE(glows(p->lamp(0)));
    EXPECT_EQ(p->lamp(0)->getColor(), engine::Color3B(255, 255, 255));
}

// Panels explain without playing, so the lamp lit before the hint stays lit and builds() stays at
// 1. Closing the panel must still end the hint and bring the buttons back.
TEST_F(LogicPuzzleTest, PanelsShowTheirTextsOrRowsAndReplayNothing) {
    struct Row {
        const char* name;
        puzzle::Hint hint;
    };
    const Row rows[] = {{"a text", puzzle::Hint::text("HELP_DISKS")}, {"drawn rows", puzzle::Hint::drawn(3)}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        lampsConfig().hint = r.hint;
        LampsPuzzle* p = open();
        ASSERT_NE(p, nullptr);
        tap(p->lamp(0));
        rt->wait(0.4);
        hint(p);
        EXPECT_TRUE(p->estaEnHint());
        EXPECT_EQ(p->builds(), 1) << "nothing is put back";
        EXPECT_EQ(p->model().lit(), "*..");
        Boton* close = nullptr;
        if (r.hint.drawnPanels > 0) {
            auto* steps = popup<LayerHintSteps>(LayerHintSteps::TAG_HINT_STEPS);
            ASSERT_NE(steps, nullptr);
            for (int i = 0; i < 3; ++i)
                EXPECT_NE(steps->getContenedor()->getChildByTag(100 + i), nullptr) << "row " << i;
            close = steps->getCloseButton();
        } else {
            auto* panel = popup<LayerHint>(LayerHint::TAG_HINT);
            ASSERT_NE(panel, nullptr);
            EXPECT_EQ(panel->getTexto(), text("HELP_DISKS"));
            close = panel->getCloseButton();
        }
        // Four steps' worth of time: a script started by mistake would have lit more lamps by now.
        rt->wait(2.0);
        EXPECT_EQ(p->performed(), (std::vector<int>{0}));
        ASSERT_NE(close, nullptr);
        tap(close);
        rt->wait(0.6);
        EXPECT_FALSE(p->estaEnHint());
        EXPECT_FLOAT_EQ(p->getBotonHint()->getPosition().x, 0.9f * win().width);
    }
}

// Uses the next level's number, which was not marked as played in SetUp. The tutorial has to wait
// until the help board is closed, then go through its two steps and remove its box and hand.
TEST_F(LogicPuzzleTest, TheFirstVisitsTutorialFollowsTheHelpBoard) {
    lampsConfig().tutorial = true;
    Variables::LEVELS_NIVEL_CLICKADO = kLevel + 1;  // never played: the help board opens
    LampsPuzzle* p = open();
    ASSERT_NE(p, nullptr);
    rt->wait(0.6);
    auto* help = popup<LayerHelp>(LayerHelp::TAG_HELP);
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(p->estaEnTutorial());
    tap(help->getCloseButton());
    rt->wait(0.6);
    ASSERT_TRUE(p->estaEnTutorial());
    auto* box = popup<LayerTutorial>(LayerTutorial::TAG_TUTORIAL);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getTexto(), text("HELP_DISKS"));
    tap(box->getNextButton());
    rt->wait(0.6);
    // Looked up again, since the box seen before the tap may no longer be the one on screen.
    box = popup<LayerTutorial>(LayerTutorial::TAG_TUTORIAL);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getTexto(), text("HELP_ELEVATORS"));
    // Steps count from 0, so 1 is the second and last one, and the next tap ends the tutorial.
    EXPECT_EQ(p->getPasoTutorial(), 1);
    ASSERT_NE(p->getNodoTutorial(), nullptr);
    EXPECT_NEAR(p->getNodoTutorial()->getPositionX(), p->lamp(2)->getPositionX(), 0.5f) << "the hand on its piece";
    tap(box->getNextButton());
    rt->wait(0.6);
    EXPECT_FALSE(p->estaEnTutorial());
    EXPECT_EQ(p->getNodoTutorial(), nullptr);
    EXPECT_EQ(popup<LayerTutorial>(LayerTutorial::TAG_TUTORIAL), nullptr);
}

// Checks the script against the rules alone, with no game running. Pauses are skipped and each
// lamp is ended at once, so a failure here points to the script or the model and not to the
// runner's timing.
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
