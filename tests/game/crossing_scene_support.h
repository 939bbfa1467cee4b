// A fixture for the river-crossing levels played through the headless runner: the level opened
// from the real Logic selector or directly, taps on the pieces where they show, the model's
// places as text, the panels, the background picture's colour under a point, and the runs of
// play the crossing levels share (a solution step by step, a loss at the arrival, the hint to
// its end, Retry and leaving in mid-crossing).
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/files.h"
#include "source/menus/level_table.h"
#include "source/app/language_manager.h"
#include "source/app/logic_sql_helper.h"
#include "source/app/variables.h"
#include "source/framework/layer_game_over.h"
#include "source/framework/layer_gastar_pista.h"
#include "source/framework/layer_help.h"
#include "source/framework/layer_hint_ok.h"
#include "source/framework/layer_info.h"
#include "source/framework/layer_success.h"
#include "source/menus/levels.h"
#include "source/puzzles/crossing/crossing_model.h"
#include "source/puzzles/crossing/crossing_pieces.h"
#include "tests/game/running_game.h"

namespace crossing_scene_test {

using engine::Vec2;

using gametest::effects;
using gametest::kScreens;
using gametest::recorder;
using gametest::running;
using gametest::Screen;
using gametest::screenName;
using gametest::store;
using gametest::text;
inline const char* const kLanguages[] = {"en", "sp", "fr", "de", "ru", "ko"};

/// The colour of a picture, read once, and sampled under world points through a sprite showing it.
class Picture {
public:
    bool load(const std::string& assetPath) {
        const std::string file = engine::Files::fullPathForResource(assetPath);
        SDL_Surface* loaded = IMG_Load(file.c_str());
        if (!loaded) return false;
        rgba_.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
        SDL_FreeSurface(loaded);
        return rgba_ != nullptr;
    }
    /// The colour under a world point of a sprite showing this picture (alpha 0 outside it).
    SDL_Color at(engine::Node* shown, Vec2 world) const {
        const engine::Rect box = shown->getWorldBoundingBox();
        const float fx = (world.x - box.minX()) / box.size.width;
        const float fy = (box.maxY() - world.y) / box.size.height;
        if (fx < 0.f || fx >= 1.f || fy < 0.f || fy >= 1.f) return SDL_Color{0, 0, 0, 0};
        const int px = static_cast<int>(fx * static_cast<float>(rgba_->w));
        const int py = static_cast<int>(fy * static_cast<float>(rgba_->h));
        const auto* p = static_cast<const uint8_t*>(rgba_->pixels) + py * rgba_->pitch + px * 4;
        return SDL_Color{p[0], p[1], p[2], p[3]};
    }

private:
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> rgba_{nullptr, SDL_FreeSurface};
};

/// Water is blue: clearly more blue than red.
inline bool isWater(SDL_Color c) { return c.a > 0 && c.b > c.r + 40 && c.b > c.g; }

/// The game-over panel a level shows among its children, or null.
inline LayerGameOver* gameOverPanelOn(engine::Node* level) {
    for (engine::Node* c : level->getChildren())
        if (auto* g = dynamic_cast<LayerGameOver*>(c)) return g;
    return nullptr;
}
/// The success panel, the hint notice and the info box on the running scene, or null.
inline LayerSuccess* shownSuccessPanel() {
    return running() ? dynamic_cast<LayerSuccess*>(running()->getChildByTag(LayerSuccess::TAG_SUCCESS)) : nullptr;
}
inline LayerHintOk* shownHintNotice() {
    return running() ? dynamic_cast<LayerHintOk*>(running()->getChildByTag(LayerHintOk::TAG_HINTOK)) : nullptr;
}
inline LayerInfo* shownInfoBox() {
    return running() ? dynamic_cast<LayerInfo*>(running()->getChildByTag(LayerInfo::TAG_INFO)) : nullptr;
}

/// A level shown directly on a running game (its entry over at once); a level already seen opens
/// no help. Null, with a failure, when the level does not come up.
template <class Level>
Level* showLevel(platform::HeadlessRuntime& rt, int levelNumber, bool seen) {
    Variables::CURRENT_SCENE = levelNumber;
    Variables::LEVELS_NIVEL_CLICKADO = levelNumber;
    if (seen) LogicSQLHelper::getInstance()->setNivelJugadoAlgunaVezLogica(levelNumber);
    // Tables visit the level many times; the base's hint reminder (6th visit) is not tested here.
    engine::Settings::instance().setInt(LogicSQLHelper::keyIntentos(levelNumber), 0);
    engine::Scene* s = Level::scene(*level_table::logicLevel(levelNumber));
    EXPECT_NE(s, nullptr);
    if (!s) return nullptr;
    engine::Director::getInstance()->replaceScene(s);
    rt.frames(1);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), s);
    Level* shown = Level::getInstance();
    EXPECT_NE(shown, nullptr);
    return shown;
}

/// One step of a solution played by taps, and the position it leaves.
struct CrossingStep {
    const char* taps;
    const char* after;
};

/// The fixture of a crossing level on the shared model. The level's fixture says how its pieces
/// and its carrier are tapped and found, and the key its carrier has in play().
template <class Level>
class CrossingSceneTest : public gametest::RunningGameTest {
protected:
    void TearDown() override {
        Variables::CURRENT_SCENE = -1;
        Variables::LEVELS_NIVEL_CLICKADO = -1;
        gametest::RunningGameTest::TearDown();
    }

    /// The level shown directly (its entry over at once); a level already seen opens no help.
    Level* enter(int levelNumber, bool seen = true) {
        puzzle = showLevel<Level>(*rt, levelNumber, seen);
        return puzzle;
    }

    /// The level opened by a tap on its cell of the real Logic selector, once it is open to the
    /// player (enough elixirs, the level before solved).
    Level* openFromSelector(int levelNumber, bool seen = false) {
        if (seen) store()->setNivelJugadoAlgunaVezLogica(levelNumber);
        store()->addElixiresUsuario(LogicSQLHelper::getElixiresRequeridosNivelLogica(levelNumber));
        for (int n = 1; n < levelNumber; ++n) store()->setNivelSuperadoLogica(n, 3);
        engine::Director::getInstance()->replaceScene(Levels::createScene());
        rt->frames(2);
        Levels* selector = nullptr;
        for (engine::Node* c : running()->getChildren())
            if (auto* l = dynamic_cast<Levels*>(c)) selector = l;
        EXPECT_NE(selector, nullptr);
        if (!selector) return nullptr;
        tap(selector->getNivelItem(levelNumber));
        rt->wait(0.6);
        puzzle = nullptr;
        for (engine::Node* c : running()->getChildren())
            if (auto* l = dynamic_cast<Level*>(c)) puzzle = l;
        EXPECT_NE(puzzle, nullptr);
        return puzzle;
    }

    const crossing::CrossingModel& model() const { return puzzle->getModel(); }

    /// The model's places (L, B, R) in piece order, then the carrier's side.
    std::string where() const {
        std::string s;
        for (int p = 0; p < model().pieceCount(); ++p) {
            const crossing::Place l = model().place(p);
            s += l == crossing::Place::Left ? 'L' : l == crossing::Place::Aboard ? 'B' : 'R';
        }
        return s + (model().carrierOnLeft() ? '<' : '>');
    }

    /// Taps a node at a share of its box (0, 0 lower left; 1, 1 upper right).
    void tapAt(engine::Node* n, float fx, float fy) {
        ASSERT_NE(n, nullptr);
        const engine::Rect box = n->getWorldBoundingBox();
        tap(Vec2(box.minX() + fx * box.size.width, box.minY() + fy * box.size.height));
    }

    LayerGameOver* gameOverPanel() const { return gameOverPanelOn(puzzle); }
    LayerSuccess* successPanel() const { return shownSuccessPanel(); }
    LayerHintOk* hintNotice() const { return shownHintNotice(); }
    LayerInfo* infoBox() const { return shownInfoBox(); }
    /// The spend question answered yes (the first hint on the level), or the free replay.
    void askHint() {
        tap(puzzle->getBotonHint());
        if (auto* ask = dynamic_cast<LayerGastarPista*>(running()->getChildByTag(LayerGastarPista::TAG_GASTAR_PISTA)))
            tap(ask->getOkButton());
    }
    static std::string shotDir(const char* variable, const std::string& fallback) {
        const char* keep = std::getenv(variable);
        return keep && *keep ? keep : fallback;
    }
    /// The folder for a level's screenshots (made), and the start of their names there.
    std::string shotPrefix(const std::string& levelName, const Screen& sc) const {
        const std::string dir = shotDir("QUANDRIX_CROSSING_SHOTS", game.root);
        engine::Files::createDirectories(dir);
        return dir + "/" + levelName + "-" + sc.name + "-";
    }

    // ---- what the level's fixture says about its pieces -------------------------------------------

    /// Taps a piece where it shows, also aboard.
    virtual void tapPiece(int p) = 0;
    /// Taps the carrier where it answers.
    virtual void tapCarrier() = 0;
    virtual CrossingPiece* piece(int p) const = 0;
    virtual Carrier* carrier() const = 0;
    /// What a piece is called in a failure.
    virtual std::string pieceName(int p) const = 0;
    /// The key of the carrier in play().
    virtual char carrierKey() const = 0;

    // ---- runs of play ---------------------------------------------------------------------------

    /// Plays taps: digits tap a piece (the model's numbers), carrierKey() the carrier, each
    /// followed by the end of what it started.
    void play(const std::string& taps) {
        for (char c : taps) {
            if (c == carrierKey()) {
                tapCarrier();
                rt->wait(1.6);
            } else {
                tapPiece(c - '0');
                rt->wait(0.6);
            }
        }
    }
    /// Every piece at rest stands on its own spot of the bank the model says, or sits on its seat.
    void expectInPlace() const {
        for (int p = 0; p < model().pieceCount(); ++p) {
            SCOPED_TRACE(pieceName(p));
            const crossing::Place at = model().place(p);
            const Vec2 want = at == crossing::Place::Aboard ? carrier()->seatPosition(model().seatOf(p))
                                                            : piece(p)->spot(at);
            EXPECT_NEAR(piece(p)->getPositionX(), want.x, 0.01f);
            EXPECT_NEAR(piece(p)->getPositionY(), want.y, 0.01f);
        }
    }
    /// Plays `before` to its end, then taps `pending` without waiting (digits and carrierKey()),
    /// lets those start, and clears the sounds heard so far.
    void playThenStart(const char* before, const char* pending) {
        play(before);
        for (const char* p = pending; *p; ++p) {
            if (*p == carrierKey()) tapCarrier();
            else tapPiece(*p - '0');
        }
        if (*pending) rt->wait(0.2);
        recorder()->clearRecords();
    }
    /// Nothing is left stuck: everything comes to rest in its place.
    void expectAllComesToRest() {
        rt->wait(2.0);
        EXPECT_TRUE(model().still());
        expectInPlace();
        EXPECT_FALSE(carrier()->isSailing());
    }

    /// The scene's name, the Logic type, its help text and its music, no in-level retry button,
    /// and a background covering the whole screen, which it returns.
    engine::Sprite* expectTheSceneAndItsBackground(const char* sceneName, const char* helpKey) {
        const engine::Size vs = engine::Director::getInstance()->getVisibleSize();
        EXPECT_FLOAT_EQ(engine::Director::getInstance()->getContentScaleFactor(), 960.f / vs.width);
        EXPECT_EQ(puzzle->getNombreEscena(), sceneName);
        EXPECT_EQ(puzzle->getTipoNivel(), LOGICA);
        EXPECT_EQ(puzzle->getTextoHelp(), text(helpKey));
        EXPECT_EQ(puzzle->getBotonRetry(), nullptr) << "no in-level retry button";
        EXPECT_EQ(engine::Audio::instance().currentMusicPath(), Level::MUSIC);
        engine::Sprite* bg = puzzle->getBackground();
        EXPECT_NE(bg, nullptr);
        if (!bg) return nullptr;
        const engine::Rect box = bg->getWorldBoundingBox();
        EXPECT_LE(box.minX(), 0.5f);
        EXPECT_LE(box.minY(), 0.5f);
        EXPECT_GE(box.maxX(), vs.width - 0.5f);
        EXPECT_GE(box.maxY(), vs.height - 0.5f);
        return bg;
    }

    /// The level opened from the selector the first time: the help board with its text, the
    /// level's music, one visit counted, everybody on the left.
    void expectOpensFromTheSelectorWithHelpAndMusic(int levelNumber, const char* helpKey) {
        ASSERT_NE(openFromSelector(levelNumber), nullptr);
        rt->wait(0.6);
        auto* help = dynamic_cast<LayerHelp*>(running()->getChildByTag(LayerHelp::TAG_HELP));
        ASSERT_NE(help, nullptr) << "the first visit opens the help board";
        EXPECT_EQ(help->getTexto(), text(helpKey));
        EXPECT_EQ(Level::getInstance(), puzzle);
        EXPECT_EQ(BaseScene::getInstance(), puzzle);
        EXPECT_EQ(Variables::CURRENT_SCENE, levelNumber);
        EXPECT_EQ(std::string(Levels::nombreEscena(levelNumber)), puzzle->typeName());
        EXPECT_EQ(engine::Audio::instance().currentMusicPath(), Level::MUSIC);
        EXPECT_EQ(store()->getIntentos(levelNumber, LOGICA), 1);
        EXPECT_EQ(where(), "LLLLLL<");
    }

    /// Plays a solution's steps; after each everything is at rest in its place and nothing is
    /// over yet.
    template <std::size_t N>
    void playSteps(const CrossingStep (&steps)[N]) {
        for (const CrossingStep& s : steps) {
            SCOPED_TRACE(s.after);
            play(s.taps);
            EXPECT_EQ(where(), s.after);
            EXPECT_TRUE(model().still());
            expectInPlace();
            ASSERT_EQ(gameOverPanel(), nullptr);
            ASSERT_EQ(successPanel(), nullptr);
        }
    }

    /// From a fresh level: `before` played, `last` boarded and the carrier sent. Nothing is lost
    /// while it is on its way (`underWay` says why); on arrival the faded game-over panel gives
    /// the loss's text and the level stays unsolved. The panel (null, with a failure, if none).
    LayerGameOver* loseAtTheArrival(int levelNumber, const char* before, const char* last, const char* lossKey,
                                    const char* underWay) {
        if (!enter(levelNumber)) return nullptr;
        play(before);
        play(last);
        tapCarrier();
        rt->wait(0.9);
        EXPECT_EQ(gameOverPanel(), nullptr) << underWay;
        rt->wait(0.2);
        LayerGameOver* panel = gameOverPanel();
        EXPECT_NE(panel, nullptr);
        if (!panel) return nullptr;
        EXPECT_EQ(panel->getReasonLabel()->getString(), text(lossKey));
        EXPECT_TRUE(puzzle->getGameOverMin());
        EXPECT_EQ(panel->getPanel()->getOpacity(), 50) << "the faded form";
        EXPECT_FALSE(store()->getNivelSuperadoLogica(levelNumber));
        return panel;
    }

    /// The hint, asked, runs its `steps` steps to the win without a refused tap, sending the
    /// carrier eleven times (its sound `carrierSound`).
    void expectTheHintWins(int steps, const char* refusedSound, const char* carrierSound) {
        rt->wait(2.0 * steps + 1.0);
        EXPECT_EQ(where(), "RRRRRR>");
        EXPECT_EQ(effects(refusedSound), 0) << "one script: no tap lands on a moving piece";
        EXPECT_EQ(effects(carrierSound), 11);
        ASSERT_NE(successPanel(), nullptr);
    }
    /// A running hint stopped, asked again, stopped again at once and asked once more: the
    /// sounds are cleared before the last ask.
    void stopAndAskTheHintAgain() {
        askHint();
        rt->wait(0.5);
        tap(hintNotice()->getStopButton());
        rt->wait(0.3);
        recorder()->clearRecords();
        askHint();
    }

    /// Retry while a losing crossing (`losing` boarded) is under way: a fresh level, no loss,
    /// and it plays.
    void retryInMidCrossing(int levelNumber, const char* losing) {
        ASSERT_NE(enter(levelNumber), nullptr);
        play(losing);
        tapCarrier();  // a losing crossing: its arrival would come during the fade
        rt->wait(0.5);
        Level* old = puzzle;
        old->Retry(nullptr);
        rt->frames(1);
        Level* fresh = Level::getInstance();
        ASSERT_NE(fresh, old);
        rt->wait(1.2);
        ASSERT_EQ(Level::getInstance(), fresh);
        puzzle = fresh;
        EXPECT_EQ(where(), "LLLLLL<");
        EXPECT_EQ(gameOverPanel(), nullptr);
        EXPECT_FALSE(puzzle->estaTerminado());
        play("3");
        EXPECT_EQ(where(), "LLLBLL<") << "the new level plays";
    }

    /// Back to the selector while a losing crossing (`losing` boarded) is under way: the level
    /// goes, with no game-over on the way out.
    void leaveInMidCrossing(int levelNumber, const char* losing) {
        ASSERT_NE(enter(levelNumber), nullptr);
        play(losing);
        tapCarrier();
        rt->wait(0.3);
        recorder()->clearRecords();
        tap(puzzle->getBotonBack());
        rt->wait(1.5);
        EXPECT_EQ(Level::getInstance(), nullptr);
        EXPECT_EQ(effects("sounds/ui/gameover1.mp3"), 0) << "no game-over on the way out";
        bool selector = false;
        for (engine::Node* c : running()->getChildren()) selector = selector || dynamic_cast<Levels*>(c) != nullptr;
        EXPECT_TRUE(selector);
    }

    Level* puzzle = nullptr;
};

}  // namespace crossing_scene_test
