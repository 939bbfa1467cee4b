#include "source/app/game_application.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "engine/analytics.h"
#include "engine/audio.h"
#include "engine/device.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/review_prompt.h"
#include "engine/settings.h"
#include "engine/view.h"
#include "source/app/ad_helper.h"
#include "source/app/language_manager.h"
#include "source/app/local_notification.h"
#include "source/app/logic_sql_helper.h"
#include "source/app/player_settings.h"
#include "source/app/progress_notices.h"
#include "source/app/screens.h"
#include "source/app/sqlite_helper.h"
#include "source/app/variables.h"

GameApplication::GameApplication() = default;

GameApplication::~GameApplication() = default;

engine::ContextAttributes GameApplication::contextAttributes() {
    engine::ContextAttributes a;
    a.red = 8;
    a.green = 8;
    a.blue = 8;
    a.alpha = 8;
    a.depth = 24;
    a.stencil = 8;
    return a;
}

bool GameApplication::applicationDidFinishLaunching() {
    engine::Analytics::init();
    engine::ReviewPrompt::init();

    engine::Director* director = engine::Director::getInstance();
    if (!director->getView()) director->setView(engine::View::create("Quandrix"));
    if (!director->getView()) return false;
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60.0);
    director->setDesignResolutionSize(960, 640);

    Variables::CURRENT_SCENE = -1;
    Variables::LEVELS_NIVEL_CLICKADO = -1;
    Variables::LEVELS_ELIXIR_CLICKADO = -1;

    engine::Settings& store = engine::Settings::instance();
    const std::string settingsFile = engine::Files::writableDirectory() + "settings.txt";
    if (!store.isOpen() || store.filePath() != settingsFile) store.open(settingsFile);
    // Saving goes on being tried; the player is told once that it does not work.
    store.setSaveFailureListener([](const std::string&) { ProgressNotices::cannotSave(); });
    PlayerSettings::applyStored();
    engine::log::debug("language: %s", engine::Device::languageCode().c_str());

    // Made here, on the main thread, before the Java side can report anything to it.
    AdHelper::getInstance();

    iniciarVariables();

    // The screens themselves were installed before the start (FirstScreens, LevelSelectors).
    director->runWithScene(FirstScreens::sceneFor(LogicSQLHelper::getInstance()->getTutorialSuperado()));
    return true;
}

void GameApplication::iniciarVariables() {
    engine::Settings& store = engine::Settings::instance();
    LogicSQLHelper* logic = LogicSQLHelper::getInstance();
    // Settings that could not be read were set aside and start from defaults; the level
    // database is kept and what it knows is rebuilt from it below.
    const bool settingsLost = !store.lastSetAsidePath().empty();
    if (!store.getBool("INICIADO", false)) {
        logic->addElixiresUsuario(0);
        store.setBool("INICIADO", true);
        store.flush();
    }
    // A damaged working copy of the level database is replaced before anything reads it (and
    // before the migration flags are read: a fresh copy needs its corrections again).
    SQLiteHelper::verifyWorkingCopy();
    // The level database opens (and on a fresh install is copied) with the first migration.
    if (!store.getBool("VERSION_1.30", false)) {
        store.setBool("VERSION_1.30", logic->updateVersions());
        store.flush();
    }
    if (!store.getBool("VERSION_1.31", false)) {
        store.setBool("VERSION_1.31", logic->updateVersions131());
        store.flush();
    }
    if (settingsLost) reconstruirDesdeBaseDeDatos();
}

void GameApplication::reconstruirDesdeBaseDeDatos() {
    // The solved quiz rows say what they paid; the daily bonus, gifts, hints and Logic results
    // live only in the settings and cannot be rebuilt (the notice says so).
    long long paid = 0;
    int solved = 0;
    SQLiteHelper::execute("SELECT estrellas FROM niveles WHERE superado<>0", [&](const SQLRow& row) {
        paid += row.integer("estrellas");
        ++solved;
        return 0;
    });
    LogicSQLHelper* logic = LogicSQLHelper::getInstance();
    {
        engine::Settings::Batch batch;
        const int owned = logic->getElixiresGanados();
        if (paid > owned) logic->addElixiresUsuario(static_cast<int>(std::min<long long>(paid - owned, INT_MAX)));
        // Quiz rows are solved only on the map, which is reached after the tutorial.
        if (solved > 0 && !logic->getTutorialSuperado()) logic->setTutorialSuperado();
    }
    std::fprintf(stderr, "settings: rebuilt %lld elixirs from %i solved levels of the level database\n", paid, solved);
    ProgressNotices::settingsRebuilt();
}

void GameApplication::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    engine::Audio::instance().pauseBackgroundMusic();
    cargarNotificaciones();
}

void GameApplication::cargarNotificaciones() {
    LocalNotification::show(LanguageManager::getInstance()->getStringForKey("LOCAL_NOTIFICATION_REMMEBER",
                                                                          "LOCAL_NOTIFICATION_REMMEBER"),
                            kReminderSeconds, kReminderId);
}

void GameApplication::applicationWillEnterForeground() {
    engine::Director* director = engine::Director::getInstance();
    director->startAnimation();
    engine::Audio::instance().resumeBackgroundMusic();

    LogicSQLHelper* logic = LogicSQLHelper::getInstance();
    if (logic->getRegaloVoto() && !logic->getRegaloGastado()) {
        {
            // Marked spent and credited in one save: never granted twice, never lost.
            engine::Settings::Batch batch;
            logic->setRegaloGastado(true);
            const int n = logic->getRegaloNumero();
            logic->addElixiresUsuario(n);
            logic->setRegaloVoto(false, -1);
        }
        engine::Device::showMessageBox(LocalizedString("RATE_PREMIO_CONGRATS_CONTENT", ""),
                                       LocalizedString("RATE_PREMIO_CONGRATS_TITLE", ""));
        try {
            engine::Scene* selector = LevelSelectors::sceneFor(LOGICA);
            if (selector) director->replaceSceneWithFade(selector, 0.5f);
        } catch (...) {
            // The gift is already stored; a screen that cannot be built leaves the current one.
        }
    }
    LocalNotification::cancel(kOldReminderId);
    LocalNotification::cancel(kReminderId);
}

void GameApplication::showGifNotification() {
    LogicSQLHelper* logic = LogicSQLHelper::getInstance();
    if (logic->getRegaloNotifGastado()) return;
    {
        // Marked granted and credited in one save: never granted twice, never lost.
        engine::Settings::Batch batch;
        logic->setRegaloNotif(true);
        logic->addHintsUsuario(1);
    }
    engine::Settings::instance().flush();
    LanguageManager* texts = LanguageManager::getInstance();
    engine::Device::showMessageBox(texts->getStringForKey("NOTIFICATION_GIFT_OWNED"),
                                   texts->getStringForKey("NOTIFICATION_GIFT_OWNED_TITLE"));
}
