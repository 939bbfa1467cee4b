// The title screen and the first-run tutorial through the real game, the built content, real
// taps and the recording audio backend.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/scene.h"
#include "engine/texture.h"
#include "source/framework/puzzle_hooks.h"
#include "source/menus/inicio.h"
#include "source/menus/tutorial_scene.h"
#include "tests/game/game_test_support.h"

namespace {

engine::Director* director() { return engine::Director::getInstance(); }
LogicSQLHelper* store() { return LogicSQLHelper::getInstance(); }

// Returns the first direct child of the running scene that is a T, or null. This is how the tests
// ask which screen is up: shown<Inicio>() is null while the tutorial runs.
template <class T>
T* shown() {
    engine::Scene* s = director()->getRunningScene();
    if (!s) return nullptr;
    for (engine::Node* c : s->getChildren())
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}

// A missing sprite or texture gives a text that matches no path, so the comparison fails with a
// readable message instead of a crash.
std::string textureOf(engine::Sprite* s) {
    return s && s->getTexture() ? s->getTexture()->path() : "<none>";
}

// Without a recording backend the result is -1, so that this case cannot be mistaken for zero
// plays.
int effectCount(const std::string& path) {
    engine::RecordingAudioBackend* r = engine::Audio::instance().recorder();
    return r ? r->effectCount(path) : -1;
}

// A test may call launch() several times. Each call builds a new runtime over the same game
// directory, so progress saved in one run is found by the next; several tests use this to reach
// the title.
class MenusTest : public gametest::GameTest {
protected:
    void TearDown() override {
        // The runtime has to go before the base class clears up what it was running on.
        rt.reset();
        gametest::GameTest::TearDown();
    }
    void launch(const std::string& language = "en", int width = 960, int height = 640) {
        // The old runtime is ended first, then the database is closed and the language forgotten,
        // so the new run reads both afresh instead of keeping what the previous one had loaded.
        rt.reset();
        SQLiteHelper::closeDB();
        LanguageManager::resetForTesting();
        platform::Options o = game.options();
        o.assets = QUANDRIX_DEFAULT_ASSETS;
        o.language = language;
        o.width = width;
        o.height = height;
        rt = std::make_unique<platform::HeadlessRuntime>(o);
        ASSERT_TRUE(rt->ok());
        ASSERT_TRUE(rt->launch(platform::createGameApplication));
        rt->frames(1);
    }
    // Taps the node's anchor point, converted to world coordinates, and runs one frame so that the
    // tap has taken effect on return.
    void tap(engine::Node* n) {
        ASSERT_NE(n, nullptr);
        rt->tap(n->convertToWorldSpaceAR(engine::Vec2(0.f, 0.f)));
        rt->frames(1);
    }
    /// Frames until the tutorial enables next (at most `limit`); the count, or -1.
    int framesUntilNext(TutorialScene* t, int limit = 600) {
        // Asks after each single frame, so the count is the exact wait. The -1 for a page that is
        // not enabled in time fails the callers' check for more than zero.
        for (int i = 1; i <= limit; ++i) {
            rt->frames(1);
            if (t->isNextEnabled()) return i;
        }
        return -1;
    }
    static std::string text(const std::string& key) { return LanguageManager::getInstance()->getStringForKey(key); }

    std::unique_ptr<platform::HeadlessRuntime> rt;
};

TEST_F(MenusTest, TheComicsBubbleStaysUnderTheLogoAndPointsAtTheWizardWithoutTouchingHim) {
    // The tutorial is not finished in any round, so each launch in another window shape begins the
    // comic at its first page again.
    for (auto [width, height] : {std::pair<int, int>{960, 640}, {1136, 640}, {2340, 1080}, {1024, 768}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        launch("en", width, height);
        TutorialScene* t = shown<TutorialScene>();
        ASSERT_NE(t, nullptr);
        for (int page = 0; page < TutorialScene::PAGINAS; ++page) {
            SCOPED_TRACE("page " + std::to_string(page));
            ASSERT_GT(framesUntilNext(t), 0);
            rt->wait(1.0);  // the pop settled
            const engine::Rect bubble = t->getBocadillo()->getWorldBoundingBox();
            // World coordinates grow upwards: the bubble's top edge may touch the logo's bottom
            // edge but not pass it.
            EXPECT_LE(bubble.maxY(), t->getLogo()->getWorldBoundingBox().minY());
            // The wizard is not required on a page; the tail is compared with him only where he is
            // present.
            if (engine::Node* wizard = t->getChildByTag(TutorialScene::TAG_BRUJO)) {
                // The tail's tip, drawn 464 of 520 across and 10 of 340 up the reversed bubble.
                const engine::Size cs = t->getBocadillo()->getContentSize();
                // Given as fractions of the content size, so the point does not depend on the
                // scale at which the picture was loaded. On a bubble 520 by 340 it is (464, 10).
                const engine::Vec2 tip = t->getBocadillo()->convertToWorldSpace(
                    engine::Vec2(464.f / 520.f * cs.width, 10.f / 340.f * cs.height));
                EXPECT_LT(tip.x, wizard->getWorldBoundingBox().minX());
            }
            // The last page is left unturned: the next shape starts the comic again.
            if (page + 1 < TutorialScene::PAGINAS) tap(t->getBotonNext());
            rt->frames(1);
        }
    }
}

TEST_F(MenusTest, FreshGamePlaysTheTutorialThenTheTitleAndLaterStartsOnTheTitle) {
    launch();
    TutorialScene* t = shown<TutorialScene>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(textureOf(t->getLogo()), "inicio/simplelogo.png");

    // Before the first page has enabled next, a tap on the (invisible) button is refused, and
    // the back key does nothing.
    rt->wait(1.0);
    // The screen has been up for a second, but next is not enabled yet, so the page must stay at
    // 0.
    tap(t->getBotonNext());
    EXPECT_EQ(t->getPagina(), 0);
    rt->back();
    rt->frames(1);
    EXPECT_FALSE(rt->ended());
    // The same object as before the back key, so the tutorial was neither left nor started again.
    EXPECT_EQ(shown<TutorialScene>(), t);

    // Each page's text, shown once next is enabled on it (the page after the nth click).
    const std::vector<std::string> pages = {"TUTORIAL_PASO_1",
                                            "TUTORIAL_PASO_2",
                                            "TUTORIAL_PASO_2_EXPLICARLOGIC",
                                            "TUTORIAL_PASO_2_EXPLICARLOGIC2",
                                            "",  // the Logic-world picture in the bubble, no text
                                            "TUTORIAL_PASO_3_ELIXIR_NECESARIO",
                                            "TUTORIAL_PASO_1_BRUJO",
                                            "TUTORIAL_PASO_2_BRUJO",
                                            "TUTORIAL_PASO_3_BRUJO"};
    for (int page = 0; page < TutorialScene::PAGINAS; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        const int waited = framesUntilNext(t);
        ASSERT_GT(waited, 0);
        // Two seconds are 120 frames; the check leaves ten frames of slack. An enable left over
        // from page 5 would end the wait much sooner.
        if (page == 6) {
            // Turned at once from page 5: its late second enable must not open page 6 early;
            // the wizard's timeline enables next 2 s after the click.
            EXPECT_GE(waited, 110);
        }
        // The page changes only through the accepted tap, not while waiting for next to be
        // enabled.
        ASSERT_EQ(t->getPagina(), page);
        engine::Label* label = t->getTexto();
        // An empty entry stands for a page without a label, where the bubble carries a picture
        // instead.
        if (pages[page].empty()) {
            EXPECT_EQ(label, nullptr);
            EXPECT_EQ(textureOf(t->getBocadillo()), "tutorial/comic_logic.png");
        } else {
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->getString(), text(pages[page]));
        }
        // Checked before the tap on each page, the last one included: the tutorial counts as done
        // only once that page has been turned.
        EXPECT_FALSE(store()->getTutorialSuperado());
        // A second tap in the same frame as the accepted one is ignored.
        rt->tap(t->getBotonNext()->convertToWorldSpaceAR(engine::Vec2(0.f, 0.f)));
        // The accepted tap disables next at once, without waiting for a frame. That is what keeps
        // the second tap from turning another page.
        EXPECT_FALSE(t->isNextEnabled());
        rt->tap(engine::Vec2(0.8f * director()->getVisibleSize().width, 0.2f * director()->getVisibleSize().height));
        rt->frames(1);
        EXPECT_EQ(t->getPagina(), page + 1);
    }
    EXPECT_TRUE(store()->getTutorialSuperado());
    EXPECT_EQ(effectCount("sounds/ui/elegirnivel.mp3"), 1);
    // Slightly longer than the half-second fade checked below, so the title is the running scene
    // by now.
    rt->wait(0.6);
    EXPECT_NE(shown<Inicio>(), nullptr);
    EXPECT_FLOAT_EQ(director()->sceneChanges().back().fadeSeconds, 0.5f);

    // The next start goes straight to the title.
    launch();
    EXPECT_NE(shown<Inicio>(), nullptr);
    EXPECT_EQ(shown<TutorialScene>(), nullptr);
}

TEST_F(MenusTest, TitleBuildsSlidesInAndItsBackKeyEndsTheGame) {
    launch();
    // The first launch is only there to save the tutorial as done; the second one then starts on
    // the title.
    store()->setTutorialSuperado();
    launch();
    Inicio* title = shown<Inicio>();
    ASSERT_NE(title, nullptr);
    const engine::Size v = director()->getVisibleSize();
    // Long enough for the slide to end, so the positions below are the resting ones, given as
    // fractions of the visible size.
    rt->wait(1.3);
    EXPECT_FLOAT_EQ(title->getBotonIzquierda()->getPosition().x, 0.25f * v.width);
    EXPECT_FLOAT_EQ(title->getBotonDerecha()->getPosition().x, 0.75f * v.width);
    EXPECT_FLOAT_EQ(title->getLogo()->getPosition().y, 0.8f * v.height);
    rt->back();
    rt->frames(1);
    // On the title the back key ends the game, whereas on the tutorial it is ignored.
    EXPECT_TRUE(rt->ended());
}

TEST_F(MenusTest, TitleButtonsLeadToTheSelectors) {
    struct Case {
        bool left;
        const char* placeholder;
    };
    // The left button leads to "Levelsv2" and the right one to "Levels".
    for (const Case& c : {Case{true, "Levelsv2"}, Case{false, "Levels"}}) {
        SCOPED_TRACE(c.placeholder);
        launch();
        store()->setTutorialSuperado();
        launch();
        Inicio* title = shown<Inicio>();
        ASSERT_NE(title, nullptr);
        tap(c.left ? title->getBotonIzquierda() : title->getBotonDerecha());
        EXPECT_EQ(effectCount("sounds/ui/elegirnivel.mp3"), 1);
        rt->wait(0.6);
        EXPECT_EQ(gametest::sceneLabel(director()->getRunningScene()), c.placeholder);
        EXPECT_FLOAT_EQ(director()->sceneChanges().back().fadeSeconds, 0.5f);
    }
}

TEST_F(MenusTest, LogosFollowTheLanguage) {
    struct Case {
        const char* lang;
        const char* title;
        const char* tutorial;
    };
    // Italian stands for a language without logos of its own: it gets the same pictures as
    // English.
    const Case cases[] = {{"en", "inicio/logo.png", "inicio/simplelogo.png"},
                          {"de", "inicio/logo_de.png", "inicio/simplelogo_de.png"},
                          {"ru", "inicio/logo_ru.png", "inicio/simplelogo_ru.png"},
                          {"ko", "inicio/logo_ko.png", "inicio/simplelogo_ko.png"},
                          {"it", "inicio/logo.png", "inicio/simplelogo.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        // The tutorial stays unfinished in this test, so each launch opens on it. The title is
        // then put up directly to check its logo too.
        launch(c.lang);
        ASSERT_NE(shown<TutorialScene>(), nullptr);
        EXPECT_EQ(textureOf(shown<TutorialScene>()->getLogo()), c.tutorial);
        director()->replaceScene(Inicio::scene());
        rt->frames(1);
        ASSERT_NE(shown<Inicio>(), nullptr);
        EXPECT_EQ(textureOf(shown<Inicio>()->getLogo()), c.title);
        // Only the logos change with the language; the button's picture is the same in each case.
        EXPECT_EQ(textureOf(shown<Inicio>()->getBotonIzquierda()), "inicio/izquierda.png");
    }
}

TEST_F(MenusTest, MenuMusicStartsOnlyWhenNothingPlays) {
    launch();
    engine::RecordingAudioBackend* rec = engine::Audio::instance().recorder();
    ASSERT_NE(rec, nullptr);
    // The tutorial started it on a silent start.
    EXPECT_EQ(engine::Audio::instance().currentMusicPath(), "sounds/hawaii.mp3");
    EXPECT_FLOAT_EQ(rec->musicVolume(), 0.2f);
    struct Case {
        const char* name;
        // A pointer to the screen's factory function, so that one loop body can build either
        // screen.
        engine::Scene* (*make)();
    };
    for (const Case& c : {Case{"title", &Inicio::scene}, Case{"tutorial", &TutorialScene::scene}}) {
        SCOPED_TRACE(c.name);
        // Something else plays: it goes on.
        engine::Audio::instance().playBackgroundMusic("sounds/botellas/fondo_pajaros.mp3", true);
        // Deliberately different from the menu's own 0.2, so that a screen which touched the
        // volume of the playing music would be noticed.
        engine::Audio::instance().setBackgroundMusicVolume(0.7f);
        // playedMusic() must not see the start made by the launch or by the previous round.
        rec->clearRecords();
        director()->replaceScene(c.make());
        rt->frames(2);
        EXPECT_FALSE(rec->playedMusic("sounds/hawaii.mp3"));
        EXPECT_FLOAT_EQ(rec->musicVolume(), 0.7f);
        // Nothing plays: the menu music starts, looping, at 0.2.
        engine::Audio::instance().stopBackgroundMusic();
        // Built again rather than reused: the music decision is made when the screen starts, and
        // now nothing is playing.
        director()->replaceScene(c.make());
        rt->frames(2);
        EXPECT_TRUE(rec->playedMusic("sounds/hawaii.mp3"));
        EXPECT_EQ(engine::Audio::instance().currentMusicPath(), "sounds/hawaii.mp3");
        EXPECT_FLOAT_EQ(rec->musicVolume(), 0.2f);
    }
}

TEST_F(MenusTest, TitleGrantsAPendingRatingGiftOnceAndStays) {
    launch();
    store()->setTutorialSuperado();
    store()->addElixiresUsuario(3);
    // Stored before the second launch, because the title looks for the gift when it opens. The 3
    // elixirs already owned and the 4 given make the 7 expected below.
    store()->setRegaloVoto(true, 4);
    // Emptied before the title opens, so the single message counted below is the one about this
    // gift.
    engine::Device::clearMessageBoxLog();
    launch();
    Inicio* title = shown<Inicio>();
    ASSERT_NE(title, nullptr);
    rt->frames(2);
    EXPECT_EQ(store()->getElixiresGanados(), 7);
    EXPECT_TRUE(store()->getRegaloGastado());
    // Granting clears the pending mark and sets the spent mark; the second half of the test relies
    // on the spent mark alone.
    EXPECT_FALSE(store()->getRegaloVoto());
    ASSERT_EQ(engine::Device::messageBoxLog().size(), 1u);
    EXPECT_EQ(engine::Device::messageBoxLog()[0].message, text("RATE_PREMIO_CONGRATS_CONTENT"));
    EXPECT_EQ(engine::Device::messageBoxLog()[0].title, text("RATE_PREMIO_CONGRATS_TITLE"));
    rt->wait(1.0);
    EXPECT_EQ(shown<Inicio>(), title) << "no scene change";
    // Already spent (granted on the way back to the foreground, say): nothing more here.
    store()->setRegaloVoto(true, 4);
    director()->replaceScene(Inicio::scene());
    rt->frames(2);
    // Still 7 and not 11: the gift is pending again, but the spent mark keeps it from being paid
    // twice, and no second message is shown.
    EXPECT_EQ(store()->getElixiresGanados(), 7);
    EXPECT_EQ(engine::Device::messageBoxLog().size(), 1u);
}

}  // namespace
