// TwoFrogs: see the header.
#include "source/puzzles/frogs/two_frogs.h"

#include <cstddef>

#include "source/puzzles/frogs/frogs_layout.h"

const LogicPuzzleScene::PuzzleInfo& TwoFrogs::puzzleInfo() const {
    static const PuzzleInfo info{NAME, MUSIC, IMAGE_BACKGROUND, "HELP_TWO_FROGS", "SUCCESS_MESSAGE", true};
    return info;
}

void TwoFrogs::colocarRanas() {
    for (Frogtwo*& frog : ranas) {
        if (frog) frog->removeFromParent();
        frog = nullptr;
    }
    model.reset();
    ranas.assign(static_cast<std::size_t>(model.stoneCount()), nullptr);
    // Created in this order: the greens on 0 and 1, then the browns on 3 and 4.
    for (int stone = 0; stone < model.stoneCount(); ++stone) {
        const int name = model.frogAt(stone);
        if (name == FrogsModel::NONE) continue;
        const bool green = model.isGreen(name);
        Frogtwo* frog = Frogtwo::create(pieceTap(), green ? IMAGE_GREEN : IMAGE_BROWN, green, stone);
        if (!frog) continue;
        addChild(frog, frogs_layout::Z_FROGS);
        ranas[static_cast<std::size_t>(name)] = frog;
    }
}

Frogtwo* TwoFrogs::getFrog(int frog) const {
    if (frog < 0 || frog >= static_cast<int>(ranas.size())) return nullptr;
    return ranas[static_cast<std::size_t>(frog)];
}

void TwoFrogs::perform(const puzzle::HintStep& step) {
    Frogtwo* frog = getFrog(step.piece);
    if (!frog) return;
    const FrogMove m = model.apply(step.piece);
    if (!m.allowed()) return;  // refused silently: the button's own sound was all
    const int name = step.piece;
    frog->saltarA(m.to, [this, name] {
        model.landed(name);
        checkFinish();
    });
}
