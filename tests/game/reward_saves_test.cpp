// A reward and the record that it was paid reach the disk in one save, so a kill can neither
// lose the reward nor let it be collected again (the kill test, tests/stress/kill_test.py,
// found the daily bonus saving the day's collection, its rung and its prize one by one).
#include "engine/files.h"
#include "source/menus/layer_daily_bonus.h"
#include "tests/game/running_game.h"

namespace {

// The Logic selector as the bonus sees it, crediting the real store as the selector does.
struct StoreReceiver : ILayerDailyBonus {
    void onSumarElixir(int amount) override { LogicSQLHelper::getInstance()->addElixiresUsuario(amount); }
    void onSumarHint(int amount) override { LogicSQLHelper::getInstance()->addHintsUsuario(amount); }
};

class RewardSavesTest : public gametest::RunningGameTest {};

TEST_F(RewardSavesTest, TheDailyBonusIsCollectedAndPaidInOneSave) {
    launchGame();
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    rt->frames(1);
    engine::Clock::setFixedForTesting(1'700'000'000);
    StoreReceiver receiver;
    LayerDailyBonus* b = LayerDailyBonus::mostrar(&receiver);
    ASSERT_NE(b, nullptr);
    rt->frames(2);
    const std::string path = engine::Settings::instance().filePath();
    const std::vector<uint8_t> before = gametest::readFile(path);
    // A kill at the one save leaves the file as it was: not collected, not paid.
    int saves = 0;
    engine::Files::setWriteFaultForTesting([&](engine::WriteStep s) {
        if (s == engine::WriteStep::OpenTemp) ++saves;
        return s == engine::WriteStep::Rename;
    });
    testing::internal::CaptureStderr();
    tap(b->getCollectButton());
    testing::internal::GetCapturedStderr();
    engine::Files::setWriteFaultForTesting({});
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(gametest::readFile(path), before);
    // The next save carries all of it.
    engine::Settings::instance().flush();
    std::map<std::string, std::string> onDisk;
    const std::vector<uint8_t> after = gametest::readFile(path);
    ASSERT_TRUE(engine::Settings::parse(std::string(after.begin(), after.end()), onDisk));
    EXPECT_EQ(onDisk["DAILYPRIZES_UNIX_TIME_ULTIMO_COLLECT"], "1700000000");
    EXPECT_EQ(onDisk["DAILYPRIZES_ULTIMO_PREMIO_OBTENIDO"], "0");
    EXPECT_EQ(onDisk["elixires_disponibles"], "2");
}

}  // namespace
