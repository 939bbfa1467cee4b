// FiveFrogs: see the header.
#include "source/puzzles/five_frogs/five_frogs.h"

#include "engine/director.h"
#include "source/puzzles/five_frogs/five_frogs_layout.h"

namespace L = five_frogs_layout;

const LogicPuzzleScene::PuzzleInfo& FiveFrogs::puzzleInfo() const {
    static const PuzzleInfo info{MUSIC, IMAGE_BACKGROUND, "HELP_FIVE_FROGS", "SUCCESS_MESSAGE", true, IMAGE_HELP_PATH};
    return info;
}

void FiveFrogs::buildScenery() {
    engine::Sprite* pond = getBackground();
    if (!pond) return;
    const engine::Size vs = engine::Director::getInstance()->getVisibleSize();
    // On a 1280 x 640 area the picture grows by 4/3, so the lowest stone would sit at 320 - 150 x
    // 4/3 = 120 and the lift is 30. stoneOnScreen() adds the same lift to the frogs.
    pond->setPositionY(pond->getPositionY() + L::pondLift(vs.width, vs.height));
}

void FiveFrogs::colocarRanas() {
    // Must run before the loops: it resets the model, or puts back an undone position, which they
    // then read.
    clearFrogs();
    // The browns on 5..8 first, then the greens on 0..3.
    for (int pass = 0; pass < 2; ++pass) {
        for (int stone = 0; stone < model.stoneCount(); ++stone) {
            const int name = model.frogAt(stone);
            if (name == FrogsModel::NONE || model.isGreen(name) != (pass == 1)) continue;
            placeFrog(stone, L::zOn(stone));
        }
    }
}

void FiveFrogs::takingOff(const FrogMove& m, Frog* frog) {
    if (five_frogs::turnsAtBend(m, frog->esverde())) frog->girar();
}

void FiveFrogs::placed(Frog* frog, int stone) {
    // The test of turnsAtBend() on the stone itself; a brown frog on the bend is not turned.
    if (frog->esverde() ? stone >= five_frogs::BEND : stone < five_frogs::BEND) frog->girar();
}
