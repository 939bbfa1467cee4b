// The rewards through real scenes and real taps: the daily bonus over a fixed wall clock with a
// real settings store, and the prize wheel over a stand-in quiz on the puzzle scene base, with
// forced random values and the recording audio backend.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/label.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "source/app/game_application.h"
#include "source/app/logic_sql_helper.h"
#include "source/app/variables.h"
#include "source/framework/layer_base.h"
#include "source/framework/layer_success.h"
#include "source/framework/puzzle_hooks.h"
#include "source/menus/layer_daily_bonus.h"
#include "source/menus/layer_ganar_item.h"
#include "tests/game/game_test_support.h"
#include "tests/game/running_game.h"
#include "tests/game/test_puzzle.h"

namespace {

using gametest::effects;
using gametest::runningScene;

using engine::Vec2;
using gametest::SwitchPuzzle;

// Base time of the bonus tests. The cases are mostly offsets from it, and it fits in 32 bits,
// which the 2039 value further down does not.
constexpr int64_t kT0 = 1'700'000'000;

// Adds each comparison as 0 or 1. selectorScreen() and quiz() clear the recorder, so the count
// starts from there.
int countOf(const std::string& path) {
    int n = 0;
    for (const std::string& e : effects()) n += e == path;
    return n;
}

// The Logic selector as the bonus sees it: it adds what it is given.
struct Receiver : ILayerDailyBonus {
    void onSumarElixir(int amount) override { credits.push_back("elixir " + std::to_string(amount)); }
    void onSumarHint(int amount) override { credits.push_back("hint " + std::to_string(amount)); }
    // Kept in call order as text such as "elixir 2", so that one comparison checks the kind, the
    // amount and the number of credits.
    std::vector<std::string> credits;
};

// The bonus tests call launch() and selectorScreen(), fix the clock and drive LayerDailyBonus. The
// wheel tests call launch() and quiz(), which leaves `puzzle` set as the scene that receives the
// stars. Both screen helpers finish by clearing the audio records, so a test sees only the sounds
// it causes itself.
class RewardsTest : public gametest::RunningGameTest {
protected:
    void launch(int width = 960, int height = 640) {
        launchGame(width, height);
    }
    /// A plain screen standing in for the Logic selector.
    void selectorScreen() {
        engine::Scene* s = engine::Scene::create();
        engine::Director::getInstance()->replaceScene(s);
        // The new scene has to be running before the panels are asked for, since the lookups below
        // search the running scene.
        rt->frames(1);
        engine::Audio::instance().recorder()->clearRecords();
    }
    /// A quiz is being played.
    void quiz() {
        // The globals are set before the scene is built. 88 is the level id under which the wheel
        // later records its stars, and the tests look for it in the store.
        Variables::CURRENT_SCENE = 15;
        Variables::LEVELS_ELIXIR_CLICKADO = 88;
        SwitchPuzzle::config().kind = ELIXIR;
        // The second argument hands back the puzzle inside the scene; the assertion below checks
        // that it is also the current BaseScene.
        engine::Scene* s = SwitchPuzzle::scene(15, &puzzle);
        ASSERT_NE(s, nullptr);
        engine::Director::getInstance()->replaceScene(s);
        rt->frames(1);
        ASSERT_EQ(BaseScene::getInstance(), puzzle);
        // A first visit may open the help board below the wheel; it does not matter here.
        rt->frames(60);
        engine::Audio::instance().recorder()->clearRecords();
    }
    void TearDown() override {
        // The configuration is shared between tests, so the change made by quiz() is undone before
        // the next one starts.
        SwitchPuzzle::config() = SwitchPuzzle::Config();
        gametest::RunningGameTest::TearDown();
    }
    // Taps low in the middle of the window, away from the wheel's centre, to show that the wheel
    // answers to taps outside itself too.
    void tapScreen() {
        rt->tap(Vec2(0.5f * win().width, 0.1f * win().height));
        rt->frames(1);
    }
    static LogicSQLHelper* store() { return LogicSQLHelper::getInstance(); }
    static LayerDailyBonus* bonus() {
        engine::Scene* s = runningScene();
        return s ? dynamic_cast<LayerDailyBonus*>(s->getChildByTag(LayerDailyBonus::TAG_DESBLOQUEADO)) : nullptr;
    }
    static LayerGanarItem* wheel() {
        engine::Scene* s = runningScene();
        return s ? dynamic_cast<LayerGanarItem*>(s->getChildByTag(LayerGanarItem::TAG)) : nullptr;
    }
    static LayerSuccess* success() {
        engine::Scene* s = runningScene();
        return s ? dynamic_cast<LayerSuccess*>(s->getChildByTag(LayerSuccess::TAG_SUCCESS)) : nullptr;
    }
    /// Stored state as if rung `index` had been collected at `when`.
    static void stored(int index, int64_t when) {
        // The setter on the next line takes no time argument and stores what the clock shows, so
        // the clock must be moved first. It stays at `when` afterwards, and the caller has to set
        // the present time itself.
        engine::Clock::setFixedForTesting(when);
        store()->setUnixTimeUltimoCollect();
        store()->setNumeroPremioUltimoObtenido(index);
    }

    // Set by quiz() and owned by its scene, so it must not be used once that scene has been
    // replaced.
    SwitchPuzzle* puzzle = nullptr;
};

// ---- daily bonus -----------------------------------------------------------------------------------

TEST_F(RewardsTest, DailyBonusOverTheClock) {
    launch();
    selectorScreen();
    Receiver receiver;

    // First start: day 1, +2 elixirs.
    engine::Clock::setFixedForTesting(kT0);
    LayerDailyBonus* b = LayerDailyBonus::mostrar(&receiver);
    ASSERT_NE(b, nullptr);
    // The index counts from zero: day 1 is index 0, and day 2, checked further down, is index 1.
    EXPECT_EQ(b->getIndicePremio(), 0);
    EXPECT_EQ(b->getLocalZOrder(), 400);
    EXPECT_EQ(effects(), std::vector<std::string>{"sounds/revelation.wav"});
    // The close button stays invisible until the prize has been collected, when its opacity goes
    // to 255.
    EXPECT_EQ(b->getCloseButton()->getOpacity(), 0);
    ASSERT_NE(b->getCollectLabel(), nullptr);
    EXPECT_EQ(b->getCollectLabel()->getString(), "Collect");
    rt->frames(2);
    // Cleared after the opening sound, so the list checked after the tap holds the collecting
    // sound alone.
    engine::Audio::instance().recorder()->clearRecords();
    tap(b->getCollectButton());
    EXPECT_EQ(receiver.credits, std::vector<std::string>{"elixir 2"});
    EXPECT_EQ(effects(), std::vector<std::string>{"sounds/ui/conseguir_item.mp3"});
    // Collecting stores both the time on the clock and the rung; the next offer is worked out from
    // these two.
    EXPECT_EQ(store()->getUnixTimeUltimoCollect(), kT0);
    EXPECT_EQ(store()->getNumeroPremioUltimoObtenido(), 0);
    EXPECT_EQ(b->getCloseButton()->getOpacity(), 255);
    EXPECT_EQ(b->getCollectLabel()->getString(), "Continue");
    // The second press closes without crediting again.
    engine::Audio::instance().recorder()->clearRecords();
    tap(b->getDayButton(0));
    EXPECT_EQ(bonus(), nullptr);
    EXPECT_EQ(receiver.credits.size(), 1u);
    EXPECT_EQ(effects(), std::vector<std::string>{"sounds/ui/popup_close.mp3"});

    // An hour later nothing is due: nothing is built and nothing plays.
    engine::Clock::setFixedForTesting(kT0 + 3600);
    engine::Audio::instance().recorder()->clearRecords();
    // The wait is strictly more than 3600 seconds: exactly one hour is refused here, and 3601
    // seconds is accepted below.
    EXPECT_EQ(LayerDailyBonus::mostrar(&receiver), nullptr);
    EXPECT_EQ(bonus(), nullptr);
    EXPECT_TRUE(effects().empty());
    EXPECT_EQ(store()->getUnixTimeUltimoCollect(), kT0);

    // One second more: day 2. A future day's button collects today's prize.
    engine::Clock::setFixedForTesting(kT0 + 3601);
    b = LayerDailyBonus::mostrar(&receiver);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getIndicePremio(), 1);
    rt->frames(2);
    tap(b->getDayButton(4));
    EXPECT_EQ(receiver.credits.back(), "elixir 8");
    EXPECT_EQ(store()->getNumeroPremioUltimoObtenido(), 1);
    // The hour now runs from this collection, not from the first one.
    EXPECT_EQ(store()->getUnixTimeUltimoCollect(), kT0 + 3601);
    tap(b->getCloseButton());
    EXPECT_EQ(bonus(), nullptr);

    // Three days away: the next rung only.
    engine::Clock::setFixedForTesting(kT0 + 3601 + 3 * 86400);
    // Missed days neither skip rungs nor restart the ladder: after index 1 comes index 2, however
    // long the player was away.
    b = LayerDailyBonus::mostrar(&receiver);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getIndicePremio(), 2);
    rt->frames(2);
    tap(b->getCollectButton());
    EXPECT_EQ(receiver.credits.back(), "elixir 10");
    EXPECT_EQ(receiver.credits.size(), 3u);
}

TEST_F(RewardsTest, EveryRungCreditsItsPrizeAndTheLadderRestartsAfterTheSeventh) {
    // `storedIndex` is the rung collected last and `offered` the one due next, normally one
    // higher. After 6, the seventh day, it is 0 again.
    struct Case {
        int storedIndex;
        int offered;
        const char* credit;
    };
    // Stored index -1, 7 and 100 can only come from a broken store; they restart the ladder too.
    const Case cases[] = {
        {0, 1, "elixir 8"},  {1, 2, "elixir 10"}, {2, 3, "elixir 16"}, {3, 4, "elixir 20"},
        {4, 5, "elixir 30"}, {5, 6, "hint 1"},     {6, 0, "elixir 2"},  {7, 0, "elixir 2"},
        {-1, 0, "elixir 2"}, {100, 0, "elixir 2"},
    };
    launch();
    selectorScreen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedIndex);
        stored(c.storedIndex, kT0);
        // The first second at which a bonus is due after a collection at kT0.
        engine::Clock::setFixedForTesting(kT0 + 3601);
        // A new receiver for each case, so its list must hold exactly one credit.
        Receiver receiver;
        LayerDailyBonus* b = LayerDailyBonus::mostrar(&receiver);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->getIndicePremio(), c.offered);
        ASSERT_NE(b->getDayButton(c.offered), nullptr);
        rt->frames(2);
        tap(b->getCollectButton());
        EXPECT_EQ(receiver.credits, std::vector<std::string>{c.credit});
        EXPECT_EQ(store()->getNumeroPremioUltimoObtenido(), c.offered);
        // The second press closes the panel. If it stayed open, mostrar() would hand back the same
        // panel in the next case instead of building one for the new index.
        tap(b->getCollectButton());
        ASSERT_EQ(bonus(), nullptr);
    }
}

TEST_F(RewardsTest, DaysBeforeTodayAreTickedAndDaysAfterAreGreyed) {
    launch();
    selectorScreen();
    // Rung 2 was collected last, so today is index 3: cards 0 to 2 lie in the past and the cards
    // from 4 on in the future.
    stored(2, kT0);
    engine::Clock::setFixedForTesting(kT0 + 4000);
    LayerDailyBonus* b = LayerDailyBonus::mostrar(nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->getIndicePremio(), 3);
    for (int i = 0; i < LayerDailyBonus::DAYS; ++i) {
        SCOPED_TRACE(i);
        Boton* day = b->getDayButton(i);
        ASSERT_NE(day, nullptr);
        EXPECT_EQ(day->getTag(), 5000 + i);
        // Past cards are faded to 140. Today's card has full opacity and no colour, and the later
        // ones have full opacity with a colour, so the two checks together tell the three states
        // apart.
        EXPECT_EQ(day->getOpacity(), i < 3 ? 140 : 255);
        EXPECT_EQ(day->hasColorBoton(), i > 3);
        // Prize and day label, and on the ticked ones the tick.
        EXPECT_EQ(day->getChildrenCount(), i < 3 ? 3u : 2u);
        // The texts are told apart by colour, never faded: each stays readable on its card.
        int labels = 0;
        for (engine::Node* c : day->getChildren()) {
            // A text may be a direct child of the card or sit one level deeper, so both levels are
            // gathered before looking for labels.
            std::vector<engine::Node*> texts{c};
            for (engine::Node* g : c->getChildren()) texts.push_back(g);
            for (engine::Node* t : texts) {
                auto* l = dynamic_cast<engine::Label*>(t);
                if (!l) continue;
                ++labels;
                EXPECT_EQ(l->getOpacity(), 255) << l->getString();
                const engine::Color4B col = l->getTextColor();
                // The brightest of the three channels must stay below 110, which makes the colour
                // dark whatever its hue.
                EXPECT_LT(std::max({col.r, col.g, col.b}), 110) << l->getString() << " is dark";
            }
        }
        EXPECT_EQ(labels, 2);  // "Day N" and the amount
    }
    // Without a receiver collecting still stores the rung.
    rt->frames(2);
    tap(b->getCollectButton());
    EXPECT_EQ(store()->getNumeroPremioUltimoObtenido(), 3);
    // Today's card had two children before; the third is the tick it gains on being collected.
    EXPECT_EQ(b->getDayButton(3)->getChildrenCount(), 3u);
}

TEST_F(RewardsTest, ClockSetBackGivesNothingUntilAnHourPastTheLastCollection) {
    launch();
    selectorScreen();
    stored(4, kT0);
    Receiver receiver;
    // A day before the collection, a second before, the same second and exactly an hour after. In
    // each case the bonus must be refused.
    for (int64_t now : {kT0 - 86400, kT0 - 1, kT0, kT0 + 3600}) {
        SCOPED_TRACE(now - kT0);
        engine::Clock::setFixedForTesting(now);
        EXPECT_EQ(LayerDailyBonus::mostrar(&receiver), nullptr);
    }
    // Checked once after all four refusals: a refused bonus must not play its opening sound
    // either.
    EXPECT_TRUE(effects().empty());
    engine::Clock::setFixedForTesting(kT0 + 3601);
    LayerDailyBonus* b = LayerDailyBonus::mostrar(&receiver);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getIndicePremio(), 5);
    // A second request while it is open gets the open one.
    EXPECT_EQ(LayerDailyBonus::mostrar(&receiver), b);
}

// Times after January 2038 are kept whole; a time stored far ahead came from a wrong clock and
// does not hold the bonus back for years; a bonus index that is no rung starts again at day 1.
TEST_F(RewardsTest, BonusTimesPast2038AndFromAWrongClock) {
    launch();
    selectorScreen();
    Receiver receiver;
    // Above 2'147'483'647, the largest 32-bit signed value, so a store that cut the time to 32
    // bits would fail here.
    constexpr int64_t k2039 = 2'200'000'000;
    stored(1, k2039);
    EXPECT_EQ(store()->getUnixTimeUltimoCollect(), k2039);
    // Read past the store as well, to show that the settings entry itself holds the whole 64-bit
    // number.
    EXPECT_EQ(engine::Settings::instance().getInt64("DAILYPRIZES_UNIX_TIME_ULTIMO_COLLECT", 0), k2039);
    // One to four minutes after the collection, well within the hour. A time read back as negative
    // would make the bonus look long overdue.
    for (int minute = 1; minute <= 4; ++minute) {
        engine::Clock::setFixedForTesting(k2039 + 60 * minute);
        EXPECT_EQ(LayerDailyBonus::mostrar(&receiver), nullptr) << minute;
    }
    engine::Clock::setFixedForTesting(k2039 + 3601);
    LayerDailyBonus* b = LayerDailyBonus::mostrar(&receiver);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getIndicePremio(), 2);
    LayerDailyBonus::ocultar(nullptr);
    // Gives the closing panel time to go, so that the next mostrar() builds a new one.
    rt->frames(40);

    struct Case {
        const char* what;
        // Turned into a 64-bit number when the case runs, so negative and very large times can
        // both be written here.
        std::string storedTime;  // as the settings file holds it
        int storedIndex;
        int64_t now;
        // Whether a panel must appear at all; `index` is compared only if it does.
        bool due;
        int index;
    };
    // k2039 cut to 32 bits is 2'200'000'000 - 4'294'967'296 = -2'094'967'296, and must be read as
    // the original time again. For times ahead of the clock the limit is one day: 86401 seconds
    // ahead is ignored and the bonus is due, while exactly 86400 ahead is still refused in the
    // test above. The largest int as index has no successor, so the range must be checked before
    // adding one.
    const Case cases[] = {
        // What a 32-bit release wrote for k2039: unwrapped, it is an hour and a minute ago.
        {"wrapped 32-bit time", std::to_string(static_cast<int32_t>(k2039 & 0xFFFFFFFF) ), 3, k2039 + 60, false, 0},
        {"wrapped 32-bit time, later", std::to_string(static_cast<int32_t>(k2039 & 0xFFFFFFFF)), 3, k2039 + 3601, true, 4},
        {"ten years ahead", std::to_string(kT0 + 10 * 365 * 86400LL), 2, kT0, true, 3},
        {"a day and a second ahead", std::to_string(kT0 + 86401), 2, kT0, true, 3},
        {"an hour ahead", std::to_string(kT0 + 3600), 2, kT0, false, 0},
        {"index at the int limit", std::to_string(kT0 - 3601), INT32_MAX, kT0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written straight into the settings, since the store's own setter can only save the time
        // the clock shows.
        engine::Settings::instance().setInt("DAILYPRIZES_ULTIMO_PREMIO_OBTENIDO", c.storedIndex);
        engine::Settings::instance().setInt64("DAILYPRIZES_UNIX_TIME_ULTIMO_COLLECT", std::stoll(c.storedTime));
        engine::Clock::setFixedForTesting(c.now);
        b = LayerDailyBonus::mostrar(&receiver);
        EXPECT_EQ(b != nullptr, c.due);
        if (!b) continue;
        EXPECT_EQ(b->getIndicePremio(), c.index);
        LayerDailyBonus::ocultar(nullptr);
        rt->frames(40);
    }
}

// ---- prize wheel -----------------------------------------------------------------------------------

TEST_F(RewardsTest, ResultBySector) {
    struct Case {
        int sectors;
        float angle;
        int result;
    };
    // Each sector spans 360 degrees divided by the number of sectors. The edges are not alike: 180
    // of two and 120 of three still count as the first sector, but 240 of three already counts as
    // the third. Angles outside one turn are folded back first: 370 becomes 10, -90 becomes 270
    // and 725 becomes 5.
    const Case cases[] = {
        {1, 300.f, 1}, {2, 0.f, 1},    {2, 180.f, 1},  {2, 180.5f, 2}, {2, 359.f, 2},  {2, 370.f, 1},
        {3, 120.f, 1}, {3, 120.5f, 2}, {3, 239.9f, 2}, {3, 240.f, 3},  {3, -90.f, 3}, {3, 725.f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sectors) + " " + std::to_string(c.angle));
        EXPECT_EQ(LayerGanarItem::resultadoParaAngulo(c.sectors, c.angle), c.result);
    }
}

TEST_F(RewardsTest, OneSectorPaysOneWithoutSpinning) {
    // The wheel closes by itself after a while, or at once on a tap; both ways must end in the
    // same state.
    for (bool tapEarly : {false, true}) {
        SCOPED_TRACE(tapEarly ? "tap" : "wait");
        launch();
        quiz();
        // The one star is already in the store when the wheel opens, and must still be there when
        // it has closed.
        store()->setAnimacionDesbloqueoPendiente(true, 88, 1);
        LayerGanarItem::mostrar(1);
        LayerGanarItem* w = wheel();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->getLocalZOrder(), 500);
        EXPECT_EQ(w->getFlecha(), nullptr);
        // With a single sector there is nothing to decide, so the wheel opens in its last state
        // with the result set and the star already handed to the puzzle.
        EXPECT_EQ(w->getEstado(), LayerGanarItem::STATE_FINISHED);
        EXPECT_EQ(w->getResultado(), 1);
        EXPECT_EQ(puzzle->getStars(), 1);
        EXPECT_EQ(effects(), std::vector<std::string>{"sounds/ui/mostrar_ruleta.mp3"});
        EXPECT_NE(w->getRuleta()->getChildByTag(380), nullptr);
        // One sector draws the two-colour wheel with the one icon in its middle, not the
        // three-sector picture.
        ASSERT_NE(w->getRuleta()->getTexture(), nullptr);
        EXPECT_EQ(w->getRuleta()->getTexture()->path(), "ui/layerganaritem/fondo_ruleta_2.png");
        EXPECT_EQ(w->getRuleta()->getChildrenCount(), 1u);
        if (tapEarly) {
            rt->frames(5);
            tapScreen();
        } else {
            // At 60 frames a second the wheel closes after about one second: it is still there
            // after 55 frames and gone after 65.
            rt->frames(55);
            EXPECT_NE(wheel(), nullptr);
            rt->frames(10);
        }
        EXPECT_EQ(wheel(), nullptr);
        EXPECT_NE(success(), nullptr);
        EXPECT_EQ(store()->getAnimacionDesbloqueoPendienteEstrellas(), 1);
        rt->frames(90);
        rt.reset();
        // The puzzle went with the runtime, so the hooks must not keep pointing at it when the
        // next round launches.
        PuzzleHooks::setCurrent(nullptr);
    }
}

TEST_F(RewardsTest, SpinsStopWhereTheBrakingTakesThem) {
    struct Case {
        int sectors;
        std::vector<double> forced;  // the game's next random numbers
        bool drawn;                  // whether the wheel takes the first one
        bool reset;                  // whether the arrow is reset to 230 degrees
        int tapFrame;
    };
    // On three sectors a draw of 0.16 resets the arrow and 0.15 does not, so the limit lies at
    // 0.15 or just above it. Two sectors draw nothing, whatever is queued. The second number,
    // 0.77, is a marker: it comes next only if exactly one number was taken. The tap frames vary
    // the angle at which the braking starts.
    const Case cases[] = {
        {3, {0.5, 0.77}, true, true, 20},   {3, {0.16, 0.77}, true, true, 7},
        {3, {0.1, 0.77}, true, false, 20},  {3, {0.15, 0.77}, true, false, 33},
        {2, {0.9, 0.77}, false, false, 20}, {2, {0.9, 0.77}, false, false, 41},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sectors) + " sectors, u " + std::to_string(c.forced[0]) + ", tap at " +
                     std::to_string(c.tapFrame));
        launch();
        quiz();
        LayerGanarItem::mostrar(c.sectors);
        LayerGanarItem* w = wheel();
        ASSERT_NE(w, nullptr);
        ASSERT_NE(w->getFlecha(), nullptr);
        EXPECT_EQ(w->getEstado(), LayerGanarItem::STATE_SPINNING);
        // Kept so that the stop can later be matched to this very loop. An id of 0 would mean that
        // no sound was started.
        const unsigned loop = w->getLoopSoundId();
        EXPECT_NE(loop, 0u);
        engine::Rand48::game().forceNext(c.forced);
        rt->frames(c.tapFrame);
        // Still spinning freely: 2500 degrees per second.
        EXPECT_FLOAT_EQ(w->getVelocidad(), 2500.f);
        // Read before the press, because a braking wheel without a reset goes on from this angle.
        const float atTap = std::fmod(w->getFlecha()->getRotation(), 360.f);
        rt->press(worldOf(w->getRuleta()));
        // Checked before the release: the press alone starts the braking.
        EXPECT_EQ(w->getEstado(), LayerGanarItem::STATE_BRAKING);
        EXPECT_EQ(countOf("sounds/ui/ruleta_stop.mp3"), 1);
        rt->release(worldOf(w->getRuleta()));
        // A tap while braking changes nothing.
        rt->frames(30);
        tapScreen();
        EXPECT_EQ(w->getEstado(), LayerGanarItem::STATE_BRAKING);
        EXPECT_EQ(countOf("sounds/ui/ruleta_stop.mp3"), 1);
        // The limit of 200 frames, over three seconds, only keeps a wheel that does not stop from
        // hanging the test. Braking from 2500 degrees per second takes about two.
        for (int i = 0; i < 200 && w->getEstado() == LayerGanarItem::STATE_BRAKING; ++i) rt->frames(1);
        ASSERT_EQ(w->getEstado(), LayerGanarItem::STATE_STOPPED);
        // fmod keeps the sign of its argument, so a negative rotation needs one more turn to land
        // between 0 and 360.
        float rest = std::fmod(w->getFlecha()->getRotation(), 360.f);
        if (rest < 0.f) rest += 360.f;
        // From 230 degrees at 2100 deg/s the arrow travels 1855 degrees; from the tap at
        // 2500 deg/s, 2625 (first braking frame included).
        float expected = c.reset ? std::fmod(230.f + 1855.f, 360.f) : std::fmod(atTap + 2625.f, 360.f);
        if (expected < 0.f) expected += 360.f;
        // Both distances equal v * v / 2400 + v / 120, a loss of 1200 degrees per second each
        // second plus half a frame at full speed. For 2100 that is 1837.5 + 17.5 = 1855, for 2500
        // about 2604.2 + 20.8 = 2625. After a reset the arrow rests at 230 + 1855 - 5 * 360 = 285.
        EXPECT_NEAR(rest, expected, 0.5f);
        const int result = LayerGanarItem::resultadoParaAngulo(c.sectors, rest);
        // 285 degrees lies past 240, in the third sector, so a reset wins three stars wherever the
        // arrow was at the tap.
        if (c.reset) {
            EXPECT_EQ(result, 3);
        }
        EXPECT_EQ(w->getResultado(), result);
        // The random number was taken only by a three-sector wheel.
        EXPECT_DOUBLE_EQ(engine::Rand48::game().nextDouble(), c.drawn ? 0.77 : c.forced[0]);
        if (!c.drawn) engine::Rand48::game().nextDouble();  // leave nothing queued for the next case
        // The loop was stopped by its id, the result recorded for the map.
        bool stopped = false;
        // Matched by id as well as by call, so that stopping some other effect does not count.
        for (const engine::AudioRecord& rec : engine::Audio::instance().recorder()->records())
            stopped = stopped || (rec.call == "stopEffect" && rec.id == loop);
        EXPECT_TRUE(stopped);
        EXPECT_EQ(countOf("sounds/ui/ruleta_elegido.mp3"), 1);
        EXPECT_TRUE(store()->getAnimacionDesbloqueoPendiente());
        EXPECT_EQ(store()->getAnimacionDesbloqueoPendienteIdNivel(), 88);
        // The stars are in the store while the wheel is still in its stopped state. The puzzle
        // gets them only after the pause below.
        EXPECT_EQ(store()->getAnimacionDesbloqueoPendienteEstrellas(), result);
        // Stopped, not finished: a tap does nothing; 0.7 s later the stars are set, 1 s after that
        // the success panel opens.
        tapScreen();
        EXPECT_NE(wheel(), nullptr);
        EXPECT_EQ(w->getEstado(), LayerGanarItem::STATE_STOPPED);
        // 45 frames are 0.75 seconds, just past the 0.7 second pause.
        rt->frames(45);
        EXPECT_EQ(w->getEstado(), LayerGanarItem::STATE_FINISHED);
        EXPECT_EQ(puzzle->getStars(), result);
        EXPECT_EQ(success(), nullptr);
        // 107 frames since the wheel stopped, about 1.78 seconds, so just past the second pause as
        // well.
        rt->frames(62);
        EXPECT_EQ(wheel(), nullptr);
        EXPECT_NE(success(), nullptr);
        rt.reset();
        PuzzleHooks::setCurrent(nullptr);
    }
}

TEST_F(RewardsTest, RestingAngleDoesNotDependOnTheFrameRate) {
    launch();
    quiz();
    LayerGanarItem::mostrar(3);
    LayerGanarItem* w = wheel();
    ASSERT_NE(w, nullptr);
    // 0.6 is above the reset limit, so the arrow starts braking from 230 degrees and the three
    // frames before the press do not matter.
    engine::Rand48::game().forceNext({0.6});
    rt->frames(3);
    rt->press(worldOf(w->getRuleta()));
    rt->release(worldOf(w->getRuleta()));
    // Frames of 1/30 s from here on.
    for (int i = 0; i < 150 && w->getEstado() == LayerGanarItem::STATE_BRAKING; ++i)
        engine::Director::getInstance()->mainLoop(1.f / 30.f, false);
    // The loop above allows 150 frames of 1/30 second, five seconds in total and more than twice
    // the braking time.
    ASSERT_EQ(w->getEstado(), LayerGanarItem::STATE_STOPPED);
    float rest = std::fmod(w->getFlecha()->getRotation(), 360.f);
    if (rest < 0.f) rest += 360.f;
    // The same 285 degrees as at 60 frames a second. Moving the arrow once per frame by its
    // current speed would add 2100 / 60 = 35 degrees here instead of 17.5 and end at 302.5, far
    // outside the tolerance.
    EXPECT_NEAR(rest, 285.f, 0.5f);
    EXPECT_EQ(w->getResultado(), 3);
}

TEST_F(RewardsTest, LeavingWhileSpinningStopsTheLoopAndRecordsNothing) {
    launch();
    quiz();
    // A known entry to compare with at the end: leaving before the wheel has stopped must not
    // change it.
    store()->setAnimacionDesbloqueoPendiente(true, 88, 1);
    LayerGanarItem::mostrar(2);
    LayerGanarItem* w = wheel();
    ASSERT_NE(w, nullptr);
    // Read now, because the wheel goes away with its scene and cannot be asked afterwards.
    const unsigned loop = w->getLoopSoundId();
    ASSERT_NE(loop, 0u);
    // A second request while it is open does nothing.
    LayerGanarItem::mostrar(3);
    EXPECT_EQ(wheel(), w);
    EXPECT_EQ(countOf("sounds/ui/mostrar_ruleta.mp3"), 1);
    rt->frames(10);
    // No tap came before this, so the scene is replaced in the middle of the spin.
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    rt->frames(2);
    bool stopped = false;
    for (const engine::AudioRecord& rec : engine::Audio::instance().recorder()->records())
        stopped = stopped || (rec.call == "stopEffect" && rec.id == loop);
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(engine::Audio::instance().isEffectActive(loop));
    EXPECT_EQ(store()->getAnimacionDesbloqueoPendienteEstrellas(), 1);
}

TEST_F(RewardsTest, NoRunningSceneOrAFailedCreateShowsNothing) {
    // Without a running scene there is nothing to attach a panel to. The bonus reports this with
    // null; the wheel returns nothing, so here it only has to come back.
    engine::Director::reset();
    ASSERT_EQ(runningScene(), nullptr);
    EXPECT_EQ(LayerDailyBonus::mostrar(nullptr), nullptr);
    LayerGanarItem::mostrar(3);
    engine::Director::reset();

    launch();
    selectorScreen();
    // Makes the creation of both layers fail while a scene is running, the second way in which
    // nothing may be shown.
    LayerBase::setInitFailureForTesting(true);
    engine::Clock::setFixedForTesting(kT0);
    EXPECT_EQ(LayerDailyBonus::mostrar(nullptr), nullptr);
    LayerGanarItem::mostrar(3);
    // The scene is still empty, so no half-built layer was attached. The checks below add that no
    // sound played and no collection time was stored.
    EXPECT_EQ(runningScene()->getChildrenCount(), 0u);
    EXPECT_TRUE(effects().empty());
    EXPECT_EQ(store()->getUnixTimeUltimoCollect(), 0);
}

// Headless pictures of the bonus and the wheels at two window shapes; QUANDRIX_REWARD_SHOTS keeps them.
class RewardShots : public RewardsTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(RewardShots, PanelsFitTheWindow) {
    const auto [width, height] = GetParam();
    launch(width, height);
    selectorScreen();
    // Without the variable the pictures go into the test's own game directory.
    const char* keep = std::getenv("QUANDRIX_REWARD_SHOTS");
    const std::string dir = keep ? keep : game.root;
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const auto inside = gametest::insideWindow;
    // With index 3 as today's rung, one picture shows ticked, current and greyed cards together.
    stored(2, kT0);
    engine::Clock::setFixedForTesting(kT0 + 4000);
    LayerDailyBonus* b = LayerDailyBonus::mostrar(nullptr);
    ASSERT_NE(b, nullptr);
    rt->frames(2);
    EXPECT_TRUE(inside(b->getBackground()));
    ASSERT_TRUE(rt->screenshot(dir + "/bonus-" + size + ".png"));
    tap(b->getCollectButton());
    rt->frames(8);
    ASSERT_TRUE(rt->screenshot(dir + "/bonus-collected-" + size + ".png"));
    // The second press closes the bonus before the scene changes to the quiz.
    tap(b->getCollectButton());

    quiz();
    LayerGanarItem::mostrar(3);
    ASSERT_NE(wheel(), nullptr);
    rt->frames(10);
    EXPECT_TRUE(inside(wheel()->getRuleta()));
    ASSERT_TRUE(rt->screenshot(dir + "/wheel3-" + size + ".png"));
    // The three-sector wheel is still spinning. Replacing its scene removes it, so that the next
    // mostrar() is not refused because a wheel is open.
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    rt->frames(2);
    quiz();
    LayerGanarItem::mostrar(2);
    rt->frames(10);
    ASSERT_TRUE(rt->screenshot(dir + "/wheel2-" + size + ".png"));
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    rt->frames(2);
    quiz();
    LayerGanarItem::mostrar(1);
    ASSERT_NE(wheel(), nullptr);
    // Ten frames are well short of the second after which a one-sector wheel closes by itself.
    rt->frames(10);
    EXPECT_TRUE(inside(wheel()->getRuleta()));
    ASSERT_TRUE(rt->screenshot(dir + "/wheel1-" + size + ".png"));
}

// Three window shapes, from 3:2 over 16:9 to a phone more than twice as wide as it is high. The
// size is part of the file name, so the pictures do not overwrite each other.
INSTANTIATE_TEST_SUITE_P(Sizes, RewardShots, ::testing::Values(std::make_pair(960, 640), std::make_pair(1280, 720),
                                                               std::make_pair(2340, 1080)));

}  // namespace
