// The settings screen through the running game: reached from the title's gear; music and sounds
// switched and levelled at once and kept; the language chosen, kept over the system's and below
// --lang; full screen asked of the view; the reset of progress behind its question; and every
// text of the screen fitting its box in the six languages.
#include <string>

#include "engine/audio.h"
#include "engine/device.h"
#include "engine/label.h"
#include "engine/settings.h"
#include "engine/view.h"
#include "platform/keys.h"
#include "source/app/language_manager.h"
#include "source/app/logic_sql_helper.h"
#include "source/app/player_settings.h"
#include "source/menus/inicio.h"
#include "source/menus/layer_reset_progress.h"
#include "source/menus/settings_scene.h"
#include "tests/game/running_game.h"

namespace {

// The size a label's text is drawn at on the screen, in points: its laid-out size times the
// scale its parents give it.
float shownSize(engine::Label* l) {
    const float h = l->getContentSize().height;
    return h > 0.f ? l->getRenderedFontSize() * l->getWorldBoundingBox().size.height / h : 0.f;
}

class SettingsScreenTest : public gametest::RunningGameTest {
protected:
    SettingsScene* open() {
        engine::Director::getInstance()->replaceScene(SettingsScene::scene());
        rt->frames(2);
        return screen();
    }
    static SettingsScene* screen() { return child<SettingsScene>(running()); }
    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }
    static engine::RecordingAudioBackend* audio() { return engine::Audio::instance().recorder(); }
    static engine::Settings& store() { return engine::Settings::instance(); }
};

TEST_F(SettingsScreenTest, TheGearOnTheTitleLeadsHereAndBackLeadsHome) {
    launchGame();
    engine::Director::getInstance()->replaceScene(Inicio::scene());
    rt->frames(2);
    Inicio* title = child<Inicio>(running());
    ASSERT_NE(title, nullptr);
    ASSERT_NE(title->getBotonAjustes(), nullptr);
    EXPECT_TRUE(gametest::insideWindow(title->getBotonAjustes()));
    tap(title->getBotonAjustes());
    rt->wait(0.7);
    ASSERT_NE(screen(), nullptr);
    rt->back();
    rt->wait(0.7);
    EXPECT_NE(child<Inicio>(running()), nullptr);
}

TEST_F(SettingsScreenTest, MusicAndSoundsChangeAtOnceAndAreKept) {
    launchGame();
    SettingsScene* s = open();
    ASSERT_NE(s, nullptr);
    engine::Audio& a = engine::Audio::instance();
    a.setBackgroundMusicVolume(0.2f);  // what the menus set
    EXPECT_EQ(s->litSegments(true), 10);
    tap(s->getMusicSwitch());
    EXPECT_FALSE(PlayerSettings::musicOn());
    EXPECT_EQ(audio()->musicVolume(), 0.f);          // silent now
    EXPECT_FLOAT_EQ(a.getBackgroundMusicVolume(), 0.2f);  // the game's own volume untouched
    EXPECT_EQ(s->litSegments(true), 0);
    a.setBackgroundMusicVolume(0.5f);  // another scene's music stays silent too
    EXPECT_EQ(audio()->musicVolume(), 0.f);
    tap(s->getMusicUp());  // raising the level switches it back on
    EXPECT_TRUE(PlayerSettings::musicOn());
    EXPECT_FLOAT_EQ(audio()->musicVolume(), 0.5f);
    for (int i = 0; i < 3; ++i) tap(s->getMusicDown());
    EXPECT_EQ(PlayerSettings::musicLevel(), 70);
    EXPECT_FLOAT_EQ(audio()->musicVolume(), 0.35f);
    EXPECT_EQ(s->litSegments(true), 7);
    for (int i = 0; i < 12; ++i) tap(s->getSoundsDown());
    EXPECT_EQ(PlayerSettings::soundsLevel(), 0);
    EXPECT_EQ(audio()->effectsVolume(), 0.f);
    tap(s->getSoundsSwitch());
    EXPECT_FALSE(PlayerSettings::soundsOn());
    EXPECT_EQ(store().getBool(PlayerSettings::KEY_MUSIC, false), true);
    EXPECT_EQ(store().getInt(PlayerSettings::KEY_MUSIC_LEVEL, -1), 70);
    EXPECT_EQ(store().getBool(PlayerSettings::KEY_SOUNDS, true), false);

    // A new run of the game hears the kept levels before anything plays.
    rt.reset();
    engine::Audio::instance().shutdown();
    launchGame();
    EXPECT_FLOAT_EQ(engine::Audio::instance().playerMusicLevel(), 0.7f);
    EXPECT_EQ(engine::Audio::instance().playerEffectsLevel(), 0.f);
}

TEST_F(SettingsScreenTest, TheChosenLanguageIsShownAtOnceKeptAndBelowTheCommandLine) {
    launchGame(960, 640, "en");
    engine::Device::setLanguageCode("");  // as a start without --lang
    SettingsScene* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getLanguage(0)->describeTexture().find("pill_on") != std::string::npos, true);
    tap(s->getLanguage(2));  // Français
    rt->frames(2);
    s = screen();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(engine::Device::language(), engine::Language::French);
    EXPECT_EQ(s->getTexts()[0]->getString(), "Réglages");
    EXPECT_NE(s->getLanguage(2)->describeTexture().find("pill_on"), std::string::npos);
    EXPECT_EQ(store().getInt(PlayerSettings::KEY_LANGUAGE, -1), 2);

    // Next start: the stored choice over the system's, --lang over both.
    struct Case {
        const char* lang;
        engine::Language expect;
    };
    for (const Case& c : {Case{"", engine::Language::French}, Case{"de", engine::Language::German}}) {
        SCOPED_TRACE(c.lang);
        rt.reset();
        gametest::resetGameState();
        engine::Device::setLanguageCode(c.lang);
        platform::Options o = game.options();
        o.assets = QUANDRIX_DEFAULT_ASSETS;
        o.language = c.lang;
        rt = std::make_unique<platform::HeadlessRuntime>(o);
        ASSERT_TRUE(rt->launch(platform::createGameApplication));
        EXPECT_EQ(engine::Device::language(), c.expect);
    }
}

TEST_F(SettingsScreenTest, FullScreenIsAskedOfTheView) {
    launchGame();
    SettingsScene* s = open();
    ASSERT_NE(s, nullptr);
    engine::View* v = engine::Director::getInstance()->getView();
    ASSERT_FALSE(v->isFullscreen());
    tap(s->getFullscreenSwitch());
    EXPECT_TRUE(v->isFullscreen());
    EXPECT_NE(s->getFullscreenSwitch()->describeTexture().find("ok"), std::string::npos);
    tap(s->getFullscreenSwitch());
    EXPECT_FALSE(v->isFullscreen());
}

TEST_F(SettingsScreenTest, ResetAsksFirstThenForgetsProgressButKeepsTheSettings) {
    launchGame();
    LogicSQLHelper* logic = LogicSQLHelper::getInstance();
    logic->setNivelSuperadoLogica(1, 3);
    logic->addElixiresUsuario(7);
    ASSERT_TRUE(logic->setNivelSuperadoElixir(1, 2));
    const int elixirs = logic->getElixiresGanados();
    PlayerSettings::setSoundsLevel(40);
    SettingsScene* s = open();
    ASSERT_NE(s, nullptr);
    tap(s->getResetButton());
    LayerResetProgress* q = child<LayerResetProgress>(running());
    ASSERT_NE(q, nullptr);
    EXPECT_NE(q->getLabel()->getString().find("elixirs"), std::string::npos);  // it says what is lost
    // No, or the back key: nothing changes.
    tap(q->getNoButton());
    EXPECT_EQ(child<LayerResetProgress>(running()), nullptr);
    tap(s->getResetButton());
    rt->back();
    EXPECT_EQ(child<LayerResetProgress>(running()), nullptr);
    EXPECT_NE(screen(), nullptr);
    EXPECT_TRUE(logic->getNivelSuperadoLogica(1));
    EXPECT_EQ(logic->getElixiresGanados(), elixirs);
    // Yes, by its key: the progress goes, the settings stay, the game starts over.
    tap(s->getResetButton());
    rt->key(engine::KeyCode::Enter);
    rt->wait(0.7);
    EXPECT_FALSE(logic->getNivelSuperadoLogica(1));
    EXPECT_LT(logic->getElixiresGanados(), elixirs);
    EXPECT_EQ(gametest::querySql(game.workingDb(), "SELECT superado FROM niveles WHERE idnivel=1"), "0");
    EXPECT_EQ(PlayerSettings::soundsLevel(), 40);
    EXPECT_FALSE(logic->getTutorialSuperado());
    EXPECT_EQ(std::string(running()->getChildren().front()->typeName()), "TutorialScene");
}

// Every text of the screen fits its box in every language at a size that reads (at least 18
// points: a cap height of about 12 pixels at 960 x 640), and so does the reset question.
TEST_F(SettingsScreenTest, EveryTextFitsItsBoxInSixLanguages) {
    for (const char* lang : {"en", "sp", "fr", "de", "ru", "ko"}) {
        for (int width : {960, 854}) {
            SCOPED_TRACE(std::string(lang) + " " + std::to_string(width));
            launchGame(width, 640, lang);
            SettingsScene* s = open();
            ASSERT_NE(s, nullptr);
            for (engine::Label* l : s->getTexts()) {
                ASSERT_NE(l, nullptr);
                EXPECT_FALSE(l->getString().rfind("SETTINGS_", 0) == 0) << l->getString();
                EXPECT_GE(shownSize(l), 18.f) << l->getString();
            }
            tap(s->getResetButton());
            LayerResetProgress* q = child<LayerResetProgress>(running());
            ASSERT_NE(q, nullptr);
            EXPECT_GE(shownSize(q->getLabel()), 18.f);
            rt.reset();
            gametest::resetGameState();
        }
    }
}

}  // namespace
