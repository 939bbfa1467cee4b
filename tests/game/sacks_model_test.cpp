// The rules of Logic level 12 on their own (no engine): the opening, the judged drops and the
// game's choice of arrangement, the stage badges, the success text and the hint replayed.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "source/puzzles/sacks/sacks_model.h"

namespace {

using sacks::Drop;
using sacks::Rotation;
using sacks::SacksModel;
using sacks::SackStages;
using sacks::SignState;

// The arrangements that fit an open sack's item, worked out from the signs alone: under an
// arrangement, the sign over a sack's post gives the sack its item (left item for odd sacks).
std::set<Rotation> fitting(int set, int sack, int item) {
    std::set<Rotation> out;
    for (Rotation r : {Rotation::A, Rotation::B}) {
        const sacks::Sign& s = SacksModel::signsOfSet(set)[static_cast<std::size_t>(
            SacksModel::signFor(r, SacksModel::postOfSack(sack)) - 1)];
        if ((sack % 2 == 1 ? s.type1 : s.type2) == item) out.insert(r);
    }
    return out;
}

TEST(SacksModel, TheArrangementsAreTheTwoRotationsOfTheSigns) {
    for (Rotation r : {Rotation::A, Rotation::B}) {
        std::set<int> signs;
        for (int post = 1; post <= 3; ++post) {
            const int s = SacksModel::signFor(r, post);
            EXPECT_NE(s, post) << "every sign starts on the wrong post";
            signs.insert(s);
        }
        EXPECT_EQ(signs.size(), 3u);
    }
    EXPECT_EQ(SacksModel::signFor(Rotation::A, 3), 1);
    EXPECT_EQ(SacksModel::signFor(Rotation::B, 2), 1);
}

TEST(SacksModel, OpeningShowsOneAllowedItemAndFixesTheRotation) {
    struct Case {
        int set, sack;
        unsigned draw;
        int shownSlot, item;
        bool ambiguous;
        Rotation rotation;
    };
    using sacks::Bananas;
    using sacks::Coins;
    using sacks::Watermelons;
    const Case cases[] = {
        {0, 1, 0, 3, Bananas, true, Rotation::A},   // slots 3 and 5 both show bananas
        {0, 1, 1, 5, Bananas, true, Rotation::B},
        {0, 2, 2, 4, Bananas, false, Rotation::A},  // sign 2 (2, 2) over post 1 in rotation A
        {0, 2, 7, 6, sacks::Tomatoes, false, Rotation::B},
        {1, 3, 0, 1, Coins, false, Rotation::B},    // sack 3 on post 2 shows sign 1's left item
        {1, 6, 3, 4, Coins, true, Rotation::B},     // sack 6 on post 3: sign 2's right item, like sign 1's
        {3, 1, 1, 5, Bananas, false, Rotation::B},
        {3, 4, 0, 2, Bananas, false, Rotation::B},
        {3, 5, 4, 1, Bananas, false, Rotation::A},
        {2, 5, 9, 3, sacks::TennisBalls, true, Rotation::B},
    };
    for (const Case& c : cases) {
        SacksModel m(c.set);
        const sacks::Opening o = m.open(c.sack, c.draw);
        ASSERT_TRUE(o.done);
        EXPECT_EQ(o.shownSlot, c.shownSlot) << c.set << "/" << c.sack;
        EXPECT_EQ(o.item, c.item) << c.set << "/" << c.sack;
        EXPECT_EQ(o.ambiguous, c.ambiguous) << c.set << "/" << c.sack;
        EXPECT_EQ(o.rotation, c.rotation) << c.set << "/" << c.sack;
        EXPECT_EQ(m.item(c.sack), c.item);
        EXPECT_EQ(m.openSacks(), 1);
        EXPECT_EQ(m.turn(), 1);
        for (int s = 1; s <= 3; ++s) EXPECT_EQ(m.signState(s), SignState::Free);
        EXPECT_FALSE(m.open(c.sack == 1 ? 2 : 1, 0).done) << "one sack only";
        EXPECT_EQ(m.openSacks(), 1);
    }
}

// For every stage, every sack opened, both draws and every first drop: the drop is judged wrong
// exactly when some arrangement that fits the opened sack does not put that sign on that post
// (the game takes that arrangement when it can), and whatever is shown afterwards fits one
// arrangement that also fits the opened sack.
TEST(SacksModel, TheFirstDropIsWrongWheneverSomeFittingArrangementSaysSo) {
    int ambiguousOpenings = 0;
    for (int set = 0; set < 4; ++set)
        for (int sack = 1; sack <= 6; ++sack)
            for (unsigned draw : {0u, 1u})
                for (int sign = 1; sign <= 3; ++sign)
                    for (int post = 1; post <= 3; ++post) {
                        SacksModel m(set);
                        const sacks::Opening o = m.open(sack, draw);
                        const std::set<Rotation> fits = fitting(set, sack, o.item);
                        ASSERT_FALSE(fits.empty());
                        ASSERT_EQ(fits.size() == 2, o.ambiguous);
                        ambiguousOpenings += o.ambiguous && sign == 1 && post == 1 ? 1 : 0;

                        bool canBeWrong = false;
                        for (Rotation r : fits) canBeWrong |= SacksModel::signFor(r, post) != sign;

                        const Drop d = m.drop(sign, post);
                        ASSERT_NE(d.kind, Drop::Kind::Refused);
                        EXPECT_EQ(d.kind == Drop::Kind::Wrong, canBeWrong)
                            << "set " << set << " sack " << sack << " draw " << draw << " sign " << sign << " post " << post;
                        if (d.kind == Drop::Kind::Wrong) {
                            EXPECT_NE(d.filledFrom, sign) << "the right sign is never the one just dropped";
                            EXPECT_EQ(d.lossText, sign == post ? "SACKS_NO_OF_THESIGNALS" : "SACKS_NOT_CORRECT_SIGNAL");
                            EXPECT_TRUE(m.outcome().isLost());
                        }
                        // The arrangement now held fits the opened sack and explains the pair shown.
                        EXPECT_TRUE(fits.count(m.rotation()));
                        EXPECT_EQ(SacksModel::signFor(m.rotation(), post), d.filledFrom);
                        EXPECT_EQ(fitting(set, sack, m.item(sack)).count(m.rotation()), 1u)
                            << "the opened sack still shows what it showed";
                        EXPECT_EQ(m.signState(sign), SignState::Fixed);
                        EXPECT_EQ(m.fixedOn(sign), post);
                        EXPECT_TRUE(m.postOccupied(post));
                        EXPECT_TRUE(m.sackLocked(2 * post - 1) && m.sackLocked(2 * post));
                    }
    EXPECT_GT(ambiguousOpenings, 0);
}

TEST(SacksModel, PlacingEverySignRightAfterAClearOpeningWinsInAnyOrder) {
    for (int set = 0; set < 4; ++set)
        for (int sack = 1; sack <= 6; ++sack)
            for (unsigned draw : {0u, 1u}) {
                std::array<int, 3> order = {1, 2, 3};
                do {
                    SacksModel m(set);
                    const auto o = m.open(sack, draw);
                    if (o.ambiguous) continue;
                    for (std::size_t i = 0; i < order.size(); ++i) {
                        const int post = order[i];
                        const int sign = SacksModel::signFor(o.rotation, post);
                        const Drop d = m.drop(sign, post);
                        ASSERT_EQ(d.kind, Drop::Kind::Right);
                        EXPECT_EQ(d.stageWon, i == 2);
                        EXPECT_EQ(m.outcome().isWon(), i == 2);
                    }
                    EXPECT_EQ(m.openSacks(), 6);
                    EXPECT_EQ(m.item(sack), o.item) << "the pair refilled over the opened sack matches it";
                    EXPECT_EQ(m.turn(), 4);
                } while (std::next_permutation(order.begin(), order.end()));
            }
}

TEST(SacksModel, RefusedDropsChangeNothing) {
    SacksModel m(0);
    EXPECT_EQ(m.drop(1, 2).refusal, Drop::Refusal::NotFree) << "signs rest until a sack is open";
    const auto o = m.open(2, 0);  // bananas: rotation A
    ASSERT_EQ(o.rotation, Rotation::A);
    EXPECT_EQ(m.drop(2, 0).refusal, Drop::Refusal::NoPost);
    ASSERT_EQ(m.drop(2, 1).kind, Drop::Kind::Right);
    EXPECT_EQ(m.drop(2, 2).refusal, Drop::Refusal::NotFree) << "a fixed sign stays fixed";
    EXPECT_EQ(m.drop(3, 1).refusal, Drop::Refusal::Occupied);
    EXPECT_EQ(m.signState(3), SignState::Free);
    EXPECT_EQ(m.openSacks(), 2);
    EXPECT_EQ(m.turn(), 2);
}

// A stage with a wrong drop stays lost: later drops are refused, so it never opens all six sacks.
TEST(SacksModel, AfterAWrongDropTheStageIsOverAndLaterDropsAreRefused) {
    SacksModel m(0);
    ASSERT_EQ(m.open(2, 0).rotation, Rotation::A);
    const Drop wrong = m.drop(1, 2);  // sign 1 belongs to post 3
    ASSERT_EQ(wrong.kind, Drop::Kind::Wrong);
    EXPECT_EQ(wrong.filledFrom, 3);
    const Drop late = m.drop(2, 1);
    EXPECT_EQ(late.kind, Drop::Kind::Refused);
    EXPECT_EQ(late.refusal, Drop::Refusal::StageOver);
    EXPECT_FALSE(late.stageWon);
    EXPECT_EQ(m.drop(3, 3).refusal, Drop::Refusal::StageOver);
    EXPECT_EQ(m.outcome(), puzzle::Outcome::lost("SACKS_NOT_CORRECT_SIGNAL"));
    EXPECT_LT(m.openSacks(), 6);
}

TEST(SacksModel, TheHintOpensAClearSackAndItsFirstSignIsRight) {
    for (int set = 0; set < 4; ++set)
        for (unsigned draw : {0u, 1u}) {
            SacksModel m(set);
            const int sack = SacksModel::hintSackToOpen(set);
            const auto o = m.open(sack, draw);
            ASSERT_FALSE(o.ambiguous) << "set " << set;
            const int first = m.hintFirstSign();
            const int post = SacksModel::postOfSack(sack);
            EXPECT_EQ(first, SacksModel::signFor(o.rotation, post));
            ASSERT_EQ(m.drop(first, post).kind, Drop::Kind::Right);
            for (int p = 1; p <= 3; ++p)
                if (p != post) {
                    ASSERT_EQ(m.drop(SacksModel::signFor(m.rotation(), p), p).kind, Drop::Kind::Right);
                }
            EXPECT_TRUE(m.outcome().isWon());
        }
}

TEST(SackStages, BadgesCycleThroughFourStages) {
    SackStages st;  // nothing stored yet: every key reads earned
    EXPECT_EQ(st.numSuccess(), 4);
    EXPECT_TRUE(st.needsReset());
    EXPECT_EQ(st.signSet(), 3) << "the first stage after a reset uses the last set";
    st.lockAll();
    EXPECT_EQ(st.numSuccess(), 0);

    // Winning with 0, 1, 2 and 3 badges earned before leaves 3, 2, 1 and 0 stages to win.
    const int left[] = {3, 2, 1, 0};
    for (int before = 0; before < 4; ++before) {
        EXPECT_EQ(st.signSet(), before);
        EXPECT_EQ(st.earnNext(), before + 1);
        EXPECT_EQ(st.stillToWin(), left[before]);
    }
    EXPECT_EQ(st.earnNext(), 0);
    EXPECT_TRUE(st.needsReset());

    SackStages gap;
    gap.locked = {false, true, false, true};
    EXPECT_EQ(gap.numSuccess(), 2);
    EXPECT_EQ(gap.earnNext(), 2) << "the lowest locked badge";
}

TEST(SacksModel, TheSuccessTextTakesTheNumberWithoutTrustingTheTranslation) {
    struct Case {
        const char* format;
        int n;
        const char* text;
    };
    const Case cases[] = {
        {"Win %d more", 3, "Win 3 more"},
        {"Noch %i Mal", 2, "Noch 2 Mal"},
        {"100% %d", 1, "100% 1"},
        {"%s %d", 2, "%s 2"},
        {"%d and %d", 3, "3 and %d"},
        {"100%% sure: %d", 2, "100% sure: 2"},
        {"no number", 2, "no number"},
        {"trailing %", 2, "trailing %"},
    };
    for (const Case& c : cases) EXPECT_EQ(sacks::formatCount(c.format, c.n), c.text) << c.format;
}

}  // namespace
