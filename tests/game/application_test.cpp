// The application's lifecycle through the headless runtime: first and later starts, the
// migrations, the reminders, the rating gift and the notification gift.
#include <thread>

#include "engine/scene.h"
#include "source/app/game_application.h"
#include "source/app/interface_jni.h"
#include "source/app/java_events.h"
#include "source/app/variables.h"
#include "tests/game/game_test_support.h"

namespace {

using gametest::GameTest;

// Each test plays one or more process runs over the same game folder: start() launches, stop()
// ends the run, and the settings and working database left behind are what the next start() finds.
class ApplicationTest : public GameTest {
protected:
    // The checks here are EXPECTs because a function that returns a value cannot use ASSERT. A
    // failed launch is reported and the runtime is still handed back.
    std::unique_ptr<platform::HeadlessRuntime> start() {
        auto rt = std::make_unique<platform::HeadlessRuntime>(game.options());
        EXPECT_TRUE(rt->ok());
        EXPECT_TRUE(rt->launch(platform::createGameApplication));
        return rt;
    }
    // Ends a run the way the process would: the connection goes with it.
    static void stop(std::unique_ptr<platform::HeadlessRuntime>& rt) {
        // The runtime goes first, while the database connection is still open, and the connection
        // is closed after it. The next start() then opens the working database afresh, and a test
        // can replace or edit the file between runs.
        rt.reset();
        SQLiteHelper::closeDB();
        LanguageManager::resetForTesting();
    }
    static std::string runningScene() {
        engine::Scene* s = engine::Director::getInstance()->getRunningScene();
        return gametest::sceneLabel(s);
    }
    // The screen a scene holds: its first child (the title and the tutorial are layers).
    static std::string screen() {
        engine::Scene* s = engine::Director::getInstance()->getRunningScene();
        // A missing scene or one without children gives an empty string, so a wrong state fails
        // the comparison instead of dereferencing null.
        return s && !s->getChildren().empty() ? s->getChildren().front()->typeName() : "";
    }
    static std::string setting(const std::string& key) {
        const auto all = engine::Settings::instance().all();
        const auto it = all.find(key);
        // The marker keeps a key that was never written apart from one stored as "false". The
        // interrupted copy test depends on that difference.
        return it == all.end() ? "<unset>" : it->second;
    }
    std::string db(const std::string& sql) const { return gametest::querySql(game.workingDb(), sql); }
};

TEST_F(ApplicationTest, FirstStartAppliesDefaultsMigratesAndRunsTheTutorial) {
    auto rt = start();
    EXPECT_EQ(setting("INICIADO"), "true");
    EXPECT_EQ(setting("VERSION_1.30"), "true");
    EXPECT_EQ(setting("VERSION_1.31"), "true");
    EXPECT_EQ(setting("bd_cargada"), "true");
    EXPECT_EQ(setting("elixires_disponibles"), "0");
    // A new player starts with one hint. The notification gift test counts up from this same
    // value.
    EXPECT_EQ(LogicSQLHelper::getInstance()->getHintsUsuario(), 1);
    EXPECT_EQ(screen(), "TutorialScene");
    EXPECT_EQ(Variables::CURRENT_SCENE, -1);
    EXPECT_EQ(Variables::LEVELS_NIVEL_CLICKADO, -1);
    EXPECT_EQ(Variables::LEVELS_ELIXIR_CLICKADO, -1);
    engine::Director* d = engine::Director::getInstance();
    EXPECT_FALSE(d->isDisplayStats());
    EXPECT_DOUBLE_EQ(d->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_EQ(d->getDesignResolutionSize().width, 960.f);
    EXPECT_EQ(d->getDesignResolutionSize().height, 640.f);
    EXPECT_TRUE(engine::Analytics::isInitialized());
    EXPECT_TRUE(engine::ReviewPrompt::isInitialized());
    const engine::ContextAttributes a = platform::ownedGameApplication()->contextAttributes();
    EXPECT_EQ(std::vector<int>({a.red, a.green, a.blue, a.alpha, a.depth, a.stencil}),
              std::vector<int>({8, 8, 8, 8, 24, 8}));
    rt->frames(30);
    ASSERT_TRUE(rt->screenshot(game.root + "/shot.png")) << "the tutorial draws without its pictures";
    // The run ends before the queries below, so they read what was left in the database file and
    // not the state of a live game.
    stop(rt);
    // A sum of 0 over the flag column means that no level is still locked after the migrations.
    EXPECT_EQ(db("SELECT sum(locked) FROM niveles"), "0");
    EXPECT_EQ(db("SELECT textonivel FROM niveles WHERE idnivel=88"), "15, 29, 56, 108, ?");
    EXPECT_EQ(db("SELECT solucion FROM niveles WHERE idnivel=122"), "D");
}

TEST_F(ApplicationTest, LaterStartOpensTheTitleAndMigratesNothingAgain) {
    auto rt = start();
    // This is the stored fact that makes the second start open the title screen and not the
    // tutorial.
    LogicSQLHelper::getInstance()->setTutorialSuperado();
    stop(rt);
    // Changes the migrations would undo if they ran again.
    gametest::runSql(game.workingDb(), "UPDATE niveles SET locked=1 WHERE idnivel=4; "
                                       "UPDATE niveles SET solucion='X' WHERE idnivel=88");
    rt = start();
    EXPECT_EQ(screen(), "Inicio");
    stop(rt);
    // Both planted values survive the second start, which shows that the stored version flags kept
    // the migrations from running.
    EXPECT_EQ(db("SELECT locked FROM niveles WHERE idnivel=4"), "1");
    EXPECT_EQ(db("SELECT solucion FROM niveles WHERE idnivel=88"), "X");
}

TEST_F(ApplicationTest, FailedMigrationIsTriedAgainAtTheNextStart) {
    // A database without the table: both migrations fail.
    std::remove(game.resourceDb().c_str());
    // The resource database has to be replaced before the first start, because that start makes
    // the working copy from it.
    gametest::runSql(game.resourceDb(), "CREATE TABLE other (x)");
    // The SQL error is expected here, so it is captured and checked instead of being left in the
    // test output.
    testing::internal::CaptureStderr();
    auto rt = start();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("SQL error: no such table: niveles"), std::string::npos) << err;
    // The first-start defaults count as done even though the migrations failed. Each migration has
    // a flag of its own, and that flag alone decides whether it is tried again.
    EXPECT_EQ(setting("INICIADO"), "true");
    EXPECT_EQ(setting("VERSION_1.30"), "false");
    EXPECT_EQ(setting("VERSION_1.31"), "false");
    EXPECT_EQ(screen(), "TutorialScene") << "the game goes on";
    stop(rt);
    // The table is added to the working copy only. The resource file still lacks it, so the second
    // start can succeed only by keeping the existing working copy and running the migrations on
    // it.
    gametest::runSql(game.workingDb(), gametest::fixtureSql());
    rt = start();
    EXPECT_EQ(setting("VERSION_1.30"), "true");
    EXPECT_EQ(setting("VERSION_1.31"), "true");
    stop(rt);
    EXPECT_EQ(db("SELECT solucion FROM niveles WHERE idnivel=137"), "C");
}

TEST_F(ApplicationTest, InterruptedCopyIsRetriedAtTheNextStart) {
    // The process dies just before the database copy would be renamed into place (its
    // temporary file is then the only file of that name in the data folder).
    const std::string data = game.data;
    // The hook is asked at each write step, and returning true makes that step fail. Other files
    // may be renamed too, so it fails a rename only while a file whose name starts with
    // "mundiales" lies in the data folder. The folder path is captured by value because the hook
    // stays installed after this statement.
    engine::Files::setWriteFaultForTesting([data](engine::WriteStep s) {
        if (s != engine::WriteStep::Rename) return false;
        for (const auto& entry : std::filesystem::directory_iterator(data))
            if (entry.path().filename().string().rfind("mundiales", 0) == 0) return true;
        return false;
    });
    testing::internal::CaptureStderr();
    auto rt = start();
    testing::internal::GetCapturedStderr();
    // The copy is noted as done only after it has succeeded. With the key still unset the next
    // start copies again, and the migrations wait for that copy.
    EXPECT_EQ(setting("bd_cargada"), "<unset>");
    EXPECT_EQ(setting("VERSION_1.30"), "false");
    EXPECT_FALSE(gametest::fileExists(game.workingDb()));
    stop(rt);
    // An empty function removes the fault, so the second start can finish the rename.
    engine::Files::setWriteFaultForTesting({});
    rt = start();
    EXPECT_EQ(setting("bd_cargada"), "true");
    EXPECT_EQ(setting("VERSION_1.30"), "true");
    EXPECT_EQ(setting("VERSION_1.31"), "true");
    stop(rt);
    EXPECT_EQ(db("SELECT count(*) FROM niveles"), "10");
}

TEST_F(ApplicationTest, BackgroundSchedulesTheReminderForegroundCancelsBoth) {
    auto rt = start();
    // Drops the calls made during the launch, so the exact list compared at the end holds only
    // those of the two rounds.
    bridge().clear();
    // The second round shows that the reminder is scheduled and cancelled on each trip to the
    // background, not just on the first.
    for (int round = 0; round < 2; ++round) {
        rt->background();
        EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
        rt->foreground();
        EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
    }
    const std::vector<std::string> once = {"showLocalNotification 518400 20 Come back!", "cancelLocalNotification 10",
                                           "cancelLocalNotification 20"};
    // The whole sequence is expected twice, six calls in all. In each round the first call comes
    // from background() and the two cancellations from foreground().
    std::vector<std::string> want = once;
    want.insert(want.end(), once.begin(), once.end());
    EXPECT_EQ(bridge().calls(), want);
}

TEST_F(ApplicationTest, RatingGiftIsGrantedOnceAndOpensTheLogicSelector) {
    auto rt = start();
    LogicSQLHelper* logic = LogicSQLHelper::getInstance();
    logic->addElixiresUsuario(7);
    // Marks a gift of 5 as due. It is paid on the return to the foreground, on top of the 7
    // already earned: 7 + 5 = 12.
    logic->setRegaloVoto(true, 5);
    engine::Device::clearMessageBoxLog();
    rt->background();
    rt->foreground();
    EXPECT_EQ(logic->getElixiresGanados(), 12);
    EXPECT_TRUE(logic->getRegaloGastado());
    EXPECT_FALSE(logic->getRegaloVoto());
    // Once paid, the amount goes back to -1 and the due flag is cleared, while the spent flag
    // stays set and blocks any later gift.
    EXPECT_EQ(logic->getRegaloNumero(), -1);
    ASSERT_EQ(engine::Device::messageBoxLog().size(), 1u);
    EXPECT_EQ(engine::Device::messageBoxLog()[0].message, "Gift added");
    EXPECT_EQ(engine::Device::messageBoxLog()[0].title, "Thanks");
    // The change of scene fades for 0.5 s. Waiting 0.6 s outlasts it, so the running scene is the
    // new one and not the transition.
    rt->wait(0.6);
    EXPECT_EQ(runningScene(), "Levels");
    const auto& changes = engine::Director::getInstance()->sceneChanges();
    ASSERT_FALSE(changes.empty());
    EXPECT_FLOAT_EQ(changes.back().fadeSeconds, 0.5f);
    // Even if the gift were marked due again, it was spent: a second return grants nothing.
    logic->setRegaloVoto(true, 5);
    rt->background();
    rt->foreground();
    EXPECT_EQ(logic->getElixiresGanados(), 12);
    EXPECT_EQ(engine::Device::messageBoxLog().size(), 1u);
    // One cancellation for each of the two returns, whether or not a gift was paid on it.
    EXPECT_EQ(bridge().count("cancelLocalNotification 20"), 2);
}

TEST_F(ApplicationTest, NotificationGiftOnceEvenWhenReportedTwiceFromAnotherThread) {
    auto rt = start();
    engine::Device::clearMessageBoxLog();
    std::thread java([] {
        JavaEvents::giftNotificationOpened();
        JavaEvents::giftNotificationOpened();
    });
    java.join();
    EXPECT_EQ(LogicSQLHelper::getInstance()->getHintsUsuario(), 1) << "nothing happens on the Java thread";
    // Both queued reports are delivered in this one frame. The first raises the hints from 1 to 2
    // and marks the gift as spent, and the second finds the mark and adds nothing.
    rt->frames(1);
    EXPECT_EQ(LogicSQLHelper::getInstance()->getHintsUsuario(), 2);
    EXPECT_TRUE(LogicSQLHelper::getInstance()->getRegaloNotifGastado());
    ASSERT_EQ(engine::Device::messageBoxLog().size(), 1u);
    EXPECT_EQ(engine::Device::messageBoxLog()[0].message, "A free hint");
    EXPECT_EQ(engine::Device::messageBoxLog()[0].title, "Gift");
    // The flag is stored before the hint.
    const auto& log = engine::Settings::instance().writeLog();
    // This order matters if the process ends between the two writes: the hint is then lost, but it
    // cannot be granted a second time. Were the flag missing from the log, its position would be
    // the end of the log and the comparison would fail.
    const auto flag = std::find(log.begin(), log.end(), "NOTIFICATIONS_GIFT_KEY=true");
    const auto hint = std::find(log.begin(), log.end(), "NUMERO_PISTAS=2");
    EXPECT_LT(flag - log.begin(), hint - log.begin());
    rt->frames(1);
    // Called directly, without the Java queue, the gift is still held back by the stored flag.
    GameApplication::showGifNotification();
    EXPECT_EQ(LogicSQLHelper::getInstance()->getHintsUsuario(), 2);
}

TEST_F(ApplicationTest, SharingHandsJavaTheSavedScreenshot) {
    auto rt = start();
    bridge().clear();
    InterfaceJNI::shareAmigos();
    const std::string path = game.data + "/screenshot.png";
    EXPECT_EQ(bridge().calls(), std::vector<std::string>{"shareAmigos " + path});
    const std::vector<uint8_t> png = gametest::readFile(path);
    // This has to be an ASSERT, because the next line reads the first four bytes and must not run
    // on a shorter file. Bytes 1 to 3 of the PNG signature are the letters "PNG".
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
    // With nothing to draw nothing is handed over.
    stop(rt);
    // Forgets the successful share above, so an empty list proves that the second attempt called
    // nothing.
    bridge().clear();
    testing::internal::CaptureStderr();
    InterfaceJNI::shareAmigos();
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(bridge().calls().empty());
}

TEST_F(ApplicationTest, StartHookReplacesAndDeletesTheEarlierObject) {
    GameApplication* first = platform::startGameApplication();
    EXPECT_EQ(engine::Application::getInstance(), first);
    // The hook deletes the earlier object, so from here on first is a dangling pointer and must
    // not be used, not even to tell the two objects apart: the new one may get the same address.
    GameApplication* second = platform::startGameApplication();
    EXPECT_EQ(platform::ownedGameApplication(), second);
    EXPECT_EQ(engine::Application::getInstance(), second);
    // Releasing the owned object also clears the engine's global instance, so no pointer to a
    // deleted application is left there.
    platform::releaseGameApplication();
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
}

}  // namespace
