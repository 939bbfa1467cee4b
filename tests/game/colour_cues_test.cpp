// Cues that must not rest on hue alone, measured on drawn frames: the two kinds of frog of
// Logic levels 1 and 7 (one picture pair serves both) stay apart through protanopia,
// deuteranopia and tritanopia, and differ in pattern too; the milk bottles' printed capacities
// (Logic level 6) read as dark ink on light paper whatever the colour vision; lights out's lit
// and dark diamonds (Logic level 14) differ in lightness, not only in hue.
#include <cstdio>

#include "source/app/logic_sql_helper.h"
#include "source/app/variables.h"
#include "source/menus/levels.h"
#include "source/puzzles/bottles/botellas_scene.h"
#include "source/puzzles/frogs/two_frogs.h"
#include "source/puzzles/lights_out/lights_out.h"
#include "tests/game/colour_vision.h"
#include "tests/game/running_game.h"

namespace {

using gametest::Vision;

// A distance of 20 in CIELAB reads as two different colours at a glance.
constexpr double kApart = 20.0;
// What small text needs against its ground (WCAG's ratio for body text).
constexpr double kReadable = 4.5;

class ColourCuesTest : public gametest::RunningGameTest {
protected:
    /// Logic level `level` opened from the selector on a window `height` pixels high (3:2),
    /// drawn once; `frame` holds the drawn pixels.
    template <class Puzzle>
    Puzzle* openLevel(int level, int height) {
        launchGame(height * 3 / 2, height);
        LogicSQLHelper::getInstance()->setNivelJugadoAlgunaVezLogica(level);
        Variables::LEVELS_NIVEL_CLICKADO = level;
        Levels::GoToScene(level);
        rt->wait(0.8);
        Puzzle* p = child<Puzzle>(engine::Director::getInstance()->getRunningScene());
        if (!p) return nullptr;
        engine::Director::getInstance()->drawFrame();
        frame = engine::Director::getInstance()->getView()->readPixels();
        return frame ? p : nullptr;
    }
    void close() {
        if (frame) SDL_FreeSurface(frame);
        frame = nullptr;
        Variables::LEVELS_NIVEL_CLICKADO = -1;
        Variables::CURRENT_SCENE = -1;
        rt.reset();
        gametest::resetGameState();
    }
    void TearDown() override {
        if (frame) SDL_FreeSurface(frame);
        frame = nullptr;
        gametest::RunningGameTest::TearDown();
    }
    SDL_Surface* frame = nullptr;
};

TEST_F(ColourCuesTest, TheTwoKindsOfFrogStayApartThroughEveryColourBlindness) {
    for (int height : {640, 1080}) {
        SCOPED_TRACE(height);
        TwoFrogs* p = openLevel<TwoFrogs>(1, height);
        ASSERT_NE(p, nullptr);
        const gametest::AreaColour green = gametest::areaColour(frame, p->getFrog(0));
        const gametest::AreaColour brown = gametest::areaColour(frame, p->getFrog(3));
        for (Vision v : gametest::kVisions) {
            const double d = gametest::deltaE(v, green.mean, brown.mean);
            std::printf("frogs, %s: delta E %.1f\n", gametest::visionName(v), d);
            EXPECT_GT(d, kApart) << gametest::visionName(v);
        }
        // The striped kind is patterned where the other is nearly plain.
        std::printf("frogs, marks across the middle: green %d, brown %d\n", green.edges, brown.edges);
        EXPECT_GE(brown.edges, green.edges + 4);
        close();
    }
}

TEST_F(ColourCuesTest, TheBottlesCapacitiesReadAsDarkInkOnPaperThroughEveryColourBlindness) {
    for (int height : {640, 1080}) {
        SCOPED_TRACE(height);
        BotellasScene* p = openLevel<BotellasScene>(6, height);
        ASSERT_NE(p, nullptr);
        for (int b = 0; b < bottles::NUM_BOTTLES; ++b) {
            Bottle* bottle = p->getBottle(b);
            ASSERT_NE(bottle, nullptr);
            ASSERT_NE(bottle->getMark(), nullptr);
            const gametest::InkOnPaper mark = gametest::inkOnPaper(frame, bottle->getMark());
            ASSERT_GT(mark.pixels, 100) << "bottle " << b;
            for (Vision v : gametest::kVisions) {
                const double ratio = gametest::contrastSeenWith(v, mark.ink, mark.paper);
                std::printf("bottle of %d L, %s: digit against its paper %.1f:1\n", bottle->getCapacity(),
                            gametest::visionName(v), ratio);
                EXPECT_GE(ratio, kReadable) << "bottle " << b << ", " << gametest::visionName(v);
                // The digit is the dark one: a light number on a dark label would read as another design.
                EXPECT_LT(gametest::luminance(gametest::seenWith(v, mark.ink)),
                          gametest::luminance(gametest::seenWith(v, mark.paper)));
            }
        }
        close();
    }
}

TEST_F(ColourCuesTest, LitAndDarkDiamondsDifferInLightnessThroughEveryColourBlindness) {
    for (int height : {640, 1080}) {
        SCOPED_TRACE(height);
        LightsOut* p = openLevel<LightsOut>(14, height);
        ASSERT_NE(p, nullptr);
        Diamond* lit = nullptr;
        Diamond* dark = nullptr;
        for (int c = 0; c < lights::CELLS; ++c) {
            Diamond* d = p->getDiamond(c / 5, c % 5);
            ASSERT_NE(d, nullptr);
            (d->getLuzActive() ? lit : dark) = d;
        }
        ASSERT_NE(lit, nullptr);
        ASSERT_NE(dark, nullptr);
        const gametest::AreaColour on = gametest::areaColour(frame, lit);
        const gametest::AreaColour off = gametest::areaColour(frame, dark);
        for (Vision v : gametest::kVisions) {
            const double d = gametest::deltaE(v, on.mean, off.mean);
            const double lightness = gametest::toLab(gametest::seenWith(v, on.mean))[0] -
                                     gametest::toLab(gametest::seenWith(v, off.mean))[0];
            std::printf("diamonds, %s: delta E %.1f, lit %.1f L* lighter\n", gametest::visionName(v), d, lightness);
            EXPECT_GT(d, kApart) << gametest::visionName(v);
            EXPECT_GT(lightness, kApart) << gametest::visionName(v);
        }
        close();
    }
}

// The measure itself, on a drawn label of each kind: red digits on green paper of the same
// lightness read for nobody, dark digits on cream read for everyone.
TEST(InkOnPaperMeasure, TellsAReadableLabelFromAHueOnlyOne) {
    using gametest::Rgb;
    const Rgb red{gametest::toLinear(0.85), gametest::toLinear(0.25), gametest::toLinear(0.2)};
    const Rgb green{gametest::toLinear(0.35), gametest::toLinear(0.55), gametest::toLinear(0.2)};
    const Rgb ink{gametest::toLinear(58 / 255.0), gametest::toLinear(42 / 255.0), gametest::toLinear(26 / 255.0)};
    const Rgb cream{gametest::toLinear(251 / 255.0), gametest::toLinear(241 / 255.0), gametest::toLinear(220 / 255.0)};
    for (Vision v : gametest::kVisions) {
        EXPECT_LT(gametest::contrastSeenWith(v, red, green), kReadable) << gametest::visionName(v);
        EXPECT_GT(gametest::contrastSeenWith(v, ink, cream), kReadable) << gametest::visionName(v);
    }
}

}  // namespace
