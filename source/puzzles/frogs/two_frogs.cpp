// TwoFrogs: see the header.
#include "source/puzzles/frogs/two_frogs.h"

#include "source/puzzles/frogs/frogs_layout.h"

const LogicPuzzleScene::PuzzleInfo& TwoFrogs::puzzleInfo() const {
    static const PuzzleInfo info{MUSIC, IMAGE_BACKGROUND, "HELP_TWO_FROGS", "SUCCESS_MESSAGE", true};
    return info;
}

void TwoFrogs::colocarRanas() {
    clearFrogs();
    // Created in this order: the greens on 0 and 1, then the browns on 3 and 4.
    for (int stone = 0; stone < model.stoneCount(); ++stone) {
        if (model.frogAt(stone) != FrogsModel::NONE) placeFrog(stone, frogs_layout::Z_FROGS);
    }
}
