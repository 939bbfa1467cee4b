// Cues that must not rest on hue alone, measured on drawn frames: the two kinds of frog of
// Logic levels 1 and 7 (one picture pair serves both) stay apart through protanopia,
// deuteranopia and tritanopia, and differ in pattern too.
#include <cstdio>

#include "source/app/logic_sql_helper.h"
#include "source/app/variables.h"
#include "source/menus/levels.h"
#include "source/puzzles/frogs/two_frogs.h"
#include "tests/game/colour_vision.h"
#include "tests/game/running_game.h"

namespace {

using gametest::Vision;

// A distance of 20 in CIELAB reads as two different colours at a glance.
constexpr double kApart = 20.0;

class ColourCuesTest : public gametest::RunningGameTest {};

TEST_F(ColourCuesTest, TheTwoKindsOfFrogStayApartThroughEveryColourBlindness) {
    for (int height : {640, 1080}) {
        SCOPED_TRACE(height);
        launchGame(height * 3 / 2, height);
        LogicSQLHelper::getInstance()->setNivelJugadoAlgunaVezLogica(1);
        Variables::LEVELS_NIVEL_CLICKADO = 1;
        Levels::GoToScene(1);
        rt->wait(0.8);
        TwoFrogs* p = child<TwoFrogs>(engine::Director::getInstance()->getRunningScene());
        ASSERT_NE(p, nullptr);
        engine::Director::getInstance()->drawFrame();
        SDL_Surface* frame = engine::Director::getInstance()->getView()->readPixels();
        ASSERT_NE(frame, nullptr);
        const gametest::AreaColour green = gametest::areaColour(frame, p->getFrog(0));
        const gametest::AreaColour brown = gametest::areaColour(frame, p->getFrog(3));
        SDL_FreeSurface(frame);
        for (Vision v : gametest::kVisions) {
            const double d = gametest::deltaE(v, green.mean, brown.mean);
            std::printf("frogs, %s: delta E %.1f\n", gametest::visionName(v), d);
            EXPECT_GT(d, kApart) << gametest::visionName(v);
        }
        // The striped kind is patterned where the other is nearly plain.
        std::printf("frogs, marks across the middle: green %d, brown %d\n", green.edges, brown.edges);
        EXPECT_GE(brown.edges, green.edges + 4);
        Variables::LEVELS_NIVEL_CLICKADO = -1;
        Variables::CURRENT_SCENE = -1;
        rt.reset();
        gametest::resetGameState();
    }
}

}  // namespace
