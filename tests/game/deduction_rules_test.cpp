// The deduction levels (12, the sacks; 13, the scales) through the rules interface every level
// speaks. They have no undo: their moves reveal something, and the game's own choices (which
// item a sack shows, where the odd weight goes) are played as moves of the game.
#include <gtest/gtest.h>

#include "source/framework/puzzle_solver.h"
#include "source/puzzles/sacks/sacks_model.h"
#include "source/puzzles/scales/scales_model.h"

namespace {

using sacks::SacksModel;
using sacks::SacksMove;

TEST(DeductionRulesTest, OnlyAClearOpeningOfTheSacksLeavesAWin) {
    for (int set = 0; set < sacks::NUM_STAGES; ++set) {
        SCOPED_TRACE(set);
        const SacksModel start(set);
        puzzle::Solver<SacksModel> solver(start);
        EXPECT_EQ(start.legalMoves().size(), 12u) << "six sacks, two draws each";
        for (const SacksMove& opening : start.legalMoves()) {
            SacksModel m = start;
            m.playMove(opening);
            // An ambiguous opening lets the game pick the arrangement against the player's next
            // drop; a clear one leaves the three right drops.
            const int fewest = solver.fewestMovesToWin(m.position());
            EXPECT_EQ(fewest, m.ambiguous() ? puzzle::Solver<SacksModel>::NO_WIN : 3)
                << "sack " << opening.a << " draw " << opening.b;
        }
        SacksModel hinted = start;
        hinted.playMove({SacksMove::Kind::Open, SacksModel::hintSackToOpen(set), 0});
        EXPECT_FALSE(hinted.ambiguous());
    }
}

TEST(DeductionRulesTest, APositionComesBackWhole) {
    SacksModel sacksModel(1);
    const auto sacksStart = sacksModel.position();
    sacksModel.playMove({SacksMove::Kind::Open, 2, 1});
    const auto opened = sacksModel.position();
    EXPECT_FALSE(opened == sacksStart);
    SacksModel other(1);
    other.restore(opened);
    EXPECT_TRUE(other.position() == opened);
    EXPECT_EQ(other.item(2), sacksModel.item(2));

    scales::ScalesModel scalesModel(4);
    for (int cake = 0; cake < 3; ++cake) {
        scalesModel.playMove({scales::ScalesMove::Kind::Release, cake, static_cast<int>(scales::Pan::Left)});
        scalesModel.playMove({scales::ScalesMove::Kind::Release, cake + 3, static_cast<int>(scales::Pan::Right)});
    }
    const auto placed = scalesModel.position();
    scalesModel.playMove({scales::ScalesMove::Kind::Weigh, 0, 0});
    EXPECT_EQ(scalesModel.weighingsLeft(), scales::WEIGHINGS - 1);
    EXPECT_FALSE(scalesModel.scaleMoving()) << "a move is played to its end";
    scales::ScalesModel back(0);
    back.restore(placed);
    EXPECT_TRUE(back.position() == placed);
    EXPECT_EQ(back.oddCake(), 4);
    EXPECT_EQ(back.cakesOn(scales::Pan::Left), (std::vector<int>{0, 1, 2}));
    // Three against three is never touched by the game: the odd cake stays on the right pan.
    EXPECT_EQ(scalesModel.oddCake(), 4);
}

}  // namespace
