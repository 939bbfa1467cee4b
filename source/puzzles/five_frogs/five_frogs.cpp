// FiveFrogs: see the header.
#include "source/puzzles/five_frogs/five_frogs.h"

#include <cstddef>

#include "source/puzzles/five_frogs/five_frogs_layout.h"

namespace L = five_frogs_layout;

const LogicPuzzleScene::PuzzleInfo& FiveFrogs::puzzleInfo() const {
    static const PuzzleInfo info{NAME, MUSIC, IMAGE_BACKGROUND, "HELP_FIVE_FROGS", "SUCCESS_MESSAGE", true};
    return info;
}

void FiveFrogs::colocarRanas() {
    for (Frog*& frog : ranas) {
        if (frog) frog->removeFromParent();
        frog = nullptr;
    }
    model.reset();
    ranas.assign(static_cast<std::size_t>(model.stoneCount()), nullptr);
    // The browns on 5..8 first, then the greens on 0..3.
    for (int pass = 0; pass < 2; ++pass) {
        for (int stone = 0; stone < model.stoneCount(); ++stone) {
            const int name = model.frogAt(stone);
            if (name == FrogsModel::NONE || model.isGreen(name) != (pass == 1)) continue;
            const bool green = model.isGreen(name);
            Frog* frog = Frog::create(pieceTap(), green ? IMAGE_GREEN : IMAGE_BROWN, green, stone);
            if (!frog) continue;
            addChild(frog, L::zOn(stone));
            ranas[static_cast<std::size_t>(name)] = frog;
        }
    }
}

Frog* FiveFrogs::getFrog(int frog) const {
    if (frog < 0 || frog >= static_cast<int>(ranas.size())) return nullptr;
    return ranas[static_cast<std::size_t>(frog)];
}

void FiveFrogs::perform(const puzzle::HintStep& step) {
    Frog* frog = getFrog(step.piece);
    if (!frog) return;
    const FrogMove m = model.apply(step.piece);
    if (!m.allowed()) return;  // refused silently: the button's own sound was all
    if (five_frogs::turnsAtBend(m, frog->esverde())) frog->girar();
    const int name = step.piece;
    frog->saltarA(m.to, [this, name] {
        model.landed(name);
        checkFinish();
    });
}
